// Page 1 by mouse: the keypad in both modes, the memory keys, the mode switch and the two
// function-key sets.

#include "entry_rows.h"
#include "fixture.h"

#include "engine/function_keys.h"

#include <QAccessible>

#include <cmath>

using keypadtest::kE;
using keypadtest::kPi;
using keypadtest::Shown;
using keypadtest::WindowTest;

namespace {

TEST_F(WindowTest, CalculatorKeySequences) {
    const Shown rows[] = {
        {"1 2 + 3 4 =", "12.", "34.", "46.", "+"},
        {"9 ÷ 4 =", "9.", "4.", "2.25", "÷"},
        {"6 × 7 =", "6.", "7.", "42.", "×"},
        {"3 × 4 - 2 =", "12.", "2.", "10.", "-"},
        {"5 =", "5.", "", "5.", ""},               // nothing pending: the operand is the result
        {"1 . 5 . 2", "1.52", "", "", ""},         // a second point is never sent
        {". 5", "0.5", "", "", ""},                // a point that starts an entry starts "0."
        {". . 5", "0.5", "", "", ""},
        {"1 + . 5 =", "1.", "0.5", "1.5", "+"},
        {"2 + 3 = .", "0.", "", "", ""},           // a new entry, begun with its point
        {"2 + 3 = . 5", "0.5", "", "", ""},
        {"2 + 3 × . 5 =", "5.", "0.5", "2.5", "×"},
        {"7 ±", "-7.", "", "", ""},
        {"1 2 3 Del", "12.", "", "", ""},
        {"5 0 %", "0.5", "", "", ""},
        {"2 0 0 × 1 0 %", "2", "", "", "×"},      // the pending operation stays in sight
        {"2 0 0 × 1 0 % 5 =", "2", "5.", "10.", "×"},
        {"5 0 % × 4 =", "0.5", "4.", "2.", "×"},
        {"2 + 3 = %", "0.02", "", "", ""},
        {"5 ÷ 0 =", "5.", "0.", "INF", "÷"},      // no point behind a text that is no number
        {"5 ± ÷ 0 =", "-5.", "0.", "-INF", "÷"},
        {"0 ÷ 0 =", "0.", "0.", "NAN", "÷"},
        {"1 0 0 0 0 0 0 0 0 × 1 0 0 0 0 0 0 0 0 =", "100000000.", "100000000.", "1e+16", "×"},
        {"5 ÷ 0 = ×", "INF", "", "", "×"},
        {"2 + 3 AC", "0.", "", "", ""},
        {"2 ( ) ^", "2.", "", "", ""},             // off in calculator mode
        {"8 - 3 = =", "8.", "3.", "5.", "-"},      // no repeat
    };
    for (const Shown& r : rows) {
        SCOPED_TRACE(r.keys);
        // Key 14 is AC. Without it the operand, operator or result of one row would run into the
        // next, and a row that starts with a digit could continue an old entry.
        clickKey(14);
        keys(r.keys);
        EXPECT_EQ(st(0), r.st0);
        EXPECT_EQ(st(1), r.st1);
        EXPECT_EQ(st(2), r.st2);
        EXPECT_EQ(st(4), r.st4);
    }
}

TEST_F(WindowTest, NewEntriesByClicks) {
    for (const keypadtest::EntryRow& r : keypadtest::kEntryRows) {
        SCOPED_TRACE(r.keys);
        // AC alone is not enough here: many rows store a number in the memory, and the memo gains
        // lines with each calculation, so memory, clipboard and memo must also start empty.
        freshCalculation();
        keys(r.keys);
        EXPECT_EQ(shownEntry(), r.shown());
    }
}

// "200 op 10 %" leaves 2 with op pending: "=" then does in sight what "2 op =" does.
TEST_F(WindowTest, PercentKeepsThePendingOperationInSight) {
    for (const char* op : {"+", "-", "×", "÷"}) {
        SCOPED_TRACE(op);
        const auto run = [&](const std::string& sequence) {
            w->EF0().SetText("");
            keys("AC " + sequence);
            return std::vector<std::string>{st(1), st(2), st(4), st(5), memo(), clipboard->text()};
        };
        // The reference run: "2 op =" with no second operand typed. The percent run below has to
        // match it in all six values.
        const std::vector<std::string> plain = run(std::string("2 ") + op + " =");
        keys(std::string("AC 2 0 0 ") + op + " 1 0 %");
        EXPECT_EQ(st(0), "2");
        EXPECT_EQ(st(4), op);
        EXPECT_EQ(run(std::string("2 0 0 ") + op + " 1 0 % ="), plain);
        // No second operand was entered, so the memo's operator line ends after its blank. For "×"
        // the memo reads "  2", "× ", "= 0"; value[2] supplies the result without the point that
        // the display adds.
        EXPECT_EQ(memo(), std::string("  2\r") + op + " \r= " + w->calculator().value[2] + "\r----------\r");
    }
}

// The clipboard and memo take the number and not the display text: the lone point is written out
// as 0.5, and no trailing point follows the first operand, which the display shows as "1.".
TEST_F(WindowTest, ALonePointIsEnteredAndCopied) {
    keys("1 + . 5 =");
    EXPECT_EQ(clipboard->text(), "1.5");
    EXPECT_EQ(memo(), "  1\r+ 0.5\r= 1.5\r----------\r");
}

// The result 2.25 already holds a point. The next point must not be refused as a second one in the
// same number: it clears the result line and starts "0.".
TEST_F(WindowTest, PointAfterAResultWithAPointStartsANewEntry) {
    keys("9 ÷ 4 =");
    // Drops the sounds of the calculation, so the list checked below holds just the one press of
    // the point.
    sound->clear();
    keys(".");
    EXPECT_EQ(st(0), "0.");
    EXPECT_EQ(st(2), "");
    EXPECT_EQ(sound->played(), std::vector<std::string>{"Num"});
}

TEST_F(WindowTest, EqualsEvaluatesOnceAndCopiesOnce) {
    keys("2 + 3 =");
    EXPECT_EQ(clipboard->text(), "5");
    EXPECT_EQ(clipboard->writes(), 1);
    EXPECT_EQ(memo(), "  2\r+ 3\r= 5\r----------\r");
    // Cleared between the two presses, or the sounds of the first calculation would make the check
    // for silence fail.
    sound->clear();
    keys("=");
    EXPECT_EQ(clipboard->writes(), 1);
    EXPECT_EQ(memo(), "  2\r+ 3\r= 5\r----------\r");
    EXPECT_TRUE(sound->played().empty());
    EXPECT_EQ(st(2), "5.");
}

TEST_F(WindowTest, ConstantsRandomAndAngleMode) {
    keys("π");
    EXPECT_EQ(st(0), fw::Str(kPi));
    keys("AC e");
    EXPECT_EQ(st(0), fw::Str(kE));
    // The fixture's fake random source is loaded with 0.25, which makes the entered number
    // predictable.
    keys("AC Rnd");
    EXPECT_EQ(w->calculator().value[0], "0.25");
    EXPECT_EQ(st(0), "0.25");

    EXPECT_EQ(st(12), "( 度 )");
    keys("D/R");
    EXPECT_EQ(st(12), "( ラジアン )");
    // AC clears the entry but not the angle mode, so the sine below is still taken in radians:
    // sin(90) is about 0.894, against 1 in degrees.
    keys("AC 9 0");
    clickFunction(16);  // SinX of 90 radians
    EXPECT_EQ(st(2), fw::Str(std::sin(90.0)));
    // No AC is needed: a result is shown, so 9 begins a new entry after the mode has changed back
    // to degrees.
    keys("D/R 9 0");
    EXPECT_EQ(st(12), "( 度 )");
    clickFunction(16);
    EXPECT_EQ(st(2), "1.");
}

TEST_F(WindowTest, MemoryKeys) {
    struct Row {
        const char* keys;
        const char* memory;
        const char* st0;
        const char* st2;
    };
    const Row rows[] = {
        {"5 M+", "5", "0.", ""},
        {"5 M+ 2 M-", "3", "0.", ""},
        {"4 + 6 M+", "6", "0.", ""},  // the entry being typed: the second operand
        {"4 + 6 M+ MR", "6", "6.", ""},
        {"4 + 6 M-", "-6", "0.", ""},
        {"4 + 6 ± M+", "-6", "0.", ""},
        {"4 + M+", "4", "0.", ""},  // none typed yet: the first operand
        {"4 + M-", "-4", "0.", ""},
        {"4 + 6 = M+", "10", "0.", ""},  // the result when one is shown
        {"4 + 6 × M+", "10", "0.", ""},  // an intermediate result too
        {"5 M+ MC", "0", "0.", ""},
        {"1 . 5 M+ MR", "1.5", "1.5", ""},  // one point, as any entry shows
        {"MR", "0", "0.", ""},
        {"2 + 3 = MR 7 =", "0", "7.", "7."},   // a digit after MR is a new first operand
        {"5 M+ 2 + 3 MR =", "5", "2.", "7."},  // the recall replaces the operand typed
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        // Both keys are needed: AC leaves the memory as it was, so without MC each row would add
        // to the total of the row before.
        keys("MC AC");
        keys(r.keys);
        EXPECT_EQ(st(3), r.memory);
        EXPECT_EQ(w->calculator().value[3], r.memory);
        EXPECT_EQ(st(0), r.st0);
        EXPECT_EQ(st(2), r.st2);
    }
}

TEST_F(WindowTest, TheFormulaClearKeepsTheMemory) {
    // Two ways to the same clear: a click on the AC key and Esc typed into the window.
    for (const char* clear : {"AC", "Escape"}) {
        SCOPED_TRACE(clear);
        chooseMode(0);
        // The memory is filled in calculator mode, so its 5 also has to come through the switch to
        // formula mode before the clear is tried.
        keys("MC 5 M+");
        chooseMode(1);
        keys("1 + 2 =");
        // Page 2 is filled directly, so that there is something on it for the clear to remove.
        w->EF1().SetText("1+1");
        w->ST1(0).SetText("2");
        if (std::string(clear) == "AC") keys("AC");
        else type("{esc}");
        // The formula, its result and page 2 go; the memory stays.
        for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(st(i), "") << i;
        EXPECT_EQ(w->calculator().value[0], "");
        EXPECT_EQ(w->calculator().value[2], "");
        EXPECT_EQ(w->EF1().Text(), "");
        EXPECT_EQ(w->ST1(0).Text(), "");
        EXPECT_EQ(st(3), "5");
        EXPECT_EQ(w->calculator().value[3], "5");
        keys("MR");
        EXPECT_EQ(st(0), "5");  // the memory's number, as a formula shows it
        EXPECT_EQ(w->calculator().value[0], "5");
        // M- takes the number typed as a formula: 5 - 2 leaves 3. Back in calculator mode the same
        // memory is recalled with its point, as "3.".
        keys("AC 2 M-");
        EXPECT_EQ(st(3), "3");
        chooseMode(0);
        keys("MR");
        EXPECT_EQ(st(0), "3.");
        EXPECT_EQ(w->calculator().value[0], "3");
    }
}

// After a function key that waits for its second operand, MR enters the memory as that operand.
TEST_F(WindowTest, TheMemoryRecalledAfterATwoOperandFunctionKeyIsItsSecondOperand) {
    // A row gives the first operand, the function key's number and the result with 3 as the second
    // operand.
    struct Row {
        const char* keys;   // the first operand's keys
        const char* first;  // and its text
        int function;
        std::string result;
    };
    // The results that are not whole are computed with the standard library and turned into text
    // by fw::Str, because the test compares texts down to the last digit.
    const Row rows[] = {
        {"2", "2", 3, "8"},  // XY: 2 to the 3rd
        {"2 7", "27", 7, fw::Str(std::pow(27.0, 1.0 / 3))},
        {"8", "8", 11, fw::Str(std::log(8.0) / std::log(3.0))},
        {"7", "7", 14, "1"},  // XmodY
        {"7", "7", 15, "2"},  // X\Y
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys + std::string(" F") + std::to_string(r.function));
        // The memory must be 0 before "3 M+", so that MR brings back exactly 3 in every row.
        freshCalculation();
        keys(std::string("3 M+ ") + r.keys);
        clickFunction(r.function);
        keys("MR =");
        const std::string operation =
            kestrin::engine::kFirstFunctionKeys[static_cast<std::size_t>(r.function - 1)].operation;
        EXPECT_EQ(st(0), r.first + std::string("."));
        EXPECT_EQ(st(1), "3.");
        // The display adds a point to a result that has none: "8" shows as "8.", while a fraction
        // stays as it is. The clipboard and memo below get the text without that added point.
        EXPECT_EQ(st(2), r.result.find('.') == std::string::npos ? r.result + "." : r.result);
        EXPECT_EQ(st(4), operation);
        EXPECT_EQ(clipboard->text(), r.result);
        EXPECT_EQ(memo(), "  " + std::string(r.first) + "\r" + operation + " 3\r= " + r.result +
                              "\r----------\r");
    }
}

