/*
 * Checks string functions that count in characters, and their B forms that count in bytes.
 * Positions start at 1, and the out-of-range counts and positions tried here are clipped or give
 * an empty result or 0. A byte that is not valid UTF-8 counts as one character, a rule that Len,
 * Left, Mid, InStr and ToValidUTF8 are each held to. The tests share only constants, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "framework/text/text.h"

#include <limits>

namespace {

using namespace fw;

// The two extremes make a sum such as start + length overflow if it is formed before clipping.
constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kTiny = std::numeric_limits<std::int64_t>::min();

const std::string kKanji = "計算機";     // three characters, nine bytes
// The literal is split because a hex escape takes every hexadecimal digit after it, and "b" is
// one.
const std::string kBroken = "a\xE8\xA8" "b\xFF";  // a truncated sequence and a stray byte

TEST(Characters, CountCodePointsAndBytes) {
    EXPECT_EQ(Len(kKanji), 3);
    EXPECT_EQ(LenB(kKanji), 9);
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("a😀b"), 3);  // above U+FFFF: one character
    EXPECT_EQ(LenB("a😀b"), 6);
    EXPECT_EQ(Len("e\xCC\x81"), 2);  // a combining mark is a character of its own
    EXPECT_EQ(Len(kBroken), 5);      // every invalid byte is one character
    EXPECT_EQ(Len("\xC0\x80"), 2);   // overlong form
    EXPECT_EQ(Len("\xED\xA0\x80"), 3);  // surrogate
    EXPECT_EQ(Len("\xF4\x90\x80\x80"), 4);  // above U+10FFFF
    EXPECT_EQ(Len(std::string("a\0b", 3)), 3);
}

TEST(Characters, AscAndChr) {
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc("計算"), 0x8A08);
    EXPECT_EQ(Asc("😀"), 0x1F600);
    EXPECT_EQ(Asc(""), 0);
    // The truncated sequence counts as two characters in Len, but its code is the replacement
    // character's, not the first byte's value.
    EXPECT_EQ(Asc("\xE8\xA8"), 0xFFFD);
    EXPECT_EQ(Asc("\xFF"), 0xFFFD);
    EXPECT_EQ(AscB("計"), 0xE8);
    // The byte is read as unsigned; as a signed char it would give -1.
    EXPECT_EQ(AscB("\xFF"), 255);
    EXPECT_EQ(AscB(""), 0);

    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Chr(0x8A08), "計");
    EXPECT_EQ(Chr(0xE9), "é");
    EXPECT_EQ(Chr(0x1F600), "😀");
    // The length is explicit because a literal "\0" would convert to an empty string.
    EXPECT_EQ(Chr(0), std::string(1, '\0'));
    for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{0xD800}, std::int64_t{0xDFFF},
                             std::int64_t{0x110000}, kHuge, kTiny})
        EXPECT_EQ(Chr(bad), "") << bad;
    // Both sides of each change in UTF-8 length: 0x7F takes one byte and 0x80 two, 0x7FF two and
    // 0x800 three, 0xFFFF three and 0x10000 four.
    for (std::int64_t cp : {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF})
        EXPECT_EQ(Asc(Chr(cp)), cp) << cp;

    EXPECT_EQ(ChrB(13), "\r");
    EXPECT_EQ(ChrB(255), "\xFF");
    EXPECT_EQ(ChrB(0), std::string(1, '\0'));
    EXPECT_EQ(ChrB(256), "");
    EXPECT_EQ(ChrB(-1), "");
}

TEST(Characters, LeftRightAndMid) {
    struct Case { std::string got, want; };
    // A start below 1 counts as 1 and costs no length: Mid(kKanji, 0, 2) still gives two
    // characters. RightB may cut through a character, so its last two bytes of "機" are no valid
    // text.
    const Case cases[] = {
        {Left(kKanji, 2), "計算"}, {Left(kKanji, 0), ""}, {Left(kKanji, -5), ""},
        {Left(kKanji, 99), kKanji}, {Left(kKanji, kHuge), kKanji}, {Left(kBroken, 2), "a\xE8"},
        {Right(kKanji, 1), "機"}, {Right(kKanji, 3), kKanji}, {Right(kKanji, kHuge), kKanji},
        {Right(kKanji, 0), ""}, {Right(kKanji, kTiny), ""}, {Right("00" + std::string("A"), 2), "0A"},
        {RightB(kKanji, 3), "機"}, {RightB(kKanji, 2), "\xA9\x9F"}, {RightB("abc", 0), ""},
        {RightB("abc", -1), ""}, {RightB("abc", kHuge), "abc"},
        {Mid(kKanji, 2), "算機"}, {Mid(kKanji, 1), kKanji}, {Mid(kKanji, 0), kKanji},
        {Mid(kKanji, -3), kKanji}, {Mid(kKanji, 4), ""}, {Mid(kKanji, kHuge), ""},
        {Mid(kKanji, 2, 1), "算"}, {Mid(kKanji, 2, kHuge), "算機"}, {Mid(kKanji, 3, 5), "機"},
        {Mid(kKanji, 0, 2), "計算"}, {Mid(kKanji, kTiny, 1), "計"}, {Mid(kKanji, 2, 0), ""},
        {Mid(kKanji, 2, -1), ""}, {Mid(kKanji, 9, 1), ""}, {Mid(kKanji, kHuge, kHuge), ""},
        {Mid("", 1, 1), ""}, {Mid(kBroken, 2, 2), "\xE8\xA8"}, {Mid("Hi!", 3, 1), "!"},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(cases[k].got, cases[k].want) << "case " << k;
}

TEST(Characters, InStrCountsCharacters) {
    EXPECT_EQ(InStr("計算機", "機"), 3);
    EXPECT_EQ(InStr("計算機", "算機"), 2);
    EXPECT_EQ(InStr("計算機", "x"), 0);
    EXPECT_EQ(InStr("12.5", "."), 3);
    EXPECT_EQ(InStr("125", "."), 0);
    EXPECT_EQ(InStr("", "."), 0);
    EXPECT_EQ(InStr("abc", ""), 0);
    EXPECT_EQ(InStr("abcabc", "B"), 0);  // exact match, case counts
    // The result counts from the beginning of the text, not from the start position: searching
    // from 2 finds the second "a" at 4.
    EXPECT_EQ(InStr(2, "abcabc", "a"), 4);
    EXPECT_EQ(InStr(4, "abcabc", "a"), 4);
    EXPECT_EQ(InStr(5, "abcabc", "a"), 0);
    EXPECT_EQ(InStr(0, "abc", "a"), 1);
    EXPECT_EQ(InStr(kTiny, "abc", "c"), 3);
    EXPECT_EQ(InStr(kHuge, "abc", "c"), 0);
    EXPECT_EQ(InStr(2, "計算機計", "計"), 4);
    // A byte that is part of a character is not found inside it.
    EXPECT_EQ(InStr("計", "\xA8"), 0);
    EXPECT_EQ(InStr("計", "\xE8"), 0);
    EXPECT_EQ(InStr("計\xA8", "\xA8"), 2);
    EXPECT_EQ(InStr("a\xE8\xA8" "b", "\xA8" "b"), 3);
}

TEST(Characters, ReplaceAndReplaceAll) {
    // Only the first match is replaced, so the second "-" stays.
    EXPECT_EQ(Replace("-12-3", "-", ""), "12-3");
    EXPECT_EQ(Replace("abc", "x", "y"), "abc");
    EXPECT_EQ(Replace("abc", "", "y"), "abc");
    EXPECT_EQ(Replace("計算機", "算", "数"), "計数機");
    EXPECT_EQ(ReplaceAll("1 0\r1 0", " ", ""), "10\r10");
    EXPECT_EQ(ReplaceAll("1 0\r1 0", ChrB(13), ""), "1 01 0");
    // Matches are taken left to right without overlap, and inserted text is not searched again:
    // "aaaa" holds two pairs and becomes "aa", not "a".
    EXPECT_EQ(ReplaceAll("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("", "a", "x"), "");
    EXPECT_EQ(ReplaceAll("計算機計", "計", "k"), "k算機k");
    EXPECT_EQ(ReplaceAll("計", "\xA8", "x"), "計");  // never cuts into a character
}

TEST(Characters, NthField) {
    struct Case { const char* s; const char* sep; std::int64_t n; const char* want; };
    // An empty field and a missing one both give "". An empty separator leaves the whole text as
    // field 1.
    const Case cases[] = {
        {"a,b,c", ",", 1, "a"}, {"a,b,c", ",", 3, "c"}, {"a,b,c", ",", 4, ""},
        {"a,b,c", ",", 0, ""}, {"a,b,c", ",", -1, ""}, {"a,b,c", ",", kHuge, ""},
        {"a,,c", ",", 2, ""}, {"a,,c", ",", 3, "c"}, {",a", ",", 1, ""}, {"a,", ",", 2, ""},
        {"abc", ",", 1, "abc"}, {"abc", ",", 2, ""}, {"abc", "", 1, "abc"}, {"abc", "", 2, ""},
        {"", ",", 1, ""}, {"x::y::z", "::", 2, "y"}, {"計、算、機", "、", 3, "機"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NthField(c.s, c.sep, c.n), c.want) << c.s << " / " << c.sep << " / " << c.n;
}

TEST(Characters, Trim) {
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim("E6849B "), "E6849B");
    EXPECT_EQ(Trim(" \t\r\n "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\xE3\x80\x80x"), "\xE3\x80\x80x");  // a full-width space is no blank
}

TEST(Characters, Utf8Validity) {
    EXPECT_TRUE(IsValidUTF8(kKanji));
    EXPECT_TRUE(IsValidUTF8(""));
    EXPECT_FALSE(IsValidUTF8(kBroken));
    // Each of the three invalid bytes gets its own U+FFFD, so the text keeps its five characters.
    EXPECT_EQ(ToValidUTF8(kBroken), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(ToValidUTF8(kKanji), kKanji);
}

}  // namespace
