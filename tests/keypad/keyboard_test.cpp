// Keys typed on the window, no field having the focus: both key tables, the held special keys
// and the key-code echo of page 3.

#include "entry_rows.h"
#include "fixture.h"

#include <QApplication>

using keypadtest::WindowTest;
using keypadtest::kE;
using keypadtest::kPi;

namespace {

// Keys typed and what the display then shows.
struct Row {
    const char* typed;
    const char* st0;
    const char* st2;
    const char* st4;
};

TEST_F(WindowTest, CalculatorKeyboard) {
    const Row rows[] = {
        {"12.5.", "12.5", "", ""},
        {".", "0.", "", ""},
        {".5", "0.5", "", ""},  // a point that starts an entry starts "0."
        {"..5", "0.5", "", ""},
        {"1+.5{ret}", "1.", "1.5", "+"},
        {"0.", "0.", "", ""},
        {"5+3{ret}", "5.", "8.", "+"},
        {"5+3{ent}{ret}", "5.", "8.", "+"},
        {"5{ret}", "5.", "5.", ""},
        {"5+{ret}", "5.", "5.", "+"},
        {"5*{ret}", "5.", "0.", "×"},
        {"6/4{ret}", "6.", "1.5", "÷"},
        {"5=", "-5.", "", ""},
        {"123{bs}", "12.", "", ""},
        {"50%", "0.5", "", ""},
        {"5PED{esc}", "5.", "", ""},  // capitals and Esc mean nothing here
        {"2+3{ret}.", "0.", "", ""},  // a new entry, begun with its point
        {"2+3{ret}.5", "0.5", "", ""},
        {"200*10%", "2", "", "×"},  // percent keeps the pending operation in sight
        {"200*10%{ret}", "2", "0.", "×"},
        {"5/0{ret}", "5.", "INF", "÷"},
        {"6/4{ret}.", "0.", "", ""},  // a new entry, whatever points the result holds
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        clickKey(14);
        type(r.typed);
        EXPECT_EQ(st(0), r.st0);
        EXPECT_EQ(st(2), r.st2);
        EXPECT_EQ(st(4), r.st4);
    }
    clickKey(14);
    type("p");
    EXPECT_EQ(st(0), fw::Str(kPi));
    type(".");
    EXPECT_EQ(st(0), "0.");
    clickKey(14);
    type("e");
    EXPECT_EQ(st(0), fw::Str(kE));

    type("d");
    EXPECT_EQ(st(12), "( ラジアン )");
    type("d");
    EXPECT_EQ(st(12), "( 度 )");
}

// The rows' keys typed: the memory keys held, Rnd (no key types it) clicked.
TEST_F(WindowTest, NewEntriesByTypedKeys) {
    const std::map<std::string, std::string> typed = {{"×", "*"}, {"÷", "/"}, {"=", "{ret}"},
                                                      {"±", "="}, {"π", "p"}, {"Del", "{bs}"}};
    for (const keypadtest::EntryRow& r : keypadtest::kEntryRows) {
        SCOPED_TRACE(r.keys);
        freshCalculation();
        std::istringstream in(r.keys);
        std::string k;
        while (in >> k) {
            if (k == "M+") typeHeld(64, Qt::Key_F17);
            else if (k == "MR") typeHeld(80, Qt::Key_F19);
            else if (k == "M-") typeHeld(79, Qt::Key_F18);
            else if (k == "Rnd") keys(k);
            else type(typed.count(k) ? typed.at(k) : k);
        }
        EXPECT_EQ(shownEntry(), r.shown());
    }
}

// The arrows as a user types them: to whatever has the keyboard focus.
TEST_F(WindowTest, ArrowKeysChangeNothingOnPageOne) {
    w->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);  // the window opens with no control focused
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "calculator mode" : "formula mode, chosen by a click");
        if (mode == 1) chooseMode(1);
        type(mode == 0 ? "12+3" : "2*(3");
        const std::vector<std::string> before = {st(0), st(1), st(2), st(4), memo()};
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right})
            QTest::keyClick(w->widget()->windowHandle(), k);
        EXPECT_TRUE(w->RB(mode).Value());
        EXPECT_FALSE(w->RB(1 - mode).Value());
        EXPECT_EQ((std::vector<std::string>{st(0), st(1), st(2), st(4), memo()}), before);
    }
}

TEST_F(WindowTest, ReturnWithAResultShownChangesNothing) {
    type("5+3{ret}");
    const std::string before = memo();
    sound->clear();
    type("{ret}");
    EXPECT_EQ(memo(), before);
    EXPECT_EQ(clipboard->writes(), 1);
    EXPECT_TRUE(sound->played().empty());
}

