#pragma once
// Number text and string functions of the framework. UTF-8 std::string throughout.
// Character functions (Len, Left, Right, Mid, InStr, Asc, Chr) count Unicode code points;
// the B functions (LenB, AscB, ChrB, RightB) count bytes. Positions are 1-based.
// None of them throws or reads out of range: odd arguments have a defined result.

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Shortest text that Val reads back to the same double; "." decimal separator in every locale;
// a whole number has no point. Infinities and NaN have one fixed text each.
std::string Str(double v);
std::string Str(std::int64_t v);
inline std::string Str(int v) { return Str(static_cast<std::int64_t>(v)); }

// The number at the start of a text; 0 when there is none.
double Val(std::string_view s);

// The locale-free number-to-text conversion.
std::string ToText(double v);

// Pattern formatting of a double: "#", "0", ",", "." and literal characters ("\" escapes one).
std::string Format(double v, std::string_view pattern);

// Digits of a 64-bit integer in base 16 (upper case), 8 and 2; negatives in two's complement.
std::string Hex(std::int64_t v);
std::string Oct(std::int64_t v);
std::string Bin(std::int64_t v);

std::int64_t Asc(std::string_view s);    // code point of the first character, 0 for ""
std::int64_t AscB(std::string_view s);   // first byte, 0 for ""
std::string Chr(std::int64_t codePoint); // UTF-8 of the code point, "" when invalid
std::string ChrB(std::int64_t byte);     // one byte (0 to 255), "" otherwise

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

// Hexadecimal form of a text's bytes (upper case, no separators) and back.
std::string EncodeHex(std::string_view bytes);
std::string DecodeHex(std::string_view hex);

// URL component coding of UTF-8 text.
std::string EncodeURLComponent(std::string_view text);
std::string DecodeURLComponent(std::string_view text);

}  // namespace fw
