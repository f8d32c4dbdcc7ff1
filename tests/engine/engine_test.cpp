// The page-1 calculator driven through its entry points, as the keys call them, on a display
// and outputs of its own: no window is needed.

#include "engine/calculator.h"
#include "engine/function_keys.h"
#include "framework/text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

using kestrin::engine::Calculator;
using kestrin::engine::FunctionKey;
using Line = kestrin::engine::Display::Line;

namespace {

// The display labels as the window creates them: "0." and the memory "0" shown, degrees.
class LabelTexts : public kestrin::engine::Display {
public:
    // A line that was never written reads as empty, as a blank label would.
    std::string text(Line line) const override {
        auto it = lines_.find(line);
        return it == lines_.end() ? std::string() : it->second;
    }
    void setText(Line line, const std::string& text) override { lines_[line] = text; }

private:
    // The angle mode exists here only as this text; FunctionKeysInBothAngleModes changes mode by
    // writing the line.
    std::map<Line, std::string> lines_{{Line::First, "0."}, {Line::Memory, "0"}, {Line::AngleMode, "( 度 )"}};
};

// Records what the calculator sends out instead of playing, speaking or copying it, so that a test
// can compare the records afterwards.
class Outputs : public kestrin::engine::CalculatorOutputs {
public:
    void click(Click sound) override { clicks.push_back(sound == Click::Num ? "Num" : "Ent"); }
    void say(const std::string& text) override { spoken.push_back(text); }
    // Keeps the last text only. The count beside it reveals a second copy of the same text, which
    // the text alone would hide.
    void copyToClipboard(const std::string& text) override {
        clipboard = text;
        ++clipboardWrites;
    }
    // The log grows across calls and AllClear; tests that compare it row by row empty it
    // themselves.
    void appendToMemo(const std::string& text) override { memo += text; }
    void clearExpression() override { ++expressionClears; }

    std::vector<std::string> clicks, spoken;
    // A start text no calculation produces, so "nothing was copied" differs from "an empty text
    // was copied".
    std::string clipboard = "untouched", memo;
    int clipboardWrites = 0, expressionClears = 0;
};

// GoogleTest builds a new fixture for each test, so no display text, record or calculator state
// passes from one test to another. Within a test, rows share them and have to clear first.
class EngineTest : public ::testing::Test {
protected:
    // The body runs once all members exist, so AllClear can already write to the display.
    EngineTest() : w(&calculator) { calculator.AllClear(); }

    // Feeds keys as the keypad does in calculator mode: digits and "." to InTenkey, operators
    // to InOperatorkey, a function key's operation by its key, "=" as the "=" key, "±"
    // to Pulamai, "AC" to Clear, "Del" to Delete, "x%" and "10x" to DoChange.
    void keys(const std::string& sequence) {
        // Keys are separated by spaces: "1 0" is two digit keys, while "10x" is one key.
        std::istringstream in(sequence);
        std::string k;
        static const std::vector<std::string> operators = {"+", "-", "×", "÷"};
        while (in >> k) {
            if (k == "=") {
                w->equalsKey();
            } else if (k == "±") {
                w->Pulamai();
            } else if (k == "AC") {
                w->Clear();
            } else if (k == "Del") {
                w->Delete();
            } else if (k == "x%" || k == "10x") {
                w->DoChange(k);
            } else if (k == "pi") {
                // A constant arrives through the digit entry as one whole number text, not digit
                // by digit.
                w->InTenkey(fw::Str(3.141592653589793));
            } else if (k == "e") {
                w->InTenkey(fw::Str(2.718281828459045));
            } else if (std::find(operators.begin(), operators.end(), k) != operators.end()) {
                w->InOperatorkey(k);
            } else if (k.size() == 1 && (std::isdigit(static_cast<unsigned char>(k[0])) || k == ".")) {
                // The cast is needed because isdigit is undefined for a negative char, which a
                // byte of a UTF-8 name can be.
                w->InTenkey(k);
            } else if (!functionKey(k)) {
                // By now functionKey has been tried and, when it found a match, has already
                // pressed the key. A misspelt key name fails the test here instead of being
                // skipped, and the keys after it still run.
                ADD_FAILURE() << "no key runs " << k;
            }
        }
    }

