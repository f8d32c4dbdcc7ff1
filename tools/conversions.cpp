#include "tools/conversions.h"

#include "framework/text/text.h"

#include <array>
#include <cmath>
#include <utility>

namespace kestrin::tools {

namespace {

// The value of a byte pair as Val("&h" + pair) gives it; 0 to 255 for two characters.
std::int64_t pairValue(std::string_view pair) {
    return static_cast<std::int64_t>(fw::readDigits(pair, 16).bits & 0xFF);
}

std::string byteText(std::int64_t b) { return fw::RightB("0" + fw::Hex(b), 2); }

// The low eight bits of n, most significant first; negatives in two's complement.
std::string eightBinaryDigits(std::uint64_t n) {
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i, n >>= 1)
        if (n & 1) s[static_cast<std::size_t>(i)] = '1';
    return s;
}

// The digits of an integer read from a radix text, as two's complement like Val reads them.
std::int64_t asSigned(std::uint64_t bits) { return static_cast<std::int64_t>(bits); }

// A decimal input as Val reads it, except that an integer (digits with an optional sign, no
// point and no exponent) is read exactly: a double would round away the low digits of numbers
// beyond 53 bits. An integer keeps its 64-bit two's-complement pattern from -2^63 up to
// 2^64 - 1, the range Hex covers; beyond that it has none.
struct DecimalNumber {
    bool integer = false;
    bool tooWide = false;    // an integer beyond 64 bits
    bool negative = false;   // an integer with a minus sign
    std::uint64_t bits = 0;  // an integer's pattern
    double real = 0;         // anything else, as Val reads it
};

DecimalNumber readDecimal(std::string_view t) {
    const fw::NumberText n = fw::scanNumber(t);
    DecimalNumber r;
    if (n.kind != fw::NumberText::Kind::decimal || n.point || n.exponent) {
        r.real = fw::Val(t);
        return r;
    }
    r.integer = true;
    r.negative = n.negative;
    const fw::DigitRun magnitude = fw::readDigits(n.digits, 10);
    r.tooWide = !magnitude.fits() || (n.negative && magnitude.bits > (std::uint64_t{1} << 63));
    r.bits = n.negative ? ~magnitude.bits + 1 : magnitude.bits;
    return r;
}

// Eight binary digits hold -128 to 255, a negative number as its two's-complement byte.
bool fitsEightBinaryDigits(std::int64_t v) { return v >= -128 && v <= 255; }

bool allDigits(std::string_view s, int base) {
    return !s.empty() && fw::readDigits(s, base).length == s.size();
}

// The whole text is a decimal number as Val reads one: a sign, digits with a point and an
// exponent, or one of Val's radix forms ("&hFF", "&o17", "&b101"); not INF or NAN.
bool isDecimalNumber(std::string_view s) {
    const fw::NumberText n = fw::scanNumber(s);
    const bool number =
        n.kind == fw::NumberText::Kind::decimal || n.kind == fw::NumberText::Kind::radix;
    return number && n.begin == 0 && n.end == s.size();
}

// The base a number key reads its input in; 0 for the text keys, which take any text.
int inputBase(std::int64_t kind) {
    switch (kind) {
    case 0:
    case 1: return 2;
    case 2:
    case 3: return 10;
    case 4:
    case 5:
    case 8:
    case 9: return 16;
    default: return 0;
    }
}

bool isNumber(std::string_view t, int base) {
    return base == 10 ? isDecimalNumber(t) : allDigits(t, base);
}

// ASCII codes to text reads whole bytes: an even number of hexadecimal digits.
bool isHexPairs(std::string_view t) { return allDigits(t, 16) && t.size() % 2 == 0; }

// The keys that read hexadecimal take the "&h" that the decimal keys read and 10→16 writes.
std::string_view withoutHexPrefix(std::string_view t) {
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'H')) t.remove_prefix(2);
    return t;
}

}  // namespace

std::string cleanInput(std::int64_t kind, const std::string& text) {
    if (kind == 6) return text;
    // With the carriage returns and spaces gone, Trim takes the tabs and line feeds at the ends.
    return fw::Trim(fw::ReplaceAll(fw::ReplaceAll(text, fw::ChrB(13), ""), " ", ""));
}

