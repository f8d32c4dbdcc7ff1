// The conversion keys of page 3, clicked on the real window with text typed into EF2.

#include "page_fixture.h"

#include "tools/conversions.h"

#include <vector>

namespace {

using toolstest::PageTest;

struct Case {
    int key;
    std::string typed;
    std::string cleaned;  // EF2 after the click
    std::string result;   // ST 7 and the clipboard
};

class ConversionTest : public PageTest {
protected:
    ConversionTest() { showConversionPage(); }

    void runCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE("key " + std::to_string(c.key) + " typed \"" + c.typed + "\"");
            typeIntoEF2(c.typed);
            clipboard->setText("before");
            click(w->DBB(c.key));
            EXPECT_EQ(w->EF2().Text(), c.cleaned);
            EXPECT_EQ(w->ST(7).Text(), c.result);
            EXPECT_EQ(clipboard->text(), c.result == kestrin::tools::kOutOfRange ? "before" : c.result);
        }
    }
};

const std::string ones64(64, '1');

TEST_F(ConversionTest, BaseConversions) {
    runCases({
        {0, "1 0 1 0", "1010", "10"},
        {0, "", "", "0"},
        {0, "102", "102", "2"},  // reading stops at the first non-binary digit
        {0, ones64, ones64, "-1"},
        {0, "1" + ones64, "1" + ones64, "Out of range"},
        {0, "0000" + ones64, "0000" + ones64, "-1"},  // leading zeros carry no bits
        {1, "10010", "10010", "12"},
        {1, "", "", "0"},
        {1, "1" + std::string(61, '0') + "1", "1" + std::string(61, '0') + "1", "4000000000000001"},
        {2, "5", "5", "00000101"},
        {2, "255", "255", "11111111"},
        {2, "256", "256", "00000000"},
        {2, "300", "300", "00101100"},
        {2, "3.9", "3.9", "00000011"},
        {2, "", "", "00000000"},
        {2, "1e30", "1e30", "00000000"},
        {2, "-1", "-1", "11111111"},
        {2, "abc", "abc", "00000000"},
        {2, "9007199254740993", "9007199254740993", "00000001"},
        {2, "-9223372036854775808", "-9223372036854775808", "00000000"},
        {2, "18446744073709551615", "18446744073709551615", "11111111"},
        {2, "-9223372036854775809", "-9223372036854775809", "Out of range"},
        {2, "99999999999999999999", "99999999999999999999", "Out of range"},
        {2, "257.5", "257.5", "00000001"},
        {3, "4096", "4096", "1000"},
        {3, "12.7", "12.7", "C"},
        {3, "", "", "0"},
        {3, "-1", "-1", "FFFFFFFFFFFFFFFF"},
        {3, "1e30", "1e30", "Out of range"},
        {3, "-9223372036854775808", "-9223372036854775808", "8000000000000000"},
        {3, "18446744073709551615", "18446744073709551615", "FFFFFFFFFFFFFFFF"},
        {3, "18446744073709551616", "18446744073709551616", "Out of range"},
        {3, "-9223372036854775809", "-9223372036854775809", "Out of range"},
        {3, "9007199254740993", "9007199254740993", "20000000000001"},  // 2^53 + 1, exactly
        {3, "9223372036854775807", "9223372036854775807", "7FFFFFFFFFFFFFFF"},
        {3, "9007199254740993.0", "9007199254740993.0", "20000000000000"},  // a point: a double
        {3, "9007199254740993e0", "9007199254740993e0", "20000000000000"},
        {3, "255e", "255e", "FF"},  // no digit after the "e": no exponent
        {3, "+255x", "+255x", "FF"},
        {3, "&hff", "&hff", "FF"},
        {4, "A5", "A5", "10100101"},
        {4, "1FF", "1FF", "11111111"},
        {4, "", "", "00000000"},
        {4, "G", "G", "00000000"},
        {4, "123456789ABCDEF0FE", "123456789ABCDEF0FE", "11111110"},
        {5, "12", "12", "18"},
        {5, "", "", "0"},
        {5, "7FFFFFFFFFFFFFFF", "7FFFFFFFFFFFFFFF", "9223372036854775807"},
        {5, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "-1"},
        {5, "10000000000000000", "10000000000000000", "Out of range"},
        {5, "zz", "zz", "0"},
        // Lower-case digits read as upper-case ones wherever hexadecimal is read.
        {4, "a5", "a5", "10100101"},
        {5, "7fffffffffffffff", "7fffffffffffffff", "9223372036854775807"},
        {5, "ff", "ff", "255"},
    });
}

TEST_F(ConversionTest, TextAndAsciiCodes) {
    runCases({
        {6, "Hi!", "Hi!", "486921"},
        {6, "a b", "ab", "6162"},
        {6, "", "", ""},
        {6, "あ", "あ", "E38182"},  // the character's UTF-8 bytes
        {7, "48 69 21", "486921", "Hi!"},
        {7, "414", "414", "A"},
        {7, "4", "4", ""},
        {7, "", "", ""},
        {7, "E38182", "E38182", "あ"},
        {7, "4180", "4180", "A\xEF\xBF\xBD"},  // a byte that forms no character shows as U+FFFD
        {7, "4a6b", "4a6b", "Jk"},
        {7, "e38182", "e38182", "あ"},
    });
}

