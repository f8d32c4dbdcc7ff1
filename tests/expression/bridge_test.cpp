// Page 2's evaluation through the window's own script engine control: the field's text in, the
// result label's text out.

#include "support/window.h"
#include "expression/compiler_messages.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"

#include <gtest/gtest.h>

#include <memory>

using MW = kestrin::test::Window;

namespace {

// The window is declared last, so it is built after the four fakes and destroyed before them;
// moving it up would break that order.
class BridgeTest : public ::testing::Test {
protected:
    // The window lives for a whole test, so each later call starts from the field and labels the
    // earlier one left.
    std::string evaluate(const std::string& expression) {
        w->EF1().SetText(expression);
        w->expressionPage().XJSRun();
        return w->ST1(0).Text();
    }

    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    // The one value given here is what the Rnd row below expects to see.
    fw::ScopedFake<fw::FakeRandom> random{std::vector<double>{0.25}};
    std::unique_ptr<MW> w = std::make_unique<MW>();
};

}  // namespace

TEST_F(BridgeTest, ShowsWhatTheEngineReports) {
    struct Row { const char* expression; std::string shown; };
    const Row rows[] = {
        {"1+2", "3"},
        {"7¥2", "3"},
        {"2*pi", fw::Str(2 * 3.141592653589793)},
        {"Hex(255)", "FF"},
        {"\"ab\" + \"¥\"", "ab¥"},
        {"Rnd", "0.25"},
        {"1/0", fw::Str(1.0 / 0.0)},
        {"1\\0", "RuntimeError:"},
        {"", kestrin::compilerErrorText(1)},
        {"2 3", kestrin::compilerErrorText(1)},
        {"(1+2", kestrin::compilerErrorText(101)},
        {"\"open", kestrin::compilerErrorText(68)},
        {"Sqrt(1, 2)", kestrin::compilerErrorText(6)},
        {"nosuch", kestrin::compilerErrorText(11)},
    };
    for (const Row& r : rows) EXPECT_EQ(evaluate(r.expression), r.shown) << r.expression;
}

TEST_F(BridgeTest, TheFieldCannotAddStatements) {
    for (const char* attack : {"1\rprint 5", "1\nprint 5", "1: print 5", "1 ' comment", "1 // c",
                               "1\rEnd If\rprint 9", "1 Rem x"}) {
        const std::string shown = evaluate(attack);
        // rfind from position 0 can match at the start or not at all, so this tests for the
        // prefix.
        EXPECT_EQ(shown.rfind("Errors: ", 0), 0u) << attack << " -> " << shown;
        EXPECT_EQ(w->EF1().Text(), attack);  // the field is never changed
    }
}

TEST_F(BridgeTest, TheLastEvaluationAloneStays) {
    // The failing run comes first, so 42 also shows that its error text is replaced.
    EXPECT_EQ(evaluate("1+"), kestrin::compilerErrorText(1));
    EXPECT_EQ(evaluate("6*7"), "42");
}

TEST_F(BridgeTest, AHugeStringIsStoppedNotBuilt) {
    EXPECT_EQ(evaluate("Format(1, \"" + std::string(2'000'000, '0') + "\")"), "RuntimeError:");
}