// Conversions from binary and hexadecimal read the digits exactly, as Val reads them after
// "&b" or "&h" but without going through a Double, which would round away the low digits of
// numbers beyond 53 bits; a value wider than 64 bits does not fit.
std::string binToDec(const std::string& t) {
    const fw::DigitRun r = fw::readDigits(t, 2);
    if (!r.fits()) return kOutOfRange;
    return fw::Str(asSigned(r.bits));
}

std::string binToHex(const std::string& t) {
    const fw::DigitRun r = fw::readDigits(t, 2);
    if (!r.fits()) return kOutOfRange;
    return fw::Hex(asSigned(r.bits));
}

std::string decToBin(const std::string& t) {
    const DecimalNumber d = readDecimal(t);
    if (d.integer) {
        const bool fits =
            !d.tooWide && (d.negative ? fitsEightBinaryDigits(asSigned(d.bits)) : d.bits <= 255);
        return fits ? eightBinaryDigits(d.bits) : kOutOfRange;
    }
    // The fraction is dropped, as ever; only the whole part has to fit.
    const double whole = std::trunc(d.real);
    if (!(whole >= -128 && whole <= 255)) return kOutOfRange;
    return eightBinaryDigits(static_cast<std::uint64_t>(static_cast<std::int64_t>(whole)));
}

std::string decToHex(const std::string& t) {
    const DecimalNumber d = readDecimal(t);
    if (d.tooWide) return kOutOfRange;
    if (d.integer) return fw::Hex(asSigned(d.bits));
    // Hex covers [-2^63, 2^64); outside it would show the most negative integer's pattern.
    const std::optional<std::uint64_t> bits = fw::toBits64(d.real);
    return bits ? fw::Hex(asSigned(*bits)) : kOutOfRange;
}

std::string hexToBin(const std::string& t) {
    const fw::DigitRun r = fw::readDigits(t, 16);
    if (!r.fits() || !fitsEightBinaryDigits(asSigned(r.bits))) return kOutOfRange;
    return eightBinaryDigits(r.bits);
}

std::string hexToDec(const std::string& t) {
    const fw::DigitRun r = fw::readDigits(t, 16);
    if (!r.fits()) return kOutOfRange;
    return fw::Str(asSigned(r.bits));
}

std::string textToAsciiHex(const std::string& t) {
    // Two digits for every byte, also below 0x10 and beyond ASCII (the UTF-8 bytes), so the
    // reverse key reads the text back.
    return fw::EncodeHex(t);
}

std::string asciiHexToText(const std::string& t) {
    // Codes of 0x80 and above need not form characters; the label and clipboard get text.
    return fw::ToValidUTF8(fw::DecodeHex(t));
}

std::string hexToVarLen(const std::string& t) {
    const std::int64_t length = fw::Len(t);
    if (length > 8) {
        for (char c : fw::Left(t, length - 8))
            if (c != '0') return kOutOfRange;
    }
    const std::string field = fw::Right("00000000" + t, 8);
    std::uint32_t value = 0;
    std::string_view rest = field;
    for (int k = 0; k < 4; ++k) {
        const std::string pair = fw::Left(rest, 2);
        rest.remove_prefix(pair.size());
        value = (value << 8) | static_cast<std::uint32_t>(pairValue(pair));
    }
    // A quantity holds 28 bits at most.
    if (value > 0x0FFFFFFFu) return kOutOfRange;

    std::array<std::uint32_t, 4> groups{};  // groups[0] holds bits 6-0
    for (int k = 0; k < 4; ++k) groups[static_cast<std::size_t>(k)] = (value >> (7 * k)) & 0x7F;
    int top = 3;
    while (top > 0 && groups[static_cast<std::size_t>(top)] == 0) --top;
    std::string s;
    for (int k = top; k >= 0; --k) {
        const std::uint32_t g = groups[static_cast<std::size_t>(k)];
        s += byteText(k > 0 ? (g | 0x80) : g);
    }
    return s;
}

