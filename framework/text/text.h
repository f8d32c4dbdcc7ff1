#pragma once
// Number text and string functions of the framework. UTF-8 std::string throughout.
// Character functions (Len, Left, Right, Mid, InStr, Asc, Chr) count Unicode code points;
// the B functions (LenB, AscB, ChrB, RightB) count bytes. Positions are 1-based.
// None of them throws or reads out of range: odd arguments have a defined result.
// A character is one well-formed UTF-8 sequence; every byte that is not part of one counts as
// a character of its own (Asc gives U+FFFD for it). Text is found only where a match begins and
// ends on character boundaries; matching is exact (case-sensitive).

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace fw {

// Shortest text that Val reads back to the same double; "." decimal separator in every locale;
// a whole number has no point. Plain digits for 1e-5 <= |v| < 1e15 ("0.00001", "-12",
// "999999999999999"), otherwise one digit, the other digits after a point, "e", the exponent's
// sign and its digits ("1e+15", "-1.5e-7"). Negative zero gives "0"; infinities and NaN give
// "INF", "-INF" and "NAN".
std::string Str(double v);
std::string Str(std::int64_t v);
std::string Str(std::uint64_t v);
inline std::string Str(int v) { return Str(static_cast<std::int64_t>(v)); }
// Any other integer type (unsigned, long long, size_t ...) without an ambiguous call.
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> && !std::same_as<T, std::uint64_t>)
std::string Str(T v) {
    if constexpr (std::is_signed_v<T>) return Str(static_cast<std::int64_t>(v));
    else return Str(static_cast<std::uint64_t>(v));
}

// The number at the start of a text; 0 when there is none. Leading blanks are skipped; then
// a decimal number (optional sign, digits, point, exponent), "INF"/"NAN" as Str writes them,
// or a radix prefix "&h", "&o", "&b" followed by digits read as a 64-bit two's-complement pattern.
// Never gives negative zero.
double Val(std::string_view s);

// The number grammar that Val reads, for every reader of numbers in the program (the script's
// radix literals, the conversion keys), so they agree on what a number is.
//
// The value of a digit of the bases up to 16: "0" to "9", then "A" to "F" in either case; 16
// for any other character, so that digitValue(c) < base tells a digit of the base.
inline int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 16;
}

// The run of digits of a base (2 to 16) at the start of a text: how many, and their value
// modulo 2^64 (the 64-bit pattern Val reads after a radix prefix). overflowAt is the index of
// the first digit at which the value passes 2^64 - 1, or npos when it fits.
struct DigitRun {
    std::size_t length = 0;
    std::uint64_t bits = 0;
    std::size_t overflowAt = std::string_view::npos;
    bool fits() const { return overflowAt == std::string_view::npos; }
};
DigitRun readDigits(std::string_view s, int base);

// What Val reads of a text: after the leading blanks, a decimal number (an optional sign, digits
// with an optional point and digits, at least one digit in all, and an exponent that counts
// only when a digit follows the "e" and its sign), a radix number ("&h", "&o" or "&b" and at
// least one digit), or the word INF or NAN with an optional sign; or nothing (Val gives 0).
struct NumberText {
    enum class Kind { none, decimal, radix, word };
    Kind kind = Kind::none;
    std::size_t begin = 0;        // where it starts: past the leading blanks
    std::size_t end = 0;          // past its last byte
    bool negative = false;        // a leading "-"
    int base = 10;                // 16, 8 or 2 for a radix number
    std::string_view digits;      // a radix number's digits, a decimal's before the point, the word
    bool point = false;           // a decimal with a point
    bool exponent = false;        // a decimal with an exponent
    std::size_t mantissaEnd = 0;  // a decimal's end before its exponent
};
NumberText scanNumber(std::string_view s);
// The value Val gives the number n that scanNumber found in s: 0 for none, and for a decimal
// too large or too small for a double, infinity or 0 by the exponent of its first non-zero
// digit. Val(s) is numberValue(s, scanNumber(s)).
double numberValue(std::string_view s, const NumberText& n);

// The locale-free number-to-text conversion: the same text as Str.
std::string ToText(double v);

// Pattern formatting of a double: "#", "0", ",", "." and literal characters ("\" escapes one).
// The number part is the first run of "#", "0" and of "," and "." that stand before a
// placeholder; it rounds half away from zero on the double's exact value. "#" writes at least
// one digit ("0.5" for "#.##"); the point appears only with a fraction digit after it. A
// literal "+" writes the sign, a "-" a minus for negatives; without either, "-" leads the text.
// NaN and infinities give their Str texts; an empty pattern gives Str.
std::string Format(double v, std::string_view pattern);

