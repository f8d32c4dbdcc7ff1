/*
 * Checks how numbers become text and are read back: Str and ToText, Val, the scanner and digit
 * reader beneath the number grammar, Hex, Oct and Bin, and the conversions from double to 64-bit
 * integers. The central promise is that Val(Str(x)) returns the same bits for a finite x, apart
 * from negative zero, which comes back as zero. Random and chosen values test that promise, while
 * tables fix the exact spelling, the point where reading stops and the results at the limits of 64
 * bits. One test switches the global locale to a decimal comma and must put it back for the tests
 * after it.
 */
#include <gtest/gtest.h>

#include "framework/text/text.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <vector>

namespace {

using fw::Str;
using fw::Val;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Checks the shape the callers rely on and returns a failure message, or "" when fine.
std::string shapeProblem(double x, const std::string& t) {
    if (t.empty()) return "empty";
    if (t.find(',') != std::string::npos) return "comma";
    const std::size_t firstDigit = t.find_first_of("0123456789");
    // When there is no minus this is npos, which is never below firstDigit, so the comparisons
    // below need no separate case for its absence.
    const std::size_t minus = t.find('-');
    // Only a second minus ahead of the digits is wrong. The one in an exponent, as in "-1.5e-7",
    // comes after the first digit and passes.
    if (x < 0 && (t[0] != '-' || t.find('-', 1) < firstDigit)) return "sign";
    if (x > 0 && minus < firstDigit) return "minus before digits";
    // The limit of 1e15 matches where Str turns to exponents; from there on a whole number may
    // show a point, as in "-1.5e+300".
    if (x == std::trunc(x) && std::fabs(x) < 1e15 && t.find('.') != std::string::npos)
        return "point in a whole number";
    return {};
}

void expectRoundTrip(double x) {
    const std::string t = Str(x);
    const double back = Val(t);
    // Comparing bits is stricter than ==, which would let a zero of the wrong sign through. Both
    // zeros are expected to return as plain zero, because Str writes "0" for either.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x == 0 ? 0.0 : x))
        << "Str gave \"" << t << "\"";
    ASSERT_EQ(shapeProblem(x, t), "") << "Str gave \"" << t << "\"";
}

TEST(StrVal, RoundTripOfRandomBitPatterns) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 rng(20240611);
    int tested = 0;
    while (tested < 1'000'000) {
        const double x = std::bit_cast<double>(rng());
        // Infinities and NaNs are passed over without being counted, so a full million finite
        // values are tested.
        if (!std::isfinite(x)) continue;
        expectRoundTrip(x);
        ++tested;
    }
}