    // Presses the function key that runs operation: the set switched to the one that holds it,
    // the key pressed by its number, and the set shown before switched back. False when no key
    // runs it.
    bool functionKey(const std::string& operation) {
        // If both sets held the same operation, the first set's key would be pressed.
        for (kestrin::engine::FunctionKeySet set :
             {kestrin::engine::FunctionKeySet::First, kestrin::engine::FunctionKeySet::Second}) {
            for (const FunctionKey& f : kestrin::engine::functionKeys(set)) {
                if (f.operation != operation) continue;
                const bool switched = w->functionSet() != set;
                // A key's number means the key in the set shown, so the switch has to come before
                // the press.
                if (switched) w->switchFunctionSet();
                w->functionKey(f.key);
                // Switching a second time restores the set, so a test's own view of functionSet
                // isn't disturbed.
                if (switched) w->switchFunctionSet();
                return true;
            }
        }
        return false;
    }

    // The display lines by the numbers of their labels.
    std::string st(int i) {
        // The numbers have gaps, and at() throws for one without a line, so a wrong number fails
        // the test instead of reading as empty.
        static const std::map<int, Line> labels = {{0, Line::First},    {1, Line::Second}, {2, Line::Result},
                                                   {3, Line::Memory},   {4, Line::Operator},
                                                   {5, Line::Equals},   {12, Line::AngleMode}};
        return display.text(labels.at(i));
    }

    LabelTexts display;
    Outputs outputs;
    // Declared after display and outputs because members are built in that order and destroyed in
    // reverse: both exist for as long as the calculator does.
    Calculator calculator{display, outputs};
    Calculator* w;
};

}  // namespace

TEST_F(EngineTest, ResetShowsTheStartState) {
    EXPECT_EQ(st(0), "0.");
    EXPECT_EQ(st(3), "0");
    for (int i : {1, 2, 4, 5}) EXPECT_EQ(st(i), "") << i;
    EXPECT_EQ(st(12), "( 度 )");
    // value holds the texts behind the display: 0 the first operand, 1 the second, 2 the result, 3
    // the memory.
    EXPECT_EQ(w->value[3], "0");
    // frag is the stage of entry: 0 while the first operand is typed, 1 once an operator waits for
    // the second, 2 when a result is shown.
    EXPECT_EQ(w->frag, 0);
}

