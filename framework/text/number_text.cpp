// Number <-> text conversions. Everything goes through std::to_chars / std::from_chars, which
// never consult the C or C++ locale, so "." is the decimal separator whatever the user's locale.

#include "framework/text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fw {

namespace {

// Turns doubles and 64-bit integers into text and reads numbers back from text. Reading has two
// steps: scanNumber marks where a number's parts lie, and numberValue computes its value from
// those marks, so it needs the same text that was scanned. Str works the other way, rearranging
// the shortest scientific digits into plain or exponent form. The base conversions and whole-part
// functions share one range check, toInt64. Nothing here keeps state between calls.
constexpr double kTwo63 = 9223372036854775808.0;  // 2^63
constexpr double kTwo64 = 18446744073709551616.0; // 2^64

// The exponent range written without an exponent: 1e-5 <= |v| < 1e15.
constexpr int kFixedMinExponent = -5;
// This is the power of ten of the first digit: 999999999999999 has exponent 14 and stays plain,
// while 1e15 has 15.
constexpr int kFixedMaxExponent = 14;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// A decimal number that from_chars found out of range is either huge or tiny; the decimal
// exponent of its first non-zero digit tells which.
double outOfRange(std::string_view mantissa, long long exponent) {
    // Without a point the mantissa's end stands in for it. "123.4" has its point at 3 and first
    // digit at 0, giving magnitude 2; "0.001" has 1 and 4, giving -3.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // A mantissa of zeros is 0 whatever its exponent.
    if (first == std::string_view::npos) return 0;
    const long long magnitude = first < point ? static_cast<long long>(point - first) - 1
                                              : -static_cast<long long>(first - point);
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

DigitRun readDigits(std::string_view s, int base) {
    DigitRun r;
    const auto b = static_cast<std::uint64_t>(base);
    for (; r.length < s.size(); ++r.length) {
        const int d = digitValue(s[r.length]);
        // digitValue gives 16 for a non-digit, so this one test ends the run for every base up to
        // 16.
        if (d >= base) break;
        const auto digit = static_cast<std::uint64_t>(d);
        // The limit is rearranged so that the test itself can't overflow, and fits() keeps only
        // the first index. Seventeen "F" digits in base 16 set overflowAt to 16.
        if (r.fits() && r.bits > (std::numeric_limits<std::uint64_t>::max() - digit) / b)
            r.overflowAt = r.length;
        // Unsigned arithmetic wraps, so past 64 bits the low 64 remain.
        r.bits = r.bits * b + digit;
    }
    return r;
}

namespace {

// The base that the letter after "&" names; 0 for none.
int radixBase(char letter) {
    switch (letter) {
    case 'h':
    case 'H': return 16;
    case 'o':
    case 'O': return 8;
    case 'b':
    case 'B': return 2;
    default: return 0;
    }
}

// The number that starts at i, into n; false when none does.
bool scanAt(std::string_view s, std::size_t i, NumberText& n) {
    // A radix prefix is tested before the sign, so "-&h10" is no number.
    if (i + 1 < s.size() && s[i] == '&') {
        n.base = radixBase(s[i + 1]);
        const std::size_t length = n.base == 0 ? 0 : readDigits(s.substr(i + 2), n.base).length;
        if (length == 0) return false;
        n.kind = NumberText::Kind::radix;
        n.digits = s.substr(i + 2, length);
        n.end = i + 2 + length;
        return true;
    }

    if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
    if (i < s.size() && (s[i] == 'I' || s[i] == 'N')) {
        for (const std::string_view w : {std::string_view("INF"), std::string_view("NAN")}) {
            const std::size_t after = i + w.size();
            // The word must end at a word boundary: "INF)" is read as INF, but "INFO" is no
            // number.
            if (s.substr(i, w.size()) != w || (after < s.size() && isWordChar(s[after]))) continue;
            n.kind = NumberText::Kind::word;
            n.digits = s.substr(i, w.size());
            n.end = after;
            return true;
        }
        return false;
    }

    const std::size_t first = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    n.digits = s.substr(first, i - first);
    std::size_t mantissaDigits = i - first;
    if (i < s.size() && s[i] == '.') {
        n.point = true;
        const std::size_t fraction = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        mantissaDigits += i - fraction;
    }
    // Either side of the point may be empty, as in "5." or ".5", but not both.
    if (mantissaDigits == 0) return false;
    n.kind = NumberText::Kind::decimal;
    n.mantissaEnd = n.end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // A separate index looks ahead, so "2e+" ends after the "2" and leaves the "e+" unread.
        std::size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < s.size() && isDigit(s[k])) {
            while (k < s.size() && isDigit(s[k])) ++k;
            n.exponent = true;
            n.end = k;
        }
    }
    return true;
}

}  // namespace

NumberText scanNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    NumberText n;
    n.begin = n.end = n.mantissaEnd = i;
    if (!scanAt(s, i, n)) {
        // A failed scan may already have set the sign, base or point, so all fields start afresh.
        n = NumberText{};  // no number: Val gives 0
        n.begin = n.end = n.mantissaEnd = i;
    }
    return n;
}