std::string varLenToHex(const std::string& t) {
    // Leading bytes beyond the four that fit may only be padding (no value bits).
    if (t.size() > 8) {
        std::string head = t.substr(0, t.size() - 8);
        if (head.size() % 2 != 0) head.insert(head.begin(), '0');
        for (std::size_t i = 0; i < head.size(); i += 2)
            if ((pairValue(std::string_view(head).substr(i, 2)) & 0x7F) != 0) return kOutOfRange;
    }
    const std::string field = fw::RightB("00000000" + t, 8);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 8; i += 2)
        value = (value << 7) | static_cast<std::uint32_t>(pairValue(std::string_view(field).substr(i, 2)) & 0x7F);
    return fw::Right("00000000" + fw::Hex(static_cast<std::int64_t>(value)), 8);
}

std::optional<Conversion> convert(std::int64_t kind, const std::string& input) {
    const int base = inputBase(kind);
    const std::string t(base == 16 || kind == 7 ? withoutHexPrefix(input) : input);
    // An empty field still converts: it reads as zero.
    const bool refused =
        !input.empty() && ((base != 0 && !isNumber(t, base)) || (kind == 7 && !isHexPairs(t)));
    if (refused) return Conversion{kNotANumber, true};
    std::string text;
    switch (kind) {
        case 0: text = binToDec(t); break;
        case 1: text = binToHex(t); break;
        case 2: text = decToBin(t); break;
        case 3: text = decToHex(t); break;
        case 4: text = hexToBin(t); break;
        case 5: text = hexToDec(t); break;
        case 6: text = textToAsciiHex(t); break;
        case 7: return Conversion{asciiHexToText(t), false};  // any text is a result here
        case 8: text = hexToVarLen(t); break;
        case 9: text = varLenToHex(t); break;
        default: return std::nullopt;
    }
    const bool notice = text == kOutOfRange;
    return Conversion{std::move(text), notice};
}

std::string characterCodeText(std::int64_t code) {
    return fw::Str(code) + " (&&h" + fw::Hex(code) + ")";
}

std::string keyCodeText(std::int64_t virtualCode) {
    return fw::Str(virtualCode) + " (&&h" + fw::Right("00" + fw::Hex(virtualCode), 2) + ")";
}

std::string specialKeyName(std::int64_t code) {
    static const std::array<std::pair<std::int64_t, const char*>, 14> names{{
        {1, "Home"}, {3, "Enter"}, {4, "End"}, {8, "Delete"}, {9, "Tab"}, {11, "PageUp"},
        {12, "PageDown"}, {13, "Return"}, {28, "←"}, {29, "→"}, {30, "↑"}, {31, "↓"},
        {32, "Space"}, {127, "Delete→"},
    }};
    for (const auto& [c, name] : names)
        if (c == code) return name;
    return {};
}

std::string polledKeyName(std::int64_t virtualCode) {
    static const std::array<std::pair<std::int64_t, const char*>, 14> names{{
        {55, "Command"}, {56, "Shift"}, {57, "Capslock"}, {58, "Option"}, {59, "Control"},
        {64, "F17"}, {79, "F18"}, {80, "F19"}, {102, "英数"}, {104, "かな"}, {105, "F13"},
        {106, "F16"}, {107, "F14"}, {113, "F15"},
    }};
    for (const auto& [c, name] : names)
        if (c == virtualCode) return name;
    return {};
}

std::string utf8HexForm(const std::string& text) {
    std::string s;
    s.reserve(text.size() * 3);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string ch = fw::Left(rest, 1);
        rest.remove_prefix(ch.size());
        if (!s.empty()) s += ' ';
        s += fw::EncodeHex(ch, false);
    }
    return s;
}

std::optional<std::string> hexFormToText(const std::string& hex) {
    // The digits with the blanks between them gone are whole bytes, as ASCII codes to text reads.
    std::string digits = hex;
    std::erase_if(digits, fw::isBlank);
    if (!digits.empty() && !isHexPairs(digits)) return std::nullopt;
    return fw::ToValidUTF8(fw::DecodeHex(digits));
}

std::string urlDecode(const std::string& text) { return fw::ToValidUTF8(fw::DecodeURLComponent(text)); }

std::string urlEncode(const std::string& text) { return fw::EncodeURLComponent(text); }

}  // namespace kestrin::tools
