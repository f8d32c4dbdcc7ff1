// Character and byte functions on UTF-8 text.

#include "framework/text/text.h"

namespace fw {

namespace {

// Walks text one UTF-8 sequence at a time and turns character counts into byte offsets before
// cutting it. charSize decides where a character ends; advance and findAligned step with it, and
// the character functions build on those two, so a change to what charSize accepts shifts lengths,
// positions and matches together. No offset is kept between calls, so reaching a character costs a
// walk from the start of the text.
constexpr std::size_t npos = std::string_view::npos;

unsigned byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool inRange(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

// Length in bytes of the character at i: a well-formed UTF-8 sequence, else the single byte.
std::size_t charSize(std::string_view s, std::size_t i, char32_t* codePoint = nullptr) {
    const unsigned b0 = byteAt(s, i);
    // One byte is consumed even on failure, so a walk cannot stall, and the next byte gets its own
    // chance to begin a good sequence.
    auto invalid = [&] {
        if (codePoint) *codePoint = 0xFFFD;
        return std::size_t{1};
    };
    if (b0 < 0x80) {
        if (codePoint) *codePoint = b0;
        return 1;
    }
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only spell code points below 0x80 in two
    // bytes; the raised lo for 0xE0 and 0xF0 bars overlong forms likewise.
    if (inRange(b0, 0xC2, 0xDF)) n = 2;
    else if (b0 == 0xE0) n = 3, lo = 0xA0;
    else if (inRange(b0, 0xE1, 0xEC) || b0 == 0xEE || b0 == 0xEF) n = 3;
    else if (b0 == 0xED) n = 3, hi = 0x9F;  // no surrogates
    else if (b0 == 0xF0) n = 4, lo = 0x90;
    else if (inRange(b0, 0xF1, 0xF3)) n = 4;
    else if (b0 == 0xF4) n = 4, hi = 0x8F;  // nothing above U+10FFFF
    else return invalid();
    // Must precede the reads below. A sequence cut off by the end counts byte by byte: a final E2
    // 82 is two characters.
    if (i + n > s.size()) return invalid();
    if (!inRange(byteAt(s, i + 1), lo, hi)) return invalid();
    for (std::size_t k = 2; k < n; ++k)
        if (!inRange(byteAt(s, i + k), 0x80, 0xBF)) return invalid();
    if (codePoint) {
        // The mask keeps the lead byte's payload: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        char32_t cp = b0 & (n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (byteAt(s, i + k) & 0x3Fu);
        *codePoint = cp;
    }
    return n;
}

// Byte offset after `count` characters from byte offset `from` (stops at the end).
std::size_t advance(std::string_view s, std::size_t from, std::int64_t count) {
    std::size_t i = from;
    while (count > 0 && i < s.size()) {
        i += charSize(s, i);
        --count;
    }
    return i;
}

// Next match of `find` at or after `from` (a character boundary) that begins and ends on
// character boundaries; npos when none. `index` counts the characters up to the match.
std::size_t findAligned(std::string_view s, std::string_view find, std::size_t from,
                        std::int64_t* index = nullptr) {
    // An empty find would match at `from` itself, and ReplaceAll, which moves on by the match's
    // size, would never end.
    if (find.empty()) return npos;
    std::size_t walker = from;
    std::int64_t chars = 0;
    std::size_t p = s.find(find, from);
    while (p != npos) {
        // The walker is kept between candidates, so no stretch is walked twice. It overshoots p
        // when p lies inside a character: searching C3 A9 for A9 gives p = 1 but walker = 2, and
        // the candidate is dropped.
        while (walker < p) {
            walker += charSize(s, walker);
            ++chars;
        }
        if (walker == p) {
            // The end must be a boundary too: walk the match's own characters.
            std::size_t end = p;
            while (end < p + find.size()) end += charSize(s, end);
            if (end == p + find.size()) {
                if (index) *index = chars;
                return p;
            }
        }
        // Steps a single byte, since a rejected candidate may overlap a proper match.
        p = s.find(find, p + 1);
    }
    return npos;
}

}  // namespace

std::int64_t Asc(std::string_view s) {
    if (s.empty()) return 0;
    char32_t cp = 0;
    charSize(s, 0, &cp);
    return static_cast<std::int64_t>(cp);
}

std::int64_t AscB(std::string_view s) { return s.empty() ? 0 : static_cast<std::int64_t>(byteAt(s, 0)); }

std::string Chr(std::int64_t cp) {
    std::string out;
    // The range is tested before narrowing to 32 bits; otherwise 0x100000041 would turn into 0x41,
    // "A".
    if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return out;
    const auto c = static_cast<std::uint32_t>(cp);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string ChrB(std::int64_t byte) {
    if (byte < 0 || byte > 255) return {};
    return std::string(1, static_cast<char>(static_cast<unsigned char>(byte)));
}

std::int64_t Len(std::string_view s) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += charSize(s, i)) ++n;
    return n;
}

std::int64_t LenB(std::string_view s) { return static_cast<std::int64_t>(s.size()); }

std::size_t charSizeAt(std::string_view s, std::size_t i) {
    return i < s.size() ? charSize(s, i) : 0;
}

std::size_t charOffset(std::string_view s, std::int64_t count) { return advance(s, 0, count); }

std::string Left(std::string_view s, std::int64_t count) {
    if (count <= 0) return {};
    return std::string(s.substr(0, advance(s, 0, count)));
}

std::string Right(std::string_view s, std::int64_t count) {
    if (count <= 0) return {};
    const std::int64_t len = Len(s);
    if (count >= len) return std::string(s);
    return std::string(s.substr(advance(s, 0, len - count)));
}

std::string RightB(std::string_view s, std::int64_t count) {
    if (count <= 0) return {};
    // Returning here keeps the subtraction below from wrapping around.
    if (static_cast<std::uint64_t>(count) >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<std::size_t>(count)));
}