// Results that are no plain number come back from the memory as they were shown.
TEST_F(WindowTest, TheMemoryRecallsInfinityAndExponentFormsWithoutAPoint) {
    const char* const rows[][2] = {
        {"5 ÷ 0 =", "INF"},
        {"5 ± ÷ 0 =", "-INF"},
        {"0 ÷ 0 =", "NAN"},
        {"1 0 0 0 0 0 0 0 0 × 1 0 0 0 0 0 0 0 0 =", "1e+16"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r[0]);
        // MC matters here because the values do not cancel out: -INF added to an INF left by the
        // row before would give NaN instead of -INF.
        keys(std::string("MC AC ") + r[0]);
        EXPECT_EQ(st(2), r[1]);
        keys("M+ MR");
        EXPECT_EQ(st(3), r[1]);
        EXPECT_EQ(st(0), r[1]);
        EXPECT_EQ(w->calculator().value[0], r[1]);
    }
}

// Goes to formula mode and back with a sum pending. The entry, operands, operator and result are
// dropped both ways; the memory, angle mode and memo stay.
TEST_F(WindowTest, ModeSwitch) {
    EXPECT_EQ(w->BB(28).Caption(), "Rnd");
    EXPECT_EQ(w->BB(29).Caption(), "e");
    // Leaves a memory of 7 and an unfinished 1 + 2, so the checks after the switch can tell what
    // is kept from what is cleared.
    keys("MC 7 M+ 1 + 2");
    const std::string memoBefore = memo();
    // Changes to radians before the switch; with the opening setting, a mode that was wrongly
    // reset would go unnoticed.
    keys("D/R");

    chooseMode(1);
    EXPECT_TRUE(w->RB(1).Value());
    // Keys 15 and 27 are ± and D/R, which have no use in a formula. Keys 23 to 25, the brackets
    // and ^, are the reverse case and work in formula mode alone.
    for (int i : {15, 27}) EXPECT_FALSE(w->BB(i).Enabled()) << i;
    for (int i : {23, 24, 25}) EXPECT_TRUE(w->BB(i).Enabled()) << i;
    for (int i = 0; i <= 19; ++i) EXPECT_FALSE(w->SBB(i).Enabled()) << i;
    // Four keys change their meaning with the mode, but keyIndex() goes by the calculator
    // captions. In formula mode keys("π") would click key 26, which then enters e; tests there use
    // "k22" for π.
    EXPECT_EQ(w->BB(22).Caption(), "π");
    EXPECT_EQ(w->BB(26).Caption(), "e");
    EXPECT_EQ(w->BB(28).Caption(), "\\");
    EXPECT_EQ(w->BB(29).Caption(), "%");
    EXPECT_EQ(w->BB(22).HelpTag(), "円周率(3.14...)を入力");
    EXPECT_EQ(w->BB(26).HelpTag(), "e(2.718...)を入力");
    EXPECT_EQ(w->BB(28).HelpTag(), "計算式の \\ を入力");
    EXPECT_EQ(w->BB(29).HelpTag(), "計算式の % を入力");
    // An empty formula shows nothing, whereas an empty calculator entry shows "0.", as checked
    // after the switch back.
    EXPECT_EQ(st(0), "");
    EXPECT_EQ(w->ST(0).TextAlignment(), 0);
    EXPECT_FALSE(w->ST(13).Visible());
    for (int i : {1, 2, 4, 5}) EXPECT_EQ(st(i), "") << i;
    EXPECT_EQ(w->calculator().operator_, "");
    EXPECT_EQ(w->calculator().frag, 0);
    EXPECT_EQ(w->calculator().total, 0);
    EXPECT_EQ(st(3), "7");
    EXPECT_EQ(st(12), "( ラジアン )");
    EXPECT_EQ(memo(), memoBefore);

    keys("3");
    chooseMode(0);
    for (int i : {15, 27}) EXPECT_TRUE(w->BB(i).Enabled()) << i;
    for (int i : {23, 24, 25}) EXPECT_FALSE(w->BB(i).Enabled()) << i;
    for (int i = 0; i <= 19; ++i) EXPECT_TRUE(w->SBB(i).Enabled()) << i;
    EXPECT_EQ(w->BB(22).Caption(), "%");
    EXPECT_EQ(w->BB(26).Caption(), "π");
    EXPECT_EQ(w->BB(28).Caption(), "Rnd");
    EXPECT_EQ(w->BB(29).Caption(), "e");
    EXPECT_EQ(w->BB(22).HelpTag(), "パーセント表示");
    EXPECT_EQ(w->BB(26).HelpTag(), "円周率(3.14...)を入力");
    EXPECT_EQ(w->BB(28).HelpTag(), "0 ~1の乱数を入力");
    EXPECT_EQ(w->BB(29).HelpTag(), "e(2.718...)を入力");
    EXPECT_EQ(st(0), "0.");
    EXPECT_EQ(w->ST(0).TextAlignment(), 3);
    EXPECT_TRUE(w->ST(13).Visible());
    EXPECT_EQ(w->calculator().value[0], "");
    EXPECT_EQ(memo(), memoBefore);

    // Each key enters what it shows.
    keys("Rnd");
    EXPECT_EQ(st(0), "0.25");
    keys("AC e");
    EXPECT_EQ(st(0), fw::Str(kE));
}

