// What the page-2 result label shows for an expression, end to end through the window's own
// evaluation: the field's text, the evaluation script, the window's script engine control and
// its events, the result label.

#include "expression/evaluation_script.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

const std::string kSyntax = "Errors: Syntax does not make sense.";
const std::string kTypeMismatch = "Errors: Type mismatch.";
const std::string kStack = "Errors: The parser's internal stack has overflowed.";
const std::string kTooMany = "Errors: Too many parameters for this function.";
const std::string kNotEnough = "Errors: Not enough parameters for this function call.";
const std::string kBadParams = "Errors: Parameters are incompatible with this function.";
const std::string kUndefined = "Errors: Undefined identifier.";
const std::string kNotFunction = "Errors: Can't call a non-function.";
const std::string kEndQuote = "Errors: End quote missing.";
const std::string kFewParens = "Errors: Too few parentheses.";
const std::string kManyParens = "Errors: Too many parentheses.";
const std::string kRuntime = "RuntimeError:";

struct Case {
    std::string expression;
    std::string shown;
};

class Evaluation : public ::testing::Test {
protected:
    // Evaluates the field text as Return on page 2 does and returns what the result label then
    // shows. `before` is the label's text before the run, which stays when no event writes.
    std::string evaluateForDisplay(const std::string& fieldText, const std::string& before = {}) {
        kestrin::ExpressionPage& page = w->expressionPage();
        page.result.SetText(before);
        page.expressionField.SetText(fieldText);
        page.XJSRun();
        return page.result.Text();
    }

    void expectTable(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const bool longText = c.expression.size() > 80;
            EXPECT_EQ(evaluateForDisplay(c.expression), c.shown)
                << "expression: " << c.expression.substr(0, 80)
                << (longText ? "... (" + std::to_string(c.expression.size()) + " characters)" : "");
        }
    }

    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    std::unique_ptr<kestrin::test::Window> w = std::make_unique<kestrin::test::Window>();
};

TEST_F(Evaluation, OperatorsPrecedenceAndAssociativity) {
    expectTable({
        {"1+2", "3"}, {"7-10", "-3"}, {"6*7", "42"}, {"7/2", "3.5"}, {"1/4", "0.25"},
        {"7\\2", "3"}, {"-7\\2", "-3"}, {"7.9\\2", "3"},
        {"7 Mod 3", "1"}, {"-7 Mod 3", "-1"}, {"7 mod -3", "1"}, {"7.9 MOD 3", "1"},
        {"2^10", "1024"}, {"2^3^2", "64"}, {"-2^2", "-4"}, {"2^-1", "0.5"}, {"2*-3", "-6"},
        {"--3", "3"}, {"+4", "4"},
        {"1+2*3", "7"}, {"(1+2)*3", "9"}, {"10-4-3", "3"}, {"100/10/5", "2"}, {"2*3^2", "18"},
        {"7\\2*2", "1"}, {"7 Mod 4\\2", "1"}, {"1+7 Mod 4", "4"}, {"9 Mod 5*2", "9"},
        {"( 1 + 2 )", "3"}, {"((((((((((1))))))))))", "1"},
    });
}

TEST_F(Evaluation, NumbersPrefixesAndConstants) {
    expectTable({
        {"42", "42"}, {".5+1", "1.5"}, {"1.", "1"}, {"1e3", "1000"}, {"2.5E-1", "0.25"},
        {"&hFF", "255"}, {"&HfF", "255"}, {"&o17", "15"}, {"&b1011", "11"},
        {"&hFFFFFFFFFFFFFFFF", "-1"}, {"&h7FFFFFFFFFFFFFFF-&h7FFFFFFFFFFFFFFE", "1"},
        {"&h", kSyntax}, {"&b2", kSyntax}, {"&x1", kSyntax}, {"&", kSyntax},
        {"&h10000000000000000", kSyntax}, {"2e", kSyntax},
        {"pi", "3.141592653589793"}, {"PI", "3.141592653589793"}, {"2*pi", "6.283185307179586"},
        {"e", "2.718281828459045"}, {"E*1", "2.718281828459045"},
        {"3.141592653589793", "3.141592653589793"},
    });
}