std::string Mid(std::string_view s, std::int64_t start) {
    if (start < 1) start = 1;
    return std::string(s.substr(advance(s, 0, start - 1)));
}

std::string Mid(std::string_view s, std::int64_t start, std::int64_t length) {
    if (length <= 0) return {};
    if (start < 1) start = 1;
    const std::size_t from = advance(s, 0, start - 1);
    // The length is counted from the start offset, so start and length are never added and a huge
    // length merely stops at the end.
    return std::string(s.substr(from, advance(s, from, length) - from));
}

std::int64_t InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

std::int64_t InStr(std::int64_t start, std::string_view s, std::string_view find) {
    if (find.empty()) return 0;
    if (start < 1) start = 1;
    const std::size_t from = advance(s, 0, start - 1);
    std::int64_t chars = 0;
    if (findAligned(s, find, from, &chars) == npos) return 0;
    // chars counts from the start position, so the sum is a position in the whole text: InStr(2,
    // "éaéb", "b") walks two characters and gives 4. A start past the end has already returned 0.
    return start + chars;
}

std::string Replace(std::string_view s, std::string_view oldText, std::string_view newText) {
    const std::size_t p = findAligned(s, oldText, 0);
    if (p == npos) return std::string(s);
    std::string out(s.substr(0, p));
    out += newText;
    out += s.substr(p + oldText.size());
    return out;
}

std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText) {
    std::string out;
    std::size_t from = 0;
    // The search resumes in s behind the old text, not in the output, so inserted text is not
    // replaced again: "aa" with "a" changed to "aa" gives "aaaa".
    for (std::size_t p; (p = findAligned(s, oldText, from)) != npos; from = p + oldText.size()) {
        out += s.substr(from, p - from);
        out += newText;
    }
    out += s.substr(from);
    return out;
}

std::string NthField(std::string_view s, std::string_view separator, std::int64_t n) {
    if (n < 1) return {};
    if (separator.empty()) return n == 1 ? std::string(s) : std::string();
    std::size_t from = 0;
    for (std::int64_t field = 1;; ++field) {
        const std::size_t p = findAligned(s, separator, from);
        // Tested before the exit below, because the last field has no separator after it. Field 3
        // of "a,b," is found this way as an empty text.
        if (field == n) return std::string(s.substr(from, p == npos ? npos : p - from));
        if (p == npos) return {};
        from = p + separator.size();
    }
}

std::string Trim(std::string_view s) {
    // Going by bytes cannot split a character: the blanks are ASCII, and those values do not occur
    // inside a longer UTF-8 sequence.
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

bool IsValidUTF8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charSize(s, i);
        // A well-formed character of one byte is below 0x80, so size 1 with a higher byte can only
        // be charSize's failure result.
        if (n == 1 && byteAt(s, i) >= 0x80) return false;
        i += n;
    }
    return true;
}

std::string ToValidUTF8(std::string_view s) {
    std::string out;
    // Enough for valid text; a replaced byte becomes three, so the string may still grow.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charSize(s, i);
        if (n == 1 && byteAt(s, i) >= 0x80) out += "\xEF\xBF\xBD";
        else out += s.substr(i, n);
        i += n;
    }
    return out;
}

}  // namespace fw