TEST_F(WindowTest, AModeButtonTakesClicksAnywhereInItsBox) {
    for (int target : {1, 0}) {
        fw::RadioButton& rb = w->RB(target);
        // The corner points below are chosen for this size: pixels run from 0 to 19, so 1 and 18
        // lie one pixel inside the edges.
        ASSERT_EQ(rb.widget()->size(), QSize(20, 20));
        for (QPoint corner : {QPoint(1, 1), QPoint(18, 1), QPoint(1, 18), QPoint(18, 18)}) {
            SCOPED_TRACE("RB " + std::to_string(target) + " at " + std::to_string(corner.x()) + "," +
                         std::to_string(corner.y()));
            // Selects the other button first, so that each corner's click has a change to make. On
            // a button already chosen, a click that went nowhere would pass the check.
            w->RB(1 - target).SetValue(true);
            QTest::mouseClick(rb.widget(), Qt::LeftButton, {}, corner);
            EXPECT_TRUE(rb.Value());
            EXPECT_FALSE(w->RB(1 - target).Value());
            EXPECT_EQ(st(0), target == 0 ? "0." : "");  // the mode switched
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(rb.widget());
        ASSERT_NE(a, nullptr);
        // Accessibility rectangles are in screen coordinates, hence mapToGlobal. Assistive tools
        // must be told the whole 20 by 20 box.
        EXPECT_EQ(a->rect(), QRect(rb.widget()->mapToGlobal(QPoint(0, 0)), QSize(20, 20)));
    }
}

// A formula is collected as text and evaluated as a whole, so × binds before +: 1+2×3 gives 7,
// where calculator mode would work from left to right.
TEST_F(WindowTest, FormulaModeByClicks) {
    chooseMode(1);
    keys("1 + 2 × 3 =");
    EXPECT_EQ(st(0), "1+2×3");
    EXPECT_EQ(st(2), "7.");
    EXPECT_EQ(st(5), "=");
    EXPECT_EQ(w->calculator().value[0], "");
    EXPECT_EQ(w->calculator().value[2], "7");
    EXPECT_EQ(memo(), "  1+2×3\r= 7\r----------\r");
    EXPECT_EQ(clipboard->writes(), 0);
    keys("=");  // evaluates the shown formula again
    EXPECT_EQ(memo(), "  1+2×3\r= 7\r----------\r  1+2×3\r= 7\r----------\r");

    // Calculator mode would take the result as the first operand of the operator; here the
    // operator itself opens the next formula.
    keys("+ 2");  // a new formula; the result is not carried into it
    EXPECT_EQ(st(0), "+2");
    EXPECT_EQ(st(2), "");

    struct Row {
        const char* keys;
        const char* formula;
    };
    const Row rows[] = {
        {"( 1 + 2 ) ^ 2", "(1+2)^2"},
        {"1 . . 2", "1..2"},
        {"7 k28 2 k29 3", "7\\2%3"},
        {"8 ÷ 2 - 1", "8÷2-1"},
        {"1 2 3 Del", "12"},
        {"± D/R", ""},  // off in formula mode
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        keys("AC");
        keys(r.keys);
        EXPECT_EQ(st(0), r.formula);
        EXPECT_EQ(w->calculator().value[0], r.formula);
    }

    // The keys captioned π and e enter those numbers.
    keys("AC k22");
    EXPECT_EQ(w->BB(22).Caption(), "π");
    EXPECT_EQ(st(0), fw::Str(kPi));
    keys("AC k26");
    EXPECT_EQ(w->BB(26).Caption(), "e");
    EXPECT_EQ(st(0), fw::Str(kE));
}

// "5 +" cannot be evaluated. The failure is shown and written to the memo as "Error.", but
// value[2] stays empty, so M+ has no number to add.
TEST_F(WindowTest, FormulaModeFailureAndMemory) {
    chooseMode(1);
    keys("MC 5 + =");
    EXPECT_EQ(st(2), "Error.");
    EXPECT_EQ(w->calculator().value[2], "");
    EXPECT_EQ(memo(), "  5+\r= Error.\r----------\r");
    keys("M+");  // a failed formula adds nothing
    EXPECT_EQ(st(3), "0");

    // Typing after the failure starts a new formula without AC. Its result 8 goes to the memory,
    // which M+ had left at 0.
    keys("4 × 2 = M+");
    EXPECT_EQ(st(3), "8");
    EXPECT_EQ(st(0), "0.");
    keys("MR + 1 =");
    EXPECT_EQ(st(0), "8+1");
    EXPECT_EQ(st(2), "9.");
}

// MR puts the memory's number into the formula where it is pressed, as π does.
TEST_F(WindowTest, FormulaModeMemoryRecallJoinsTheFormula) {
    chooseMode(1);
    // Each row first stores a number, then uses it in a formula; the memo column covers the second
    // step alone.
    struct Row {
        const char* store;  // formula-mode keys that leave the memory
        const char* keys;
        const char* formula;
        const char* st2;
        const char* memo;
    };
    // The recalled text goes in with its sign and no brackets. With -3 stored, "1 - MR" becomes
    // 1--3, which must be read as 1 - (-3) = 4, and "2 ^ MR" becomes 2^-3 = 0.125.
    const Row rows[] = {
        {"5 M+", "1 + MR =", "1+5", "6.", "  1+5\r= 6\r----------\r"},
        {"0 - 3 = M+", "2 × MR =", "2×-3", "-6.", "  2×-3\r= -6\r----------\r"},
        {"0 - 3 = M+", "1 - MR =", "1--3", "4.", "  1--3\r= 4\r----------\r"},
        {"0 - 3 = M+", "2 ^ MR =", "2^-3", "0.125", "  2^-3\r= 0.125\r----------\r"},
        {"2 . 5 M+", "MR =", "2.5", "2.5", "  2.5\r= 2.5\r----------\r"},
        // Every form the memory's text takes: exponents, infinities and NaN.
        {"1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 M+", "2 × MR =", "2×1e+16", "2e+16",
         "  2×1e+16\r= 2e+16\r----------\r"},
        {"0 . 0 0 0 0 0 0 1 5 M+", "MR × 2 =", "1.5e-7×2", "3e-7",
         "  1.5e-7×2\r= 3e-7\r----------\r"},
        {"1 ÷ 1 0 ^ 3 0 0 = M+", "MR × 1 0 =", "1e-300×10", "1e-299",
         "  1e-300×10\r= 1e-299\r----------\r"},
        {"1 ÷ 0 = M+", "2 × MR =", "2×INF", "INF", "  2×INF\r= INF\r----------\r"},
        {"0 - 1 ÷ 0 = M+", "2 × MR =", "2×-INF", "-INF", "  2×-INF\r= -INF\r----------\r"},
        {"0 - 1 ÷ 0 = M+", "1 - MR =", "1--INF", "INF", "  1--INF\r= INF\r----------\r"},
        {"0 ÷ 0 = M+", "MR + 1 =", "NAN+1", "NAN", "  NAN+1\r= NAN\r----------\r"},
        // After a result MR starts a new formula.
        {"5 M+", "1 + 2 = MR", "5", "", "  1+2\r= 3\r----------\r"},
        {"5 M+", "1 + 2 = MR × 2 =", "5×2", "10.",
         "  1+2\r= 3\r----------\r  5×2\r= 10\r----------\r"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.store) + " / " + r.keys);
        keys("AC MC");
        keys(r.store);
        // Emptied after the store step, because a row such as "0 - 3 = M+" has already written a
        // memo block of its own.
        w->EF0().SetText("");
        keys(r.keys);
        EXPECT_EQ(st(0), r.formula);
        // value[0] holds the formula while it is being typed and is emptied by "=". An empty st2
        // marks the row that ends on MR with nothing evaluated yet, so its "5" is still held.
        EXPECT_EQ(w->calculator().value[0], std::string(r.st2).empty() ? r.formula : "");
        EXPECT_EQ(st(2), r.st2);
        EXPECT_EQ(memo(), r.memo);
    }
}

