#pragma once
// Typed layout records of the main window and its controls. Each struct holds the properties
// of one kind in record order (so designated initialisers read like the record), with the
// kind's defaults, both read from the kind's schema (framework/layout/schema.h); the tables
// name only what differs. toEntries() turns one into the typed entries that
// fw::layout::encode writes as bytes.

#include "framework/layout/layout.h"
#include "framework/layout/schema.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kestrin::records {

using fw::layout::Colour;
using fw::layout::Entry;
using fw::layout::kBlack;
using fw::layout::Kind;
using fw::layout::kNoIndex;
using fw::layout::kWhite;
using Entries = std::vector<Entry>;

// A colour from its first three stored bytes, as the tables list them.
constexpr Colour stored(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
    return Colour{{b0, b1, b2, 0x00}};
}

// Values the tables share: the bevel styles of the keypads and of the insert keys, and the
// pages of the page panel.
inline constexpr std::int64_t kKeypadBevel = 3;
inline constexpr std::int64_t kInsertBevel = 2;
inline constexpr std::int64_t kPage1 = 1, kPage2 = 2, kPage3 = 3, kPage4 = 4;

// The typed record of each kind, its members expanded from the kind's schema.
#define KESTRIN_RECORD_MEMBER(Name, member, F, def, Setter) fw::layout::field::F::type member = def;
#define KESTRIN_RECORD(Rec, K, SCHEMA)                                  \
    struct Rec {                                                        \
        static constexpr Kind kind = Kind::K;                           \
        SCHEMA(KESTRIN_RECORD_MEMBER)                                   \
    };                                                                  \
    Entries toEntries(const Rec&);

KESTRIN_RECORD(WindowRec, Window, FW_LAYOUT_WINDOW)
KESTRIN_RECORD(PagePanelRec, PagePanel, FW_LAYOUT_PAGE_PANEL)
KESTRIN_RECORD(GroupBoxRec, GroupBox, FW_LAYOUT_GROUP_BOX)
KESTRIN_RECORD(RadioButtonRec, RadioButton, FW_LAYOUT_RADIO_BUTTON)
KESTRIN_RECORD(LabelRec, Label, FW_LAYOUT_LABEL)
KESTRIN_RECORD(BevelButtonRec, BevelButton, FW_LAYOUT_BEVEL_BUTTON)
KESTRIN_RECORD(RectangleRec, Rectangle, FW_LAYOUT_RECTANGLE)
KESTRIN_RECORD(RoundRectangleRec, RoundRectangle, FW_LAYOUT_ROUND_RECTANGLE)
KESTRIN_RECORD(TextFieldRec, TextField, FW_LAYOUT_TEXT_FIELD)
KESTRIN_RECORD(TextAreaRec, TextArea, FW_LAYOUT_TEXT_AREA)
KESTRIN_RECORD(CanvasRec, Canvas, FW_LAYOUT_CANVAS)
KESTRIN_RECORD(ScriptEngineRec, ScriptEngine, FW_LAYOUT_SCRIPT_ENGINE)
KESTRIN_RECORD(TimerRec, Timer, FW_LAYOUT_TIMER)

#undef KESTRIN_RECORD
#undef KESTRIN_RECORD_MEMBER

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

// A batch from its controls, moved in rather than copied as a braced list would.
template <class... Defs>
Batch batchOf(Defs&&... defs) {
    Batch batch;
    batch.reserve(sizeof...(defs));
    (batch.push_back(std::forward<Defs>(defs)), ...);
    return batch;
}

// The window's record and the seven creation batches, in creation order, each built afresh on
// every call so that the window can drop them once it is built.
Entries buildWindowRecord();
Batch buildBatch0();  // controls 1-30
Batch buildBatch1();  // 31-60
Batch buildBatch2();  // 61-90
Batch buildBatch3();  // 91-120
Batch buildBatch4();  // 121-150
Batch buildBatch5();  // 151-180
Batch buildBatch6();  // 181-187

}  // namespace kestrin::records
