/*
 * Runs the engine's free functions on tables of operands and formulas, with no calculator object
 * or display behind them. evaluate and evaluateFormula return an optional: an empty one means an
 * operation or formula that isn't understood, while infinity and NaN count as results, so the
 * tests check for a value before they compare it. The operation table goes through expectNear,
 * which allows for rounding against long double references. The integer rows, most factorial cases
 * and the formulas with exponents demand equality.
 */
#include "engine/calc_math.h"
#include "engine/function_keys.h"
#include "framework/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kestrin::engine::AngleMode;
using kestrin::engine::evaluate;
using kestrin::engine::evaluateFormula;
using kestrin::engine::factorial;
using kestrin::engine::integerQuotient;
using kestrin::engine::integerRemainder;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The L suffix matters: without it the literal would be rounded to double before it reached the
// long double, and the degree rows would carry that error into their references.
const long double kPiL = 3.141592653589793238462643383279502884L;

// Compares with an independent long-double computation, to a few ulps of double.
void expectNear(double got, long double want) {
    // NaN and infinity need branches of their own. NaN fails every ordered comparison, and
    // infinity minus infinity is NaN, so the tolerance check below would reject a right answer in
    // both cases.
    if (std::isnan(static_cast<double>(want))) {
        EXPECT_TRUE(std::isnan(got)) << got;
    } else if (std::isinf(static_cast<double>(want))) {
        // Plain equality also checks the sign, so -INF in place of INF fails.
        EXPECT_EQ(got, static_cast<double>(want));
    } else {
        // The relative part allows about two to four units in the last place: for a wanted 1024 it
        // is roughly 4.1e-13. The added 1e-300 keeps the tolerance above zero when the wanted
        // value is 0.
        long double tol = std::fabs(want) * 4e-16L + 1e-300L;
        EXPECT_LE(std::fabs(got - want), tol) << "got " << got << " want " << static_cast<double>(want);
    }
}

}  // namespace

TEST(EvaluationTable, RowsAgreeWithLongDouble) {
    // x is the operand entered first and y the second. LogyX of 81 and 3 is the logarithm of 81 to
    // base 3, so 4, and y√X of 81 and 4 is the fourth root, so 3. The empty operation gives y
    // back, and operations on one number have 0 for y.
    struct Row { const char* op; double x, y; AngleMode mode; long double want; };
    const Row rows[] = {
        {"+", 2, 3, AngleMode::Degrees, 5},
        {"-", 2, 3, AngleMode::Degrees, -1},
        {"÷", 1, 3, AngleMode::Degrees, 1.0L / 3},
        {"÷", 5, 0, AngleMode::Degrees, INFINITY},
        {"×", 2.5, 4, AngleMode::Degrees, 10},
        {"", 7, 9, AngleMode::Degrees, 9},
        {"X2", 1.1, 0, AngleMode::Degrees, 1.1L * 1.1L},
        {"X3", -3, 0, AngleMode::Degrees, -27},
        {"XY", 2, 10, AngleMode::Degrees, 1024},
        {"1/X", 8, 0, AngleMode::Degrees, 0.125},
        {"√X", 2, 0, AngleMode::Degrees, std::sqrt(2.0L)},
        {"3√X", -8, 0, AngleMode::Degrees, -2},
        {"3√X", 27, 0, AngleMode::Degrees, 3},
        {"y√X", 81, 4, AngleMode::Degrees, 3},
        {"LogeX", 10, 0, AngleMode::Degrees, std::log(10.0L)},
        {"Log2X", 8, 0, AngleMode::Degrees, 3},
        {"Log10X", 1000, 0, AngleMode::Degrees, 3},
        {"LogyX", 81, 3, AngleMode::Degrees, 4},
        {"eX", 2, 0, AngleMode::Degrees, std::exp(2.0L)},
        {"SinX", 30, 0, AngleMode::Degrees, std::sin(30 * kPiL / 180)},
        {"CosX", 60, 0, AngleMode::Degrees, std::cos(60 * kPiL / 180)},
        {"SinX", 1, 0, AngleMode::Radians, std::sin(1.0L)},
        {"TanX", 0.5, 0, AngleMode::Radians, std::tan(0.5L)},
        // Inverse functions take the plain value and answer in the angle mode.
        {"Sin-1X", 1, 0, AngleMode::Degrees, 90},
        {"Cos-1X", 0.5, 0, AngleMode::Degrees, 60},
        {"Tan-1X", 1, 0, AngleMode::Degrees, 45},
        {"Sin-1X", 1, 0, AngleMode::Radians, kPiL / 2},
        // Hyperbolic functions never convert, in either mode.
        {"SinhX", 1, 0, AngleMode::Degrees, std::sinh(1.0L)},
        {"CoshX", 1, 0, AngleMode::Degrees, std::cosh(1.0L)},
        {"TanhX", 800, 0, AngleMode::Radians, 1},
        {"TanhX", 0.3, 0, AngleMode::Degrees, std::tanh(0.3L)},
        {"Sih-1X", -1e9, 0, AngleMode::Radians, std::asinh(-1e9L)},
        {"Sih-1X", 2, 0, AngleMode::Degrees, std::asinh(2.0L)},
        {"Coh-1X", 2, 0, AngleMode::Degrees, std::acosh(2.0L)},
        {"Coh-1X", 0.5, 0, AngleMode::Radians, NAN},
        {"Tah-1X", 0.5, 0, AngleMode::Degrees, std::atanh(0.5L)},
        {"Tah-1X", 1, 0, AngleMode::Radians, INFINITY},
        {"Tah-1X", -1, 0, AngleMode::Radians, -INFINITY},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.op) + " " + std::to_string(r.x) + " " + std::to_string(r.y));
        auto got = evaluate(r.op, r.x, r.y, r.mode);
        // ASSERT leaves the test here, because reading an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(got.has_value());
        expectNear(*got, r.want);
    }
}