TEST_F(WindowTest, FunctionKeysOfTheFirstSet) {
    struct Row {
        const char* keys;
        int function;
        const char* after;  // keys after the function key
        double want;
        std::int64_t frag;
    };
    const Row rows[] = {
        {"9", 5, "", 3, 2},               // √X
        {"4", 1, "", 16, 2},              // X2
        {"2", 3, "3 =", 8, 2},            // XY waits for the exponent
        {"1 0 0", 10, "", 2, 2},          // Lg10X: the common logarithm
        {"5", 13, "", 120, 2},            // X!
        {"1", 12, "", std::exp(1.0), 2},  // eX
        {"1", 8, "", 0, 2},               // LogeX
        {"7", 14, "3 =", 1, 2},           // XmodY
        {"7", 15, "", 7, 1},              // X\Y, still pending
        {"2 7", 6, "", 3, 2},             // 3√X: whole cubes give whole roots
        {"7 2 9", 6, "", 9, 2},
        {"2 7 ±", 6, "", -3, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys + std::string(" F") + std::to_string(r.function));
        keys("AC");
        keys(r.keys);
        clickFunction(r.function);
        keys(r.after);
        EXPECT_EQ(w->calculator().frag, r.frag);
        if (r.frag == 2) {
            // Exact equality is intended: the text shown must read back as the same double. A cube
            // root taken as a power of 1/3 can miss a whole number slightly, and gives NaN for
            // -27, so those rows pin down 3, 9 and -3.
            EXPECT_EQ(fw::Val(st(2)), r.want);
        }
    }
}

