// The script language beyond single expressions: statements, blocks, events and the budget.

#include "framework/script/engine.h"
#include "expression/evaluation_script.h"
#include "framework/text/text.h"

#include <gtest/gtest.h>

namespace {

using fw::script::Engine;
using fw::script::Errors;

// What one run reported through the engine's callbacks. errors, locations and extras grow
// together, so the same index in all three describes one compile error.
struct Outcome {
    std::vector<std::string> printed;
    std::vector<int> errors;
    std::vector<fw::script::ScriptLocation> locations;
    std::vector<std::map<std::string, std::string>> extras;
    int runtimeErrors = 0;
    std::string runtimeMessage;
};

// The callbacks capture the local outcome by reference and stay installed on the engine. Run an
// engine again through this function, which replaces them, and not by calling Run directly.
Outcome run(Engine& engine) {
    Outcome o;
    engine.Print = [&](const std::string& t) { o.printed.push_back(t); };
    engine.CompilerError = [&](const fw::script::ScriptLocation& at, int n,
                               const std::map<std::string, std::string>& extra) {
        o.errors.push_back(n);
        o.locations.push_back(at);
        o.extras.push_back(extra);
        return true;
    };
    engine.RuntimeError = [&](const fw::script::RuntimeException& e) {
        ++o.runtimeErrors;
        o.runtimeMessage = e.message;
    };
    engine.Run();
    return o;
}

// Uses a new engine with default limits and no expression slot set by the test.
Outcome run(const std::string& source) {
    Engine engine;
    engine.source = source;
    return run(engine);
}

TEST(ScriptEngine, TheEvaluationScriptAsBuilt) {
    kestrin::EvaluationScript s = kestrin::buildEvaluationScript("1+2");
    EXPECT_EQ(s.source,
              "Const pi=3.141592653589793\rConst e=2.718281828459045\rDim result As String\n"
              "Dim expr As Variant = 1+2\nIf expr.IsNumeric Then \nresult = Str(expr.DoubleValue)\n"
              "Else \nresult = expr\nEnd If\nprint result");
    // The recorded offset and length must cut exactly the user's expression out of the finished
    // script, because the surrounding text shifts its position.
    EXPECT_EQ(s.source.substr(s.expression.offset, s.expression.length), "1+2");
    // Without its slot the script is still a valid program of the language.
    EXPECT_EQ(run(s.source).printed, std::vector<std::string>{"3"});
}

TEST(ScriptEngine, StatementsAndLineEndings) {
    struct Case {
        std::string source;
        std::vector<std::string> printed;
    };
    // The rows pin down language rules: CR, LF and CRLF each end a line, 2.9 becomes 2 in an
    // Integer, keywords ignore case, an unset Boolean prints False, and the text "FF" is not
    // numeric.
    const Case cases[] = {
        {"print 1\rprint 2\nprint 3\r\nprint 4", {"1", "2", "3", "4"}},
        {"Dim x As Integer = 2.9\nprint x", {"2"}},
        {"Dim x As Double\nx = 3\nprint x / 2", {"1.5"}},
        {"Dim s As String\ns = \"a\"\ns = s + \"b\"\nPRINT s", {"ab"}},
        {"Dim v As Variant = \"FF\"\nIf v.IsNumeric Then\nprint 1\nElse\nprint v\nEnd If", {"FF"}},
        {"Dim v As Variant = 5\nIf v.IsNumeric Then\nprint v.DoubleValue / 2\nEnd If", {"2.5"}},
        {"Dim v As Variant = 2\nDim w As Variant = v + 3\nprint w", {"5"}},
        {"Dim b As Boolean\nprint b", {"False"}},
        {"\n\n  print 7  \n\n", {"7"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.source);
        EXPECT_EQ(o.printed, c.printed) << c.source;
        EXPECT_TRUE(o.errors.empty()) << c.source;
    }
}

TEST(ScriptEngine, CompileErrorsAreNumberedAndNothingRuns) {
    struct Case {
        std::string source;
        Errors number;
    };
    // The first row shows that compilation covers the whole source before anything runs: its first
    // line is valid, yet nothing may be printed.
    const Case cases[] = {
        {"print 1\nprint (", Errors::TooFewParentheses},
        {"Dim x As Integer\nDim x As String", Errors::DuplicateIdentifier},
        {"Dim x As Widget", Errors::UnknownType},
        {"Const c = 1\nc = 2", Errors::ConstantAssignment},
        {"Const c = Rnd", Errors::NotConstant},
        {"Dim s As String = 5", Errors::IncompatibleAssignment},
        {"Dim n As Integer = \"5\"", Errors::IncompatibleAssignment},
        {"y = 1", Errors::UndefinedIdentifier},
        {"If 1 Then\nEnd If", Errors::TypeMismatch},
        {"If Then\nEnd If", Errors::IfWithoutCondition},
        {"Dim v As Variant\nIf v.IsNumeric\nEnd If", Errors::ThenExpected},
        {"Dim v As Variant\nIf v.IsNumeric Then\nprint 1", Errors::IfWithoutEndIf},
        {"print 1\nEnd If", Errors::NoBlockHere},
        {"Else", Errors::NoBlockHere},
        {"print 1 print 2", Errors::Syntax},
        {"1 + 2", Errors::Syntax},
        {"print \"a", Errors::EndQuoteMissing},
        {"print 1)", Errors::TooManyParentheses},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.source);
        // Comparing the full list also demands that one mistake yields one error, with no
        // follow-up errors.
        EXPECT_EQ(o.errors, std::vector<int>{static_cast<int>(c.number)}) << c.source;
        EXPECT_TRUE(o.printed.empty()) << c.source;
        EXPECT_EQ(o.runtimeErrors, 0) << c.source;
    }
    Outcome o = run("print 1\nEnd If");
    // The text for a message placeholder travels with the error, under the placeholder itself as
    // key.
    EXPECT_EQ(o.extras[0].at("%1"), "If");
}

TEST(ScriptEngine, ErrorLocationsPointIntoTheSource) {
    Outcome o = run("print 1\n  print \"日本\" +");
    ASSERT_EQ(o.locations.size(), 1u);
    EXPECT_EQ(o.locations[0].line, 2);
    // Two spaces, print, a space, the four characters of the quoted text, a space and the plus
    // fill columns 1 to 14. Counted in UTF-8 bytes, the position would be 19.
    EXPECT_EQ(o.locations[0].column, 15);  // after the plus; columns count characters

    // A type fault inside a chain lies at the operator that meets it.
    o = run("print 1+2+\"a\"+3");
    ASSERT_EQ(o.errors, std::vector<int>{2});
    // Column 10 is the second plus: 1+2 is still valid, and the fault arises where its result
    // meets the string.
    EXPECT_EQ(o.locations[0].column, 10);
}

// Columns count characters as the text functions do: a byte that starts no well-formed UTF-8
// sequence is one character, a well-formed sequence one.
TEST(ScriptEngine, ErrorColumnsCountAStrayByteAsOneCharacter) {
    struct Case {
        std::string source;
        int column;  // of the error after the plus
    };
    const Case cases[] = {
        {"print \"日本\" +", 13},
        {"print \"\x80\x80\" +", 13},      // two stray continuation bytes
        {"print \"\xE3\x81\" +", 13},      // a sequence cut short: two bytes of their own
        {"print \"\xC3\xA9\x80\" +", 13},  // é and a stray byte
    };
    for (const Case& c : cases) {
        Outcome o = run(c.source);
        ASSERT_EQ(o.locations.size(), 1u) << c.source;
        EXPECT_EQ(o.locations[0].column, c.column) << c.source;
    }
    // A character the language does not know is named whole, and only it.
    Outcome o = run("print \xC3\xA9\x80");
    ASSERT_EQ(o.extras.size(), 1u);
    EXPECT_EQ(o.extras[0].at("token"), "é");
    EXPECT_EQ(o.locations[0].column, 7);
}

// A decimal literal has the value Val gives the same digits, out of a double's range too:
// infinity or 0 by where its first non-zero digit stands, whatever its exponent's sign.
TEST(ScriptEngine, ADecimalLiteralIsValuedAsValValuesTheSameDigits) {
    const std::string zeros(400, '0');
    struct Case {
        std::string literal;
        std::string printed;
    };
    const Case cases[] = {
        {"0." + zeros + "1", "0"},
        {"1" + zeros + "e-10", "INF"},
        {"1" + zeros, "INF"},
        {"." + zeros + "5e400", "0.5"},
        {"1" + zeros + ".e-399", "10"},
        {"1e309", "INF"},
        {"1e-400", "0"},
        {"1.7976931348623157e308", "1.7976931348623157e+308"},
        {"4.9e-324", "5e-324"},
        {"9223372036854775808", "9.223372036854776e+18"},  // past the Integers: a Double
        {"2.5E-1", "0.25"},
        {"1.", "1"},
        {".5", "0.5"},
    };
    for (const Case& c : cases) {
        const std::string shown = c.literal.substr(0, 40);
        EXPECT_EQ(run("print " + c.literal).printed, std::vector<std::string>{c.printed}) << shown;
        EXPECT_EQ(fw::Str(fw::Val(c.literal)), c.printed) << shown;
    }
}

TEST(ScriptEngine, RuntimeErrorStopsTheRun) {
    // Integer division by zero. Output from before the fault is kept, and the third line is not
    // reached.
    Outcome o = run("print 1\nprint 1 \\ 0\nprint 3");
    EXPECT_EQ(o.printed, std::vector<std::string>{"1"});
    EXPECT_EQ(o.runtimeErrors, 1);
}

TEST(ScriptEngine, AVariantOfTheWrongKindIsARuntimeError) {
    // A Variant's content is known only while running, so these sources must compile without error
    // and fail on use: in arithmetic, in joining, as a condition and as a function argument.
    for (const char* source : {"Dim v As Variant = \"a\"\nprint v * 2",
                               "Dim v As Variant = 1\nDim s As String = \"a\" + v",
                               "Dim v As Variant = 1\nIf v Then\nEnd If",
                               "Dim v As Variant = \"x\"\nprint Sqrt(v)"}) {
        Outcome o = run(source);
        EXPECT_EQ(o.runtimeErrors, 1) << source;
        EXPECT_TRUE(o.errors.empty()) << source;
    }
}

TEST(ScriptEngine, BudgetLimitsStopARun) {
    Engine steps;
    steps.limits.maxSteps = 10;
    // Twelve operands and eleven additions need more than the ten steps allowed.
    steps.source = "print 1+1+1+1+1+1+1+1+1+1+1+1";
    EXPECT_EQ(run(steps).runtimeErrors, 1);

    Engine string;
    string.limits.maxStringBytes = 10;
    // Each literal has 6 bytes and fits; the joined string would have 12, over the limit of 10.
    string.source = "print \"aaaaaa\" + \"bbbbbb\"";
    EXPECT_EQ(run(string).runtimeErrors, 1);

    Engine total;
    total.limits.maxTotalBytes = 20;
    // The first line stays within 20 bytes and prints. The second builds two 10-byte pieces and
    // then a 20-byte result, which exceeds the total although each string alone would fit.
    total.source = "print Hex(1) + Hex(2)\nprint Mid(\"abcdefghij\", 1) + Mid(\"abcdefghij\", 1)";
    Outcome o = run(total);
    EXPECT_EQ(o.printed.size(), 1u);
    EXPECT_EQ(o.runtimeErrors, 1);

    Engine nesting;
    nesting.limits.maxNesting = 3;
    nesting.source = "print ((((1))))";
    // Four nested parentheses against a limit of three are refused while compiling, so the result
    // is an error number and not a run-time error.
    EXPECT_EQ(run(nesting).errors, std::vector<int>{5});
}

// Sources that are short for what they would cost: every copy of a string and every walk along
// one is charged, so each ends in a budget's run-time error instead of gigabytes or seconds.
TEST(ScriptEngine, CopiesAndStringWorkAreCharged) {
    // Builds a source whose variable v starts with 16 bytes and doubles 16 times: 16 × 65536 =
    // 1048576 bytes. The declared type is a parameter so that Variant and String can both be
    // tried.
    const auto megabyte = [](const char* type) {
        std::string s = std::string("Dim v As ") + type + " = \"aaaaaaaaaaaaaaaa\"\n";
        for (int i = 0; i < 16; ++i) s += "v = v + v\n";  // 1 MiB
        return s;
    };
    // The separator goes between items and not after the last: "v" three times with ", " gives "v,
    // v, v".
    const auto repeated = [](const std::string& item, int n, const char* separator) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? separator : "") + item;
        return s;
    };
    struct Case {
        const char* what;
        std::string source;
        fw::script::Limits limits;
        const char* message;
    };
    // 16 GiB of memory keeps that budget out of the way, so the 5000 steps must be what ends the
    // run.
    fw::script::Limits roomyMemory;
    roomyMemory.maxTotalBytes = std::size_t(1) << 34;
    roomyMemory.maxSteps = 5000;
    fw::script::Limits fewSteps;
    fewSteps.maxSteps = 100;
    // Empty braces keep the default limits. The expected message matters as much as the failure,
    // since it shows which budget stopped the run.
    const Case cases[] = {
        {"call arguments that copy a variable", megabyte("Variant") + "print Max(1, " + repeated("v", 40, ", ") + ")", {},
         "Memory budget exhausted"},
        {"Len over a long string again and again", megabyte("String") + repeated("print Len(v)", 10000, "\n"), {},
         "Memory budget exhausted"},
        {"a long literal walked within few steps", "Dim s As String = \"" + std::string(64000, 'a') + "\"\nprint Len(s)",
         fewSteps, "Step budget exhausted"},
        {"walking a string within roomy memory", megabyte("String") + repeated("print Len(v)", 100, "\n"), roomyMemory,
         "Step budget exhausted"},
        {"a source past its bound", "print 1" + std::string(std::size_t(1) << 20, ' '), {}, "Source too long"},
    };
    for (const Case& c : cases) {
        // Names the failing case by its short description; some of these sources are far too long
        // to print.
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.limits = c.limits;
        engine.source = c.source;
        const Outcome o = run(engine);
        EXPECT_TRUE(o.errors.empty());
        EXPECT_EQ(o.runtimeErrors, 1);
        EXPECT_EQ(o.runtimeMessage, c.message);
    }
    // Within the budgets the same kinds of source still run.
    EXPECT_EQ(run(megabyte("String") + "print Len(v) + Len(v)").printed, std::vector<std::string>{"2097152"});
    // "print 1" has 7 characters, so this source is exactly 1048576 bytes and still accepted,
    // while the row above with 7 more is refused.
    EXPECT_EQ(run("print 1" + std::string((std::size_t(1) << 20) - 7, ' ')).printed, std::vector<std::string>{"1"});
}

