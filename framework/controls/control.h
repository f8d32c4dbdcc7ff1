#pragma once
// The base of everything a window registers (Control) and of every control with a place on
// the window (RectControl). A control object is the model: its properties live here, and the
// Qt widget it owns is only its view, updated by every setter.

#include "framework/layout/layout.h"
#include "framework/layout/schema.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace fw {

class Window;

// A failed lookup or a wrong registration in a window's control registry.
class ControlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No control of that name (and index).
class ControlNotFound : public ControlError {
public:
    ControlNotFound(std::string name, std::int64_t index);
    ControlNotFound(std::string name, std::int64_t index, const std::string& message);
    const std::string& name() const { return name_; }
    std::int64_t index() const { return index_; }
private:
    std::string name_;
    std::int64_t index_;
};

// The control found is not of the kind asked for.
class ControlKindMismatch : public ControlError {
public:
    ControlKindMismatch(const std::string& name, std::int64_t index, const std::string& wanted,
                        const std::string& actual);
};

class Control : public layout::Target {
public:
    explicit Control(std::int64_t index = layout::kNoIndex);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The name it is registered under; all members of an array share it.
    const std::string& Name() const { return name_; }
    // The member's index, layout::kNoIndex for a control that is no array member.
    std::int64_t Index() const { return index_; }
    // The window that registered it; nullptr before registration.
    Window* window() const { return window_; }

    // The kind's name for messages ("BevelButton").
    virtual const char* kindName() const = 0;

    // A record's Name and Index must agree with the registration (they are not renames).
    void SetName(const std::string& name);
    void SetIndex(std::int64_t index);

protected:
    // Called once the window has registered the control.
    virtual void attached() {}
    // Called when the window opens (timers start, canvases raise Open).
    virtual void windowOpened() {}

private:
    friend class Window;
    std::string name_;
    std::int64_t index_;
    Window* window_ = nullptr;
};

class RectControl : public Control {
public:
    ~RectControl() override;

    // The Qt view.
    QWidget* widget() const { return widget_; }

    // Geometry in window coordinates, whatever container holds the control.
    std::int64_t Left() const { return left_; }
    std::int64_t Top() const { return top_; }
    std::int64_t Width() const { return width_; }
    std::int64_t Height() const { return height_; }
    void SetLeft(std::int64_t v);
    void SetTop(std::int64_t v);
    void SetWidth(std::int64_t v);
    void SetHeight(std::int64_t v);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // The tooltip.
    const std::string& HelpTag() const { return helpTag_; }
    void SetHelpTag(const std::string& v);

