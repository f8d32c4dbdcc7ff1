#pragma once
// Group box, radio button and bevel button.

#include "framework/controls/control.h"
#include "framework/controls/event.h"
#include "framework/services/picture.h"

class QGroupBox;
class QRadioButton;

namespace fw {

// A captioned frame; the radio buttons inside it are exclusive.
class GroupBox : public RectControl {
public:
    static constexpr const char* kKind = "GroupBox";
    explicit GroupBox(std::int64_t index = layout::kNoIndex);
    ~GroupBox() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);

    layout::Kind layoutKind() const override { return layout::Kind::GroupBox; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;

private:
    QGroupBox* box_;
    std::string caption_;
};

// Exclusive with the other radio buttons of its container.
class RadioButton : public RectControl {
public:
    static constexpr const char* kKind = "RadioButton";
    explicit RadioButton(std::int64_t index = layout::kNoIndex);
    ~RadioButton() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    // Selected. Selecting one clears the others of its container; becoming selected, from
    // a click or from code, raises Action (a click on the selected one raises it too).
    bool Value() const { return value_; }
    void SetValue(bool v);

    Event<void, RadioButton&> Action;

    layout::Kind layoutKind() const override { return layout::Kind::RadioButton; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;

private:
    QRadioButton* button_;
    std::string caption_;
    bool value_ = false;
};

// A push button drawn by us. Value is its pressed look only: it is independent of the
// button's own down state, so code can show a key as pressed (or clear it on a timer)
// without touching a click in progress.
class BevelButton : public RectControl {
public:
    static constexpr const char* kKind = "BevelButton";
    explicit BevelButton(std::int64_t index = layout::kNoIndex);
    ~BevelButton() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    bool Value() const { return value_; }
    void SetValue(bool v);
    // The very picture object that was set.
    const PicturePtr& Icon() const { return icon_; }
    void SetIcon(PicturePtr picture);
    // Off: a click takes no keyboard focus, so a text field keeps its caret and selection.
    bool AllowFocus() const { return allowFocus_; }
    void SetAllowFocus(bool v);
    bool HasBackgroundColor() const { return hasBackgroundColor_; }
    void SetHasBackgroundColor(bool v);
    const layout::Colour& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const layout::Colour& v);
    const layout::Colour& TextColor() const { return textColor_; }
    void SetTextColor(const layout::Colour& v);
    // 0 and 1 left, 2 right, 3 centred.
    std::int64_t CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(std::int64_t v);
    std::int64_t CaptionPosition() const { return captionPosition_; }
    void SetCaptionPosition(std::int64_t v) { captionPosition_ = v; }
    std::int64_t CaptionDelta() const { return captionDelta_; }
    void SetCaptionDelta(std::int64_t v) { captionDelta_ = v; }
    std::int64_t IconAlignment() const { return iconAlignment_; }
    void SetIconAlignment(std::int64_t v) { iconAlignment_ = v; }
    std::int64_t IconDeltaX() const { return iconDeltaX_; }
    void SetIconDeltaX(std::int64_t v) { iconDeltaX_ = v; }
    std::int64_t IconDeltaY() const { return iconDeltaY_; }
    void SetIconDeltaY(std::int64_t v) { iconDeltaY_ = v; }
    // 0 square, 2 and 3 rounder corners.
    std::int64_t BevelStyle() const { return bevelStyle_; }
    void SetBevelStyle(std::int64_t v);
    std::int64_t MenuStyle() const { return menuStyle_; }
    void SetMenuStyle(std::int64_t v) { menuStyle_ = v; }
    std::int64_t ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(std::int64_t v) { buttonStyle_ = v; }

    // Raised by a click; never while the button is disabled.
    Event<void, BevelButton&> Action;

    layout::Kind layoutKind() const override { return layout::Kind::BevelButton; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;

private:
    friend class BevelWidget;
    void changed();
    std::string caption_;
    bool value_ = false, allowFocus_ = false, hasBackgroundColor_ = false;
    PicturePtr icon_;
    layout::Colour backgroundColor_{{0xFF, 0xFF, 0xFF, 0x00}}, textColor_{};
    std::int64_t captionAlignment_ = 3, captionPosition_ = 1, captionDelta_ = 0, iconAlignment_ = 0,
                 iconDeltaX_ = 0, iconDeltaY_ = 0, bevelStyle_ = 0, menuStyle_ = 0, buttonStyle_ = 0;
};

}  // namespace fw