TEST_F(WindowTest, FunctionSetSwitch) {
    // Each key shows its row of the set shown.
    const auto expectSet = [&](kestrin::engine::FunctionKeySet set) {
        // Captions and tooltips are checked against the engine's own table, with k.key choosing
        // the button, so a row added to the table is covered without a change here.
        for (const kestrin::engine::FunctionKey& k : kestrin::engine::functionKeys(set)) {
            EXPECT_EQ(w->SBB(k.key).Caption(), k.caption) << k.key;
            EXPECT_EQ(w->SBB(k.key).HelpTag(), k.tooltip) << k.key;
        }
    };
    // An unfinished sum is left in place to show that switching the set touches neither its
    // operands nor its operator.
    keys("2 + 3");
    sound->clear();
    clickFunction(0);
    EXPECT_EQ(w->SBB(0).Icon(), kestrin::Second());
    EXPECT_EQ(w->SBB(0).HelpTag(), "画面切り替え");
    expectSet(kestrin::engine::FunctionKeySet::Second);
    // The switch leaves the calculation alone.
    EXPECT_TRUE(sound->played().empty());
    EXPECT_EQ(st(0), "2.");
    EXPECT_EQ(st(1), "3.");
    EXPECT_EQ(w->calculator().operator_, "+");

    clickFunction(0);
    EXPECT_EQ(w->SBB(0).Icon(), kestrin::First());
    expectSet(kestrin::engine::FunctionKeySet::First);

    // The set survives a trip through formula mode.
    clickFunction(0);
    // Formula mode turns the function keys off; coming back must turn them on with the second set
    // still shown, not the first.
    chooseMode(1);
    chooseMode(0);
    EXPECT_EQ(w->SBB(0).Icon(), kestrin::Second());
    EXPECT_EQ(w->SBB(13).Caption(), "インチ");
}

