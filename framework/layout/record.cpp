// Encoding, checking, parsing and applying layout records.

#include "framework/layout/layout.h"

#include <bit>
#include <cstdio>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace fw::layout {
namespace {

// Builds the text behind what(): record "main" and entry 3 give: layout record "main", entry 3:
// followed by the reason. An empty name becomes (unnamed), and kNoEntry leaves the entry part out.
std::string describe(const std::string& record, int entry, const std::string& what) {
    std::string s = "layout record ";
    s += record.empty() ? std::string("(unnamed)") : "\"" + record + "\"";
    if (entry != LayoutError::kNoEntry) s += ", entry " + std::to_string(entry);
    return s + ": " + what;
}

// The one place this code throws from. Being noreturn, it lets callers use a pointer or index
// straight after the check that guards it. The name is copied, so the exception does not depend on
// the caller's view.
[[noreturn]] void fail(std::string_view record, int entry, const std::string& what) {
    throw LayoutError(std::string(record), entry, what);
}

// Plain ranges keep the test independent of the locale. A byte of 0x80 or more is not a letter, so
// it ends a name in decode().
bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Names come from callers or from bad records; keep messages short and printable.
std::string shown(std::string_view name) {
    std::string s;
    // The cut counts input bytes, not output characters: 32 unprintable bytes still become 128
    // characters of escapes.
    for (unsigned char c : name.substr(0, 32)) {
        if (c >= 0x20 && c < 0x7F) {
            s += char(c);
        } else {
            // Four characters and the NUL: byte 0x07 is written as \x07. The unsigned char keeps a
            // high byte from being sign-extended to more than two digits.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            s += buf;
        }
    }
    if (name.size() > 32) s += "...";
    return "\"" + s + "\"";
}

std::string hexByte(unsigned char c) {
    char buf[5];
    std::snprintf(buf, sizeof buf, "0x%02X", c);
    return buf;
}

// Shifting makes the byte order independent of the host. U must be unsigned. As 64 bits, 660
// (0x294) becomes 94 02 and six zero bytes.
template <typename U>
void putLE(std::string& out, U v) {
    for (std::size_t i = 0; i < sizeof(U); ++i) out += char((v >> (8 * i)) & 0xFF);
}

// The inverse of putLE. The caller must have checked that sizeof(U) bytes are there; no alignment
// is needed. Each byte is widened to U before the shift, since shifting a promoted int by 32 or
// more would be undefined.
template <typename U>
U getLE(const unsigned char* p) {
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= U(p[i]) << (8 * i);
    return v;
}

// The bytes decode() must find before it reads a value. For Text this covers the count alone, so
// the text itself needs a second check.
constexpr std::size_t fixedWidth(Form f) {
    switch (f) {
    case Form::Integer: case Form::Double: return 8;
    case Form::Single: case Form::Colour: return 4;
    case Form::Byte: return 1;
    case Form::Text: return 4;  // the count; the bytes follow
    }
    return 0;
}

// The numbers a record may give. Positions and sizes are screen points with room to spare but
// far from int overflow, so a control's rectangle, its origin within its container and Qt's
// rectangle arithmetic all stay well inside int; counts stay small enough that nothing is
// created by the million.
constexpr std::int64_t kMaxPosition = 32767;
constexpr std::int64_t kMaxSize = 32767;
constexpr std::int64_t kMaxPanels = 64;
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();
constexpr double kMaxMeasure = 32767;
constexpr double kMaxFontSize = 1000;

struct IntegerRange {
    std::string_view name;
    std::int64_t lo, hi;
};
// Matched by name alone, whatever the kind, so Width has the same limits in the window and in a
// control. Both bounds are inclusive.
constexpr IntegerRange kIntegerRanges[] = {
    {"Left", -kMaxPosition - 1, kMaxPosition},
    {"Top", -kMaxPosition - 1, kMaxPosition},
    {"Width", 0, kMaxSize},
    {"Height", 0, kMaxSize},
    {"MinimumWidth", 0, kMaxSize},
    {"MinimumHeight", 0, kMaxSize},
    {"MaximumWidth", 0, kMaxSize},
    {"MaximumHeight", 0, kMaxSize},
    {"Index", 0, kMaxPosition},  // or kNoIndex
    {"PanelCount", 1, kMaxPanels},
    {"SelectedPanelIndex", 0, kMaxPanels - 1},
    {"TabPanelIndex", 0, kMaxPanels},
    {"MaximumCharactersAllowed", 0, kMaxInt32},
    {"Period", 0, kMaxInt32},
};
// Every other integer (alignments, styles, offsets, tab order ...) is a small number.
constexpr IntegerRange kOtherIntegers{"", -kMaxPosition - 1, kMaxPosition};

const IntegerRange& rangeOf(std::string_view name) {
    for (const IntegerRange& r : kIntegerRanges)
        if (r.name == name) return r;
    return kOtherIntegers;
}

}  // namespace

