#pragma once
// Layout records: the constant byte strings that give the window and each control its
// design-time properties. A record is a run of entries "Name<blank><value>", back to back;
// the value carries no tag, its form follows from the property's type in the object's kind.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw::layout {

// The kinds a record can be applied to.
enum class Kind : std::uint8_t {
    Window, PagePanel, GroupBox, RadioButton, Label, BevelButton, Rectangle,
    RoundRectangle, TextField, TextArea, Canvas, ScriptEngine, Timer
};

// Value forms; the order matches the alternatives of Value.
enum class Form : std::uint8_t { Text, Integer, Double, Single, Colour, Byte };

// Four stored bytes, b[0] first: the little-endian bytes of 0x00RRGGBB, so b[0] is blue,
// b[1] green, b[2] red and b[3] 0.
struct Colour {
    std::array<std::uint8_t, 4> b{};
    static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t bl) {
        return Colour{{bl, g, r, 0}};
    }
    constexpr std::uint8_t red() const { return b[2]; }
    constexpr std::uint8_t green() const { return b[1]; }
    constexpr std::uint8_t blue() const { return b[0]; }
    friend bool operator==(const Colour&, const Colour&) = default;
};

// One byte: a Boolean (0, 1) or an enumeration value (FontUnit).
struct Byte {
    std::uint8_t v = 0;
    friend bool operator==(const Byte&, const Byte&) = default;
};

inline constexpr Colour kBlack{{0x00, 0x00, 0x00, 0x00}};
inline constexpr Colour kWhite{{0xFF, 0xFF, 0xFF, 0x00}};

using Value = std::variant<std::string, std::int64_t, double, float, Colour, Byte>;

// The fields of a kind's schema (schema.h): the C++ type a typed record holds, the stored form,
// and whether a Byte is a Boolean. Flag is a Boolean Byte; Byte is an enumeration (FontUnit).
namespace field {
template <class T, Form F, bool B = false>
struct Of {
    using type = T;
    static constexpr Form form = F;
    static constexpr bool boolean = B;
};
using Text = Of<std::string, Form::Text>;
using Integer = Of<std::int64_t, Form::Integer>;
using Double = Of<double, Form::Double>;
using Single = Of<float, Form::Single>;
using Colour = Of<layout::Colour, Form::Colour>;
using Flag = Of<bool, Form::Byte, true>;
using Byte = Of<std::uint8_t, Form::Byte>;
}  // namespace field

struct Entry {
    std::string name;
    Value value;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// Index of a control that is not a member of a control array.
inline constexpr std::int64_t kNoIndex = -2147483648LL;

// The form of a property in a kind, or nullopt when the kind has no such property.
std::optional<Form> formOf(Kind kind, std::string_view name);

// The property names of a kind's records, in record order (a name may stand twice).
const std::vector<std::string_view>& propertyOrder(Kind kind);

const char* kindName(Kind kind);

// One row of the property table: a name, its form, and the kinds whose records carry it.
// `Value` has two rows (Text and Byte); every other name has one.
struct Property {
    std::string_view name;
    Form form;
    bool boolean;          // a Byte that must be 0 or 1 (FontUnit is an enumeration)
    std::uint16_t kinds;   // bit (1 << Kind) for each kind that carries the name
    bool in(Kind kind) const { return (kinds >> static_cast<unsigned>(kind)) & 1u; }
};
const std::vector<Property>& propertyTable();

// The table row of a name in a kind, or nullptr when the kind has no such property.
const Property* propertyOf(Kind kind, std::string_view name);

const char* formName(Form form);

// Raised for a malformed record or entry table; names the record and the entry (0-based).
// entry is kNoEntry for a fault of the storage rather than of one entry.
class LayoutError : public std::runtime_error {
public:
    static constexpr int kNoEntry = -1;
    LayoutError(std::string record, int entry, const std::string& what);
    const std::string& record() const { return record_; }
    int entry() const { return entry_; }
private:
    std::string record_;
    int entry_;
};

// Encodes typed entries into the record's bytes. Refuses (LayoutError) a name the kind lacks,
// a value of the wrong form, a Boolean Byte that is not 0 or 1, or a name over 24 letters.
std::string encode(Kind kind, const std::vector<Entry>& entries, std::string_view recordName = {});

// Refuses (LayoutError at the first entry that differs, or at entries.size() when some are
// missing) entries that do not list propertyOrder(kind) name by name.
void checkOrder(Kind kind, const std::vector<Entry>& entries, std::string_view recordName = {});

// Parses a record into entries without applying it; refuses what apply() refuses: besides a
// malformed entry, a number outside its range (Left and Top -32768 to 32767; Width, Height and
// the window's minimum and maximum sizes 0 to 32767; Index 0 to 32767 or kNoIndex; PanelCount
// 1 to 64, SelectedPanelIndex 0 to 63, TabPanelIndex 0 to 64; MaximumCharactersAllowed and
// Period 0 to 2^31-1; every other integer -32768 to 32767; a double -32767 to 32767 and a
// FontSize 0 to 1000, neither of them NaN), a minimum size above the maximum size and a
// SelectedPanelIndex that is not one of the record's PanelCount pages.
std::vector<Entry> decode(Kind kind, std::string_view record, std::string_view recordName = {});

// What a record is applied to: the window or a control.
class Target {
public:
    virtual ~Target() = default;
    virtual Kind layoutKind() const = 0;
    // Sets one property; the value has the form formOf(layoutKind(), name) gives.
    virtual void setLayoutProperty(std::string_view name, const Value& value) = 0;
    // Called with all the entries, decoded and checked, before any of them is set: a target
    // refuses (LayoutError) entries that it could never take, so that such a record changes
    // nothing.
    virtual void checkEntries(const std::vector<Entry>&, std::string_view /*recordName*/) const {}
    // Called around the entries of one record, so a target can settle what several entries
    // change together once, at the end, rather than entry by entry.
    virtual void recordStarting() {}
    virtual void recordApplied() {}
};

// Refuses (LayoutError) the numbers decode() refuses: a value outside its range or a pair that
// contradicts itself. Typed entries applied without encoding pass here too.
void checkNumbers(const std::vector<Entry>& entries, std::string_view recordName = {});

// Applies a record entry by entry in record order. The whole record is parsed and checked
// first, by the reader and then by the target (Target::checkEntries), so a malformed record
// changes nothing; it never reads past the record's end.
// Call it as fw::layout::apply: with a std::string record and no name, an unqualified call
// also finds std::apply by argument-dependent lookup.
void apply(Target& target, std::string_view record, std::string_view recordName = {});

// The stored form of a constant string: one length byte (the count, 255 when it is 255 or
// more), the bytes, one NUL. The record's end is given by its own byte count alone.
std::string storedForm(std::string_view record);

// The record inside its stored form, given its true byte count (the length byte cannot tell
// counts of 255 and more apart). Refuses a stored form whose length byte, size or closing NUL
// does not agree with the count.
std::string_view recordOfStoredForm(std::string_view stored, std::uint32_t count,
                                    std::string_view recordName = {});

}  // namespace fw::layout