TEST(ScriptEngine, EachRunStartsAfresh) {
    Engine engine;
    engine.source = "Dim x As Integer = 1\nprint x";
    EXPECT_EQ(run(engine).printed, std::vector<std::string>{"1"});
    // Redeclaring in a second run of the same engine is no duplicate.
    EXPECT_EQ(run(engine).printed, std::vector<std::string>{"1"});
}

TEST(ScriptEngine, ASlotHoldsExactlyOneExpression) {
    Engine engine;
    engine.source = "print 1+X";
    // A slot is a zero-based offset and a length; offset 8 is the X.
    engine.expressionSlot = fw::script::ExpressionSlot{8, 1};
    EXPECT_EQ(run(engine).errors, std::vector<int>{11});  // X is undefined, not skipped

    engine.source = "print 1\nprint 2";
    engine.expressionSlot = fw::script::ExpressionSlot{6, 3};  // "1\np" would span a line
    EXPECT_EQ(run(engine).errors, std::vector<int>{1});

    engine.source = "print 2*X";
    engine.expressionSlot = fw::script::ExpressionSlot{8, 100};  // clamped to the source
    EXPECT_EQ(run(engine).errors, std::vector<int>{11});

    engine.source = "print 2*3+4";
    // The slot covers 3+4, so the result is 2 × 7 = 14. Read as plain text, the line would give 2
    // × 3 + 4 = 10.
    engine.expressionSlot = fw::script::ExpressionSlot{8, 3};  // spliced as one operand
    EXPECT_EQ(run(engine).printed, std::vector<std::string>{"14"});
}

}  // namespace
