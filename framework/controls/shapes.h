#pragma once
// Label, rectangle, rounded rectangle and canvas.

#include "framework/controls/control.h"
#include "framework/controls/event.h"
#include "framework/services/picture.h"

#include <string>
#include <vector>

class QLabel;

namespace fw {

class Label : public RectControl {
public:
    static constexpr const char* kKind = "Label";
    explicit Label(std::int64_t index = layout::kNoIndex);
    ~Label() override;

    // "&&" shows one "&"; a carriage return is a line break.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& v);
    // 0 left, 2 centred, 3 right.
    std::int64_t TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(std::int64_t v);
    const layout::Colour& TextColor() const { return textColor_; }
    void SetTextColor(const layout::Colour& v);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool v);
    bool Selectable() const { return selectable_; }
    void SetSelectable(bool v);
    const std::string& DataSource() const { return dataSource_; }
    void SetDataSource(const std::string& v) { dataSource_ = v; }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& v) { dataField_ = v; }

    // What the label draws of its text: a text wider than the box is drawn smaller, on two
    // lines or with its start left out (the text itself stays whole).
    struct Shown {
        std::vector<std::string> lines;
        int pixelSize = 0;
    };
    Shown shown() const;

    layout::Kind layoutKind() const override { return layout::Kind::Label; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;

private:
    QLabel* label_;
    std::string text_, dataSource_, dataField_;
    std::int64_t textAlignment_ = 0;
    layout::Colour textColor_{};
    bool multiline_ = false, selectable_ = false;
};

// A filled rectangle with a two-coloured outline (top left, bottom right).
class Rectangle : public RectControl {
public:
    static constexpr const char* kKind = "Rectangle";
    explicit Rectangle(std::int64_t index = layout::kNoIndex);
    ~Rectangle() override;

    double BorderThickness() const { return borderThickness_; }
    void SetBorderThickness(double v);
    const layout::Colour& FillColor() const { return fillColor_; }
    void SetFillColor(const layout::Colour& v);
    const layout::Colour& TopLeftColor() const { return topLeftColor_; }
    void SetTopLeftColor(const layout::Colour& v);
    const layout::Colour& BottomRightColor() const { return bottomRightColor_; }
    void SetBottomRightColor(const layout::Colour& v);

    layout::Kind layoutKind() const override { return layout::Kind::Rectangle; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;

private:
    friend class RectangleWidget;
    double borderThickness_ = 1;
    layout::Colour fillColor_{{0xFF, 0xFF, 0xFF, 0}}, topLeftColor_{}, bottomRightColor_{};
};

class RoundRectangle : public RectControl {
public:
    static constexpr const char* kKind = "RoundRectangle";
    explicit RoundRectangle(std::int64_t index = layout::kNoIndex);
    ~RoundRectangle() override;

    double BorderThickness() const { return borderThickness_; }
    void SetBorderThickness(double v);
    const layout::Colour& FillColor() const { return fillColor_; }
    void SetFillColor(const layout::Colour& v);
    const layout::Colour& BorderColor() const { return borderColor_; }
    void SetBorderColor(const layout::Colour& v);
    // Corner rounding: the width and height of the corner's ellipse.
    double CornerWidth() const { return cornerWidth_; }
    void SetCornerWidth(double v);
    double CornerHeight() const { return cornerHeight_; }
    void SetCornerHeight(double v);

    layout::Kind layoutKind() const override { return layout::Kind::RoundRectangle; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;

private:
    friend class RoundRectangleWidget;
    double borderThickness_ = 1, cornerWidth_ = 16, cornerHeight_ = 16;
    layout::Colour fillColor_{{0xFF, 0xFF, 0xFF, 0}}, borderColor_{};
};

// A transparent area that draws its backdrop picture and reports the mouse.
class Canvas : public RectControl {
public:
    // What the canvas is to a screen reader: a picture, a button that its mouse handlers
    // work, or an on/off switch whose state the program keeps.
    enum class AccessibleRole { Picture, Button, Switch };

    static constexpr const char* kKind = "Canvas";
    explicit Canvas(std::int64_t index = layout::kNoIndex);
    ~Canvas() override;

    const PicturePtr& Backdrop() const { return backdrop_; }
    void SetBackdrop(PicturePtr picture);
    bool AllowFocus() const { return allowFocus_; }
    void SetAllowFocus(bool v);
    bool AllowFocusRing() const { return allowFocusRing_; }
    void SetAllowFocusRing(bool v) { allowFocusRing_ = v; }
    bool AllowTabs() const { return allowTabs_; }
    void SetAllowTabs(bool v) { allowTabs_ = v; }
    bool DoubleBuffer() const { return doubleBuffer_; }
    void SetDoubleBuffer(bool v) { doubleBuffer_ = v; }

    AccessibleRole accessibleRole() const { return accessibleRole_; }
    void setAccessibleRole(AccessibleRole role) { accessibleRole_ = role; }
    // A switch's state as a screen reader reports it; a change is announced.
    bool accessibleChecked() const { return accessibleChecked_; }
    void setAccessibleChecked(bool on);
    // Presses and releases the canvas at its centre, as a click does: the press action that
    // a screen reader offers for a button or switch.
    void press();

    // Raised when the window opens.
    Event<void, Canvas&> Open;
    Event<void, Canvas&> MouseEnter;
    Event<void, Canvas&> MouseExit;
    // Control coordinates. True takes the press: its MouseDrag and MouseUp follow.
    Event<bool, Canvas&, std::int64_t, std::int64_t> MouseDown;
    Event<void, Canvas&, std::int64_t, std::int64_t> MouseDrag;
    Event<void, Canvas&, std::int64_t, std::int64_t> MouseUp;

    layout::Kind layoutKind() const override { return layout::Kind::Canvas; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;
    void windowOpened() override;

private:
    friend class CanvasWidget;
    PicturePtr backdrop_;
    bool allowFocus_ = false, allowFocusRing_ = false, allowTabs_ = false, doubleBuffer_ = false;
    bool pressTaken_ = false;
    AccessibleRole accessibleRole_ = AccessibleRole::Picture;
    bool accessibleChecked_ = false;
};

}  // namespace fw