// Works in two passes: each number is held against its own range, then the pairs are compared once
// all are known, so their order in the record does not matter. A pair with one half absent is not
// compared.
void checkNumbers(const std::vector<Entry>& entries, std::string_view recordName) {
    // Each holds the entry's position and value; in the arrays 0 is width and 1 is height. If a
    // name stands twice, the later one is kept.
    std::optional<std::pair<int, std::int64_t>> minimum[2], maximum[2], panels, selected;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int at = int(i);
        const Entry& e = entries[i];
        if (const auto* v = std::get_if<std::int64_t>(&e.value)) {
            const IntegerRange& r = rangeOf(e.name);
            // kNoIndex lies far below the range of 0 to 32767, so it is let through by name; the
            // same number in Left is refused.
            const bool ok = (*v >= r.lo && *v <= r.hi) || (e.name == "Index" && *v == kNoIndex);
            if (!ok)
                fail(recordName, at, shown(e.name) + " " + std::to_string(*v) + " is outside " +
                                         std::to_string(r.lo) + " to " + std::to_string(r.hi));
            const std::pair<int, std::int64_t> seen{at, *v};
            if (e.name == "MinimumWidth") minimum[0] = seen;
            if (e.name == "MinimumHeight") minimum[1] = seen;
            if (e.name == "MaximumWidth") maximum[0] = seen;
            if (e.name == "MaximumHeight") maximum[1] = seen;
            if (e.name == "PanelCount") panels = seen;
            if (e.name == "SelectedPanelIndex") selected = seen;
        } else if (std::holds_alternative<double>(e.value) || std::holds_alternative<float>(e.value)) {
            // FontSize is the only Single in the schemas, so a float is taken to be a font size
            // without looking at its name.
            const bool font = std::holds_alternative<float>(e.value);
            const double v = font ? double(std::get<float>(e.value)) : std::get<double>(e.value);
            const double lo = font ? 0 : -kMaxMeasure, hi = font ? kMaxFontSize : kMaxMeasure;
            // Phrased as "not inside" because every comparison with NaN is false: testing v < lo
            // || v > hi would let NaN pass.
            if (!(v >= lo && v <= hi))
                fail(recordName, at, shown(e.name) + " " + std::to_string(v) + " is outside " +
                                         std::to_string(int(lo)) + " to " + std::to_string(int(hi)));
        }
    }
    for (int d = 0; d < 2; ++d) {
        if (minimum[d] && maximum[d] && minimum[d]->second > maximum[d]->second) {
            // The later entry is the one that completes the contradiction, so it is reported.
            // Equal minimum and maximum sizes pass.
            const int at = std::max(minimum[d]->first, maximum[d]->first);
            fail(recordName, at, std::string(d ? "MinimumHeight " : "MinimumWidth ") +
                                     std::to_string(minimum[d]->second) + " is above " +
                                     (d ? "MaximumHeight " : "MaximumWidth ") + std::to_string(maximum[d]->second));
        }
    }
    // Pages count from 0: with PanelCount 4, selections 0 to 3 pass and 4 is refused. Negative
    // selections have already failed the range check.
    if (panels && selected && selected->second >= panels->second)
        fail(recordName, std::max(panels->first, selected->first),
             "SelectedPanelIndex " + std::to_string(selected->second) + " is not a page of " +
                 std::to_string(panels->second));
}


// The base is initialised before the members, so describe() still reads the name before it is
// moved into record_.
LayoutError::LayoutError(std::string record, int entry, const std::string& what)
    : std::runtime_error(describe(record, entry, what)), record_(std::move(record)), entry_(entry) {}