TEST_F(WindowTest, FunctionKeysOfTheSecondSet) {
    clickFunction(0);
    keys("2");
    clickFunction(13);  // インチ
    EXPECT_EQ(st(2), "5.08 cm");
    EXPECT_EQ(st(1), "インチ");
    EXPECT_EQ(clipboard->writes(), 0);  // conversions are not copied

    keys("AC 1");
    clickFunction(4);  // CoshX
    EXPECT_EQ(st(2), fw::Str(std::cosh(1.0)));
    EXPECT_EQ(st(4), "CoshX");

    // The inverse hyperbolic keys work on the shown result like their neighbours.
    keys("AC 1 + 1 =");
    clickFunction(7);  // Coh-1X
    // Compared as a number within 1e-12 and not as text, so a different way of computing the
    // inverse may differ in the last digits.
    EXPECT_NEAR(fw::Val(st(2)), std::acosh(2.0), 1e-12);
    EXPECT_EQ(st(4), "Coh-1X");
    // The sum is left without "=". The key must work on 0.2 + 0.3 = 0.5; taking just the typed 0.3
    // would give about 0.31 instead of 0.549.
    keys("AC 0 . 2 + 0 . 3");
    clickFunction(8);  // Tah-1X completes the pending sum first
    EXPECT_NEAR(fw::Val(st(2)), std::atanh(0.5), 1e-12);
}

