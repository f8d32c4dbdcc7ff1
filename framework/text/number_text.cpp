// Number <-> text conversions. Everything goes through std::to_chars / std::from_chars, which
// never consult the C or C++ locale, so "." is the decimal separator whatever the user's locale.

#include "framework/text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fw {

namespace {

constexpr double kTwo63 = 9223372036854775808.0;  // 2^63
constexpr double kTwo64 = 18446744073709551616.0; // 2^64

// The exponent range written without an exponent: 1e-5 <= |v| < 1e15.
constexpr int kFixedMinExponent = -5;
constexpr int kFixedMaxExponent = 14;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// Digits after "&h", "&o" or "&b": the low 64 bits of the value, read as two's complement.
double readRadix(std::string_view s, int base) {
    std::uint64_t bits = 0;
    for (char c : s) {
        const int d = digitValue(c);
        if (d >= base) break;
        bits = bits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    return static_cast<double>(static_cast<std::int64_t>(bits));
}

// A decimal number that from_chars found out of range is either huge or tiny; the decimal
// exponent of its first non-zero digit tells which.
double outOfRange(std::string_view mantissa, long long exponent) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const long long magnitude = first < point ? static_cast<long long>(point - first) - 1
                                              : -static_cast<long long>(first - point);
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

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
    for (std::size_t k = i; k < ePos; ++k)
        if (sci[k] != '.') digits += sci[k];
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);

    if (exponent >= kFixedMinExponent && exponent <= kFixedMaxExponent) {
        if (exponent >= 0) {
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
    out += std::to_string(exponent < 0 ? -exponent : exponent);
    return out;
}

std::string Str(std::int64_t v) {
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

double Val(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    s.remove_prefix(i);

    if (s.size() >= 2 && s[0] == '&') {
        switch (s[1]) {
            case 'h': case 'H': return readRadix(s.substr(2), 16);
            case 'o': case 'O': return readRadix(s.substr(2), 8);
            case 'b': case 'B': return readRadix(s.substr(2), 2);
            default: return 0;
        }
    }

    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }

    auto word = [&](std::string_view w) {
        return s.substr(0, w.size()) == w && (s.size() == w.size() || !isWordChar(s[w.size()]));
    };
    if (word("INF"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (word("NAN")) return std::numeric_limits<double>::quiet_NaN();

    // Extent of the number: digits, an optional point and digits, an optional exponent that
    // counts only when at least one digit follows it.
    std::size_t n = 0, mantDigits = 0;
    while (n < s.size() && isDigit(s[n])) ++n, ++mantDigits;
    if (n < s.size() && s[n] == '.') {
        ++n;
        while (n < s.size() && isDigit(s[n])) ++n, ++mantDigits;
    }
    if (mantDigits == 0) return 0;
    const std::size_t mantEnd = n;
    long long exponent = 0;
    if (n < s.size() && (s[n] == 'e' || s[n] == 'E')) {
        std::size_t k = n + 1;
        bool expNegative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) expNegative = s[k++] == '-';
        if (k < s.size() && isDigit(s[k])) {
            while (k < s.size() && isDigit(s[k])) {
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[k] - '0');
                ++k;
            }
            if (expNegative) exponent = -exponent;
            n = k;
        }
    }

    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + n, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) v = outOfRange(s.substr(0, mantEnd), exponent);
    if (v == 0) return 0;  // never negative zero
    return negative ? -v : v;
}

namespace {

std::string digitsInBase(std::uint64_t bits, int base) {
    char buf[72];
    const auto res = std::to_chars(buf, buf + sizeof buf, bits, base);
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

std::string Hex(std::int64_t v) { return digitsInBase(static_cast<std::uint64_t>(v), 16); }
std::string Oct(std::int64_t v) { return digitsInBase(static_cast<std::uint64_t>(v), 8); }
std::string Bin(std::int64_t v) { return digitsInBase(static_cast<std::uint64_t>(v), 2); }

std::string Hex(double v) {
    if (v >= kTwo63 && v < kTwo64) return digitsInBase(static_cast<std::uint64_t>(v), 16);
    return Hex(truncToInt64(v));
}

std::optional<std::int64_t> toInt64(double v) {
    if (!(v >= -kTwo63 && v < kTwo63)) return std::nullopt;  // NaN fails both comparisons
    return static_cast<std::int64_t>(v);
}

std::int64_t truncToInt64(double v) {
    return toInt64(v).value_or(std::numeric_limits<std::int64_t>::min());
}

}  // namespace fw