TEST_F(ConversionTest, VariableLengthQuantityFromHex) {
    runCases({
        {8, "", "", "00"},
        {8, "0", "0", "00"},
        {8, "7F", "7F", "7F"},
        {8, "80", "80", "8100"},
        {8, "2000", "2000", "C000"},
        {8, "3FFF", "3FFF", "FF7F"},
        {8, "4000", "4000", "818000"},
        {8, "1FFFFF", "1FFFFF", "FFFF7F"},
        {8, "200000", "200000", "81808000"},
        {8, "0FFFFFFF", "0FFFFFFF", "FFFFFF7F"},
        {8, "0F FF FF FF", "0FFFFFFF", "FFFFFF7F"},
        {8, "02345678", "02345678", "91D1AC78"},
        {8, "12345678", "12345678", "Out of range"},  // bit 28 has no place in four bytes
        {8, "123", "123", "8223"},
        {8, "00000000FF", "00000000FF", "817F"},  // leading zeros beyond eight digits are harmless
        {8, "10000000", "10000000", "Out of range"},
        {8, "FFFFFFFF", "FFFFFFFF", "Out of range"},
        {8, "123456789", "123456789", "Out of range"},
        {8, "3fff", "3fff", "FF7F"},
        {8, "0fffffff", "0fffffff", "FFFFFF7F"},
    });
}

TEST_F(ConversionTest, VariableLengthQuantityToHex) {
    runCases({
        {9, "", "", "00000000"},
        {9, "00", "00", "00000000"},
        {9, "7F", "7F", "0000007F"},
        {9, "81 00", "8100", "00000080"},
        {9, "C000", "C000", "00002000"},
        {9, "FF7F", "FF7F", "00003FFF"},
        {9, "818000", "818000", "00004000"},
        {9, "81808000", "81808000", "00200000"},
        {9, "FFFFFF7F", "FFFFFF7F", "0FFFFFFF"},
        {9, "81", "81", "00000001"},
        {9, "7F7F", "7F7F", "00003FFF"},
        {9, "810", "810", "00000410"},
        {9, "8080808000", "8080808000", "00000000"},  // the extra leading byte has no value bits
        {9, "8180808000", "8180808000", "Out of range"},
        {9, "FFFFFFFF", "FFFFFFFF", "0FFFFFFF"},
        {9, "ff7f", "ff7f", "00003FFF"},
        {9, "ffffff7f", "ffffff7f", "0FFFFFFF"},
        // Longer than eight digits, the last eight fitting: the leading bytes are padding.
        {9, "80FFFFFF7F", "80FFFFFF7F", "0FFFFFFF"},
        {9, "00818000", "00818000", "00004000"},
        {9, "0080818000", "0080818000", "00004000"},
        {9, "808080818000", "808080818000", "00004000"},
        {9, "0181808000", "0181808000", "Out of range"},
    });
}

TEST_F(ConversionTest, EncodingThenDecodingGivesTheValueBack) {
    for (const std::string value : {"00000000", "0000007F", "00000080", "00003FFF", "00004000",
                                    "001FFFFF", "00200000", "0ABCDEF1", "0FFFFFFF"}) {
        SCOPED_TRACE(value);
        typeIntoEF2(value);
        click(w->DBB(8));
        const std::string quantity = w->ST(7).Text();
        typeIntoEF2(quantity);
        click(w->DBB(9));
        EXPECT_EQ(w->ST(7).Text(), value);
    }
}

TEST_F(ConversionTest, CarriageReturnsGoFromTheFieldButOtherBlanksStay) {
    w->EF2().SetText("1\r0 1\t1");  // as pasted
    click(w->DBB(0));
    EXPECT_EQ(w->EF2().Text(), "101\t1");
    EXPECT_EQ(w->ST(7).Text(), "5");  // reading stops at the tab
}

TEST_F(ConversionTest, ACodeBelow16GivesOneDigit) {
    w->EF2().SetText("A\t");  // as pasted: a typed tab would move the focus
    click(w->DBB(6));
    EXPECT_EQ(w->EF2().Text(), "A\t");
    EXPECT_EQ(w->ST(7).Text(), "419");
    EXPECT_EQ(clipboard->text(), "419");
}

TEST_F(ConversionTest, AnEmptyResultEmptiesTheClipboard) {
    clipboard->setText("before");
    click(w->DBB(6));
    EXPECT_EQ(w->ST(7).Text(), "");
    EXPECT_EQ(clipboard->text(), "");
    EXPECT_EQ(clipboard->writes(), 2);
}

TEST_F(ConversionTest, TheKeysLeaveTheFocusInTheField) {
    QApplication::setActiveWindow(w->widget());
    w->EF2().SetFocus();
    ASSERT_TRUE(w->EF2().widget()->hasFocus());
    typeIntoEF2("1");
    click(w->DBB(0));
    QTest::keyClicks(QApplication::focusWidget(), "1");
    EXPECT_EQ(w->EF2().Text(), "11");
}

}  // namespace
