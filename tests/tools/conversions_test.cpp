// The conversion keys of page 3, clicked on the real window with text typed into EF2.

#include "page_fixture.h"

#include "tools/conversions.h"

#include <vector>

namespace {

using kestrin::tools::kNotANumber;
using kestrin::tools::kOutOfRange;
using toolstest::PageTest;

struct Case {
    int key;
    std::string typed;    // or pasted
    std::string cleaned;  // EF2 after the click
    std::string result;   // ST 7 and the clipboard
};

class ConversionTest : public PageTest {
protected:
    ConversionTest() { showConversionPage(); }

    enum class Input { typed, pasted };

    void runCases(const std::vector<Case>& cases, Input input = Input::typed) {
        for (const Case& c : cases) {
            SCOPED_TRACE("key " + std::to_string(c.key) + " input \"" + c.typed + "\"");
            if (input == Input::typed) typeIntoEF2(c.typed);
            else paste(w->EF2(), c.typed);
            ASSERT_EQ(w->EF2().Text(), c.typed);
            clipboard->setText("before");
            click(w->DBB(c.key));
            EXPECT_EQ(w->EF2().Text(), c.cleaned);
            EXPECT_EQ(w->ST(7).Text(), c.result);
            // A notice is no result: the clipboard keeps what it held.
            const bool notice = c.result == kOutOfRange || c.result == kNotANumber;
            EXPECT_EQ(clipboard->text(), notice ? "before" : c.result);
        }
    }
};

const std::string ones64(64, '1');

TEST_F(ConversionTest, BaseConversions) {
    runCases({
        {0, "1 0 1 0", "1010", "10"},
        {0, "", "", "0"},
        {0, "102", "102", kNotANumber},
        {0, ones64, ones64, "-1"},
        {0, "1" + ones64, "1" + ones64, "Out of range"},
        {0, "0000" + ones64, "0000" + ones64, "-1"},  // leading zeros carry no bits
        {1, "10010", "10010", "12"},
        {1, "", "", "0"},
        {1, "1" + std::string(61, '0') + "1", "1" + std::string(61, '0') + "1", "4000000000000001"},
        {2, "5", "5", "00000101"},
        {2, "255", "255", "11111111"},
        {2, "256", "256", kOutOfRange},
        {2, "300", "300", kOutOfRange},
        {2, "3.9", "3.9", "00000011"},
        {2, "", "", "00000000"},
        {2, "1e30", "1e30", kOutOfRange},
        {2, "-1", "-1", "11111111"},
        {2, "abc", "abc", kNotANumber},
        {2, "9007199254740993", "9007199254740993", kOutOfRange},
        {2, "-9223372036854775808", "-9223372036854775808", kOutOfRange},
        {2, "18446744073709551615", "18446744073709551615", kOutOfRange},
        {2, "-9223372036854775809", "-9223372036854775809", "Out of range"},
        {2, "99999999999999999999", "99999999999999999999", "Out of range"},
        {2, "257.5", "257.5", kOutOfRange},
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
        {3, "255e", "255e", kNotANumber},  // no digit after the "e"
        {3, "+255x", "+255x", kNotANumber},
        {3, "&hff", "&hff", "FF"},
        {4, "A5", "A5", "10100101"},
        {4, "1FF", "1FF", kOutOfRange},
        {4, "", "", "00000000"},
        {4, "G", "G", kNotANumber},
        {4, "123456789ABCDEF0FE", "123456789ABCDEF0FE", kOutOfRange},
        {5, "12", "12", "18"},
        {5, "", "", "0"},
        {5, "7FFFFFFFFFFFFFFF", "7FFFFFFFFFFFFFFF", "9223372036854775807"},
        {5, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "-1"},
        {5, "10000000000000000", "10000000000000000", "Out of range"},
        {5, "zz", "zz", kNotANumber},
        // Lower-case digits read as upper-case ones wherever hexadecimal is read.
        {4, "a5", "a5", "10100101"},
        {5, "7fffffffffffffff", "7fffffffffffffff", "9223372036854775807"},
        {5, "ff", "ff", "255"},
    });
}

TEST_F(ConversionTest, EightBinaryDigitsHoldMinus128To255AndNothingIsCutOff) {
    runCases({
        {2, "0", "0", "00000000"},
        {2, "255", "255", "11111111"},
        {2, "255.9", "255.9", "11111111"},
        {2, "-128", "-128", "10000000"},  // a negative number as its two's-complement byte
        {2, "-128.9", "-128.9", "10000000"},
        {2, "-0", "-0", "00000000"},
        {2, "-129", "-129", kOutOfRange},
        {2, "65535", "65535", kOutOfRange},
        {2, "2.56e2", "2.56e2", kOutOfRange},
        {2, "-1e30", "-1e30", kOutOfRange},
        {4, "FF", "FF", "11111111"},
        {4, "00000000000000000000FF", "00000000000000000000FF", "11111111"},
        {4, "100", "100", kOutOfRange},
        {4, "1FFFF", "1FFFF", kOutOfRange},
        {4, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "11111111"},  // -1, as 16→10 reads it
        {4, "FFFFFFFFFFFFFF80", "FFFFFFFFFFFFFF80", "10000000"},
        {4, "FFFFFFFFFFFFFF7F", "FFFFFFFFFFFFFF7F", kOutOfRange},
        {4, "1FFFFFFFFFFFFFFFF", "1FFFFFFFFFFFFFFFF", kOutOfRange},
    });
}

TEST_F(ConversionTest, ANumberKeyTakesOnlyANumberInItsBase) {
    runCases({
        // Binary: the digits 0 and 1 alone.
        {0, "1 0 2", "102", kNotANumber},
        {1, "102", "102", kNotANumber},
        {0, "-101", "-101", kNotANumber},
        {0, "&b101", "&b101", kNotANumber},  // the key puts its own prefix in front
        {1, "1.0", "1.0", kNotANumber},
        {1, "0011", "0011", "3"},
        // Decimal: a sign, digits, a point and an exponent, or one of the radix forms.
        {3, "abc", "abc", kNotANumber},
        {3, "12abc", "12abc", kNotANumber},
        {3, "12.5.1", "12.5.1", kNotANumber},
        {3, "--1", "--1", kNotANumber},
        {3, "+", "+", kNotANumber},
        {3, ".", ".", kNotANumber},
        {3, "1e", "1e", kNotANumber},
        {3, "1e+", "1e+", kNotANumber},
        {3, "INF", "INF", kNotANumber},
        {3, "&h", "&h", kNotANumber},
        {3, "&hfg", "&hfg", kNotANumber},
        {3, "&o19", "&o19", kNotANumber},
        {3, "１２", "１２", kNotANumber},  // full-width digits
        {3, "+7", "+7", "7"},
        {3, "5.", "5.", "5"},
        {2, ".5", ".5", "00000000"},
        {3, "1.5e3", "1.5e3", "5DC"},
        {3, "15E-1", "15E-1", "1"},
        {3, "&o17", "&o17", "F"},
        {3, "&B101", "&B101", "5"},
        {2, "&HFF", "&HFF", "11111111"},
        // Hexadecimal, for the variable-length keys too: the digits 0 to 9 and A to F, either case.
        {4, "12G", "12G", kNotANumber},
        {5, "-1", "-1", kNotANumber},
        {5, "aBc", "aBc", "2748"},
        {8, "zz", "zz", kNotANumber},
        {8, "7F.", "7F.", kNotANumber},
        {9, "81 0G", "810G", kNotANumber},
        {9, "\xE3\x81\x82", "\xE3\x81\x82", kNotANumber},
        // The text keys take any text.
        {6, "12abc", "12abc", "3132616263"},
    });
}

TEST_F(ConversionTest, BlanksAndLineEndsAroundANumberAreNoPartOfIt) {
    runCases(
        {
            {2, "255\n", "255", "11111111"},
            {3, "4096\n", "4096", "1000"},
            {0, "1010\n", "1010", "10"},
            {5, "FF\n", "FF", "255"},
            {5, "FF\r\n", "FF", "255"},
            {5, "FF\r", "FF", "255"},
            {0, "10\r\n", "10", "2"},
            {2, "10\r\n", "10", "00001010"},
            {4, "10\r\n", "10", "00010000"},
            {8, "10\r\n", "10", "10"},
            {9, "8100\r\n", "8100", "00000080"},
            {1, " \t\n 1100 \r\n\n", "1100", "C"},
            {3, "\t-12.5e1\t", "-12.5e1", "FFFFFFFFFFFFFF83"},
            {7, "48 69 21\n", "486921", "Hi!"},
            // Inside the number a line break or a tab is still no digit.
            {5, "F\nF", "F\nF", kNotANumber},
            {2, "2\r\n55", "2\n55", kNotANumber},
            {0, "1\t0\n", "1\t0", kNotANumber},
            {7, "48\n69", "48\n69", kNotANumber},
            {3, "\n", "", "0"},  // nothing but a line end: the empty field
        },
        Input::pasted);
}

TEST_F(ConversionTest, TheHexadecimalKeysTakeAnAmpersandHPrefix) {
    runCases({
        {5, "&hFF", "&hFF", "255"},
        {5, "&HfF", "&HfF", "255"},
        {4, "&hA5", "&hA5", "10100101"},
        {8, "&h80", "&h80", "8100"},
        {9, "&H8100", "&H8100", "00000080"},
        {7, "&h486921", "&h486921", "Hi!"},
        {5, "&h 7FFFFFFFFFFFFFFF", "&h7FFFFFFFFFFFFFFF", "9223372036854775807"},
        {4, "&h1FF", "&h1FF", kOutOfRange},
        // The prefix once, in front, and followed by digits.
        {5, "&h", "&h", kNotANumber},
        {5, "&h&hFF", "&h&hFF", kNotANumber},
        {5, "FF&h", "FF&h", kNotANumber},
        {4, "hFF", "hFF", kNotANumber},
        {7, "&h", "&h", kNotANumber},
        {5, "&o17", "&o17", kNotANumber},
        // The binary keys read no hexadecimal.
        {0, "&h1", "&h1", kNotANumber},
        {1, "&b1", "&b1", kNotANumber},
    });
}

TEST_F(ConversionTest, TextAndAsciiCodes) {
    runCases({
        {6, "Hi!", "Hi!", "486921"},
        {6, "a b", "a b", "612062"},  // a blank is text here
        {6, " x ", " x ", "207820"},
        {6, "", "", ""},
        {6, "あ", "あ", "E38182"},  // the character's UTF-8 bytes
        {7, "48 69 21", "486921", "Hi!"},
        {7, "612062", "612062", "a b"},
        {7, "", "", ""},
        {7, "E38182", "E38182", "あ"},
        {7, "4180", "4180", "A\xEF\xBF\xBD"},  // a byte that forms no character shows as U+FFFD
        {7, "4a6b", "4a6b", "Jk"},
        {7, "e38182", "e38182", "あ"},
        // Anything but pairs of hexadecimal digits is refused, and nothing is copied.
        {7, "414", "414", kNotANumber},
        {7, "4", "4", kNotANumber},
        {7, "ZZ", "ZZ", kNotANumber},
        {7, "4G", "4G", kNotANumber},
        {7, "4 1 4", "414", kNotANumber},
        {7, "-41", "-41", kNotANumber},
        {7, "\xE3\x81\x82", "\xE3\x81\x82", kNotANumber},
    });
}

// Text to codes takes the field as pasted, line breaks and control characters too, two digits
// a byte; the codes read back give the text again.
TEST_F(ConversionTest, TextGoesToCodesAsPastedAndComesBack) {
    runCases(
        {
            {6, "a\tb", "a\tb", "610962"},
            {6, "a\nb", "a\nb", "610A62"},
            {6, "a\r\nb", "a\r\nb", "610D0A62"},
            {6, "\x01", "\x01", "01"},
            {6, "x\n", "x\n", "780A"},
        },
        Input::pasted);
    for (const std::string text :
         {"a b", "a\tb", "a\nb", "a\r\nb", "\x01\x0F", " 日本 語 ", "\n"}) {
        SCOPED_TRACE(text);
        paste(w->EF2(), text);
        click(w->DBB(6));
        EXPECT_EQ(w->EF2().Text(), text);
        const std::string codes = w->ST(7).Text();
        EXPECT_EQ(codes.size(), 2 * text.size());
        paste(w->EF2(), codes);
        click(w->DBB(7));
        EXPECT_EQ(w->ST(7).Text(), text);
        EXPECT_EQ(clipboard->text(), text);
    }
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
    EXPECT_EQ(w->ST(7).Text(), kNotANumber);  // the tab is no binary digit
}

TEST_F(ConversionTest, ACodeBelow16GivesTwoDigits) {
    w->EF2().SetText("A\t");  // as pasted: a typed tab would move the focus
    click(w->DBB(6));
    EXPECT_EQ(w->EF2().Text(), "A\t");
    EXPECT_EQ(w->ST(7).Text(), "4109");
    EXPECT_EQ(clipboard->text(), "4109");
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
