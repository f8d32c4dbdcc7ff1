#pragma once
// Helpers shared by the layout tests: hex byte strings and a target that records what it is given.

#include "framework/layout/layout.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace layout_test {

using namespace fw::layout;

// "57 69 20" -> the three bytes.
inline std::string bytes(std::string_view hex) {
    std::string out;
    unsigned v = 0;
    int digits = 0;
    for (char c : hex) {
        if (c == ' ') continue;
        v = v * 16 + unsigned(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        if (++digits == 2) { out += char(v); v = 0; digits = 0; }
    }
    return out;
}

inline std::string hex(std::string_view b) {
    std::string out;
    for (unsigned char c : b) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

struct RecordingTarget : Target {
    explicit RecordingTarget(Kind k) : kind(k) {}
    Kind layoutKind() const override { return kind; }
    void setLayoutProperty(std::string_view name, const Value& value) override {
        got.push_back(Entry{std::string(name), value});
    }
    // The value the target holds after all sets: the last one set under the name.
    const Value* last(std::string_view name) const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->name == name) return &it->value;
        return nullptr;
    }
    Kind kind;
    std::vector<Entry> got;
};

inline Value I(std::int64_t v) { return v; }
inline Value T(std::string v) { return v; }
inline Value B(std::uint8_t v) { return Byte{v}; }

}  // namespace layout_test
