#pragma once
// Typed layout records of the main window and its controls. Each struct lists the properties
// of one kind in record order (so designated initialisers read like the record), with the
// values that every record of the kind shares as defaults. toEntries() turns one into the
// typed entries that fw::layout::encode writes as bytes.

#include "framework/layout/layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrin::records {

using fw::layout::Colour;
using fw::layout::Entry;
using fw::layout::Kind;
using fw::layout::kNoIndex;
using Entries = std::vector<Entry>;

inline constexpr Colour kBlack{{0x00, 0x00, 0x00, 0x00}};
inline constexpr Colour kWhite{{0xFF, 0xFF, 0xFF, 0x00}};

// A colour from its first three stored bytes, as the tables list them.
constexpr Colour stored(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
    return Colour{{b0, b1, b2, 0x00}};
}

// Values the tables share: the bevel styles of the keypads and of the insert keys, and the
// pages of the page panel.
inline constexpr std::int64_t kKeypadBevel = 3;
inline constexpr std::int64_t kInsertBevel = 2;
inline constexpr std::int64_t kPage1 = 1, kPage2 = 2, kPage3 = 3;

struct WindowRec {
    std::int64_t width = 660, height = 460, minimumWidth = 64, minimumHeight = 64,
                 maximumWidth = 32000, maximumHeight = 32000, type = 4;
    std::string title = "Kestrin";
    bool hasCloseButton = true, hasMaximizeButton = false, hasMinimizeButton = false,
         hasFullScreenButton = false, resizeable = false, composite = true;
    std::int64_t macProcID = 0;
    bool fullScreen = false;
    std::int64_t defaultLocation = 0;
    bool visible = true, hasBackgroundColor = true;
    Colour backgroundColor = kWhite;
    bool menuBarVisible = true, liveResize = false;
};

struct PagePanelRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabPanelIndex = 0, tabIndex = 0;
    bool allowAutoDeactivate = true, enabled = true;
    std::string tooltip{};
    std::int64_t panelCount = 4;
    bool transparent = false;
    std::int64_t selectedPanelIndex = 0;
    bool visible = true;
    std::string initialParent{};
};

struct GroupBoxRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool tabStop = true, allowAutoDeactivate = true;
    std::string caption{};
    bool enabled = true;
    std::string tooltip{};
    bool transparent = false, visible = true, bold = false, italic = false;
    std::string fontName = "System";
    bool underline = false;
    float fontSize = 0.0f;
    std::uint8_t fontUnit = 0;
    std::string initialParent{};
};

struct RadioButtonRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool tabStop = true, allowAutoDeactivate = true;
    std::string caption{};
    bool enabled = true;
    std::string tooltip{};
    bool transparent = false, visible = true;
    std::string fontName = "System";
    float fontSize = 0.0f;
    std::uint8_t fontUnit = 0;
    bool bold = false, italic = false, underline = false, value = false;
    std::string initialParent{};
};

struct LabelRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool tabStop = true, allowAutoDeactivate = true, enabled = true;
    std::string tooltip{};
    bool multiline = false, selectable = false;
    std::int64_t textAlignment = 0;
    Colour textColor = kBlack;
    bool transparent = false;
    std::string value{};
    bool visible = true, bold = false, italic = false;
    std::string fontName = "System";
    bool underline = false;
    float fontSize = 0.0f;
    std::uint8_t fontUnit = 0;
    std::string dataSource{}, dataField{}, initialParent{};
};

struct BevelButtonRec {
    bool allowAutoDeactivate = true;
    std::string tooltip{};
    bool transparent = false;
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabPanelIndex = 0, tabIndex = 0;
    bool tabStop = true;
    std::string initialParent{};
    bool visible = true, enabled = true;
    std::string caption{};
    std::int64_t captionAlignment = 3, captionPosition = 1, captionDelta = 0, iconAlignment = 0,
                 iconDeltaX = 0, iconDeltaY = 0, bevelStyle = 0, menuStyle = 0;
    bool hasBackgroundColor = false;
    Colour backgroundColor = kBlack, textColor = kBlack;
    bool value = false;
    std::int64_t buttonStyle = 0;
    bool allowFocus = false;
    std::string fontName = "System";
    float fontSize = 0.0f;
    std::uint8_t fontUnit = 0;
    bool bold = false, italic = false, underline = false;
};

struct RectangleRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool allowAutoDeactivate = true;
    double borderThickness = 2.0;
    Colour bottomRightColor = kBlack;
    bool enabled = true;
    Colour fillColor = kWhite;
    std::string tooltip{};
    Colour topLeftColor = kBlack;
    bool transparent = false, visible = true;
    std::string initialParent{};
};