TEST_F(WindowTest, FunctionKeysIgnoreClicksWhileThePointerIsOverTheMemo) {
    keys("9");
    // The pointer is simulated by an enter event sent straight to the memo. The clicks that follow
    // do not undo it; the matching leave event does.
    enter(w->EF0().widget());
    ASSERT_TRUE(w->EF0().Enabled());
    sound->clear();
    // One computing key and the set switch are both tried: no result, no change of icon and no
    // sound may follow.
    clickFunction(5);
    clickFunction(0);
    EXPECT_EQ(st(2), "");
    EXPECT_EQ(w->SBB(0).Icon(), kestrin::First());
    EXPECT_TRUE(sound->played().empty());
    leave(w->EF0().widget());
    // The same click now works and finds the 9 still entered, so the ignored clicks did not
    // disturb the entry: √9 is 3.
    clickFunction(5);
    EXPECT_EQ(st(2), "3.");
}

}  // namespace

namespace {

TEST_F(WindowTest, TheFunctionSetIsKeptApartFromThePictures) {
    // As with the pictures missing: the key's look no longer tells the set.
    w->SBB(0).SetIcon(nullptr);
    keys("5");
    // Key 13 suits this check because its two meanings cannot be confused: 5 gives 120 as a
    // factorial, while 2 gives "5.08 cm" as inches.
    clickFunction(13);  // X! of the first set
    EXPECT_EQ(st(2), "120.");
    clickFunction(0);
    EXPECT_EQ(w->SBB(13).Caption(), "インチ");
    keys("AC 2");
    clickFunction(13);
    EXPECT_EQ(st(2), "5.08 cm");
    // Switching back must restore the caption and the action together: 4 gives 24, the factorial
    // again.
    clickFunction(0);
    EXPECT_EQ(w->SBB(13).Caption(), "x!");
    keys("AC 4");
    clickFunction(13);
    EXPECT_EQ(st(2), "24.");
}

}  // namespace