// Checks each entry just before writing it and returns bytes only if all pass. Order, completeness
// and number ranges are not examined here; checkOrder() and checkNumbers() do that.
std::string encode(Kind kind, const std::vector<Entry>& entries, std::string_view recordName) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int at = int(i);
        const Entry& e = entries[i];
        const std::string_view name = e.name;
        // Top and MaximumCharactersAllowed sit exactly on the two limits. Letters only, because
        // decode() takes the first other byte as the end of the name.
        bool letters = name.size() >= 3 && name.size() <= 24;
        for (unsigned char c : name) letters = letters && isAsciiLetter(c);
        if (!letters) fail(recordName, at, "name " + shown(name) + " is not 3 to 24 ASCII letters");
        const Property* p = propertyOf(kind, name);
        if (!p) fail(recordName, at, std::string(kindName(kind)) + " has no property " + shown(name));
        // Form and the alternatives of Value share one order, so the variant's index is itself a
        // Form. Reordering either one alone would break this test and the message.
        if (e.value.index() != static_cast<std::size_t>(p->form))
            fail(recordName, at, shown(name) + " takes a " + formName(p->form) + " value, not a " +
                                     formName(static_cast<Form>(e.value.index())));

        out += name;
        out += ' ';
        switch (p->form) {
        case Form::Text: {
            const std::string& s = std::get<std::string>(e.value);
            if (s.size() > std::numeric_limits<std::uint32_t>::max())
                fail(recordName, at, shown(name) + " is longer than a 32-bit count holds");
            putLE(out, std::uint32_t(s.size()));
            out += s;
            break;
        }
        // Negative numbers go out in two's complement: kNoIndex becomes 00 00 00 80 FF FF FF FF.
        case Form::Integer: putLE(out, std::uint64_t(std::get<std::int64_t>(e.value))); break;
        case Form::Double: putLE(out, std::bit_cast<std::uint64_t>(std::get<double>(e.value))); break;
        case Form::Single: putLE(out, std::bit_cast<std::uint32_t>(std::get<float>(e.value))); break;
        case Form::Colour:
            for (std::uint8_t b : std::get<Colour>(e.value).b) out += char(b);
            break;
        case Form::Byte: {
            const std::uint8_t v = std::get<Byte>(e.value).v;
            if (p->boolean && v > 1)
                fail(recordName, at, shown(name) + " is a Boolean; " + std::to_string(v) + " is not 0 or 1");
            out += char(v);
            break;
        }
        }
    }
    return out;
}

void checkOrder(Kind kind, const std::vector<Entry>& entries, std::string_view recordName) {
    const auto& order = propertyOrder(kind);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Must come before order[i] is read, which would otherwise run past the list.
        if (i >= order.size())
            fail(recordName, int(i), std::string(kindName(kind)) + " records end after " +
                                         std::to_string(order.size()) + " entries; " +
                                         shown(entries[i].name) + " is one too many");
        if (entries[i].name != order[i])
            fail(recordName, int(i), "expected " + shown(order[i]) + ", found " + shown(entries[i].name));
    }
    if (entries.size() < order.size())
        fail(recordName, int(entries.size()), "missing " + shown(order[entries.size()]));
}

