#pragma once
// The conversions of pages 3 and 4 as plain functions of their input text, so the handlers
// only move texts between controls.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrin::tools {

// Shown in place of a result whose digits would be silently cut off.
inline constexpr const char* kOutOfRange = "Out of range";
// Shown in place of a result when the input is no number in the key's base.
inline constexpr const char* kNotANumber = "数値ではありません";
// Shown on page 4 when the text to decode is not pairs of hexadecimal digits.
inline constexpr const char* kNotAHexForm = "16進数の列ではありません";

struct Conversion {
    std::string text;     // for the result label
    bool notice = false;  // text is kOutOfRange or kNotANumber: no result to copy
};

// The conversion of the key with that index, or nothing for an index without a conversion.
// A number key takes a text that is a number in its base as a whole, or the empty text; the
// keys that read hexadecimal take an optional "&h" in front, and ASCII codes to text takes
// pairs of hexadecimal digits only.
std::optional<Conversion> convert(std::int64_t kind, const std::string& t);

// The input as the key with that index leaves it in the field and converts it. Text to ASCII
// codes takes the text as typed, blanks and line breaks too; the other keys remove carriage
// returns and spaces, and the tabs and line feeds before and after what is left (a pasted
// line keeps its line end).
std::string cleanInput(std::int64_t kind, const std::string& text);

// The single conversions (t already cleaned and checked by convert, without an "&h").
std::string binToDec(const std::string& t);
std::string binToHex(const std::string& t);
std::string decToBin(const std::string& t);
std::string decToHex(const std::string& t);
std::string hexToBin(const std::string& t);
std::string hexToDec(const std::string& t);
std::string textToAsciiHex(const std::string& t);
std::string asciiHexToText(const std::string& t);
std::string hexToVarLen(const std::string& t);
std::string varLenToHex(const std::string& t);

// Key-code monitor texts. "&&" shows one "&" in a label.
std::string characterCodeText(std::int64_t code);   // "97 (&&h61)"
std::string keyCodeText(std::int64_t virtualCode);   // "0 (&&h00)": always two digits
// Names by character code of a typed key and by virtual code of a held key; "" for none.
std::string specialKeyName(std::int64_t code);
std::string polledKeyName(std::int64_t virtualCode);

// Page 4: the UTF-8 bytes of each character as hexadecimal digits, one group a character,
// groups separated by one blank ("愛情" gives "E6849B E68385").
std::string utf8HexForm(const std::string& text);
// Decoded texts as valid UTF-8: bytes that form no character show as U+FFFD. The hexadecimal
// form is read as pairs of digits with blanks anywhere between them; any other text has no
// decoding.
std::optional<std::string> hexFormToText(const std::string& hex);
std::string urlDecode(const std::string& text);
std::string urlEncode(const std::string& text);

}  // namespace kestrin::tools
