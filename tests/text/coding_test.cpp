/*
 * Checks hex and URL percent coding on raw byte strings, whether or not they are valid UTF-8. The
 * two decoders treat bad input differently: the hex one stops at the first malformed pair and
 * keeps what it has, while the URL one copies a malformed escape through as text. Round trips over
 * all 256 byte values show that nothing is lost.
 */
#include <gtest/gtest.h>

#include "framework/text/text.h"

namespace {

using namespace fw;

TEST(HexCoding, EncodesBytes) {
    EXPECT_EQ(EncodeHex("愛"), "E6849B");
    EXPECT_EQ(EncodeHex("A"), "41");
    EXPECT_EQ(EncodeHex(" "), "20");
    EXPECT_EQ(EncodeHex(""), "");
    // The explicit length is needed because the literal begins with a zero byte.
    EXPECT_EQ(EncodeHex(std::string("\0\x0F\xFF", 3)), "000FFF");
    EXPECT_EQ(EncodeHex("愛", false), "E6849B");
    EXPECT_EQ(EncodeHex("愛", true), "E6 84 9B");
}

TEST(HexCoding, DecodesPairs) {
    struct Case { const char* hex; std::string bytes; };
    // "414" gives "A" because the unpaired last digit is dropped, and "41G142" ends at G without
    // reaching 42. Only one prefix is skipped, so "&h&h41" gives nothing.
    const Case cases[] = {
        {"E6849B", "愛"}, {"&hE6849B", "愛"}, {"&HE6849B", "愛"}, {"e6849b", "愛"},
        {"&hE6849B E68385", "愛情"}, {"&h61 20 62", "a b"}, {"  E6 84\t9B\r\n", "愛"},
        {"&h", ""}, {"", ""}, {"4", ""}, {"414", "A"}, {"41G142", "A"}, {"4G", ""},
        {"41-42", "A"}, {"&h&h41", ""}, {"0x41", ""}, {"41&h42", "A"},
        {"00FF", std::string("\0\xFF", 2)}, {"E8A8", "\xE8\xA8"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeHex(c.hex), c.bytes) << '"' << c.hex << '"';
}

TEST(HexCoding, RoundTripOfEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(DecodeHex(EncodeHex(all)), all);
    EXPECT_EQ(DecodeHex("&h" + EncodeHex(all, true)), all);
}

TEST(UrlCoding, Encodes) {
    EXPECT_EQ(EncodeURLComponent("夢"), "%E5%A4%A2");
    EXPECT_EQ(EncodeURLComponent("AZaz09-_.!~*'()"), "AZaz09-_.!~*'()");
    EXPECT_EQ(EncodeURLComponent("a b+c&d=e/f?g#h%"), "a%20b%2Bc%26d%3De%2Ff%3Fg%23h%25");
    EXPECT_EQ(EncodeURLComponent(""), "");
    EXPECT_EQ(EncodeURLComponent("\xFF\r"), "%FF%0D");
}

TEST(UrlCoding, Decodes) {
    struct Case { const char* text; std::string want; };
    // In "%%41" the first percent sign has no two hex digits after it and stays; reading resumes
    // at the next character, where %41 gives "A".
    const Case cases[] = {
        {"%E5%A4%A2", "夢"}, {"%e5%a4%a2", "夢"}, {"a%20b", "a b"}, {"a+b", "a+b"},
        {"%G1", "%G1"}, {"%4", "%4"}, {"%", "%"}, {"abc%", "abc%"}, {"%%41", "%A"},
        {"%4%41", "%4A"}, {"100%", "100%"}, {"", ""}, {"夢", "夢"}, {"%00", std::string(1, '\0')},
        {"%FF", "\xFF"}, {"%E5%A4", "\xE5\xA4"},  // bytes kept as they are, valid or not
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeURLComponent(c.text), c.want) << '"' << c.text << '"';
}

TEST(UrlCoding, RoundTripOfEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(DecodeURLComponent(EncodeURLComponent(all)), all);
    // Either case is read but capitals are written, so the escapes come back normalised.
    EXPECT_EQ(EncodeURLComponent(DecodeURLComponent("%FF%e5")), "%FF%E5");
}

}  // namespace
