// Hexadecimal and URL component coding of bytes.

#include "framework/text/text.h"

namespace fw {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The byte must arrive unsigned: a negative char would index outside kDigits. 0xAB gives "AB".
void appendHexByte(std::string& out, unsigned char b) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
}

bool isUnreserved(unsigned char c) {
    // Only ASCII letters and digits match, so each byte of a UTF-8 sequence is escaped by itself:
    // "é" becomes "%C3%A9".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '-': case '_': case '.': case '!': case '~': case '*': case '\'': case '(': case ')':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string EncodeHex(std::string_view bytes) { return EncodeHex(bytes, false); }

std::string EncodeHex(std::string_view bytes, bool blankBetweenBytes) {
    std::string out;
    // Two digits and a blank per byte, enough for both forms.
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (blankBetweenBytes && i != 0) out += ' ';
        appendHexByte(out, static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

// Blanks may stand anywhere, even inside a pair, so "4 1" gives "A". The first other character
// that is no hex digit ends decoding, and the bytes completed before it are returned.
std::string DecodeHex(std::string_view hex) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < hex.size() && isBlank(hex[i])) ++i;
    };
    skipBlanks();
    if (i + 1 < hex.size() && hex[i] == '&' && (hex[i + 1] == 'h' || hex[i + 1] == 'H')) i += 2;

    std::string out;
    out.reserve(hex.size() / 2);
    for (;;) {
        skipBlanks();
        if (i >= hex.size()) break;
        const int hi = digitValue(hex[i]);
        if (hi >= 16) break;
        ++i;
        skipBlanks();
        if (i >= hex.size()) break;  // an odd last digit is dropped
        const int lo = digitValue(hex[i]);
        if (lo >= 16) break;
        ++i;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string EncodeURLComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            appendHexByte(out, c);
        }
    }
    return out;
}

std::string DecodeURLComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // 16 means no hex digit, so a "%" without two characters after it takes the copying
        // branch, as does "%G1". A "+" is copied too, not turned into a blank.
        int hi = 16, lo = 16;
        if (text[i] == '%' && i + 2 < text.size()) {
            hi = digitValue(text[i + 1]);
            lo = digitValue(text[i + 2]);
        }
        if (hi < 16 && lo < 16) {
            out += static_cast<char>(hi * 16 + lo);
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace fw