namespace {

TEST_F(WindowTest, TheCalculatorReachesTheWindowsLabelsMemoClipboardSpeechAndPageTwo) {
    EXPECT_EQ(st(6), "M :");
    EXPECT_EQ(st(12), "( 度 )");
    // The same sum runs with speech off and then on. Display, memo and clipboard must be alike in
    // both passes; the spoken list alone differs.
    for (bool speaking : {false, true}) {
        w->speaking = speaking;
        // The window is shared by both passes, so what was spoken and written in the first must be
        // gone before the second is checked.
        speech->clear();
        w->EF0().SetText("");
        keys("AC 2 + 3 =");
        EXPECT_EQ(st(0), "2.");
        EXPECT_EQ(st(1), "3.");
        EXPECT_EQ(st(2), "5.");
        EXPECT_EQ(st(4), "+");
        EXPECT_EQ(st(5), "=");
        EXPECT_EQ(memo(), "  2\r+ 3\r= 5\r----------\r");
        EXPECT_EQ(clipboard->text(), "5");
        EXPECT_EQ(speech->spoken(), speaking ? std::vector<std::string>{"5"} : std::vector<std::string>{});
    }
    // AC in calculator mode reaches page 2 as well, so its expression and result are filled in to
    // be cleared.
    w->EF1().SetText("1+1");
    w->ST1(0).SetText("2");
    sound->clear();
    keys("AC");
    EXPECT_EQ(w->EF1().Text(), "");
    EXPECT_EQ(w->ST1(0).Text(), "");
    EXPECT_EQ(sound->played(), std::vector<std::string>{"Ent"});
    keys("D/R");  // writes the angle-mode label
    EXPECT_EQ(st(12), "( ラジアン )");
}

}  // namespace
