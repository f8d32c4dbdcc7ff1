/*
 * Flattens typed layout records into lists of named entries and wraps them as the control
 * definitions that batches are made of. The schema macros are expanded once per kind to generate a
 * toEntries() overload, which passes each member through stored() to get its stored form. The
 * control() overloads, called from the batch tables, combine that list with the kind, name, index
 * and optional picture. createBatch in construction.cpp later reads these definitions and has the
 * entries encoded. Nothing is shared between calls, so each definition owns its own copy of the
 * data.
 */
#include "window/records.h"

#include <type_traits>
#include <utility>

namespace kestrin::records {

using fw::layout::Byte;
using fw::layout::Value;

namespace {

// The stored value of a member: Booleans and enumerations are Bytes, the rest stand as they are.
template <class F>
Value stored(const typename F::type& v) {
    // The choice depends on the field tag F and not on the C++ type of the value. F cannot be
    // deduced from the argument, so callers must name it, as KESTRIN_ENTRY does. The branches not
    // taken are discarded at compile time, so each needs to compile only for the tags that reach
    // it.
    if constexpr (std::is_same_v<F, fw::layout::field::Flag>) return Byte{std::uint8_t(v ? 1 : 0)};
    else if constexpr (std::is_same_v<F, fw::layout::field::Byte>) return Byte{v};
    else return Value{v};
}

}  // namespace

// Usable only inside the toEntries() body, because it relies on the local names out and r. The
// default and the setter are ignored, but the schema passes five arguments per row, so all five
// must be accepted. A member is written even when it still has its default value.
#define KESTRIN_ENTRY(Name, member, F, def, Setter) \
    out.push_back(Entry{#Name, stored<fw::layout::field::F>(r.member)});
// Counts schema rows at compile time: three rows expand to 0 +1 +1 +1, which is 3.
#define KESTRIN_ONE(Name, member, F, def, Setter) +1
// Expands the schema twice, first to reserve exactly as many entries as there are rows, then to
// append them. The entries therefore come out in schema order, whatever a table chose to set.
#define KESTRIN_TO_ENTRIES(Rec, SCHEMA)     \
    Entries toEntries(const Rec& r) {       \
        Entries out;                        \
        out.reserve(0 SCHEMA(KESTRIN_ONE)); \
        SCHEMA(KESTRIN_ENTRY)               \
        return out;                         \
    }

// Each line must pair a record with the same schema that KESTRIN_RECORD used for it in records.h.
// A schema naming other members would not compile, and one with fewer rows would silently drop
// properties. A new kind of control needs a line in both places and a case in makeControl.
KESTRIN_TO_ENTRIES(WindowRec, FW_LAYOUT_WINDOW)
KESTRIN_TO_ENTRIES(PagePanelRec, FW_LAYOUT_PAGE_PANEL)
KESTRIN_TO_ENTRIES(GroupBoxRec, FW_LAYOUT_GROUP_BOX)
KESTRIN_TO_ENTRIES(RadioButtonRec, FW_LAYOUT_RADIO_BUTTON)
KESTRIN_TO_ENTRIES(LabelRec, FW_LAYOUT_LABEL)
KESTRIN_TO_ENTRIES(BevelButtonRec, FW_LAYOUT_BEVEL_BUTTON)
KESTRIN_TO_ENTRIES(RectangleRec, FW_LAYOUT_RECTANGLE)
KESTRIN_TO_ENTRIES(RoundRectangleRec, FW_LAYOUT_ROUND_RECTANGLE)
KESTRIN_TO_ENTRIES(TextFieldRec, FW_LAYOUT_TEXT_FIELD)
KESTRIN_TO_ENTRIES(TextAreaRec, FW_LAYOUT_TEXT_AREA)
KESTRIN_TO_ENTRIES(CanvasRec, FW_LAYOUT_CANVAS)
KESTRIN_TO_ENTRIES(ScriptEngineRec, FW_LAYOUT_SCRIPT_ENGINE)
KESTRIN_TO_ENTRIES(TimerRec, FW_LAYOUT_TIMER)

#undef KESTRIN_TO_ENTRIES
#undef KESTRIN_ENTRY
#undef KESTRIN_ONE

namespace {

// Works for records whose schema has both a name and an index. The kind comes from the record type
// itself, so it cannot disagree with the entries beside it.
template <class R>
ControlDef placed(const R& r, std::string picture = {}) {
    // Name and index end up in two places: as fields for registering and finding the control, and
    // among the entries, because they are schema members too.
    return ControlDef{R::kind, r.name, r.index, std::move(picture), toEntries(r)};
}

}  // namespace

ControlDef control(const PagePanelRec& r) { return placed(r); }
ControlDef control(const GroupBoxRec& r) { return placed(r); }
ControlDef control(const RadioButtonRec& r) { return placed(r); }
ControlDef control(const LabelRec& r) { return placed(r); }
// Only this overload and the one for CanvasRec let a picture through, which is what createBatch
// relies on when it casts a control that has one.
ControlDef control(const BevelButtonRec& r, std::string picture) {
    return placed(r, std::move(picture));
}
ControlDef control(const RectangleRec& r) { return placed(r); }
ControlDef control(const RoundRectangleRec& r) { return placed(r); }
ControlDef control(const TextFieldRec& r) { return placed(r); }
ControlDef control(const TextAreaRec& r) { return placed(r); }
ControlDef control(const CanvasRec& r, std::string picture) {
    return placed(r, std::move(picture));
}
// The name is passed separately and the index is fixed at kNoIndex, so placed() is not used.
// createBatch then finds the control by name alone, and its record name gets no "$" part.
ControlDef control(std::string name, const ScriptEngineRec& r) {
    return ControlDef{Kind::ScriptEngine, std::move(name), kNoIndex, {}, toEntries(r)};
}
// Follows the script engine's pattern: a name from the caller, no index and no picture.
ControlDef control(std::string name, const TimerRec& r) {
    return ControlDef{Kind::Timer, std::move(name), kNoIndex, {}, toEntries(r)};
}

}  // namespace kestrin::records
