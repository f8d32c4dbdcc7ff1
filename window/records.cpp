#include "window/records.h"

#include <utility>

namespace kestrin::records {

using fw::layout::Byte;
using fw::layout::Value;

namespace {

// Builds one record entry by entry; the value's C++ type selects its stored form.
class Builder {
public:
    Builder& text(const char* name, const std::string& v) { return add(name, Value{v}); }
    Builder& integer(const char* name, std::int64_t v) { return add(name, Value{v}); }
    Builder& dbl(const char* name, double v) { return add(name, Value{v}); }
    Builder& single(const char* name, float v) { return add(name, Value{v}); }
    Builder& colour(const char* name, Colour v) { return add(name, Value{v}); }
    Builder& flag(const char* name, bool v) { return add(name, Value{Byte{std::uint8_t(v ? 1 : 0)}}); }
    Builder& byte(const char* name, std::uint8_t v) { return add(name, Value{Byte{v}}); }
    Entries done() { return std::move(entries_); }

    // The run shared by every placed kind: Name, Index, Left, Top, Width, Height, the locks.
    template <class R>
    Builder& place(const R& r) {
        return text("Name", r.name)
            .integer("Index", r.index)
            .integer("Left", r.left)
            .integer("Top", r.top)
            .integer("Width", r.width)
            .integer("Height", r.height)
            .flag("LockLeft", r.lockLeft)
            .flag("LockTop", r.lockTop)
            .flag("LockRight", r.lockRight)
            .flag("LockBottom", r.lockBottom);
    }

private:
    Builder& add(const char* name, Value v) {
        entries_.push_back(Entry{name, std::move(v)});
        return *this;
    }
    Entries entries_;
};

}  // namespace

Entries toEntries(const WindowRec& r) {
    return Builder{}
        .integer("Width", r.width)
        .integer("Height", r.height)
        .integer("MinimumWidth", r.minimumWidth)
        .integer("MinimumHeight", r.minimumHeight)
        .integer("MaximumWidth", r.maximumWidth)
        .integer("MaximumHeight", r.maximumHeight)
        .integer("Type", r.type)
        .text("Title", r.title)
        .flag("HasCloseButton", r.hasCloseButton)
        .flag("HasMaximizeButton", r.hasMaximizeButton)
        .flag("HasMinimizeButton", r.hasMinimizeButton)
        .flag("HasFullScreenButton", r.hasFullScreenButton)
        .flag("Resizeable", r.resizeable)
        .flag("Composite", r.composite)
        .integer("MacProcID", r.macProcID)
        .flag("FullScreen", r.fullScreen)
        .integer("DefaultLocation", r.defaultLocation)
        .flag("Visible", r.visible)
        .flag("HasBackgroundColor", r.hasBackgroundColor)
        .colour("BackgroundColor", r.backgroundColor)
        .flag("MenuBarVisible", r.menuBarVisible)
        .flag("LiveResize", r.liveResize)
        .done();
}

Entries toEntries(const PagePanelRec& r) {
    return Builder{}
        .place(r)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .integer("TabIndex", r.tabIndex)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .flag("Enabled", r.enabled)
        .text("Tooltip", r.tooltip)
        .integer("PanelCount", r.panelCount)
        .flag("Transparent", r.transparent)
        .integer("SelectedPanelIndex", r.selectedPanelIndex)
        .flag("Visible", r.visible)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const GroupBoxRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("TabStop", r.tabStop)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .text("Caption", r.caption)
        .flag("Enabled", r.enabled)
        .text("Tooltip", r.tooltip)
        .flag("Transparent", r.transparent)
        .flag("Visible", r.visible)
        .flag("Bold", r.bold)
        .flag("Italic", r.italic)
        .text("FontName", r.fontName)
        .flag("Underline", r.underline)
        .single("FontSize", r.fontSize)
        .byte("FontUnit", r.fontUnit)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const RadioButtonRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("TabStop", r.tabStop)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .text("Caption", r.caption)
        .flag("Enabled", r.enabled)
        .text("Tooltip", r.tooltip)
        .flag("Transparent", r.transparent)
        .flag("Visible", r.visible)
        .text("FontName", r.fontName)
        .single("FontSize", r.fontSize)
        .byte("FontUnit", r.fontUnit)
        .flag("Bold", r.bold)
        .flag("Italic", r.italic)
        .flag("Underline", r.underline)
        .flag("Value", r.value)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const LabelRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("TabStop", r.tabStop)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .flag("Enabled", r.enabled)
        .text("Tooltip", r.tooltip)
        .flag("Multiline", r.multiline)
        .flag("Selectable", r.selectable)
        .integer("TextAlignment", r.textAlignment)
        .colour("TextColor", r.textColor)
        .flag("Transparent", r.transparent)
        .text("Value", r.value)
        .flag("Visible", r.visible)
        .flag("Bold", r.bold)
        .flag("Italic", r.italic)
        .text("FontName", r.fontName)
        .flag("Underline", r.underline)
        .single("FontSize", r.fontSize)
        .byte("FontUnit", r.fontUnit)
        .text("DataSource", r.dataSource)
        .text("DataField", r.dataField)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const BevelButtonRec& r) {
    return Builder{}
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .text("Tooltip", r.tooltip)
        .flag("Transparent", r.transparent)
        .place(r)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .integer("TabIndex", r.tabIndex)
        .flag("TabStop", r.tabStop)
        .text("InitialParent", r.initialParent)
        .flag("Visible", r.visible)
        .flag("Enabled", r.enabled)
        .text("Caption", r.caption)
        .integer("CaptionAlignment", r.captionAlignment)
        .integer("CaptionPosition", r.captionPosition)
        .integer("CaptionDelta", r.captionDelta)
        .integer("IconAlignment", r.iconAlignment)
        .integer("IconDeltaX", r.iconDeltaX)
        .integer("IconDeltaY", r.iconDeltaY)
        .integer("BevelStyle", r.bevelStyle)
        .integer("MenuStyle", r.menuStyle)
        .flag("HasBackgroundColor", r.hasBackgroundColor)
        .colour("BackgroundColor", r.backgroundColor)
        .colour("TextColor", r.textColor)
        .flag("Value", r.value)
        .integer("ButtonStyle", r.buttonStyle)
        .flag("AllowFocus", r.allowFocus)
        .text("FontName", r.fontName)
        .single("FontSize", r.fontSize)
        .byte("FontUnit", r.fontUnit)
        .flag("Bold", r.bold)
        .flag("Italic", r.italic)
        .flag("Underline", r.underline)
        .done();
}

Entries toEntries(const RectangleRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .dbl("BorderThickness", r.borderThickness)
        .colour("BottomRightColor", r.bottomRightColor)
        .flag("Enabled", r.enabled)
        .colour("FillColor", r.fillColor)
        .text("Tooltip", r.tooltip)
        .colour("TopLeftColor", r.topLeftColor)
        .flag("Transparent", r.transparent)
        .flag("Visible", r.visible)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const RoundRectangleRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .colour("BorderColor", r.borderColor)
        .dbl("BorderThickness", r.borderThickness)
        .flag("Enabled", r.enabled)
        .colour("FillColor", r.fillColor)
        .text("Tooltip", r.tooltip)
        .dbl("CornerHeight", r.cornerHeight)
        .dbl("CornerWidth", r.cornerWidth)
        .flag("Transparent", r.transparent)
        .flag("Visible", r.visible)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const TextFieldRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("TabStop", r.tabStop)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .colour("BackgroundColor", r.backgroundColor)
        .flag("HasBorder", r.hasBorder)
        .flag("Enabled", r.enabled)
        .text("Format", r.format)
        .text("Tooltip", r.tooltip)
        .flag("Password", r.password)
        .colour("TextColor", r.textColor)
        .flag("Transparent", r.transparent)
        .flag("AllowFocusRing", r.allowFocusRing)
        .flag("Visible", r.visible)
        .text("FontName", r.fontName)
        .single("FontSize", r.fontSize)
        .byte("FontUnit", r.fontUnit)
        .flag("Bold", r.bold)
        .flag("Italic", r.italic)
        .flag("Underline", r.underline)
        .text("Hint", r.hint)
        .text("Value", r.value)
        .flag("AllowTabs", r.allowTabs)
        .integer("TextAlignment", r.textAlignment)
        .flag("AllowSpellChecking", r.allowSpellChecking)
        .integer("MaximumCharactersAllowed", r.maximumCharactersAllowed)
        .text("ValidationMask", r.validationMask)
        .flag("ReadOnly", r.readOnly)
        .text("DataSource", r.dataSource)
        .text("DataField", r.dataField)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const TextAreaRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("TabStop", r.tabStop)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .colour("BackgroundColor", r.backgroundColor)
        .flag("HasBorder", r.hasBorder)
        .flag("Enabled", r.enabled)
        .text("Format", r.format)
        .text("Tooltip", r.tooltip)
        .flag("HideSelection", r.hideSelection)
        .dbl("LineHeight", r.lineHeight)
        .dbl("LineSpacing", r.lineSpacing)
        .flag("Multiline", r.multiline)
        .flag("HasHorizontalScrollbar", r.hasHorizontalScrollbar)
        .flag("HasVerticalScrollbar", r.hasVerticalScrollbar)
        .flag("AllowStyledText", r.allowStyledText)
        .colour("TextColor", r.textColor)
        .flag("Transparent", r.transparent)
        .flag("AllowFocusRing", r.allowFocusRing)
        .flag("Visible", r.visible)
        .flag("Bold", r.bold)
        .flag("Italic", r.italic)
        .text("FontName", r.fontName)
        .single("FontSize", r.fontSize)
        .byte("FontUnit", r.fontUnit)
        .flag("Underline", r.underline)
        .text("Value", r.value)
        .flag("AllowTabs", r.allowTabs)
        .integer("TextAlignment", r.textAlignment)
        .flag("AllowSpellChecking", r.allowSpellChecking)
        .integer("MaximumCharactersAllowed", r.maximumCharactersAllowed)
        .text("ValidationMask", r.validationMask)
        .flag("ReadOnly", r.readOnly)
        .text("DataSource", r.dataSource)
        .text("DataField", r.dataField)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const CanvasRec& r) {
    return Builder{}
        .place(r)
        .integer("TabIndex", r.tabIndex)
        .integer("TabPanelIndex", r.tabPanelIndex)
        .flag("TabStop", r.tabStop)
        .flag("AllowAutoDeactivate", r.allowAutoDeactivate)
        .flag("Enabled", r.enabled)
        .text("Tooltip", r.tooltip)
        .flag("AllowFocusRing", r.allowFocusRing)
        .flag("Visible", r.visible)
        .flag("AllowFocus", r.allowFocus)
        .flag("AllowTabs", r.allowTabs)
        .flag("Transparent", r.transparent)
        .flag("DoubleBuffer", r.doubleBuffer)
        .flag("Transparent", r.transparent2)
        .text("InitialParent", r.initialParent)
        .done();
}

Entries toEntries(const ScriptEngineRec& r) {
    return Builder{}.text("Source", r.source).done();
}

Entries toEntries(const TimerRec& r) {
    return Builder{}.integer("RunMode", r.runMode).integer("Period", r.period).done();
}

namespace {

template <class R>
ControlDef placed(Kind kind, const R& r, std::string picture = {}) {
    return ControlDef{kind, r.name, r.index, std::move(picture), toEntries(r)};
}

}  // namespace

ControlDef control(const PagePanelRec& r) { return placed(Kind::PagePanel, r); }
ControlDef control(const GroupBoxRec& r) { return placed(Kind::GroupBox, r); }
ControlDef control(const RadioButtonRec& r) { return placed(Kind::RadioButton, r); }
ControlDef control(const LabelRec& r) { return placed(Kind::Label, r); }
ControlDef control(const BevelButtonRec& r, std::string picture) {
    return placed(Kind::BevelButton, r, std::move(picture));
}
ControlDef control(const RectangleRec& r) { return placed(Kind::Rectangle, r); }
ControlDef control(const RoundRectangleRec& r) { return placed(Kind::RoundRectangle, r); }
ControlDef control(const TextFieldRec& r) { return placed(Kind::TextField, r); }
ControlDef control(const TextAreaRec& r) { return placed(Kind::TextArea, r); }
ControlDef control(const CanvasRec& r, std::string picture) {
    return placed(Kind::Canvas, r, std::move(picture));
}
ControlDef control(std::string name, const ScriptEngineRec& r) {
    return ControlDef{Kind::ScriptEngine, std::move(name), kNoIndex, {}, toEntries(r)};
}
ControlDef control(std::string name, const TimerRec& r) {
    return ControlDef{Kind::Timer, std::move(name), kNoIndex, {}, toEntries(r)};
}

}  // namespace kestrin::records