std::string Str(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";  // also negative zero: a calculator shows no "-0"

    // Shortest digits that read back exactly, in the form d.ddde±x.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

    std::string out;
    std::size_t i = 0;
    if (sci[0] == '-') {
        out += '-';
        i = 1;
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    // Keeps the bare digits: "1.2345e+03" leaves "12345" and exponent 3.
    for (std::size_t k = i; k < ePos; ++k)
        if (sci[k] != '.') digits += sci[k];
    int exponent = 0;
    // from_chars accepts a "-" but no "+", so the plus is stepped over.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);

    if (exponent >= kFixedMinExponent && exponent <= kFixedMaxExponent) {
        if (exponent >= 0) {
            // Digits before the point: 1234.5 has exponent 3, so 4 of "12345" go before it. For
            // 1200 the digits are "12" and two zeros fill up.
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out.append(digits, 0, whole);
                out += '.';
                out.append(digits, whole);
            }
        } else {
            out += "0.";
            // 0.00012 has exponent -4, so three zeros come between the point and "12".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    // Going through an int drops to_chars' zero padding: "1.5e-07" becomes "1.5e-7".
    out += std::to_string(exponent < 0 ? -exponent : exponent);
    return out;
}

std::string Str(std::int64_t v) {
    // The longest value, the most negative integer, takes 20 characters with its sign.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string Str(std::uint64_t v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string ToText(double v) { return Str(v); }

double Val(std::string_view s) { return numberValue(s, scanNumber(s)); }

double numberValue(std::string_view s, const NumberText& n) {
    switch (n.kind) {
    case NumberText::Kind::none: return 0;
    case NumberText::Kind::radix:
        // The signed cast makes "&hFFFFFFFFFFFFFFFF" -1.
        return static_cast<double>(static_cast<std::int64_t>(readDigits(n.digits, n.base).bits));
    case NumberText::Kind::word:
        if (n.digits == "NAN") return std::numeric_limits<double>::quiet_NaN();
        return n.negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
    case NumberText::Kind::decimal: break;
    }
    // The sign is skipped because from_chars rejects "+"; n.negative applies it at the end.
    const std::size_t mantissa = n.begin + (s[n.begin] == '-' || s[n.begin] == '+' ? 1 : 0);
    double v = 0;
    const auto res =
        std::from_chars(s.data() + mantissa, s.data() + n.end, v, std::chars_format::general);
    // from_chars leaves v untouched here and doesn't tell huge from tiny, so the exponent is read
    // again by hand.
    if (res.ec == std::errc::result_out_of_range) {
        long long exponent = 0;
        if (n.exponent) {
            // Steps past the "e"; the scan set n.exponent only after seeing a digit, so s[k]
            // exists.
            std::size_t k = n.mantissaEnd + 1;
            const bool negative = s[k] == '-';
            if (s[k] == '+' || s[k] == '-') ++k;
            // Further digits are ignored once the exponent reaches 1,000,000,000, which keeps it
            // far from overflow.
            for (; k < n.end; ++k)
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[k] - '0');
            if (negative) exponent = -exponent;
        }
        v = outOfRange(s.substr(mantissa, n.mantissaEnd - mantissa), exponent);
    }
    // Catches both "-0" and a negative too tiny for a double, such as "-1e-400".
    if (v == 0) return 0;  // never negative zero
    return n.negative ? -v : v;
}

namespace {

std::string digitsInBase(std::uint64_t bits, int base) {
    // Base 2 needs the most room, 64 characters.
    char buf[72];
    const auto res = std::to_chars(buf, buf + sizeof buf, bits, base);
    std::string out(buf, res.ptr);
    // to_chars writes letters in lower case.
    for (char& c : out)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

std::string Hex(std::int64_t v) { return digitsInBase(static_cast<std::uint64_t>(v), 16); }
std::string Oct(std::int64_t v) { return digitsInBase(static_cast<std::uint64_t>(v), 8); }
std::string Bin(std::int64_t v) { return digitsInBase(static_cast<std::uint64_t>(v), 2); }

// Bit 63 alone is the most negative integer's pattern, "8000000000000000".
std::string Hex(double v) { return digitsInBase(toBits64(v).value_or(std::uint64_t{1} << 63), 16); }

std::optional<std::int64_t> toInt64(double v) {
    // The upper bound is exclusive because 2^63 is exact as a double, while the largest int64,
    // 2^63 - 1, is not. Casting a value outside this range would be undefined behaviour.
    if (!(v >= -kTwo63 && v < kTwo63)) return std::nullopt;  // NaN fails both comparisons
    return static_cast<std::int64_t>(v);
}

std::optional<std::uint64_t> toBits64(double v) {
    // These values are beyond int64, so they are cast directly to unsigned; the rest go through
    // toInt64, where -1.0 becomes 64 one bits.
    if (v >= kTwo63 && v < kTwo64) return static_cast<std::uint64_t>(v);
    if (const std::optional<std::int64_t> i = toInt64(v)) return static_cast<std::uint64_t>(*i);
    return std::nullopt;
}

std::int64_t truncToInt64(double v) {
    return toInt64(v).value_or(std::numeric_limits<std::int64_t>::min());
}

}  // namespace fw