TEST_F(Evaluation, IntegerFaultsAreRuntimeErrors) {
    expectTable({
        {"1\\0", kRuntime}, {"1 Mod 0", kRuntime}, {"1\\0.5", kRuntime},
        {"9223372036854775807+1", kRuntime}, {"9223372036854775807*2", kRuntime},
        {"-9223372036854775807-2", kRuntime}, {"(-9223372036854775807-1)\\-1", kRuntime},
        {"(-9223372036854775807-1) Mod -1", "0"}, {"-(-9223372036854775807-1)", kRuntime},
        {"Abs(-9223372036854775807-1)", kRuntime},
        {"1\\(0/0)", kRuntime}, {"Hex(Sqrt(-1))", kRuntime}, {"Hex(1e300)", kRuntime},
        {"Chr(1e19)", kRuntime}, {"Mid(\"abc\",1e30)", kRuntime}, {"Oct(-1/0)", kRuntime},
        // Codes that name no character: negative, a surrogate half, beyond U+10FFFF.
        {"Chr(-1)", kRuntime}, {"Chr(&hD800)", kRuntime}, {"Chr(&hDFFF)", kRuntime},
        {"Chr(&h110000)", kRuntime},
    });
    // Double arithmetic keeps its infinities and NaN and shows them as Str does.
    EXPECT_EQ(evaluateForDisplay("1/0"), fw::Str(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(evaluateForDisplay("Log(0)"), fw::Str(-std::numeric_limits<double>::infinity()));
    EXPECT_EQ(evaluateForDisplay("Sqrt(-1)"), fw::Str(std::nan("")));
}

TEST_F(Evaluation, Strings) {
    expectTable({
        {"\"abc\"", "abc"}, {"\"a\"+\"b\"", "ab"}, {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"\"", ""}, {"\"12\"", "12"}, {"\"日本\"", "日本"}, {"Hex(255)+\"h\"", "FFh"},
        {"\"1\"+1", kTypeMismatch}, {"1+\"1\"", kTypeMismatch}, {"\"a\"*2", kTypeMismatch},
        {"\"a\"-\"b\"", kTypeMismatch}, {"-\"a\"", kTypeMismatch}, {"\"a\" Mod 2", kTypeMismatch},
        {"\"a\"^2", kTypeMismatch}, {"\"abc", kEndQuote}, {"Len(\"ab)", kEndQuote},
    });
}

TEST_F(Evaluation, EachFunctionWithItsArguments) {
    expectTable({
        {"Hex(255)", "FF"}, {"hex(-1)", "FFFFFFFFFFFFFFFF"}, {"Hex(255.9)", "FF"},
        {"Hex(&hFF)", "FF"}, {"Oct(8)", "10"}, {"Bin(5)", "101"},
        {"Hex()", kNotEnough}, {"Hex", kNotEnough}, {"Hex(1,2)", kTooMany}, {"Bin(\"1\")", kBadParams},
        {"Abs(-5)", "5"}, {"Abs(-2.5)", "2.5"}, {"Abs(\"1\")", kBadParams},
        {"Val(\"12\")", "12"}, {"Val(\"3.5\")+1", "4.5"}, {"Val(3)", kBadParams},
        {"CDbl(\"2.5\")*2", "5"}, {"CDbl(7)", "7"}, {"CDbl()", kNotEnough},
        {"Min(3,1,2)", "1"}, {"Max(3,1.5)", "3"}, {"Max(-1,-2.5)", "-1"}, {"Min(5)", kNotEnough},
        {"Max(2,\"a\")", kBadParams},
        {"Round(2.5)", "3"}, {"Round(-2.5)", "-3"}, {"Round(2.4)", "2"}, {"Round(1,2)", kTooMany},
        {"Ceil(1.2)", "2"}, {"Ceil(-1.5)", "-1"}, {"Floor(-1.2)", "-2"}, {"Floor(7)", "7"},
        {"Exp(0)", "1"}, {"Sqrt(16)", "4"}, {"Sqrt(\"4\")", kBadParams},
        {"Pow(2,10)", "1024"}, {"Pow(2)", kNotEnough}, {"Pow(,)", kSyntax}, {"Pow(1,2,3)", kTooMany},
        {"Log(Exp(2))", "2"}, {"Log(8)/Log(2)", "3"}, {"Log()/Log()", kNotEnough},
        {"Sin(0)", "0"}, {"Cos(0)", "1"}, {"Tan(0)", "0"}, {"aSin(1)*2", "3.141592653589793"},
        {"aCos(1)", "0"}, {"aTan(1)*4", "3.141592653589793"}, {"ATAN2(1,1)*4", "3.141592653589793"},
        {"aTan2(1)", kNotEnough}, {"aTan2(,)", kSyntax},
        {"Len(\"abc\")", "3"}, {"Len(\"日本\")", "2"}, {"Len(5)", kBadParams}, {"Len()", kNotEnough},
        {"Asc(\"A\")", "65"}, {"Asc(\" \")", "32"}, {"Asc(65)", kBadParams},
        {"Chr(65)+Chr(66)", "AB"}, {"Chr(\"A\")", kBadParams},
        {"Len(Chr(0))", "1"}, {"Asc(Chr(&hD7FF))", "55295"}, {"Asc(Chr(&hE000))", "57344"},
        {"Asc(Chr(&h10FFFF))", "1114111"},
        {"Format(1234.5,\"\\$###,##0.00\")", "$1,234.50"}, {"Format( ,\"\\$###,##0.00\")", kSyntax},
        {"Format(1)", kNotEnough}, {"Format(\"a\",\"0\")", kBadParams},
        {"Mid(\"abcdef\",2,3)", "bcd"}, {"Mid(\"abcdef\",3)", "cdef"}, {"Mid(\"abc\",1,1e18)", "abc"},
        {"Mid(\"\", , )", kSyntax}, {"Mid(\"abc\")", kNotEnough}, {"Mid(\"a\",1,1,1)", kTooMany},
        {"Mid(1,1)", kBadParams},
        {"Rnd*0", "0"}, {"(Rnd*0)", "0"}, {"Rnd()*0", "0"}, {"Rnd(1)", kTooMany}, {"(Rnd*)", kSyntax},
        {"Str(5)", "5"}, {"Str(0.5)+\"!\"", "0.5!"}, {"Str(\"a\")", kBadParams},
        {"Sin(Cos(0)-1)", "0"}, {"Sqrt(Abs(Min(-16,4)))", "4"},
    });
}

TEST_F(Evaluation, RndDrawsFromTheHostsSource) {
    fw::ScopedFake<fw::FakeRandom> random{std::vector<double>{0.25}};
    EXPECT_EQ(evaluateForDisplay("2*(Rnd*4)"), "2");
}

// An error in the field's expression lies on line 4 of the evaluation script, after its head.
TEST_F(Evaluation, AnErrorInTheExpressionLiesOnLineFourAfterTheScriptsHead) {
    kestrin::ExpressionPage& page = w->expressionPage();
    std::vector<fw::script::ScriptLocation> at;
    // The page's own handler still writes the label; the test notes where the error lies.
    w->XJS().CompilerError.connect([&](fw::ScriptEngine& c, const fw::script::ScriptLocation& where,
                                       int n, const std::map<std::string, std::string>& extra) {
        at.push_back(where);
        return page.XJS_CompilerError(c, where, n, extra);
    });
    EXPECT_EQ(evaluateForDisplay("1 2"), kSyntax);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].line, 4);
    EXPECT_EQ(at[0].column, 25);
}

