/*
 * Keeps the state common to the text controls and leaves its effect on the widget to the subclass.
 * Setters defined in the .cpp store a value and then call an apply hook; the inline ones store it
 * and do nothing more. The fields are private, so a subclass's hook reads the new value through
 * the public getter.
 */
#pragma once
// What the one-line field and the text area share. Texts, selections and positions are counted
// in characters (code points), whatever the widget counts.

#include "framework/controls/control.h"
#include "framework/controls/event.h"
#include "framework/services/application.h"

#include <Qt>

#include <cstdint>
#include <string>

namespace fw {

class TextEditBase : public RectControl {
public:
    const layout::Colour& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const layout::Colour& v);
    const layout::Colour& TextColor() const { return textColor_; }
    void SetTextColor(const layout::Colour& v);
    bool HasBorder() const { return hasBorder_; }
    void SetHasBorder(bool v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // 0 left, 2 centred, 3 right.
    std::int64_t TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(std::int64_t v);
    bool AllowTabs() const { return allowTabs_; }
    void SetAllowTabs(bool v);
    // 0: no limit.
    std::int64_t MaximumCharactersAllowed() const { return maxChars_; }
    void SetMaximumCharactersAllowed(std::int64_t v);
    bool AllowFocusRing() const { return allowFocusRing_; }
    // From here to SetDataField the values are kept for the getters; setting one does not touch
    // the widget.
    void SetAllowFocusRing(bool v) { allowFocusRing_ = v; }
    bool AllowSpellChecking() const { return allowSpellChecking_; }
    void SetAllowSpellChecking(bool v) { allowSpellChecking_ = v; }
    const std::string& Format() const { return format_; }
    void SetFormat(const std::string& v) { format_ = v; }
    const std::string& ValidationMask() const { return validationMask_; }
    void SetValidationMask(const std::string& v) { validationMask_ = v; }
    const std::string& DataSource() const { return dataSource_; }
    void SetDataSource(const std::string& v) { dataSource_ = v; }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& v) { dataField_ = v; }

    virtual const std::string& Text() const = 0;
    virtual void SetText(const std::string& v) = 0;

protected:
    // No hook is called here, since a virtual call from a base constructor would not reach the
    // subclass. A subclass constructor applies the starting values itself once its view exists.
    TextEditBase(QWidget* view, std::int64_t index) : RectControl(view, index) {}
    void applyColours();
    // The hooks run after the new value is stored and may be called repeatedly, so they should set
    // the widget's state outright and not toggle it.
    virtual void applyReadOnly() = 0;
    virtual void applyAlignment() = 0;
    virtual void applyBorder() = 0;
    // Empty by default, so a subclass for which tabs or the character limit need no work at the
    // widget can leave these two hooks out.
    virtual void applyTabs() {}
    virtual void applyMaxChars() {}

private:
    layout::Colour backgroundColor_{{0xFF, 0xFF, 0xFF, 0}}, textColor_{};
    bool hasBorder_ = true, readOnly_ = false, allowTabs_ = false, allowFocusRing_ = true,
         allowSpellChecking_ = false;
    std::int64_t textAlignment_ = 0, maxChars_ = 0;
    std::string format_, validationMask_, dataSource_, dataField_;
};

namespace detail {
// 0 left, 2 centred, 3 right, as the controls' TextAlignment counts.
Qt::Alignment horizontal(std::int64_t alignment);
}  // namespace detail

}  // namespace fw