// Digits of a 64-bit integer in base 16 (upper case), 8 and 2; negatives in two's complement.
std::string Hex(std::int64_t v);
std::string Oct(std::int64_t v);
std::string Bin(std::int64_t v);
// Hex of a double: truncated toward zero; [-2^63, 2^64) gives its 64-bit pattern (2^63 and up
// unsigned); NaN and values outside give the pattern of the most negative integer.
std::string Hex(double v);
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t>)
std::string Hex(T v) { return Hex(static_cast<std::int64_t>(v)); }

// Whole part of a double as a 64-bit integer; nullopt for NaN and values outside the range.
std::optional<std::int64_t> toInt64(double v);
// Whole part of a double as a 64-bit pattern: two's complement from -2^63, unsigned from 2^63
// up to 2^64 (what Hex writes); nullopt for NaN and values outside.
std::optional<std::uint64_t> toBits64(double v);
// Whole part toward zero; NaN and values outside the range give the most negative integer.
std::int64_t truncToInt64(double v);

std::int64_t Asc(std::string_view s);    // code point of the first character, 0 for ""
std::int64_t AscB(std::string_view s);   // first byte, 0 for ""
std::string Chr(std::int64_t codePoint); // UTF-8 of the code point, "" when invalid
std::string ChrB(std::int64_t byte);     // one byte (0 to 255), "" otherwise

// Counts below 1 give "", counts past the end the whole text. Mid's start below 1 counts as 1,
// past the end gives ""; a length below 1 gives "". InStr's start below 1 counts as 1; an empty
// find is found nowhere (0). NthField's fields count from 1; n below 1 or past the last field
// gives "", and an empty separator makes the whole text field 1. Trim removes spaces, tabs,
// CRs and LFs at both ends.
std::int64_t Len(std::string_view s);
std::int64_t LenB(std::string_view s);
std::string Left(std::string_view s, std::int64_t count);
std::string Right(std::string_view s, std::int64_t count);
std::string RightB(std::string_view s, std::int64_t count);
std::string Mid(std::string_view s, std::int64_t start);                       // to the end
std::string Mid(std::string_view s, std::int64_t start, std::int64_t length);
std::int64_t InStr(std::string_view s, std::string_view find);                 // 0 when absent
std::int64_t InStr(std::int64_t start, std::string_view s, std::string_view find);
std::string Replace(std::string_view s, std::string_view oldText, std::string_view newText);
std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText);
std::string NthField(std::string_view s, std::string_view separator, std::int64_t n);
std::string Trim(std::string_view s);

// The blanks that Val skips before a number, Trim removes at the ends and DecodeHex skips
// between digits: space, tab, CR and LF.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The UTF-8 walk under the character functions, for code that keeps byte offsets: the length
// in bytes of the character at byte offset i (1 for a byte that starts no well-formed
// sequence, 0 at the end), and the byte offset after the first `count` characters (the size
// for a text with fewer, 0 for a count below 1).
std::size_t charSizeAt(std::string_view s, std::size_t i);
std::size_t charOffset(std::string_view s, std::int64_t count);

// Hexadecimal form of a text's bytes (upper case, no separators) and back.
// DecodeHex skips blanks wherever they stand and one leading "&h" (or "&H"), reads pairs of
// digits of either case and stops at the first other character; an odd last digit is dropped.
std::string EncodeHex(std::string_view bytes);
std::string EncodeHex(std::string_view bytes, bool blankBetweenBytes);
std::string DecodeHex(std::string_view hex);

// URL component coding of UTF-8 text. The encoder leaves A-Z a-z 0-9 - _ . ! ~ * ' ( ) as they
// are and writes every other byte as "%" and two upper-case digits. The decoder turns "%XX" into
// its byte, keeps a malformed escape and "+" as they stand, and returns the bytes unchanged even
// when they are no valid UTF-8.
std::string EncodeURLComponent(std::string_view text);
std::string DecodeURLComponent(std::string_view text);

// Whether a text is well-formed UTF-8, and the text with every invalid byte replaced by U+FFFD.
bool IsValidUTF8(std::string_view s);
std::string ToValidUTF8(std::string_view s);

}  // namespace fw