TEST_F(WindowTest, HeldSpecialKeysInCalculatorMode) {
    type("7");
    typeHeld(71, Qt::Key_Clear);
    EXPECT_EQ(st(0), "0.");

    type("2");
    typeHeld(93, Qt::Key_yen, QStringLiteral("¥"));
    EXPECT_EQ(st(0), "100");

    clickKey(14);
    type("5");
    typeHeld(64, Qt::Key_F17);  // M+
    EXPECT_EQ(st(3), "5");
    EXPECT_EQ(st(0), "0.");
    type("2");
    typeHeld(79, Qt::Key_F18);  // M-
    EXPECT_EQ(st(3), "3");
    type("4+6");
    typeHeld(64, Qt::Key_F17);  // the entry being typed, the second operand
    EXPECT_EQ(st(3), "9");
    type("4");
    typeHeld(80, Qt::Key_F19);  // MR
    EXPECT_EQ(st(0), "9.");
    EXPECT_EQ(w->calculator().value[0], "9");
    type("8");                   // a new entry after the recalled number
    typeHeld(106, Qt::Key_F16);  // MC leaves the entry
    EXPECT_EQ(st(3), "0");
    EXPECT_EQ(st(0), "8.");

    // A digit typed while a special key is down is still a digit; other keys take its meaning.
    heldKeys->press(71);
    type("3");
    EXPECT_EQ(st(0), "83.");
    type("p");
    EXPECT_EQ(st(0), "0.");
    heldKeys->releaseAll();
}

TEST_F(WindowTest, WhileClearIsHeldOnlyTheRowsBeforeItKeepTheirAction) {
    const Row rows[] = {
        // Rows after the held Clear key's row: they clear instead.
        {"{bs}", "0.", "", ""}, {"p", "0.", "", ""}, {"e", "0.", "", ""},
        {"%", "0.", "", ""},    {"d", "0.", "", ""},
        // Rows before it keep their own action.
        {"3", "123.", "", ""},  {".", "12.", "", ""},  {"+", "12.", "", "+"},
        {"-", "12.", "", "-"},  {"*", "12.", "", "×"}, {"/", "12.", "", "÷"},
        {"{ret}", "12.", "12.", ""}, {"{ent}", "12.", "12.", ""}, {"=", "-12.", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        heldKeys->releaseAll();
        clickKey(14);
        type("12");
        heldKeys->press(71);
        type(r.typed);
        EXPECT_EQ(st(0), r.st0);
        EXPECT_EQ(st(2), r.st2);
        EXPECT_EQ(st(4), r.st4);
        EXPECT_EQ(st(12), "( 度 )");
    }
}

TEST_F(WindowTest, FormulaKeyboard) {
    chooseMode(1);
    type("1+2*3{ret}");
    EXPECT_EQ(st(0), "1+2*3");
    EXPECT_EQ(st(2), "7.");
    EXPECT_EQ(memo(), "  1+2*3\r= 7\r----------\r");
    type("{ent}");  // evaluates once more
    EXPECT_EQ(memo(), "  1+2*3\r= 7\r----------\r  1+2*3\r= 7\r----------\r");

    struct Row {
        const char* typed;
        const char* formula;
    };
    const Row rows[] = {
        {"(1+2)^2/3", "(1+2)^2/3"},
        {"1..2%3", "1..2%3"},
        {"7\\2", "7\\2"},
        {"123{bs}", "12"},
        {"12{esc}", ""},
        {"1PEd=a", "1"},  // no meaning in formula mode
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        type("{esc}");
        type(r.typed);
        EXPECT_EQ(st(0), r.formula);
    }
    type("{esc}");
    typeKey(Qt::Key_yen, QStringLiteral("¥"));
    EXPECT_EQ(st(0), "\\");
    type("{esc}p");
    EXPECT_EQ(st(0), fw::Str(kPi));
    type("{esc}e");
    EXPECT_EQ(st(0), fw::Str(kE));

    // The held special keys mean nothing in formula mode.
    type("{esc}");
    typeHeld(64, Qt::Key_F17);
    typeHeld(71, Qt::Key_Clear);
    EXPECT_EQ(st(3), "0");  // as the window opened, Esc included
    type("8");
    typeHeld(71, Qt::Key_Clear);
    EXPECT_EQ(st(0), "8");
}

TEST_F(WindowTest, PageThreeShowsTheCodeOfEveryKey) {
    const std::string before = st(8);
    type("1");
    EXPECT_EQ(st(8), before);  // not on page 1

    clickKey(14);
    click(w->PBB(1));
    click(w->PBB(1));
    ASSERT_EQ(w->PP().Value(), 2);
    struct Row {
        const char* typed;
        const char* code;
    };
    const Row rows[] = {{"1", "49 (&&h31)"}, {"z", "122 (&&h7A)"}, {"{ent}", "3 (&&h3)"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        type(r.typed);
        EXPECT_EQ(st(8), r.code);
    }
    // The keys still drive the page-1 calculator.
    EXPECT_EQ(st(2), "1.");
    // Return with a result shown is left alone, and echoed not.
    type("{ret}");
    EXPECT_EQ(st(8), "3 (&&h3)");
}

}  // namespace
