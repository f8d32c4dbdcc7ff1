#pragma once
// Reading helpers for the tests of the creation tables: typed lookups into a record's entries.

#include "window/records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrin::records::testing {

// The batches of this table set, each with the creation number of its first control.
struct NumberedBatch {
    const Batch* batch;
    int firstNumber;
};

inline std::vector<NumberedBatch> ownBatches() {
    return {{&batch0(), 1}, {&batch1(), 31}, {&batch5(), 151}, {&batch6(), 181}};
}

// Every control of the batches above with its creation number.
struct Numbered {
    int number;
    const ControlDef* control;
};

inline std::vector<Numbered> allControls() {
    std::vector<Numbered> out;
    for (const auto& b : ownBatches()) {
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
    // Sharing an edge is not overlapping.
    bool overlaps(const Rect& o) const {
        return o.left < right() && left < o.right() && o.top < bottom() && top < o.bottom();
    }
};

inline Rect rectOf(const ControlDef& c) {
    return {integer(c, "Left"), integer(c, "Top"), integer(c, "Width"), integer(c, "Height")};
}

}  // namespace kestrin::records::testing
