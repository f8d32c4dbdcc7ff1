/*
 * Checks fw::Format, which writes a double according to a placeholder pattern, by running tables
 * of value, pattern and expected text through one helper. The tables fix how ties round, when a
 * minus sign survives, how thousands are grouped and which pattern characters are copied as they
 * are. Non-finite and very large values follow, where digits must be exact.
 */
#include <gtest/gtest.h>

#include "framework/text/text.h"

#include <cmath>
#include <limits>

namespace {

using fw::Format;

struct Case {
    double v;
    const char* pattern;
    const char* text;
};

void expectAll(std::initializer_list<Case> cases) {
    // The message names the value and pattern, since every row fails at the same source line.
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.v, c.pattern), c.text) << c.v << " with \"" << c.pattern << '"';
}

TEST(Format, TwoDecimalsAsTheConversionsUseIt) {
    // A value that rounds to zero loses its minus, as -0.001 does. The double nearest to 0.005
    // lies slightly above the half, so it rounds up to 0.01.
    expectAll({
        {3, "#.##", "3"}, {3.5, "#.##", "3.5"}, {3.14159, "#.##", "3.14"}, {2.54, "#.##", "2.54"},
        {0.5, "#.##", "0.5"}, {0.004, "#.##", "0"}, {0.005, "#.##", "0.01"}, {0, "#.##", "0"},
        {-2.5, "#.##", "-2.5"}, {-0.001, "#.##", "0"}, {-0.0, "#.##", "0"},
        {254, "#.##", "254"}, {1234567.891, "#.##", "1234567.89"}, {9.999, "#.##", "10"},
        {-9.995, "#.##", "-9.99"},  // -9.99499999... in binary: below the half
        {0.125, "#.##", "0.13"}, {-0.125, "#.##", "-0.13"}, {0.375, "#.##", "0.38"},
        {(212 - 32) * 5 / 9.0, "#.##", "100"}, {(100 - 32) * 5 / 9.0, "#.##", "37.78"},
        {4047.0 * 3, "#.##", "12141"}, {1.61 * 100, "#.##", "161"},
    });
}

TEST(Format, HalfAwayFromZeroOnExactTies) {
    // Values such as 2.5 and 0.0625 are exact in binary, so these are true ties and move away from
    // zero.
    expectAll({
        {0.5, "#", "1"}, {1.5, "#", "2"}, {2.5, "#", "3"}, {-2.5, "#", "-3"}, {9.5, "0", "10"},
        {99.5, "#,##0", "100"}, {999.5, "#,##0", "1,000"}, {0.0625, "0.000", "0.063"},
        {1.005, "0.00", "1.00"},  // 1.00499999999999989... is no tie
    });
}

TEST(Format, CurrencyPattern) {
    // The pattern itself holds one backslash, which makes the dollar sign literal. A minus goes
    // before it, as in -$1,234.50.
    const char* p = "\\$###,##0.00";
    expectAll({
        {1234.5, p, "$1,234.50"}, {0, p, "$0.00"}, {0.5, p, "$0.50"}, {12, p, "$12.00"},
        {999.999, p, "$1,000.00"}, {1234567.891, p, "$1,234,567.89"}, {-1234.5, p, "-$1,234.50"},
        {100, p, "$100.00"}, {1000, p, "$1,000.00"}, {-0.001, p, "$0.00"},
    });
}

TEST(Format, OtherPatterns) {
    // A plus in the pattern shows either sign, and a minus marks where a negative sign goes: -3
    // with "#-" gives "3-". Escaped, the minus is mere text, so -3 gives "--3". A second point
    // ends the number and the rest is copied.
    expectAll({
        {0, "0", "0"}, {7.6, "0", "8"}, {-7.4, "0", "-7"}, {3, "0.00", "3.00"},
        {1234567, "#,##0", "1,234,567"}, {12, "#,##0", "12"}, {0, "#,##0", "0"},
        {5, "0,000", "0,005"}, {1.23456, "#.###", "1.235"}, {1.2, "#.###", "1.2"},
        {1.2, "0.0#", "1.2"}, {1.234, "0.0#", "1.23"}, {1, "0.0#", "1.0"}, {42, "000", "042"},
        {0.5, ".##", ".5"}, {0, ".##", "0"}, {3, "#.", "3."}, {2.5, "#.## cm", "2.5 cm"},
        {3, "+#", "+3"}, {-3, "+#", "-3"}, {3, "#-", "3"}, {-3, "#-", "3-"},
        {-3, "\\-#", "--3"}, {5, "\\#0", "#5"}, {5, "a\\", "a\\"}, {5, "abc", "abc"},
        {5, "#%", "5%"}, {1.5, "# 円", "2 円"}, {12.5, "#.#.#", "12.5.#"},
        {3, "(#)", "(3)"}, {1e6, "#,,##0", "1,000,000"},
    });
    EXPECT_EQ(Format(2.5, ""), "2.5");
}

TEST(Format, NonFiniteAndHugeValues) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    expectAll({
        {inf, "#.##", "INF"}, {-inf, "\\$###,##0.00", "-INF"}, {1e-300, "#.##", "0"},
        {5e-324, "0.00", "0.00"},
    });
    EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN(), "#.##"), "NAN");

    const std::string big = Format(1e300, "#.##");
    EXPECT_EQ(big.size(), 301u);
    EXPECT_EQ(big.substr(0, 17), "10000000000000000");  // the exact digits of the double
    // One minus, 309 digits and (309 - 1) / 3 = 102 commas.
    EXPECT_EQ(Format(-1.7976931348623157e308, "#,##0").size(), 1u + 309 + 102);

    // Many placeholders: as many digits as asked, no more.
    const std::string pattern = "0." + std::string(2000, '0');
    const std::string small = Format(0.1, pattern);
    EXPECT_EQ(small.size(), 2002u);
    EXPECT_EQ(small.substr(0, 20), "0.100000000000000005");
    EXPECT_EQ(small.back(), '0');
}

}  // namespace