// Moves pos through the record: letters, a blank, then a value whose width comes from the kind's
// table. pos never passes end. An empty record gives no entries, and neither order nor missing
// properties are checked.
std::vector<Entry> decode(Kind kind, std::string_view record, std::string_view recordName) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data());
    const std::size_t end = record.size();
    std::size_t pos = 0;
    std::vector<Entry> entries;

    while (pos < end) {
        const int at = int(entries.size());
        const std::size_t start = pos;
        while (pos < end && isAsciiLetter(bytes[pos])) ++pos;
        const std::string_view name = record.substr(start, pos - start);
        const std::string where = " at byte " + std::to_string(start);
        if (name.empty()) {
            if (bytes[pos] == ' ') fail(recordName, at, "empty name" + where);
            fail(recordName, at, "expected a name" + where + ", found byte " + hexByte(bytes[pos]));
        }
        // Tested before bytes[pos] is read, since the name may have run up to the very end.
        if (pos == end) fail(recordName, at, "the record ends after the name " + shown(name) + ", before its blank");
        if (bytes[pos] != ' ')
            fail(recordName, at, "missing blank after the name " + shown(name) + "; found byte " +
                                     hexByte(bytes[pos]) + " at byte " + std::to_string(pos));
        ++pos;

        const Property* p = propertyOf(kind, name);
        if (!p) fail(recordName, at, "unknown name " + shown(name) + " for " + kindName(kind) + where);

        const std::size_t width = fixedWidth(p->form);
        // Compares with what is left instead of adding to pos, so the test cannot wrap around.
        if (end - pos < width)
            fail(recordName, at, "the " + std::string(formName(p->form)) + " value of " + shown(name) +
                                     " runs past the end (" + std::to_string(end - pos) + " of " +
                                     std::to_string(width) + " bytes left)");
        const unsigned char* v = bytes + pos;
        pos += width;

        Value value;
        switch (p->form) {
        case Form::Text: {
            const std::uint32_t n = getLE<std::uint32_t>(v);
            // The count comes from the record and may be as high as 4294967295, so it is checked
            // before anything is copied. The text may hold blanks, letters or NULs, as only the
            // count ends it.
            if (end - pos < n)
                fail(recordName, at, "the text of " + shown(name) + " counts " + std::to_string(n) +
                                         " bytes, only " + std::to_string(end - pos) + " are left");
            value = std::string(record.substr(pos, n));
            pos += n;
            break;
        }
        case Form::Integer: value = std::int64_t(getLE<std::uint64_t>(v)); break;
        case Form::Double: value = std::bit_cast<double>(getLE<std::uint64_t>(v)); break;
        case Form::Single: value = std::bit_cast<float>(getLE<std::uint32_t>(v)); break;
        case Form::Colour: value = Colour{{v[0], v[1], v[2], v[3]}}; break;
        case Form::Byte:
            if (p->boolean && v[0] > 1)
                fail(recordName, at, shown(name) + " is a Boolean; byte " + std::to_string(v[0]) + " is not 0 or 1");
            value = Byte{v[0]};
            break;
        }
        entries.push_back(Entry{std::string(name), std::move(value)});
    }
    checkNumbers(entries, recordName);
    return entries;
}

void apply(Target& target, std::string_view record, std::string_view recordName) {
    // Parse everything before setting anything, so a bad record leaves the target as it was.
    const std::vector<Entry> entries = decode(target.layoutKind(), record, recordName);
    target.checkEntries(entries, recordName);
    // Built only after both checks, so a refused record calls neither hook. The destructor calls
    // recordApplied() even when a setter throws midway; if recordStarting() throws, it is not
    // called.
    struct Bracket {
        Target& t;
        explicit Bracket(Target& target) : t(target) { t.recordStarting(); }
        ~Bracket() { t.recordApplied(); }
    } bracket(target);
    for (const Entry& e : entries) target.setLayoutProperty(e.name, e.value);
}

std::string storedForm(std::string_view record) {
    std::string out;
    out.reserve(record.size() + 2);
    // A record of 31 bytes gets 31 here, one of 300 gets 255.
    out += char(record.size() < 255 ? record.size() : 255);
    out += record;
    out += '\0';
    return out;
}

std::string_view recordOfStoredForm(std::string_view stored, std::uint32_t count,
                                    std::string_view recordName) {
    const int none = LayoutError::kNoEntry;
    // The size is tested first, because subtracting 2 from a smaller unsigned size would wrap to a
    // huge number.
    if (stored.size() < 2 || stored.size() - 2 != count)
        fail(recordName, none, "stored form of " + std::to_string(stored.size()) +
                                   " bytes does not hold a record of " + std::to_string(count));
    const unsigned lengthByte = static_cast<unsigned char>(stored[0]);
    if (lengthByte != (count < 255 ? count : 255u))
        fail(recordName, none, "length byte " + std::to_string(lengthByte) +
                                   " does not agree with the count " + std::to_string(count));
    if (stored.back() != '\0') fail(recordName, none, "stored form does not end with a NUL");
    // A view into stored, not a copy, so stored must outlive it.
    return stored.substr(1, count);
}

}  // namespace fw::layout