TEST_F(Evaluation, CompileErrorsOfEachKind) {
    expectTable({
        {"", kSyntax}, {"   ", kSyntax}, {"1 2", kSyntax}, {"+", kSyntax}, {"*", kSyntax},
        {"Mod", kSyntax}, {"1+", kSyntax}, {"()", kSyntax}, {"1,2", kSyntax}, {"1 = 1", kSyntax},
        {"If", kSyntax}, {"#1", kSyntax}, {"é", kSyntax}, {"1.2.3", kSyntax},
        {"(1+2", kFewParens}, {"Hex(1", kFewParens}, {"((1)", kFewParens}, {"(", kFewParens},
        {"Hex(", kFewParens}, {"(1+", kFewParens},
        {"1+2)", kManyParens}, {"Sqrt(4))", kManyParens},
        {"foo", kUndefined}, {"foo(1)", kUndefined}, {"expr", kUndefined},
        {"pi.IsNumeric", kUndefined}, {"pi(2)", kNotFunction},
    });
}

TEST_F(Evaluation, TextThatIsNotOneExpressionCannotAddStatements) {
    // clang-format off
    expectTable({
        {"1\nprint 5", kSyntax}, {"1\rprint 5", kSyntax}, {"1\r\nprint 5", kSyntax},
        {"1:print 5", kSyntax}, {"1;2", kSyntax}, {"1 ' comment", kSyntax},
        {"1 // comment", kSyntax}, {"1 Rem comment", kSyntax}, {"Rem", kUndefined},
        {"1\nEnd If", kSyntax}, {"1\nElse", kSyntax}, {"1\nresult = \"x\"", kSyntax},
        {"\"a\"\nprint \"b\"", kSyntax}, {"1 Then", kSyntax},
        {"\"x\"\nEnd If\nprint \"pwned\"\nIf expr.IsNumeric Then", kSyntax},
        // A line break is a blank: it cannot start a line of the script.
        {"\"abc\ndef\"", "abc def"}, {"1\n", "1"}, {"\n1", "1"}, {"1\r\n\r\n", "1"},
    });
    // clang-format on
}

TEST_F(Evaluation, YenSignIsTheBackslashOutsideStringsOnly) {
    expectTable({
        {"7¥2", "3"}, {"\"¥\"", "¥"}, {"\"¥\"+Hex(7¥2)", "¥3"}, {"\"a\"\"¥\"", "a\"¥"},
        {"Len(\"¥¥\")", "2"}, {"¥", kSyntax},
    });
    EXPECT_EQ(kestrin::expressionText("7¥2+\"¥\""), "7\\2+\"¥\"");
}