TEST(StrVal, RoundTripOfSpecialValues) {
    using L = std::numeric_limits<double>;
    // Covers the largest value, the smallest normal one, the smallest and largest subnormals, and
    // fractions with no exact binary form.
    std::vector<double> values = {L::max(), L::min(), L::denorm_min(), L::epsilon(),
                                  std::nextafter(L::min(), 0.0), 0.1, 0.2, 0.3, 1.0 / 3,
                                  3.141592653589793, 2.718281828459045, 0.30000000000000004};
    // These exponents span the powers of ten a double can hold, the lowest of them subnormal.
    for (int e = -323; e <= 308; ++e) values.push_back(std::pow(10.0, e));
    // From the smallest subnormal, 2^-1074, to the largest power of two in range.
    for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
    for (std::int64_t n = 0; n <= 100'000; ++n) values.push_back(static_cast<double>(n));
    // Whole numbers stop being exactly representable one by one just above 2^53, which lies inside
    // this range. A negative d wraps when made unsigned and the sum wraps back, so d = -3 does
    // give 2^b - 3.
    for (int b = 50; b <= 63; ++b)
        for (std::int64_t d = -3; d <= 3; ++d)
            values.push_back(static_cast<double>((std::uint64_t{1} << b) + static_cast<std::uint64_t>(d)));
    std::mt19937_64 rng(7);
    for (int k = 0; k < 100'000; ++k) {
        values.push_back(static_cast<double>(rng() >> 11));                       // up to 2^53
        values.push_back(std::bit_cast<double>(rng() & 0x000FFFFFFFFFFFFFull));  // subnormals
    }
    for (double v : values) {
        expectRoundTrip(v);
        expectRoundTrip(-v);
    }
}

TEST(Str, ChosenForms) {
    struct Case { double v; const char* text; };
    // Plain notation ends between 999999999999999 and 1e15 at the top, and between 1e-5 and 1e-6
    // at the bottom. A positive exponent carries a plus and none is padded with zeros. The sign of
    // a NaN is not shown.
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {3, "3"}, {-12, "-12"}, {0.5, "0.5"}, {-0.25, "-0.25"},
        {3.141592653589793, "3.141592653589793"}, {2.718281828459045, "2.718281828459045"},
        {0.1 + 0.2, "0.30000000000000004"}, {100000, "100000"},
        {999999999999999, "999999999999999"}, {1e15, "1e+15"}, {1e20, "1e+20"},
        {-1.5e300, "-1.5e+300"}, {1e-5, "0.00001"}, {1.25e-5, "0.0000125"}, {1e-6, "1e-6"},
        {-1.5e-7, "-1.5e-7"}, {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
        {kInf, "INF"}, {-kInf, "-INF"}, {kNaN, "NAN"}, {-kNaN, "NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(c.v), c.text) << c.text;
    EXPECT_EQ(fw::ToText(0.5), "0.5");
    EXPECT_EQ(fw::ToText(0.123456789), "0.123456789");
}

TEST(Str, Integers) {
    EXPECT_EQ(Str(std::int64_t{0}), "0");
    EXPECT_EQ(Str(-42), "-42");
    EXPECT_EQ(Str(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Str(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Str(std::size_t{7}), "7");
    // An unsigned char is written as a number, not as a character.
    EXPECT_EQ(Str(static_cast<unsigned char>(200)), "200");
}

TEST(Val, ReadsTheNumberAtTheStart) {
    struct Case { const char* text; double v; };
    // An exponent counts only with digits behind it, so "2e+" is 2. Radix digits keep their low 64
    // bits, read as signed: sixteen F give -1, and the 17-digit "&h10000000000000001" gives 1.
    // Enormous exponents must not upset the result: a zero mantissa stays 0, while 1 with such an
    // exponent becomes infinite.
    const Case cases[] = {
        {"", 0}, {"0", 0}, {"-3", -3}, {"05", 5}, {"12.", 12}, {"1.5.", 1.5}, {"2.54 cm", 2.54},
        {"abc", 0}, {"cm 2", 0}, {".5", 0.5}, {"-.5", -0.5}, {".", 0}, {"-", 0}, {"-.", 0},
        {"+7", 7}, {"  12", 12}, {"\t\r\n-4", -4}, {"- 4", 0}, {"--4", 0}, {"+-4", 0},
        {"1e5", 1e5}, {"1E5", 1e5}, {"2.5e-3", 0.0025}, {"1e+20", 1e20}, {"-1.5e-7", -1.5e-7},
        {"2e", 2}, {"2e+", 2}, {"2e-x", 2}, {"2 e5", 2}, {"1,234", 1}, {"3e1.5", 30},
        {"0x10", 0}, {"00000000000000000000012", 12}, {"1e400", kInf}, {"-1e400", -kInf},
        {"1e-400", 0}, {"0.000e999999999999999999", 0}, {"123456789e-99999999999", 0},
        {"1e99999999999999999999", kInf}, {"INF", kInf}, {"-INF", -kInf}, {"+INF", kInf},
        {"INF cm", kInf}, {"INFO", 0}, {"inf", 0}, {"１２", 0},
        {"&hFF", 255}, {"&Hff", 255}, {"&hA5", 165}, {"&h1FF", 511}, {"&h", 0}, {"&hG1", 0},
        {"&h12x", 18}, {"&hFFFFFFFFFFFFFFFF", -1}, {"&h10000000000000001", 1},
        {"&h8000000000000000", -9223372036854775808.0}, {"&b1010", 10}, {"&b102", 2},
        {"&b&b101", 0}, {"&o17", 15}, {"&h-1", 0}, {"-&h1", 0}, {"&x1", 0}, {"  &h10", 16},
    };
    // This comparison treats both zeros as equal and could never match a NaN, hence the separate
    // signbit and isnan checks below.
    for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.v) << '"' << c.text << '"';
    EXPECT_TRUE(std::isnan(Val("NAN")));
    EXPECT_TRUE(std::isnan(Val("-NAN")));
    EXPECT_FALSE(std::signbit(Val("-0")));
    EXPECT_FALSE(std::signbit(Val("-1e-400")));
    EXPECT_EQ(Val(Str(kInf)), kInf);
    EXPECT_EQ(Val(Str(-kInf)), -kInf);
    // The literal is split so that the 7 does not become part of the octal escape. Reading stops
    // at the zero byte inside the string.
    EXPECT_EQ(Val(std::string("5\0" "7", 3)), 5);
}

// The grammar every reader of numbers shares: where Val's number starts and ends in a text,
// which kind it is and its parts. "|" marks the extent of the number in the text column.
TEST(NumberGrammar, ScansWhatValReads) {
    using K = fw::NumberText::Kind;
    // The defaults keep rows short: a row of kind none gives only its text. digits holds the run
    // before the point, so "2.5E-3" has "2" and ".5" has an empty run.
    struct Case {
        const char* marked;  // the text, with "|" before and after the number
        K kind;
        bool negative = false;
        int base = 10;
        const char* digits = "";
        bool point = false, exponent = false;
    };
    // clang-format off
    const Case cases[] = {
        {"||", K::none},                  {"||abc", K::none},            {"||.", K::none},
        {"||-", K::none},                 {"||-.e5", K::none},           {"||&h", K::none},
        {"||&hG", K::none},               {"||&x1", K::none},            {"||&", K::none},
        {"||-&h1", K::none},              {"||inf", K::none},            {"||INFO", K::none},
        {"|12|", K::decimal, false, 10, "12"},
        {"  \t\r\n|-4|", K::decimal, true, 10, "4"},
        {"|+7|x", K::decimal, false, 10, "7"},
        {"|12.5|.", K::decimal, false, 10, "12", true},
        {"|12.|x", K::decimal, false, 10, "12", true},
        {"|.5|", K::decimal, false, 10, "", true},
        {"|1e5|", K::decimal, false, 10, "1", false, true},
        {"|2.5E-3|", K::decimal, false, 10, "2", true, true},
        {"|2|e", K::decimal, false, 10, "2"},
        {"|2|e+", K::decimal, false, 10, "2"},
        {"|2|e-x", K::decimal, false, 10, "2"},
        {"|3e1|.5", K::decimal, false, 10, "3", false, true},
        {"|1|,234", K::decimal, false, 10, "1"},
        {"|-0|", K::decimal, true, 10, "0"},
        {"|&hFF|", K::radix, false, 16, "FF"},
        {" |&Hff|x", K::radix, false, 16, "ff"},
        {"|&o17|8", K::radix, false, 8, "17"},
        {"|&B10|2", K::radix, false, 2, "10"},
        {"|INF| cm", K::word, false, 10, "INF"},
        {"|-INF|", K::word, true, 10, "INF"},
        {"|NAN|", K::word, false, 10, "NAN"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string marked = c.marked;
        // The second bar's index is one too high once the first bar is gone, hence the - 1. In "
        // |&Hff|x" the bars are at 1 and 6, so the number covers 1 up to but not including 5 in "
        // &Hffx".
        const std::size_t begin = marked.find('|'), end = marked.find('|', begin + 1) - 1;
        std::string text = marked;
        // The later bar goes first; erasing the earlier one would shift the index of the other.
        text.erase(end + 1, 1);
        text.erase(begin, 1);
        SCOPED_TRACE('"' + text + '"');
        const fw::NumberText n = fw::scanNumber(text);
        EXPECT_EQ(n.kind, c.kind);
        EXPECT_EQ(n.begin, begin);
        // With no number the extent is empty: end equals begin.
        EXPECT_EQ(n.end, c.kind == K::none ? begin : end);
        if (c.kind == K::none) continue;
        EXPECT_EQ(n.negative, c.negative);
        if (c.kind == K::radix) {
            EXPECT_EQ(n.base, c.base);
        }
        EXPECT_EQ(n.digits, c.digits);
        EXPECT_EQ(n.point, c.point);
        EXPECT_EQ(n.exponent, c.exponent);
    }
}

TEST(NumberGrammar, DigitRunsKeepTheLow64BitsAndTellWhereTheyOverflow) {
    constexpr std::size_t kFits = std::string_view::npos;
    struct Case {
        std::string text;
        int base;
        std::size_t length;
        std::uint64_t bits;
        std::size_t overflowAt;
    };
    // overflowAt is the index of the digit that no longer fits in 64 bits. Twenty nines overflow
    // at index 19, since nineteen still fit, and leave the value modulo 2^64. Leading zeros use up
    // nothing, so four zeros before sixteen F still fit. A digit too large for the base ends the
    // run: "178" in base 8 has length 2 and value 1 * 8 + 7 = 15.
    const Case cases[] = {
        {"", 16, 0, 0, kFits},
        {"G1", 16, 0, 0, kFits},
        {"fF", 16, 2, 255, kFits},
        {"12x", 16, 2, 18, kFits},
        {"102", 2, 2, 2, kFits},
        {"178", 8, 2, 15, kFits},
        {"09", 10, 2, 9, kFits},
        {"A", 10, 0, 0, kFits},
        {std::string(16, 'F'), 16, 16, ~std::uint64_t{0}, kFits},
        {"0000" + std::string(16, 'F'), 16, 20, ~std::uint64_t{0}, kFits},
        {"10000000000000001", 16, 17, 1, 16},
        {std::string(64, '1'), 2, 64, ~std::uint64_t{0}, kFits},
        {std::string(65, '1'), 2, 65, ~std::uint64_t{0}, 64},
        {"18446744073709551615", 10, 20, ~std::uint64_t{0}, kFits},
        {"18446744073709551616", 10, 20, 0, 19},
        {"99999999999999999999", 10, 20, 7766279631452241919u, 19},
        {"1777777777777777777777", 8, 22, ~std::uint64_t{0}, kFits},
        {"2000000000000000000000", 8, 22, 0, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in base " + std::to_string(c.base));
        const fw::DigitRun r = fw::readDigits(c.text, c.base);
        EXPECT_EQ(r.length, c.length);
        EXPECT_EQ(r.bits, c.bits);
        EXPECT_EQ(r.overflowAt, c.overflowAt);
        EXPECT_EQ(r.fits(), c.overflowAt == kFits);
    }
    for (char c : std::string("09AFaf")) EXPECT_LT(fw::digitValue(c), 16) << c;
    // Anything that is not a hex digit yields 16, which is too large for every base tested here,
    // so one comparison with the base can reject it. The last character is negative where char is
    // signed.
    for (char c : std::string("Gg &.-\x80")) EXPECT_EQ(fw::digitValue(c), 16) << c;
}

TEST(Val, ReadsBackHexOfIntegers) {
    // Val returns a double, so the values stay within 2^53 either way, where every integer is
    // exact. Negative ones travel as 64-bit two's complement: -1 is written as sixteen F and read
    // back as -1.
    const std::int64_t values[] = {0, 1, 255, 4096, -1, -256, (std::int64_t{1} << 53),
                                   -(std::int64_t{1} << 53)};
    for (std::int64_t n : values) EXPECT_EQ(Val("&h" + fw::Hex(n)), static_cast<double>(n)) << n;
}

// Parsing and writing must not follow the C or C++ locale's decimal separator.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // This is the byte with value 3, meaning groups of three digits, and not the character '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST(StrVal, IgnoreTheLocale) {
    // The locale takes ownership of the facet and deletes it with its last user, so there is no
    // delete here.
    const std::locale savedCpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A null name only queries. The result is copied because later setlocale calls may overwrite
    // the returned text.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    bool commaLocale = false;
    // Installed locales and their spellings differ between systems. A name that is refused returns
    // null and changes nothing, and one that is accepted counts only if its decimal point really
    // is a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            commaLocale = true;
            break;
        }
    }
    EXPECT_EQ(Str(1234.5), "1234.5");
    EXPECT_EQ(Str(-1.5e-7), "-1.5e-7");
    EXPECT_EQ(Val("1234.5"), 1234.5);
    // Even with a decimal comma in force, the comma ends the number.
    EXPECT_EQ(Val("1,5"), 1);
    EXPECT_EQ(fw::ToText(0.25), "0.25");
    EXPECT_EQ(fw::Format(1234.5, "#,##0.00"), "1,234.50");
    // The checks above use EXPECT and not ASSERT, so a failure still reaches these two lines.
    // Otherwise the changed locales would leak into later tests in the process.
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(savedCpp);
    // Skipping comes last, so the checks have already run against the C++ locale and their
    // failures still count.
    if (!commaLocale) GTEST_SKIP() << "no C locale with a decimal comma on this machine; C++ locale checked";
}

TEST(Hex, DigitsOfIntegers) {
    EXPECT_EQ(fw::Hex(0), "0");
    EXPECT_EQ(fw::Hex(1), "1");
    EXPECT_EQ(fw::Hex(255), "FF");
    EXPECT_EQ(fw::Hex(std::int64_t{0xABCDEF}), "ABCDEF");
    EXPECT_EQ(fw::Hex(-1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(fw::Hex(std::numeric_limits<std::int64_t>::min()), "8000000000000000");
    EXPECT_EQ(fw::Oct(8), "10");
    // 64 bits make 22 octal digits: 21 groups of three bits and one bit left over, which is the
    // leading 1.
    EXPECT_EQ(fw::Oct(-1), "1777777777777777777777");
    EXPECT_EQ(fw::Bin(5), "101");
    EXPECT_EQ(fw::Bin(0), "0");
    EXPECT_EQ(fw::Bin(-1), std::string(64, '1'));
    EXPECT_EQ(fw::Hex(std::numeric_limits<std::uint64_t>::max()), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(fw::Hex(static_cast<unsigned char>(10)), "A");
}

TEST(Hex, OfDoubles) {
    EXPECT_EQ(fw::Hex(4096.0), "1000");
    // The fraction is cut off toward zero: 255.9 becomes 255, and -1.5 becomes -1, which shows as
    // all bits set.
    EXPECT_EQ(fw::Hex(255.9), "FF");
    EXPECT_EQ(fw::Hex(-1.5), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(fw::Hex(18446744073709549568.0), "FFFFFFFFFFFFF800");  // above 2^63: unsigned
    // Values that 64 bits cannot hold, NaN included, all give the pattern of the lowest signed
    // integer, so this text alone does not tell them from a true -2^63.
    EXPECT_EQ(fw::Hex(1e300), "8000000000000000");
    EXPECT_EQ(fw::Hex(-1e300), "8000000000000000");
    EXPECT_EQ(fw::Hex(kNaN), "8000000000000000");
    EXPECT_EQ(fw::Hex(kInf), "8000000000000000");
}

// toInt64 takes the signed range only, toBits64 also takes values from 2^63 up to just below 2^64,
// and both return nullopt outside their range. truncToInt64 returns the lowest integer instead, so
// its callers get no sign of failure.
TEST(IntegerHelpers, NaNAndHugeValues) {
    EXPECT_EQ(fw::toInt64(3.9), 3);
    EXPECT_EQ(fw::toInt64(-3.9), -3);
    EXPECT_EQ(fw::toInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    // 2^63 is the first double too large for a signed result; the value on the next line, 2^63 -
    // 1024, is the largest double that fits.
    EXPECT_EQ(fw::toInt64(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(fw::toInt64(9223372036854774784.0), 9223372036854774784);
    EXPECT_EQ(fw::toInt64(kNaN), std::nullopt);
    EXPECT_EQ(fw::toBits64(-1.5), ~std::uint64_t{0});
    EXPECT_EQ(fw::toBits64(9223372036854775808.0), std::uint64_t{1} << 63);
    EXPECT_EQ(fw::toBits64(18446744073709549568.0), 18446744073709549568u);
    EXPECT_EQ(fw::toBits64(18446744073709551616.0), std::nullopt);
    // This is the next double below -2^63, so the lower limit is checked as closely as a double
    // allows.
    EXPECT_EQ(fw::toBits64(-9223372036854777856.0), std::nullopt);
    EXPECT_EQ(fw::toBits64(kNaN), std::nullopt);
    EXPECT_EQ(fw::toInt64(-kInf), std::nullopt);
    // 1e19 would fit in 64 unsigned bits, but the limit here is the signed one.
    EXPECT_EQ(fw::truncToInt64(1e19), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(fw::truncToInt64(kNaN), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(fw::truncToInt64(300.7), 300);
}

}  // namespace
