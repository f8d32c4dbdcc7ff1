#pragma once
// Reading helpers for the tests of the creation tables: typed lookups into a record's entries.

#include "support/kept_records.h"
#include "window/records.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::records::testing {

// The seven creation batches, each with the creation number of its first control.
struct NumberedBatch {
    const Batch* batch;
    int firstNumber;
};

inline std::vector<NumberedBatch> everyBatch() {
    return {{&batch0(), 1},   {&batch1(), 31},  {&batch2(), 61},  {&batch3(), 91},
            {&batch4(), 121}, {&batch5(), 151}, {&batch6(), 181}};
}

// Every control of the window with its creation number.
struct Numbered {
    int number;
    const ControlDef* control;
};

inline std::vector<Numbered> allControls() {
    std::vector<Numbered> out;
    for (const auto& b : everyBatch()) {
        int n = b.firstNumber;
        for (const auto& c : *b.batch) out.push_back({n++, &c});
    }
    return out;
}

inline const fw::layout::Value* find(const ControlDef& c, const std::string& name) {
    for (const auto& e : c.record)
        if (e.name == name) return &e.value;
    return nullptr;
}

template <class T>
std::optional<T> get(const ControlDef& c, const std::string& name) {
    const auto* v = find(c, name);
    if (!v || !std::holds_alternative<T>(*v)) return std::nullopt;
    return std::get<T>(*v);
}

inline std::int64_t integer(const ControlDef& c, const std::string& name) {
    auto v = get<std::int64_t>(c, name);
    EXPECT_TRUE(v.has_value()) << c.name << " " << c.index << " lacks integer " << name;
    return v.value_or(0);
}

inline std::string text(const ControlDef& c, const std::string& name) {
    auto v = get<std::string>(c, name);
    EXPECT_TRUE(v.has_value()) << c.name << " " << c.index << " lacks text " << name;
    return v.value_or("");
}

inline bool placed(const ControlDef& c) {
    return c.kind != Kind::ScriptEngine && c.kind != Kind::Timer;
}

// The key a container is named by in InitialParent: its name, with "$" and its index for
// an array member.
inline std::string containerKey(const ControlDef& c) {
    return c.index == kNoIndex ? c.name : c.name + "$" + std::to_string(c.index);
}

inline std::string label(const ControlDef& c) {
    return c.index == kNoIndex ? c.name : c.name + " " + std::to_string(c.index);
}

struct Rect {
    std::int64_t left, top, width, height;
    std::int64_t right() const { return left + width; }
    std::int64_t bottom() const { return top + height; }
    bool contains(const Rect& o) const {
        return o.left >= left && o.top >= top && o.right() <= right() && o.bottom() <= bottom();
    }
    bool inside(const Rect& o) const { return o.contains(*this); }
    // Sharing an edge is not overlapping.
    bool overlaps(const Rect& o) const {
        return o.left < right() && left < o.right() && o.top < bottom() && top < o.bottom();
    }
};

inline Rect rectOf(const ControlDef& c) {
    return {integer(c, "Left"), integer(c, "Top"), integer(c, "Width"), integer(c, "Height")};
}

// The controls of some batches, in creation order.
inline std::vector<const ControlDef*> controlsOf(std::initializer_list<const Batch*> batches) {
    std::vector<const ControlDef*> out;
    for (const Batch* b : batches)
        for (const auto& c : *b) out.push_back(&c);
    return out;
}

// The middle batches (controls 61-150): the pages' keys, fields and captions.
inline std::vector<const ControlDef*> middleBatches() {
    return controlsOf({&batch2(), &batch3(), &batch4()});
}

// Every batch up to the one that completes the key arrays.
inline std::vector<const ControlDef*> throughBatch4() {
    return controlsOf({&batch0(), &batch1(), &batch2(), &batch3(), &batch4()});
}

// The members of one control array by index.
inline std::map<std::int64_t, const ControlDef*> members(const std::vector<const ControlDef*>& all,
                                                         const std::string& name) {
    std::map<std::int64_t, const ControlDef*> out;
    for (const ControlDef* c : all)
        if (c->name == name) out[c->index] = c;
    return out;
}

inline const ControlDef& controlNamed(const std::vector<const ControlDef*>& all,
                                      const std::string& name, std::int64_t index = kNoIndex) {
    for (const ControlDef* c : all)
        if (c->name == name && c->index == index) return *c;
    throw std::runtime_error("missing " + name);
}

// The entry that decides a property: the last one of that name, as when applied.
inline const Entry* lastEntry(const ControlDef& c, std::string_view name) {
    const Entry* hit = nullptr;
    for (const auto& e : c.record)
        if (e.name == name) hit = &e;
    return hit;
}

template <class T>
T value(const ControlDef& c, std::string_view name) {
    const Entry* e = lastEntry(c, name);
    if (!e) throw std::runtime_error(c.name + " has no " + std::string(name));
    return std::get<T>(e->value);
}

inline bool flag(const ControlDef& c, std::string_view name) {
    return value<fw::layout::Byte>(c, name).v == 1;
}

}  // namespace kestrin::records::testing