// The conversions have rows of their own in the calculator; every other function key has its row here.
TEST(EvaluationTable, EveryFunctionKeyButTheConversionsHasARow) {
    using kestrin::engine::FunctionKeySet;
    for (FunctionKeySet set : {FunctionKeySet::First, FunctionKeySet::Second}) {
        for (const kestrin::engine::FunctionKey& k : kestrin::engine::functionKeys(set)) {
            SCOPED_TRACE(k.operation);
            // Only the presence of a result counts here, not its value. The check works both ways:
            // a calculating key whose operation evaluate doesn't know fails, and so does a
            // conversion key that evaluate answers.
            EXPECT_EQ(evaluate(k.operation, 2, 3, AngleMode::Degrees).has_value(),
                      k.run != kestrin::engine::Run::Convert);
        }
    }
}

TEST(EvaluationTable, UnknownStringLeavesNoResult) {
    // The name of a conversion key, which evaluate leaves alone.
    EXPECT_FALSE(evaluate("米ドル", 1, 2, AngleMode::Degrees).has_value());
    // The letter x is not the multiplication sign ×, so it names no operation.
    EXPECT_FALSE(evaluate("x", 1, 2, AngleMode::Radians).has_value());
}

// Both operands lose their fraction before the division: 7.9 by 2.9 is worked as 7 by 2, giving 3
// remainder 1, whereas 7.9 / 2.9 cut afterwards would give 2.
TEST(IntegerRows, TruncateIn64BitsAndKeepTheDividendsSign) {
    struct Case { double x, y, quotient, remainder; };
    // 9007199254740993 is 2^53 + 1, which no double holds; the literal becomes ...992, hence the
    // remainder 2. In the last row the quotient 2^63 is one more than a signed 64-bit integer can
    // hold, so it can't come from a plain integer division.
    const Case cases[] = {
        {7.9, 2.9, 3, 1},
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {3e9, 7, 428571428, 4},
        {9007199254740993.0, 10, 900719925474099, 2},  // beyond 32 bits, exact in 64
        {-9223372036854775808.0, -1, 9223372036854775808.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " by " + std::to_string(c.y));
        EXPECT_EQ(integerQuotient(c.x, c.y), c.quotient);
        EXPECT_EQ(integerRemainder(c.x, c.y), c.remainder);
    }
}