TEST_F(EngineTest, CalculatorModeSequences) {
    // The expected texts carry the label numbers that st takes: both operands, the result, the
    // operator and the equals sign.
    struct Row { const char* keys; const char* st0; const char* st1; const char* st2; const char* st4; const char* st5; };
    // Operators run in the order pressed, without precedence: in "2 + 3 × 4" the second operator
    // first makes 5, then = gives 20. A missing second operand counts as 0, so "5 + =" is 5 and "5
    // ÷ =" is INF. ± works on what is current: in "5 + ± 3 =" no second operand is typed yet, so
    // it turns 5 into -5 and the result is -2. Typed numbers and results are shown with a closing
    // point, the numbers that x% and 10x leave are not.
    const Row rows[] = {
        {"0 0", "0.", "", "", "", ""},
        {"0 5", "5.", "", "", "", ""},
        {"0 5 0", "50.", "", "", "", ""},
        {"0 . 5", "0.5", "", "", "", ""},
        {".", "0.", "", "", "", ""},
        {". 5", "0.5", "", "", "", ""},
        {"1 + . 5 =", "1.", "0.5", "1.5", "+", "="},
        {"2 + 0 5", "2.", "05.", "", "+", ""},
        {"2 + 3 =", "2.", "3.", "5.", "+", "="},
        {"2 + 3 × 4", "5.", "4.", "", "×", ""},
        {"2 + 3 × 4 =", "5.", "4.", "20.", "×", "="},
        {"2 + ×", "2.", "", "", "×", ""},
        {"5 + =", "5.", "", "5.", "+", "="},
        {"5 ÷ =", "5.", "", "INF", "÷", "="},
        {"5 ± ÷ =", "-5.", "", "-INF", "÷", "="},
        {"0 ÷ 0 =", "0.", "0.", "NAN", "÷", "="},
        {"1 0 0 0 0 0 0 0 0 X2", "100000000.", "", "1e+16", "X2", "="},
        {"5 ÷ = + 1", "INF", "1.", "", "+", ""},
        {"2 + 3 = 7", "7.", "", "", "", ""},
        {"2 + 3 = + 1 =", "5.", "1.", "6.", "+", "="},
        {"1 2 Del", "1.", "", "", "", ""},
        {"1 Del", "0.", "", "", "", ""},
        {"0 5 0 Del", "05.", "", "", "", ""},
        {"2 + 3 = Del", "2.", "3.", "5.", "+", "="},
        {"3 × 4 = ±", "3.", "4.", "-12.", "×", "="},
        {"3 × 4 = ± ±", "3.", "4.", "12.", "×", "="},
        {"5 ± 3", "-53.", "", "", "", ""},
        {"5 + ± 3 =", "-5.", "3.", "-2.", "+", "="},
        {"5 + 3 ± =", "5.", "-3.", "2.", "+", "="},
        {"±", "0.", "", "", "", ""},
        {"5 0 x%", "0.5", "", "", "", ""},
        {"2 0 0 x%", "2", "", "", "", ""},
        {"x%", "0.", "", "", "", ""},
        {"10x", "1", "", "", "", ""},
        {"3 10x", "1000", "", "", "", ""},
        {"2 + 3 = x%", "0.02", "", "", "", ""},
        {"2 0 0 × 1 0 x%", "2", "", "", "×", ""},
        {"2 0 0 × 1 0 x% =", "2", "", "0.", "×", "="},
        {"2 0 0 × 1 0 x% 5 =", "2", "5.", "10.", "×", "="},
        {"2 + 3 × x%", "0.02", "", "", "×", ""},
        {"2 + 3 AC", "0.", "", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        // Each row starts from the cleared state, or the operand and operator of the row before
        // would leak into it.
        w->AllClear();
        keys(r.keys);
        EXPECT_EQ(st(0), r.st0);
        EXPECT_EQ(st(1), r.st1);
        EXPECT_EQ(st(2), r.st2);
        EXPECT_EQ(st(4), r.st4);
        EXPECT_EQ(st(5), r.st5);
    }
}

TEST_F(EngineTest, ConstantsReplaceTheEntry) {
    // The constant takes the place of the typed 12 instead of being appended to it.
    keys("1 2 pi");
    EXPECT_EQ(w->value[0], fw::Str(3.141592653589793));
    EXPECT_EQ(st(0), fw::Str(3.141592653589793));
    // The same after an operator: e replaces the 7 and lands in the second operand.
    keys("+ 7 e");
    EXPECT_EQ(w->value[1], fw::Str(2.718281828459045));
    w->AllClear();
    keys("0");
    w->InTenkey("0.25");  // a random number after a lone zero
    EXPECT_EQ(w->value[0], "0.25");
}

TEST_F(EngineTest, PointAfterAWholeResultStartsTheEntryAsZeroPoint) {
    // The point must not continue the shown 5. It opens a new first operand, taking frag from 2
    // back to 0, and the 5 typed next makes 0.5.
    keys("2 + 3 = .");
    EXPECT_EQ(st(0), "0.");
    EXPECT_EQ(w->value[0], "0.");
    EXPECT_EQ(w->frag, 0);
    keys("5");
    EXPECT_EQ(st(0), "0.5");
    EXPECT_EQ(w->value[0], "0.5");
}

TEST_F(EngineTest, PercentFeedsTheAccumulator) {
    keys("5 x% × 4 =");
    // The wanted text is computed from the same product in double, 0.05 * 4, so that any rounding
    // in it is the same on both sides.
    EXPECT_EQ(w->value[2], fw::Str(0.05 * 4));
    w->AllClear();
    keys("5 + 1 0 x%");
    // total changes as soon as x% is pressed, without an =: here it is 5 / 100.
    EXPECT_EQ(w->total, 0.05);
}

TEST_F(EngineTest, EvaluationPublishesTheResultEverywhere) {
    keys("2 + 3 =");
    // One log entry: the first operand after two spaces, the operator and second operand, the
    // result, then a rule of ten hyphens. Each line ends in a carriage return, with no line feed.
    EXPECT_EQ(outputs.memo, "  2\r+ 3\r= 5\r----------\r");
    // Clipboard and speech get the bare number, while the display line would show "5." with its
    // point.
    EXPECT_EQ(outputs.clipboard, "5");
    EXPECT_EQ(outputs.spoken, std::vector<std::string>{"5"});
    EXPECT_EQ(w->frag, 2);
    // The pending operator is emptied although the display still shows +, so the next key doesn't
    // run the addition again.
    EXPECT_EQ(w->operator_, "");
    keys("X2");
    // X2 goes on from the result: 5 becomes the first operand and 25 the new result. With no
    // second operand, a space is all that follows the operator in the log.
    EXPECT_EQ(outputs.memo, "  2\r+ 3\r= 5\r----------\r  5\rX2 \r= 25\r----------\r");
    EXPECT_EQ(outputs.clipboard, "25");
}

TEST_F(EngineTest, EqualsWithAResultShownChangesNothing) {
    keys("2 + 3 =");
    // A copy taken before the key press, to compare with the record after it.
    const std::vector<std::string> clicks = outputs.clicks;
    // False says that nothing was evaluated. The checks after it make sure that no log entry,
    // clipboard write or click happened either.
    EXPECT_FALSE(w->equalsKey());
    EXPECT_EQ(outputs.memo, "  2\r+ 3\r= 5\r----------\r");
    EXPECT_EQ(outputs.clipboardWrites, 1);
    EXPECT_EQ(outputs.clicks, clicks);
    keys("AC 5");
    EXPECT_TRUE(w->equalsKey());  // nothing pending: the first operand is the result
    EXPECT_EQ(st(2), "5.");
}

TEST_F(EngineTest, FunctionKeysInBothAngleModes) {
    const long double pi = 3.141592653589793238L;
    struct Row { const char* keys; bool degrees; long double want; };
    // The first four rows show the angle mode changing sines and their inverses. Operations on one
    // number give their result as the key is pressed; those on two wait for = and then reach the
    // same stage, frag 2.
    const Row rows[] = {
        {"3 0 SinX", true, std::sin(30 * pi / 180)},
        {"3 0 SinX", false, std::sin(30.0L)},
        {"1 Sin-1X", true, 90},
        {"1 Sin-1X", false, pi / 2},
        {"1 Tan-1X", true, 45},
        {"1 SinhX", true, std::sinh(1.0L)},
        {"2 Coh-1X", true, std::acosh(2.0L)},
        {"0 . 5 Tah-1X", true, std::atanh(0.5L)},
        {"8 Log2X", true, 3},
        {"1 0 0 0 Log10X", true, 3},
        {"2 7 3√X", true, 3},
        {"5 X!", true, 120},
        {"2 XY 1 0 =", true, 1024},
        {"8 1 y√X 4 =", true, 3},
        {"7 XmodY 2 =", true, 1},
        {"7 X\\Y 2 =", true, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        w->AllClear();
        // Written after AllClear and before the keys, since the function key is what uses the
        // mode.
        display.setText(Line::AngleMode, r.degrees ? "( 度 )" : "( ラジアン )");
        keys(r.keys);
        // Read from value[2], the stored result, which is turned back into a number so that
        // rounding can be allowed for.
        const double got = fw::Val(w->value[2]);
        // The tolerance is relative: for the wanted 1024 it is about 1e-12.
        EXPECT_NEAR(got, static_cast<double>(r.want), std::fabs(static_cast<double>(r.want)) * 1e-15);
        EXPECT_EQ(w->frag, 2);
    }
}

TEST_F(EngineTest, UndefinedIntegerRowsShowNaN) {
    keys("7 XmodY 0 =");
    // Compared as text, because a NaN is not equal even to itself. The undefined remainder counts
    // as a result and is copied like one.
    EXPECT_EQ(w->value[2], fw::Str(std::nan("")));
    EXPECT_EQ(outputs.clipboard, fw::Str(std::nan("")));
}

TEST_F(EngineTest, Conversions) {
    // The last word of keys is the conversion key; what stands before it, if anything, is the
    // entry.
    struct Row { const char* keys; const char* st1; const char* st2; double total; };
    // ℃/℉ alone converts an empty entry, taken as 0: (0 - 32) * 5 / 9, shown as -17.78. The line
    // shows two decimals at most, while total is checked against the full product.
    const Row rows[] = {
        {"2 インチ", "インチ", "5.08 cm", 2 * 2.54},
        {"2 + 3 = インチ", "インチ", "5.08 cm", 2 * 2.54},
        {"℃/℉", "℉", "-17.78 ℃", (0.0 - 32) * 5 / 9},
        {"0 . 0 5 人民元", "100 円", "5 元", 100.0 * 0.05},
        {"3 米ドル", "100 円", "3 ドル", 3},
        {"1 0 ポンド", "ポンド", "4.54 kg", 0.454 * 10},
        {"1 坪", "坪", "3.31 m2", 3.31 * 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        w->AllClear();
        const std::string all = r.keys;
        // Splits off the last key so that the clipboard can be reset between the entry and the
        // conversion. A row without a space is the conversion key alone.
        const std::size_t last = all.rfind(' ');
        if (last != std::string::npos) keys(all.substr(0, last));
        // An entry with = in it copies its own result, so the marker is put back here and only a
        // copy made by the conversion could remove it.
        outputs.clipboard = "untouched";
        keys(last == std::string::npos ? all : all.substr(last + 1));
        EXPECT_EQ(st(1), r.st1);
        EXPECT_EQ(st(2), r.st2);
        EXPECT_DOUBLE_EQ(w->total, r.total);
        // The stored result is the unrounded number without a unit, not the text on the display
        // line.
        EXPECT_EQ(w->value[2], fw::Str(w->total));
        EXPECT_EQ(outputs.clipboard, "untouched");
    }
}

// Each conversion key of 2: the unit it converts from, the two-decimal result with its unit, and
// the full result kept for the memory keys and logged.
TEST_F(EngineTest, EveryConversionKeyConverts) {
    struct Want {
        const char* from;
        const char* shown;
        double total;
    };
    // clang-format off
    const std::map<std::string, Want> conversions = {
        {"米ドル",   {"100 円",   "2 ドル",            2}},
        {"ユーロ",   {"100 円",   "2 ユーロ",          2}},
        {"英ポンド", {"100 円",   "2 ポンド",          2}},
        {"人民元",   {"100 円",   "200 元",            200}},
        {"インチ",   {"インチ",   "5.08 cm",           2 * 2.54}},
        {"ポンド",   {"ポンド",   "0.91 kg",           2 * 0.454}},
        {"ガロン",   {"ガロン",   "7.58 リットル",     2 * 3.79}},
        {"エーカー", {"エーカー", "8094 m2",           8094}},
        {"坪",       {"坪",       "6.62 m2",           2 * 3.31}},
        {"マイル",   {"マイル",   "3.22 時速(km/h)",   2 * 1.61}},
        {"℃/℉",      {"℉",        "-16.67 ℃",          (2.0 - 32) * 5 / 9}},
    };
    // clang-format on
    for (kestrin::engine::FunctionKeySet set :
         {kestrin::engine::FunctionKeySet::First, kestrin::engine::FunctionKeySet::Second}) {
        for (const FunctionKey& k : kestrin::engine::functionKeys(set)) {
            if (k.run != kestrin::engine::Run::Convert) continue;
            SCOPED_TRACE(k.operation);
            const auto want = conversions.find(k.operation);
            // A conversion key without an entry in the table fails here, before the iterator is
            // read, so a new key needs its row. The reverse isn't noticed: an entry that no key
            // uses is passed over.
            ASSERT_NE(want, conversions.end());
            w->AllClear();
            // The log collects entries over the whole test, so it is emptied for the exact
            // comparison below.
            outputs.memo.clear();
            keys("2");
            // Runs the key's own row directly, so the set on show doesn't matter.
            w->runFunctionKey(k);
            EXPECT_EQ(st(1), want->second.from);
            EXPECT_EQ(st(2), want->second.shown);
            // Exact equality works because the table writes each total as a calculation in double,
            // such as 2 * 2.54, instead of a rounded decimal.
            EXPECT_EQ(w->total, want->second.total);
            EXPECT_EQ(w->value[2], fw::Str(want->second.total));
            // The middle line is a lone space: a conversion logs neither an operator nor a second
            // operand.
            EXPECT_EQ(outputs.memo, "  2\r \r= " + fw::Str(want->second.total) + "\r----------\r");
            EXPECT_EQ(w->frag, 2);
        }
    }
}

TEST_F(EngineTest, ConversionDropsAPendingOperationVisibly) {
    // Only the 5 is converted, 5 * 2.54 = 12.7. The + and the 3 must disappear from the display,
    // the stored operand and the log, so that no half-finished addition seems to be waiting.
    keys("5 + 3 インチ");
    EXPECT_EQ(st(4), "");
    EXPECT_EQ(w->value[1], "");
    EXPECT_DOUBLE_EQ(w->total, 12.7);
    EXPECT_EQ(outputs.memo, "  5\r \r= " + fw::Str(12.7) + "\r----------\r");
}

TEST_F(EngineTest, FormulaMode) {
    struct Row { const char* formula; const char* st2; };
    const Row rows[] = {
        {"1+2×3", "7."}, {"6÷-(2)", "-3."}, {"2+-3", "-1."}, {"-2^2", "-4."}, {"7¥2", "3."},
        {"2*(3+4", "Error."}, {"(2)(3)", "Error."}, {"1.2.3", "Error."}, {"", "Error."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.formula);
        // Clear2 starts a new formula; without it the characters would be added to the previous
        // one.
        w->Clear2();
        outputs.memo.clear();
        // Formula characters one at a time, as the keys send them.
        std::string f = r.formula;
        // Cuts the formula into UTF-8 characters: a byte of the form 10xxxxxx continues the one
        // before it. × is the two bytes C3 97, so n becomes 2 and both go in one call. The empty
        // formula sends nothing and must still end in an error.
        for (std::size_t i = 0; i < f.size();) {
            std::size_t n = 1;
            while (i + n < f.size() && (static_cast<unsigned char>(f[i + n]) & 0xC0) == 0x80) ++n;
            w->InTenkey2(f.substr(i, n));
            i += n;
        }
        w->DoFormulaEqual();
        EXPECT_EQ(st(2), r.st2);
        // The equals sign appears whether the formula was evaluated or not.
        EXPECT_EQ(st(5), "=");
    }
}

TEST_F(EngineTest, FailedFormulaLeavesNoResult) {
    for (char c : std::string("5+")) w->InTenkey2(std::string(1, c));
    // A marker value: the failed formula must leave total as it found it.
    w->total = 42;
    w->DoFormulaEqual();
    EXPECT_EQ(st(2), "Error.");
    // The stored result is empty rather than holding the error text, which is only shown and
    // logged.
    EXPECT_EQ(w->value[2], "");
    EXPECT_EQ(w->total, 42);
    EXPECT_EQ(outputs.memo, "  5+\r= Error.\r----------\r");
    EXPECT_EQ(outputs.spoken.back(), "Error");
}

TEST_F(EngineTest, FormulaEntryAndClearing) {
    w->InTenkey2("2");
    w->InTenkey2("×");
    w->InTenkey2("¥");
    // The yen sign is entered as a backslash, so the text has three characters: 2, × and one
    // backslash.
    EXPECT_EQ(st(0), "2×\\");
    w->Delete2();
    // Deleting works by character, not by byte: the second call removes both bytes of ×, and half
    // of it left behind would show in the next check.
    w->Delete2();
    EXPECT_EQ(st(0), "2");
    // The test sets the memory without its keys, so the stored value and the display line both
    // have to be written.
    w->value[3] = "9";
    display.setText(Line::Memory, "9");
    w->Clear2();
    EXPECT_EQ(st(0), "");
    EXPECT_EQ(w->value[0], "");
    EXPECT_EQ(w->value[3], "9");
    EXPECT_EQ(st(3), "9");
    // Clear2 also has the expression outside the calculator cleared, exactly once.
    EXPECT_EQ(outputs.expressionClears, 1);
}

TEST_F(EngineTest, ClearKeepsTheMemoryAndEmptiesPageTwo) {
    w->value[3] = "7";
    display.setText(Line::Memory, "7");
    keys("2 + 3 AC");
    EXPECT_EQ(w->value[3], "7");
    EXPECT_EQ(st(3), "7");
    // The constructor has already run AllClear, so a count of 1 means that AC alone asked for
    // this.
    EXPECT_EQ(outputs.expressionClears, 1);
}

TEST_F(EngineTest, ClicksPlayFirst) {
    // Drops whatever was recorded before the keys under test.
    outputs.clicks.clear();
    keys("1 + 2 =");
    // One click for each key, in the order pressed: digits sound as Num, the operator and = as
    // Ent.
    EXPECT_EQ(outputs.clicks, (std::vector<std::string>{"Num", "Ent", "Num", "Ent"}));
}

TEST_F(EngineTest, FunctionKeysRunTheRowOfTheSetShown) {
    EXPECT_EQ(w->functionSet(), kestrin::engine::FunctionKeySet::First);
    keys("2");
    // Runs at once, with no = needed: 2! is 2.
    w->functionKey(13);  // X!
    EXPECT_EQ(st(2), "2.");
    EXPECT_EQ(w->frag, 2);
    w->switchFunctionSet();
    EXPECT_EQ(w->functionSet(), kestrin::engine::FunctionKeySet::Second);
    keys("AC 2");
    // The same number now runs another key, since the second set is shown. The AC before it has
    // left the set as it was.
    w->functionKey(13);  // インチ
    EXPECT_EQ(st(2), "5.08 cm");
    keys("AC 2");
    w->functionKey(3);  // SinhX
    EXPECT_NEAR(fw::Val(w->value[2]), std::sinh(2.0), 1e-14);
    w->switchFunctionSet();
    keys("AC 2");
    w->functionKey(3);  // XY waits for its exponent
    // A power needs a second operand, so the calculator stays at stage 1 with the operator shown.
    EXPECT_EQ(w->frag, 1);
    EXPECT_EQ(st(4), "XY");
    keys("5 =");
    // 2 to the power 5; the 5 was taken as the exponent.
    EXPECT_EQ(st(2), "32.");
    // Kept to show that numbers outside the function keys, 0 and 20, leave the result line alone.
    const std::string before = st(2);
    w->functionKey(0);   // the set key is no function key
    w->functionKey(20);
    EXPECT_EQ(st(2), before);
}
