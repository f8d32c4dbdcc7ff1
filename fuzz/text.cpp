// Number text, Format and the string functions on any bytes: the first byte picks the function,
// then come its numbers and NUL-separated texts.

#include "support.h"
#include "framework/text/text.h"

#include <cstdlib>

// Chooses one of twelve groups of text functions by the first byte and calls them on arguments cut
// from the bytes that follow. Only the hex and UTF-8 cases compare results and abort on a
// mismatch; the others drop them, so a failure there shows as a crash or a hang. Numbers are read
// before texts, and the last text takes all that remains, so it may contain NULs. A short input
// still runs, with zeros and empty texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    const std::uint8_t which = in.byte();
    // Changing the modulus gives saved inputs a different case.
    switch (which % 12) {
    case 0: {
        const std::string s = in.rest();
        const double v = fw::Val(s);
        (void)fw::Str(v);
        (void)fw::ToText(v);
        break;
    }
    case 1: {
        const double v = in.number();
        (void)fw::Format(v, in.rest());
        break;
    }
    case 2: {
        const std::string hex = in.rest();
        const std::string bytes = fw::DecodeHex(hex);
        // Starts from the decoded bytes, as the hex text itself need not survive: "41F" decodes to
        // one byte, which encodes as "41".
        if (fw::DecodeHex(fw::EncodeHex(bytes)) != bytes) std::abort();
        (void)fw::EncodeHex(bytes, true);
        break;
    }
    case 3: {
        const std::string text = in.rest();
        const std::string decoded = fw::DecodeURLComponent(text);
        (void)fw::EncodeURLComponent(decoded);
        break;
    }
    case 4: {
        const std::string s = in.rest();
        const bool valid = fw::IsValidUTF8(s);
        const std::string fixed = fw::ToValidUTF8(s);
        if (!fw::IsValidUTF8(fixed) || (valid && fixed != s)) std::abort();
        (void)fw::Len(s);
        (void)fw::LenB(s);
        (void)fw::Asc(s);
        (void)fw::AscB(s);
        (void)fw::Trim(s);
        break;
    }
    case 5: {
        // Separate declarators run in order, so a gets the first eight bytes and b the next eight.
        const std::int64_t a = in.integer(), b = in.integer();
        const std::string s = in.rest();
        (void)fw::Left(s, a);
        (void)fw::Right(s, a);
        (void)fw::RightB(s, a);
        (void)fw::Mid(s, a);
        (void)fw::Mid(s, a, b);
        break;
    }
    case 6: {
        const std::int64_t start = in.integer();
        const std::string s = in.text(), find = in.rest();
        (void)fw::InStr(s, find);
        (void)fw::InStr(start, s, find);
        break;
    }
    case 7: {
        const std::string s = in.text(), from = in.text(), to = in.rest();
        // ReplaceAll inserts `to` at most once per byte of s, which bounds its output by this
        // product; 4096 bytes in both texts just exceeds the limit.
        if (s.size() * (to.size() + 1) > (1u << 24)) break;  // the output alone would be huge
        (void)fw::Replace(s, from, to);
        (void)fw::ReplaceAll(s, from, to);
        break;
    }
    case 8: {
        const std::int64_t n = in.integer();
        const std::string s = in.text(), separator = in.rest();
        (void)fw::NthField(s, separator, n);
        break;
    }
    case 9: {
        const std::int64_t v = in.integer();
        (void)fw::Hex(v);
        (void)fw::Oct(v);
        (void)fw::Bin(v);
        (void)fw::Chr(v);
        (void)fw::ChrB(v);
        (void)fw::Str(v);
        break;
    }
    case 10: {
        // Takes eight raw bytes as the bit pattern, so NaN, infinities and subnormals occur too.
        const double v = in.number();
        (void)fw::Str(v);
        (void)fw::Hex(v);
        (void)fw::ToText(v);
        (void)fw::toInt64(v);
        (void)fw::truncToInt64(v);
        break;
    }
    case 11: {
        // A number's text read back is the same number.
        const double v = in.number();
        const std::string s = fw::Str(v);
        (void)fw::Val(s);
        break;
    }
    }
    return 0;
}