TEST(IntegerRows, UndefinedOperandsGiveNaN) {
    // 0.5 and -0.9 are cut to 0 and so count as division by zero. NaN, infinity and 1e19, which is
    // above 2^63 (about 9.22e18), have no 64-bit value, and converting them would be undefined in
    // C++, on either side of the division.
    const double bad[][2] = {{7, 0}, {7, 0.5}, {7, -0.9}, {kNaN, 2}, {2, kNaN},
                             {kInf, 2}, {1e19, 3}, {3, -1e19}};
    for (auto& b : bad) {
        EXPECT_TRUE(std::isnan(integerQuotient(b[0], b[1]))) << b[0] << " \\ " << b[1];
        EXPECT_TRUE(std::isnan(integerRemainder(b[0], b[1]))) << b[0] << " mod " << b[1];
    }
}

TEST(Factorial, IsComputedInDoubleWithoutWrapping) {
    long double p = 1;
    // 170! is about 7.26e306, the last factorial within the range of double; 171! is already
    // infinity below.
    for (int n = 1; n <= 170; ++n) {
        p *= n;
        expectNear(factorial(n), p);
    }
    EXPECT_EQ(factorial(0), 1);
    // The fraction is dropped, so this is 5!, not a gamma function value.
    EXPECT_EQ(factorial(5.7), 120);
    EXPECT_EQ(factorial(20), 2432902008176640000.0);
    // 20! is the largest factorial that fits a signed 64-bit integer. 21! kept in one would wrap
    // to a negative number.
    EXPECT_GT(factorial(21), 0);
    EXPECT_EQ(factorial(171), kInf);
    EXPECT_EQ(factorial(1e19), kInf);
    EXPECT_EQ(factorial(kInf), kInf);
    EXPECT_TRUE(std::isnan(factorial(-3)));
    // Cutting -0.5 first would give 0, whose factorial is 1. A negative argument has to be refused
    // before its fraction goes.
    EXPECT_TRUE(std::isnan(factorial(-0.5)));
    EXPECT_TRUE(std::isnan(factorial(kNaN)));
}

TEST(Formula, EvaluatesWithPrecedenceSignsAndParentheses) {
    struct Case { const char* formula; double want; };
    const Case cases[] = {
        {"1+2*3", 7}, {"(1+2)*3", 9}, {"10-2-3", 5}, {"8/2/2", 2},
        {"2^3^2", 64}, {"-2^2", -4}, {"2*-3", -6}, {"2^-1", 0.5},
        {"(-3)+1", -2}, {"-(2+3)", -5}, {"6/-(2)", -3}, {"2^-(1+1)", 0.25},
        {"2+-3", -1}, {"2--3", 5}, {"5-(2)", 3},
        {"2×3", 6}, {"8÷2", 4}, {"7¥2", 3}, {"7\\2", 3}, {"-7\\2", -3},
        {"7%3", 1}, {"-7%3", -1}, {"7%-2", 1}, {"7.9\\2", 3},
        {"3000000000\\1", 3e9}, {"12.", 12}, {".5+1", 1.5}, {" 1 + 2 ", 3},
        {"((((2))))", 2}, {"1.5*4", 6}, {"2 3", 23},
    };
    for (const Case& c : cases) {
        auto got = evaluateFormula(c.formula);
        ASSERT_TRUE(got.has_value()) << c.formula;
        EXPECT_DOUBLE_EQ(*got, c.want) << c.formula;
    }
}

