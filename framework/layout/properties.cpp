// The property names of the layout records: their forms, the kinds that carry them, and the
// order in which each kind's records list them.

#include "framework/layout/layout.h"

namespace fw::layout {
namespace {

constexpr std::uint16_t bit(Kind k) { return std::uint16_t(1u << static_cast<unsigned>(k)); }

using K = Kind;
constexpr std::uint16_t kWindow = bit(K::Window);
constexpr std::uint16_t kPlaced = bit(K::PagePanel) | bit(K::GroupBox) | bit(K::RadioButton) |
                                  bit(K::Label) | bit(K::BevelButton) | bit(K::Rectangle) |
                                  bit(K::RoundRectangle) | bit(K::TextField) | bit(K::TextArea) |
                                  bit(K::Canvas);
// The kinds that draw text in a font of their own.
constexpr std::uint16_t kFonted = bit(K::GroupBox) | bit(K::RadioButton) | bit(K::Label) |
                                  bit(K::BevelButton) | bit(K::TextField) | bit(K::TextArea);
constexpr std::uint16_t kFields = bit(K::TextField) | bit(K::TextArea);
constexpr std::uint16_t kTexts = bit(K::Label) | kFields;

std::vector<Property> makeTable() {
    const auto text = [](std::string_view n, std::uint16_t k) { return Property{n, Form::Text, false, k}; };
    const auto integer = [](std::string_view n, std::uint16_t k) { return Property{n, Form::Integer, false, k}; };
    const auto dbl = [](std::string_view n, std::uint16_t k) { return Property{n, Form::Double, false, k}; };
    const auto colour = [](std::string_view n, std::uint16_t k) { return Property{n, Form::Colour, false, k}; };
    const auto flag = [](std::string_view n, std::uint16_t k) { return Property{n, Form::Byte, true, k}; };
    return {
        text("Name", kPlaced),
        text("Caption", bit(K::GroupBox) | bit(K::RadioButton) | bit(K::BevelButton)),
        text("Tooltip", kPlaced),
        text("InitialParent", kPlaced),
        text("FontName", kFonted),
        text("Title", kWindow),
        text("Source", bit(K::ScriptEngine)),
        text("Format", kFields),
        text("Hint", bit(K::TextField)),
        text("ValidationMask", kFields),
        text("DataSource", kTexts),
        text("DataField", kTexts),
        text("Value", kTexts),
        Property{"Value", Form::Byte, true, std::uint16_t(bit(K::RadioButton) | bit(K::BevelButton))},

        integer("Index", kPlaced),
        integer("Left", kPlaced),
        integer("Top", kPlaced),
        integer("Width", kWindow | kPlaced),
        integer("Height", kWindow | kPlaced),
        integer("TabIndex", kPlaced),
        integer("TabPanelIndex", kPlaced),
        integer("PanelCount", bit(K::PagePanel)),
        integer("SelectedPanelIndex", bit(K::PagePanel)),
        integer("TextAlignment", kTexts),
        integer("CaptionAlignment", bit(K::BevelButton)),
        integer("CaptionPosition", bit(K::BevelButton)),
        integer("CaptionDelta", bit(K::BevelButton)),
        integer("IconAlignment", bit(K::BevelButton)),
        integer("IconDeltaX", bit(K::BevelButton)),
        integer("IconDeltaY", bit(K::BevelButton)),
        integer("BevelStyle", bit(K::BevelButton)),
        integer("MenuStyle", bit(K::BevelButton)),
        integer("ButtonStyle", bit(K::BevelButton)),
        integer("MaximumCharactersAllowed", kFields),
        integer("RunMode", bit(K::Timer)),
        integer("Period", bit(K::Timer)),
        integer("MinimumWidth", kWindow),
        integer("MinimumHeight", kWindow),
        integer("MaximumWidth", kWindow),
        integer("MaximumHeight", kWindow),
        integer("Type", kWindow),
        integer("MacProcID", kWindow),
        integer("DefaultLocation", kWindow),

        dbl("BorderThickness", bit(K::Rectangle) | bit(K::RoundRectangle)),
        dbl("CornerWidth", bit(K::RoundRectangle)),
        dbl("CornerHeight", bit(K::RoundRectangle)),
        dbl("LineHeight", bit(K::TextArea)),
        dbl("LineSpacing", bit(K::TextArea)),

        Property{"FontSize", Form::Single, false, kFonted},

        colour("TextColor", bit(K::Label) | bit(K::BevelButton) | kFields),
        colour("BackgroundColor", kWindow | bit(K::BevelButton) | kFields),
        colour("FillColor", bit(K::Rectangle) | bit(K::RoundRectangle)),
        colour("BorderColor", bit(K::RoundRectangle)),
        colour("TopLeftColor", bit(K::Rectangle)),
        colour("BottomRightColor", bit(K::Rectangle)),

        Property{"FontUnit", Form::Byte, false, kFonted},
        flag("Visible", kWindow | kPlaced),
        flag("Enabled", kPlaced),
        flag("LockLeft", kPlaced),
        flag("LockTop", kPlaced),
        flag("LockRight", kPlaced),
        flag("LockBottom", kPlaced),
        flag("AllowAutoDeactivate", kPlaced),
        flag("Transparent", kPlaced),
        flag("TabStop", kPlaced & ~(bit(K::PagePanel) | bit(K::Rectangle) | bit(K::RoundRectangle))),
        flag("Bold", kFonted),
        flag("Italic", kFonted),
        flag("Underline", kFonted),
        flag("Multiline", bit(K::Label) | bit(K::TextArea)),
        flag("Selectable", bit(K::Label)),
        flag("HasBackgroundColor", kWindow | bit(K::BevelButton)),
        flag("AllowFocus", bit(K::BevelButton) | bit(K::Canvas)),
        flag("HasBorder", kFields),
        flag("Password", bit(K::TextField)),
        flag("AllowFocusRing", bit(K::Canvas) | kFields),
        flag("AllowTabs", bit(K::Canvas) | kFields),
        flag("AllowSpellChecking", kFields),
        flag("ReadOnly", kFields),
        flag("HideSelection", bit(K::TextArea)),
        flag("HasHorizontalScrollbar", bit(K::TextArea)),
        flag("HasVerticalScrollbar", bit(K::TextArea)),
        flag("AllowStyledText", bit(K::TextArea)),
        flag("DoubleBuffer", bit(K::Canvas)),
        flag("HasCloseButton", kWindow),
        flag("HasMaximizeButton", kWindow),
        flag("HasMinimizeButton", kWindow),
        flag("HasFullScreenButton", kWindow),
        flag("Resizeable", kWindow),
        flag("Composite", kWindow),
        flag("FullScreen", kWindow),
        flag("MenuBarVisible", kWindow),
        flag("LiveResize", kWindow),
    };
}

using Order = std::vector<std::string_view>;

const Order& orderOf(Kind kind) {
    static const Order window{
        "Width", "Height", "MinimumWidth", "MinimumHeight", "MaximumWidth", "MaximumHeight",
        "Type", "Title", "HasCloseButton", "HasMaximizeButton", "HasMinimizeButton",
        "HasFullScreenButton", "Resizeable", "Composite", "MacProcID", "FullScreen",
        "DefaultLocation", "Visible", "HasBackgroundColor", "BackgroundColor", "MenuBarVisible",
        "LiveResize"};
    static const Order pagePanel{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabPanelIndex", "TabIndex", "AllowAutoDeactivate", "Enabled", "Tooltip",
        "PanelCount", "Transparent", "SelectedPanelIndex", "Visible", "InitialParent"};
    static const Order groupBox{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "TabStop", "AllowAutoDeactivate", "Caption",
        "Enabled", "Tooltip", "Transparent", "Visible", "Bold", "Italic", "FontName",
        "Underline", "FontSize", "FontUnit", "InitialParent"};
    static const Order radioButton{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "TabStop", "AllowAutoDeactivate", "Caption",
        "Enabled", "Tooltip", "Transparent", "Visible", "FontName", "FontSize", "FontUnit",
        "Bold", "Italic", "Underline", "Value", "InitialParent"};
    static const Order label{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "TabStop", "AllowAutoDeactivate", "Enabled",
        "Tooltip", "Multiline", "Selectable", "TextAlignment", "TextColor", "Transparent",
        "Value", "Visible", "Bold", "Italic", "FontName", "Underline", "FontSize", "FontUnit",
        "DataSource", "DataField", "InitialParent"};
    static const Order bevelButton{
        "AllowAutoDeactivate", "Tooltip", "Transparent", "Name", "Index", "Left", "Top",
        "Width", "Height", "LockLeft", "LockTop", "LockRight", "LockBottom", "TabPanelIndex",
        "TabIndex", "TabStop", "InitialParent", "Visible", "Enabled", "Caption",
        "CaptionAlignment", "CaptionPosition", "CaptionDelta", "IconAlignment", "IconDeltaX",
        "IconDeltaY", "BevelStyle", "MenuStyle", "HasBackgroundColor", "BackgroundColor",
        "TextColor", "Value", "ButtonStyle", "AllowFocus", "FontName", "FontSize", "FontUnit",
        "Bold", "Italic", "Underline"};
    static const Order rectangle{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "AllowAutoDeactivate", "BorderThickness",
        "BottomRightColor", "Enabled", "FillColor", "Tooltip", "TopLeftColor", "Transparent",
        "Visible", "InitialParent"};
    static const Order roundRectangle{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "AllowAutoDeactivate", "BorderColor",
        "BorderThickness", "Enabled", "FillColor", "Tooltip", "CornerHeight", "CornerWidth",
        "Transparent", "Visible", "InitialParent"};
    static const Order textField{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "TabStop", "AllowAutoDeactivate",
        "BackgroundColor", "HasBorder", "Enabled", "Format", "Tooltip", "Password", "TextColor",
        "Transparent", "AllowFocusRing", "Visible", "FontName", "FontSize", "FontUnit", "Bold",
        "Italic", "Underline", "Hint", "Value", "AllowTabs", "TextAlignment",
        "AllowSpellChecking", "MaximumCharactersAllowed", "ValidationMask", "ReadOnly",
        "DataSource", "DataField", "InitialParent"};
    static const Order textArea{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "TabStop", "AllowAutoDeactivate",
        "BackgroundColor", "HasBorder", "Enabled", "Format", "Tooltip", "HideSelection",
        "LineHeight", "LineSpacing", "Multiline", "HasHorizontalScrollbar",
        "HasVerticalScrollbar", "AllowStyledText", "TextColor", "Transparent", "AllowFocusRing",
        "Visible", "Bold", "Italic", "FontName", "FontSize", "FontUnit", "Underline", "Value",
        "AllowTabs", "TextAlignment", "AllowSpellChecking", "MaximumCharactersAllowed",
        "ValidationMask", "ReadOnly", "DataSource", "DataField", "InitialParent"};
    // Transparent stands twice; both entries are applied, the later one decides.
    static const Order canvas{
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "TabStop", "AllowAutoDeactivate", "Enabled",
        "Tooltip", "AllowFocusRing", "Visible", "AllowFocus", "AllowTabs", "Transparent",
        "DoubleBuffer", "Transparent", "InitialParent"};
    static const Order scriptEngine{"Source"};
    static const Order timer{"RunMode", "Period"};

    switch (kind) {
    case Kind::Window: return window;
    case Kind::PagePanel: return pagePanel;
    case Kind::GroupBox: return groupBox;
    case Kind::RadioButton: return radioButton;
    case Kind::Label: return label;
    case Kind::BevelButton: return bevelButton;
    case Kind::Rectangle: return rectangle;
    case Kind::RoundRectangle: return roundRectangle;
    case Kind::TextField: return textField;
    case Kind::TextArea: return textArea;
    case Kind::Canvas: return canvas;
    case Kind::ScriptEngine: return scriptEngine;
    case Kind::Timer: return timer;
    }
    static const Order none;
    return none;
}

}  // namespace

const std::vector<Property>& propertyTable() {
    static const std::vector<Property> table = makeTable();
    return table;
}

const Property* propertyOf(Kind kind, std::string_view name) {
    for (const Property& p : propertyTable())
        if (p.name == name && p.in(kind)) return &p;
    return nullptr;
}

std::optional<Form> formOf(Kind kind, std::string_view name) {
    if (const Property* p = propertyOf(kind, name)) return p->form;
    return std::nullopt;
}

const std::vector<std::string_view>& propertyOrder(Kind kind) { return orderOf(kind); }

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Window: return "Window";
    case Kind::PagePanel: return "PagePanel";
    case Kind::GroupBox: return "GroupBox";
    case Kind::RadioButton: return "RadioButton";
    case Kind::Label: return "Label";
    case Kind::BevelButton: return "BevelButton";
    case Kind::Rectangle: return "Rectangle";
    case Kind::RoundRectangle: return "RoundRectangle";
    case Kind::TextField: return "TextField";
    case Kind::TextArea: return "TextArea";
    case Kind::Canvas: return "Canvas";
    case Kind::ScriptEngine: return "ScriptEngine";
    case Kind::Timer: return "Timer";
    }
    return "?";
}

const char* formName(Form form) {
    switch (form) {
    case Form::Text: return "Text";
    case Form::Integer: return "Integer";
    case Form::Double: return "Double";
    case Form::Single: return "Single";
    case Form::Colour: return "Colour";
    case Form::Byte: return "Byte";
    }
    return "?";
}

}  // namespace fw::layout