    // The name a screen reader gives the control; "" leaves the one its view has of itself
    // (a key's caption, a label's text).
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const std::string& v);

    std::int64_t TabIndex() const { return tabIndex_; }
    void SetTabIndex(std::int64_t v) { tabIndex_ = v; }
    // The page of the page panel that holds the control (1 to 4), 0 for the window.
    std::int64_t TabPanelIndex() const { return tabPanelIndex_; }
    void SetTabPanelIndex(std::int64_t v);
    // The container: "" the window, "PP" a control by name, "RR$0" an array member.
    const std::string& InitialParent() const { return initialParent_; }
    void SetInitialParent(const std::string& v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    bool LockLeft() const { return lockLeft_; }
    bool LockTop() const { return lockTop_; }
    bool LockRight() const { return lockRight_; }
    bool LockBottom() const { return lockBottom_; }
    void SetLockLeft(bool v) { lockLeft_ = v; }
    void SetLockTop(bool v) { lockTop_ = v; }
    void SetLockRight(bool v) { lockRight_ = v; }
    void SetLockBottom(bool v) { lockBottom_ = v; }
    bool AllowAutoDeactivate() const { return allowAutoDeactivate_; }
    void SetAllowAutoDeactivate(bool v) { allowAutoDeactivate_ = v; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; }

    // Font of the kinds that draw text. "System" is the desktop's UI font, size 0 its size.
    const std::string& FontName() const { return fontName_; }
    void SetFontName(const std::string& v);
    double FontSize() const { return fontSize_; }
    void SetFontSize(double v);
    std::uint8_t FontUnit() const { return fontUnit_; }
    void SetFontUnit(std::uint8_t v) { fontUnit_ = v; }
    bool Bold() const { return bold_; }
    void SetBold(bool v);
    bool Italic() const { return italic_; }
    void SetItalic(bool v);
    bool Underline() const { return underline_; }
    void SetUnderline(bool v);

    void SetFocus();
    bool HasFocus() const;
    // Redraws now.
    void Refresh(bool eraseBackground = true);
    void Invalidate();

    void setLayoutProperty(std::string_view name, const layout::Value& value) override;

    // Where controls go whose InitialParent names this control (a page panel: its page).
    virtual QWidget* childArea(std::int64_t tabPanelIndex);

protected:
    RectControl(QWidget* view, std::int64_t index);

    // Applies one entry through the setter its kind's schema names; false when the kind has no
    // such property.
    virtual bool setKindProperty(std::string_view name, const layout::Value& value) = 0;
    virtual void applyFont(const QFont& font);
    virtual void applyEnabled();
    QFont resolvedFont() const;

    // Deletes the view; kinds call it first thing in their destructor so that no widget
    // callback reaches a half-destroyed control.
    void destroyView();

    void attached() override;
    // Refuses an InitialParent that names the control itself or a control inside it.
    void checkEntries(const std::vector<layout::Entry>& entries,
                      std::string_view recordName) const override;
    void recordStarting() override;
    void recordApplied() override;

private:
    void fontChanged();
    struct Placement {
        QWidget* parent = nullptr;
        std::int64_t x = 0, y = 0;  // the parent's origin in window coordinates
    };
    Placement placement(const std::string& initialParent, std::int64_t tabPanelIndex) const;
    // Why the container `c` that an InitialParent names cannot hold this control (it is the
    // control or lies inside it), or "" when it can.
    std::string selfContainer(const RectControl& c, const std::string& initialParent) const;
    void place();
    void place(const Placement& p);

    QPointer<QWidget> widget_;
    std::int64_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true, visible_ = true;
    std::string helpTag_, accessibleName_;
    std::int64_t tabIndex_ = 0, tabPanelIndex_ = 0;
    std::string initialParent_;
    bool tabStop_ = true, lockLeft_ = false, lockTop_ = false, lockRight_ = false,
         lockBottom_ = false, allowAutoDeactivate_ = true, transparent_ = false;
    std::string fontName_ = "System";
    double fontSize_ = 0;
    std::uint8_t fontUnit_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    bool holdingFont_ = false, fontHeld_ = false;
};

namespace detail {
// Value of a record entry in the form the property needs; a clear error otherwise.
std::string asText(std::string_view name, const layout::Value& v);
std::int64_t asInteger(std::string_view name, const layout::Value& v);
double asDouble(std::string_view name, const layout::Value& v);
float asSingle(std::string_view name, const layout::Value& v);
layout::Colour asColour(std::string_view name, const layout::Value& v);
bool asBool(std::string_view name, const layout::Value& v);
std::uint8_t asByte(std::string_view name, const layout::Value& v);
[[noreturn]] void unknownProperty(const char* kind, std::string_view name);

// The value of a record entry in the C++ type of its schema field.
template <class F>
typename F::type read(std::string_view name, const layout::Value& v) {
    using T = typename F::type;
    if constexpr (std::is_same_v<F, layout::field::Flag>) return asBool(name, v);
    else if constexpr (std::is_same_v<F, layout::field::Byte>) return asByte(name, v);
    else if constexpr (std::is_same_v<T, std::string>) return asText(name, v);
    else if constexpr (std::is_same_v<T, std::int64_t>) return asInteger(name, v);
    else if constexpr (std::is_same_v<T, double>) return asDouble(name, v);
    else if constexpr (std::is_same_v<T, float>) return asSingle(name, v);
    else return asColour(name, v);
}
}  // namespace detail

// One row of a kind's schema (schema.h) as a statement of a setter taking (name, value): the
// entry of the row's name goes to the row's setter. Expanded over a whole schema, it is the
// kind's property setter; what no row names falls through.
#define FW_CONTROL_SETTER(Name, member, F, def, Setter)                               \
    if (name == #Name) {                                                              \
        Setter(::fw::detail::read<::fw::layout::field::F>(name, value));              \
        return true;                                                                  \
    }

}  // namespace fw