// What MR puts into a formula is a number as Str writes it, exponents and infinities included.
TEST(Formula, ReadsEveryNumberFormStrWrites) {
    struct Case {
        const char* formula;
        double want;
    };
    // The sign inside an exponent belongs to the number: 1e+16-1e+16 is one subtraction, giving 0,
    // and 2^-1e+1 is 2 to the power -10, or 0.0009765625.
    const Case cases[] = {
        {"2×1e+16", 2e16},
        {"1.5e-7*2", 3e-7},
        {"1e-300*1e+300", 1},
        {"-1e+16+1", -1e16 + 1},
        {"2^-1e+1", 0.0009765625},
        {"(1.25e+20)/5", 2.5e19},
        {"1e+16-1e+16", 0},
        {"2*INF", kInf},
        {"2×-INF", -kInf},
        {"-INF+1", -kInf},
        {"1/INF", 0},
        {"(INF)", kInf},
        {"2^INF", kInf},
    };
    for (const Case& c : cases) {
        auto got = evaluateFormula(c.formula);
        ASSERT_TRUE(got.has_value()) << c.formula;
        EXPECT_EQ(*got, c.want) << c.formula;
    }
    // These evaluate successfully to NaN, which is a different outcome from a formula that can't
    // be read, so has_value comes first.
    for (const char* f : {"NAN", "NAN+1", "2×NAN", "-NAN", "INF-INF"}) {
        auto got = evaluateFormula(f);
        ASSERT_TRUE(got.has_value()) << f;
        EXPECT_TRUE(std::isnan(*got)) << f;
    }
    // Every number Str writes comes back from a formula as the same number.
    for (double v : {1e16, 1.5e-7, 1e-300, 1.7976931348623157e308, 4.9e-324, 123456.789, -2.5e-5}) {
        // The list includes the largest finite double and the smallest subnormal, so a digit too
        // few, an overflow or a flush to zero shows up as inequality.
        EXPECT_EQ(*evaluateFormula(fw::Str(v)), v) << fw::Str(v);
        // The same number as a second operand; for -2.5e-5 this also puts a minus straight after
        // the operator.
        EXPECT_EQ(*evaluateFormula("1×" + fw::Str(v)), v) << fw::Str(v);
    }
}

// Only the forms Str writes: no other letters, no exponent without its sign and digits.
TEST(Formula, OtherLettersAndExponentFormsFail) {
    // 2e5 lacks the exponent's sign, 1e+2.5 has a fraction left over after a complete number, and
    // INF2 and 2INF join two numbers with no operator between them.
    const char* bad[] = {"2e",  "2e+", "2e-",      "2e5", "2E+5", "e+5",  "1e+16e+2", "1.2.3e+4",
                         "inf", "Inf", "INFINITY", "NA",  "NANA", "2INF", "INF2",     "1e+2.5"};
    for (const char* f : bad) EXPECT_FALSE(evaluateFormula(f).has_value()) << "'" << f << "'";
}

TEST(Formula, DivisionByZeroIsANumberNotAFailure) {
    EXPECT_EQ(*evaluateFormula("1/0"), kInf);
    EXPECT_TRUE(std::isnan(*evaluateFormula("0/0")));
    EXPECT_TRUE(std::isnan(*evaluateFormula("7\\0")));
    EXPECT_TRUE(std::isnan(*evaluateFormula("7%0")));
}

TEST(Formula, MalformedFormulasFail) {
    // There is no unary plus, though a unary minus is accepted, and no implied multiplication:
    // (2)(3) and 3(2) fail. Input left over after a complete formula, as in "2)", fails it too.
    const char* bad[] = {"", "5+", "+5", "2**3", "(2+3", "2*(3+4", "(2)(3)", "3(2)", "2)",
                         "1.2.3", ".", "()", "a", "1+x", "^2", "2^", "--", "5-"};
    for (const char* f : bad) EXPECT_FALSE(evaluateFormula(f).has_value()) << "'" << f << "'";
}

TEST(Formula, DeepNestingFailsInsteadOfOverflowing) {
    // The parentheses balance, so only a limit on depth can make this formula fail. A parser that
    // recursed once per level without one could run out of stack.
    std::string deep(100000, '(');
    deep += "1";
    deep += std::string(100000, ')');
    EXPECT_FALSE(evaluateFormula(deep).has_value());
    // A run of minus signs nests as well and needs the same limit.
    EXPECT_FALSE(evaluateFormula(std::string(100000, '-') + "1").has_value());
    // Fifty levels must still work, which bounds the limit from below.
    std::string fine = std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_EQ(*evaluateFormula(fine), 1);
}
