// Page 4: URL coding and the UTF-8 hexadecimal form, typed into the real fields.

#include "page_fixture.h"

#include "support/message_box.h"
#include "tools/conversions.h"

#include <vector>

namespace {

using kestrin::tools::kNotAHexForm;
using testsupport::shownMessage;
using toolstest::PageTest;

class EncodingTest : public PageTest {
protected:
    EncodingTest() { showEncodingPage(); }

    // Types the source into one field, clicks, and gives the other field's text.
    std::string convert(fw::BevelButton& key, int from, const std::string& source) {
        w->EnCordText(from).SetText("");
        w->EnCordText(1 - from).SetText("old text");
        type(w->EnCordText(from).widget(), source);
        click(key);
        EXPECT_EQ(w->EnCordText(from).Text(), source);  // the source is never written
        return w->EnCordText(1 - from).Text();
    }
};

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST_F(EncodingTest, UrlCoding) {
    struct Case {
        int key;
        std::string source;
        std::string target;
    };
    const std::vector<Case> cases = {
        {0, "%E5%A4%A2", "夢"},
        {1, "夢", "%E5%A4%A2"},
        {1, "a b&c", "a%20b%26c"},
        {1, "", ""},
        {0, "", ""},
        {0, "100%", "100%"},                          // a malformed escape stays
        {0, "%FF", kReplacement},                     // bytes that form no character
        {0, "%e5%a4%a2", "夢"},
        {0, "%E5%A4", kReplacement + kReplacement},   // a character cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(convert(w->EnCordBB(c.key), c.key == 0 ? 0 : 1, c.source), c.target);
    }
}

TEST_F(EncodingTest, UrlCodingOfJapaneseTextComesBackUnchanged) {
    const std::string text = "日本語のテキスト、半角 abc と記号 &?=";
    const std::string encoded = convert(w->EnCordBB(1), 1, text);
    EXPECT_EQ(encoded.find_first_not_of("%0123456789ABCDEFabcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(convert(w->EnCordBB(0), 0, encoded), text);
}

TEST_F(EncodingTest, Utf8HexadecimalForm) {
    struct Case {
        int key;
        std::string source;
        std::string target;
    };
    const std::vector<Case> cases = {
        {0, "愛", "E6849B"},
        {0, "愛情", "E6849B E68385"},
        {0, "a b", "61 20 62"},
        {0, "A", "41"},
        {0, "😀", "F09F9880"},  // four bytes
        {0, "a😀", "61 F09F9880"},
        {0, "", ""},
        {1, "E6849B", "愛"},
        {1, "E6849B E68385", "愛情"},
        {1, "e6849b", "愛"},
        {1, "f09f9880", "😀"},
        {1, "", ""},
        {1, "FF", kReplacement},                   // no character
        {1, "E684", kReplacement + kReplacement},  // a character cut short
        {1, "E6 84 9B", "愛"},                     // blanks between the bytes too
        {1, "E 6849 B", "愛"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(convert(w->UniCordBB(c.key), c.key == 0 ? 0 : 1, c.source), c.target);
    }
}

// The caption over the hexadecimal keys says why the lower text was not decoded, and the upper
// text stays; the next click of a key of the page gives the caption back.
TEST_F(EncodingTest, WhatIsNoHexadecimalFormLeavesTheUpperTextAndTheCaptionSaysWhy) {
    const std::string caption = w->ST(18).Text();
    struct Case {
        std::string lower;
        bool pasted;
    };
    const std::vector<Case> cases = {
        {"ZZ", false},       {"%E3%81%82", true}, {"E38182 ZZ", false}, {"E6849", false},
        {"&hE6849B", false}, {"E6849B\n-", true}, {"4１", false},       {"愛", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        w->EnCordText(0).SetText("what the user had");
        if (c.pasted) paste(w->EnCordText(1), c.lower);
        else {
            w->EnCordText(1).SetText("");
            type(w->EnCordText(1).widget(), c.lower);
        }
        ASSERT_EQ(w->EnCordText(1).Text(), c.lower);
        click(w->UniCordBB(1));
        EXPECT_EQ(w->EnCordText(0).Text(), "what the user had");
        EXPECT_EQ(w->EnCordText(1).Text(), c.lower);
        EXPECT_EQ(w->ST(18).Text(), kNotAHexForm);
        EXPECT_TRUE(w->ST(18).widget()->isVisible());
        EXPECT_EQ(shownMessage(), QString());  // no message box
    }
    for (fw::BevelButton* key :
         {&w->UniCordBB(0), &w->UniCordBB(1), &w->EnCordBB(0), &w->EnCordBB(1)}) {
        w->EnCordText(1).SetText("ZZ");
        click(w->UniCordBB(1));
        ASSERT_EQ(w->ST(18).Text(), kNotAHexForm);
        click(*key);
        EXPECT_EQ(w->ST(18).Text(), key == &w->UniCordBB(1) ? kNotAHexForm : caption);
    }
    w->EnCordText(1).SetText("E6849B");
    click(w->UniCordBB(1));
    EXPECT_EQ(w->EnCordText(0).Text(), "愛");
    EXPECT_EQ(w->ST(18).Text(), caption);
}

TEST_F(EncodingTest, HexadecimalFormRoundTrip) {
    const std::string text = "愛と 夢、😀 x";
    const std::string hex = convert(w->UniCordBB(0), 0, text);
    EXPECT_EQ(hex.find("  "), std::string::npos);
    EXPECT_NE(hex.front(), ' ');
    EXPECT_NE(hex.back(), ' ');
    EXPECT_EQ(convert(w->UniCordBB(1), 1, hex), text);
}

TEST_F(EncodingTest, ThePageTouchesNoClipboard) {
    convert(w->EnCordBB(1), 1, "夢");
    convert(w->UniCordBB(0), 0, "愛");
    EXPECT_EQ(clipboard->writes(), 0);
    EXPECT_TRUE(speech->spoken().empty());
    EXPECT_TRUE(sound->played().empty());
}

}  // namespace