// `n` copies of `term` joined by `op`.
std::string chain(const std::string& term, const std::string& op, int n) {
    std::string s = term;
    for (int i = 1; i < n; ++i) s += op + term;
    return s;
}

// `n` times `open`, the innermost text, then `n` times `close`.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += open;
    s += inner;
    for (int i = 0; i < n; ++i) s += close;
    return s;
}

// A column of numbers joined by one operator is one long flat chain, not nesting: it evaluates
// whatever its length, left to right, with the coercions, errors and budgets of a short one.
TEST_F(Evaluation, ChainsOfOnePrecedenceLevel) {
    expectTable({
        {"1-2-3", "-4"}, {"2*3+4*5-6/2", "23"}, {"1024/2/2/2", "128"}, {"1000\\10\\3", "33"},
        {"100 Mod 7 Mod 3", "2"}, {"2^2^3", "64"}, {"1+2.5+3", "6.5"}, {"\"a\"+\"b\"+\"c\"", "abc"},
        {"\"a\"+Hex(255)+\"b\"", "aFFb"}, {"1-2+3-4+5", "3"}, {"2*3/4*8", "12"},
        {"-1-1-1", "-3"}, {"2^-1^2", "0.25"}, {"7 Mod 4 Mod 2+1", "2"},
        // Long chains of every level, the field's worth of terms.
        {chain("1", "+", 1025), "1025"},
        {chain("1", "+", 8000), "8000"},
        {"8000" + chain("", "-1", 8000), "1"},
        {chain("1", "*", 8000), "1"},
        {chain("1", "/", 8000), "1"},
        {"7" + chain("", "\\1", 5000), "7"},
        {"7" + chain("", " Mod 9", 2000), "7"},
        {chain("1", "^", 8000), "1"},
        {chain("2*3-5", "+", 2000), "2000"},
        {chain("-1", "+", 4000), "-4000"},
        {chain("\"a\"", "+", 4000), std::string(4000, 'a')},
        {chain("1", "+", 4000) + "+0.5", "4000.5"},
        // Parentheses and calls at depth, each level holding a chain of its own.
        {"1+(1+(1+Max(1,2+3*4)))+1", "18"},
        {nested(chain("1", "+", 10) + "+(", "Max(1,2)*Sqrt(9)", ")", 200), "2006"},
        {nested("Abs(" + chain("1", "+", 3) + "+", "0", ")", 200), "600"},
        // Errors keep their numbers and their place in the chain.
        {"1+2+", kSyntax}, {chain("1", "+", 3000) + "+(3", kFewParens}, {"1+2)+3", kManyParens},
        {chain("1", "+", 3000) + "+foo+1", kUndefined}, {"1+2+\"a\"", kTypeMismatch},
        {"\"a\"+\"b\"+1", kTypeMismatch}, {chain("1", "+", 3000) + "*\"a\"", kTypeMismatch},
        {chain("1", "+", 3000) + "+1\\0+" + chain("1", "+", 3000), kRuntime},
        {"9223372036854775807-1+1-9223372036854775806", "1"}, {"9223372036854775807+1-1", kRuntime},
    });
}

// Real nesting (parentheses, calls, signs) is still bounded, however short the text.
TEST_F(Evaluation, NestingBeyondTheLimitIsRefused) {
    expectTable({
        {nested("(", "1", ")", 200), "1"},
        {nested("(", "1", ")", 300), kStack},
        {nested("Abs(", "1", ")", 300), kStack},
        {std::string(300, '-') + "1", kStack},
        {nested("(1+", "1", ")", 300), kStack},
        {nested("-(", chain("1", "+", 10), ")", 200), kStack},
    });
}

TEST_F(Evaluation, NestingAndSizeAreBounded) {
    const std::string deep(100000, '(');
    expectTable({
        {deep + "1", kStack},
        {deep + "1" + std::string(100000, ')'), kStack},
        {std::string(100000, '-') + "1", kStack},
        // A flat chain is bounded by the source's token count and the run's steps alone.
        {chain("1", "+", 100001), "100001"},
        {chain("1", "+", 130000), kRuntime},
        {std::string(99999, '"'), kEndQuote},
        {std::string(100, '(') + "1" + std::string(100, ')'), "1"},
    });
    // A string beyond the run's budget stops the run instead of growing.
    const std::string big = "\"" + std::string(600000, 'a') + "\"";
    EXPECT_EQ(evaluateForDisplay(big + "+" + big), kRuntime);
    EXPECT_EQ(evaluateForDisplay("Len(Mid(" + big + ", 1, 1e18))"), "600000");
}

TEST_F(Evaluation, LabelKeepsItsTextWhenNothingIsWrittenAndIsReplacedOtherwise) {
    EXPECT_EQ(evaluateForDisplay("1+1", "old"), "2");
    EXPECT_EQ(evaluateForDisplay("(", "old"), kFewParens);
}

}  // namespace