struct RoundRectangleRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool allowAutoDeactivate = true;
    Colour borderColor = kBlack;
    double borderThickness = 2.0;
    bool enabled = true;
    Colour fillColor = kWhite;
    std::string tooltip{};
    double cornerHeight = 16.0, cornerWidth = 16.0;
    bool transparent = false, visible = true;
    std::string initialParent{};
};

struct TextFieldRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool tabStop = true, allowAutoDeactivate = true;
    Colour backgroundColor = kWhite;
    bool hasBorder = true, enabled = true;
    std::string format{}, tooltip{};
    bool password = false;
    Colour textColor = kBlack;
    bool transparent = false, allowFocusRing = true, visible = true;
    std::string fontName = "System";
    float fontSize = 0.0f;
    std::uint8_t fontUnit = 0;
    bool bold = false, italic = false, underline = false;
    std::string hint{}, value{};
    bool allowTabs = false;
    std::int64_t textAlignment = 0;
    bool allowSpellChecking = false;
    std::int64_t maximumCharactersAllowed = 0;
    std::string validationMask{};
    bool readOnly = false;
    std::string dataSource{}, dataField{}, initialParent{};
};

struct TextAreaRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool tabStop = true, allowAutoDeactivate = true;
    Colour backgroundColor = kWhite;
    bool hasBorder = true, enabled = true;
    std::string format{}, tooltip{};
    bool hideSelection = true;
    double lineHeight = 0.0, lineSpacing = 1.0;
    bool multiline = true, hasHorizontalScrollbar = false, hasVerticalScrollbar = true,
         allowStyledText = false;
    Colour textColor = kBlack;
    bool transparent = false, allowFocusRing = true, visible = true, bold = false, italic = false;
    std::string fontName = "System";
    float fontSize = 0.0f;
    std::uint8_t fontUnit = 0;
    bool underline = false;
    std::string value{};
    bool allowTabs = false;
    std::int64_t textAlignment = 0;
    bool allowSpellChecking = false;
    std::int64_t maximumCharactersAllowed = 0;
    std::string validationMask{};
    bool readOnly = false;
    std::string dataSource{}, dataField{}, initialParent{};
};

struct CanvasRec {
    std::string name{};
    std::int64_t index = kNoIndex, left = 0, top = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    std::int64_t tabIndex = 0, tabPanelIndex = 0;
    bool tabStop = true, allowAutoDeactivate = true, enabled = true;
    std::string tooltip{};
    bool allowFocusRing = false, visible = true, allowFocus = false, allowTabs = false;
    bool transparent = true;   // entry 21
    bool doubleBuffer = false;
    bool transparent2 = true;  // entry 23: the later one decides
    std::string initialParent{};
};

struct ScriptEngineRec {
    std::string source{};
};

struct TimerRec {
    std::int64_t runMode = 2, period = 0;
};

// Entries in the kind's record order.
Entries toEntries(const WindowRec&);
Entries toEntries(const PagePanelRec&);
Entries toEntries(const GroupBoxRec&);
Entries toEntries(const RadioButtonRec&);
Entries toEntries(const LabelRec&);
Entries toEntries(const BevelButtonRec&);
Entries toEntries(const RectangleRec&);
Entries toEntries(const RoundRectangleRec&);
Entries toEntries(const TextFieldRec&);
Entries toEntries(const TextAreaRec&);
Entries toEntries(const CanvasRec&);
Entries toEntries(const ScriptEngineRec&);
Entries toEntries(const TimerRec&);

// One control of a creation batch: its kind, the name and index it is registered under, the
// picture set before its record ("" none), and its record.
struct ControlDef {
    Kind kind;
    std::string name{};
    std::int64_t index = kNoIndex;
    std::string picture{};
    Entries record;
};
using Batch = std::vector<ControlDef>;

// Helpers that keep the tables short: a control of a batch from its typed record.
ControlDef control(const PagePanelRec&);
ControlDef control(const GroupBoxRec&);
ControlDef control(const RadioButtonRec&);
ControlDef control(const LabelRec&);
ControlDef control(const BevelButtonRec&, std::string picture = {});
ControlDef control(const RectangleRec&);
ControlDef control(const RoundRectangleRec&);
ControlDef control(const TextFieldRec&);
ControlDef control(const TextAreaRec&);
ControlDef control(const CanvasRec&, std::string picture = {});
ControlDef control(std::string name, const ScriptEngineRec&);
ControlDef control(std::string name, const TimerRec&);

// The window's record and the seven creation batches, in creation order.
const Entries& windowRecord();
const Batch& batch0();  // controls 1-30
const Batch& batch1();  // 31-60
const Batch& batch2();  // 61-90
const Batch& batch3();  // 91-120
const Batch& batch4();  // 121-150
const Batch& batch5();  // 151-180
const Batch& batch6();  // 181-187

}  // namespace kestrin::records
