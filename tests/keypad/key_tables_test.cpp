// The page-1 key tables as tables of cases: the key highlight over every code it polls, the
// function keys of both sets, and the input source chosen on keys, ticks and page arrivals.

#include "fixture.h"

#include "engine/function_keys.h"

#include <cmath>

using keypadtest::WindowTest;

namespace {

// The tick handler is called directly instead of waiting for the timer, and the held keys are
// fake, so each step sees exactly one code.
TEST_F(WindowTest, EachHighlightCodeAloneLightsItsKeyInTheModesItServes) {
    constexpr int kNone = -1;
    struct Row {
        int code;
        int calculator;  // key lit in calculator mode
        int formula;     // key lit in formula mode
    };
    // Each page-1 key from 0 to 30 stands in one row. Code 106 lights key 18 (MC) in calculator
    // mode and nothing in formula mode; code 28 does the reverse with key 23, the opening
    // parenthesis.
    const Row rows[] = {
        {71, 14, 14},      {81, 15, 15},      {75, 16, 16},      {67, 17, 17},
        {89, 7, 7},        {91, 8, 8},        {92, 9, 9},        {78, 13, 13},
        {86, 4, 4},        {87, 5, 5},        {88, 6, 6},        {69, 12, 12},
        {83, 1, 1},        {84, 2, 2},        {85, 3, 3},        {76, 11, 11},
        {82, 0, 0},        {65, 10, 10},      {106, 18, kNone},  {64, 19, kNone},
        {79, 20, kNone},   {80, 21, kNone},   {35, 22, 22},      {28, kNone, 23},
        {25, kNone, 24},   {24, kNone, 25},   {14, 26, 26},      {2, 27, kNone},
        {93, 28, 28},      {23, 29, 29},      {51, 30, 30},
    };
    for (int mode : {0, 1}) {
        // Mode 0 is the calculator and 1 the formula, matching the columns picked below.
        chooseMode(mode);
        for (const Row& r : rows) {
            const int want = mode == 0 ? r.calculator : r.formula;
            SCOPED_TRACE("code " + std::to_string(r.code) + (mode == 0 ? " calculator" : " formula"));
            heldKeys->releaseAll();
            heldKeys->press(r.code);
            w->calculatorPage().TM0_Action(w->TM0());
            // The whole list is compared, so a second key lit by the same code fails as well.
            EXPECT_EQ(pressedKeys(), want == kNone ? std::vector<int>{} : std::vector<int>{want});
            heldKeys->releaseAll();
            // The highlight follows the held keys only at a tick, so another one is needed before
            // the key goes dark.
            w->calculatorPage().TM0_Action(w->TM0());
            EXPECT_EQ(pressedKeys(), std::vector<int>{});
        }
    }
}

TEST_F(WindowTest, FunctionKeysOfBothSets) {
    // About 0.01745 radians. Standard functions take radians while the keys work in degrees, so
    // tan(60 * d) is the expected 1.732 for an operand of 60.
    const double d = std::acos(-1.0) / 180;  // one degree: the window starts in degrees
    struct Row {
        int set;
        int key;
        const char* operand;
        const char* second;  // for the keys that wait for a second operand, then "="
        double want;         // the result, or
        const char* shown;   // the shown conversion and its label
        const char* label;
        std::int64_t frag;   // after the function key
    };
    // The frag is 1 for the keys that wait for a second operand and 2 for those that finish at
    // once. Row {1, 7} types 16, presses the key, then types 4 and "=": the fourth root of 16 is
    // 2. Conversion rows leave the result at 0, which is not read; they compare the rounded text,
    // such as 212 ℉ shown as 100 ℃.
    const Row rows[] = {
        {1, 1, "3", nullptr, 9, nullptr, nullptr, 2},
        {1, 2, "2", nullptr, 8, nullptr, nullptr, 2},
        {1, 3, "2", "3", 8, nullptr, nullptr, 1},
        {1, 4, "4", nullptr, 0.25, nullptr, nullptr, 2},
        {1, 5, "9", nullptr, 3, nullptr, nullptr, 2},
        {1, 6, "2 7", nullptr, 3, nullptr, nullptr, 2},
        {1, 7, "1 6", "4", 2, nullptr, nullptr, 1},
        {1, 8, "8", nullptr, std::log(8.0), nullptr, nullptr, 2},
        {1, 9, "8", nullptr, 3, nullptr, nullptr, 2},
        {1, 10, "1 0 0", nullptr, 2, nullptr, nullptr, 2},
        {1, 11, "8", "2", 3, nullptr, nullptr, 1},
        {1, 12, "2", nullptr, std::exp(2.0), nullptr, nullptr, 2},
        {1, 13, "5", nullptr, 120, nullptr, nullptr, 2},
        {1, 14, "7", "3", 1, nullptr, nullptr, 1},
        {1, 15, "7", "2", 3, nullptr, nullptr, 1},
        {1, 16, "3 0", nullptr, 0.5, nullptr, nullptr, 2},
        {1, 17, "0", nullptr, 1, nullptr, nullptr, 2},
        {1, 18, "6 0", nullptr, std::tan(60 * d), nullptr, nullptr, 2},
        {1, 19, "0 . 5", nullptr, 30, nullptr, nullptr, 2},
        {2, 1, "0 . 5", nullptr, 60, nullptr, nullptr, 2},
        {2, 2, "1", nullptr, 45, nullptr, nullptr, 2},
        {2, 3, "1", nullptr, std::sinh(1.0), nullptr, nullptr, 2},
        {2, 4, "1", nullptr, std::cosh(1.0), nullptr, nullptr, 2},
        {2, 5, "1", nullptr, std::tanh(1.0), nullptr, nullptr, 2},
        {2, 6, "1", nullptr, std::asinh(1.0), nullptr, nullptr, 2},
        {2, 7, "2", nullptr, std::acosh(2.0), nullptr, nullptr, 2},
        {2, 8, "0 . 5", nullptr, std::atanh(0.5), nullptr, nullptr, 2},
        {2, 9, "1 0 0", nullptr, 0, "100 ドル", "100 円", 2},
        {2, 10, "1 0 0", nullptr, 0, "100 ユーロ", "100 円", 2},
        {2, 11, "1 0 0", nullptr, 0, "100 ポンド", "100 円", 2},
        {2, 12, "2", nullptr, 0, "200 元", "100 円", 2},
        {2, 13, "1 0", nullptr, 0, "25.4 cm", "インチ", 2},
        {2, 14, "1 0", nullptr, 0, "4.54 kg", "ポンド", 2},
        {2, 15, "1 0", nullptr, 0, "37.9 リットル", "ガロン", 2},
        {2, 16, "2", nullptr, 0, "8094 m2", "エーカー", 2},
        {2, 17, "1 0", nullptr, 0, "33.1 m2", "坪", 2},
        {2, 18, "1 0", nullptr, 0, "16.1 時速(km/h)", "マイル", 2},
        {2, 19, "2 1 2", nullptr, 0, "100 ℃", "℉", 2},
    };
    // The set the window opens with. It must keep step with the clicks on function key 0 below.
    int set = 1;
    for (const Row& r : rows) {
        // Keys count from 1 and the table from 0, so key 19 is entry 18.
        const auto& k = kestrin::engine::functionKeys(r.set == 1 ? kestrin::engine::FunctionKeySet::First
                                                                 : kestrin::engine::FunctionKeySet::Second)
                            [static_cast<std::size_t>(r.key - 1)];
        SCOPED_TRACE("set " + std::to_string(r.set) + " key " + std::to_string(r.key) + " " + k.operation);
        // Function key 0 changes the set. The rows are grouped by set, so it is clicked once,
        // between the last row of set 1 and the first of set 2.
        if (r.set != set) {
            clickFunction(0);
            set = r.set;
        }
        // Clears what the previous row left, since all rows share one window.
        keys("AC");
        keys(r.operand);
        clickFunction(r.key);
        // Read before the second operand is typed, because those keys go on to change the state.
        EXPECT_EQ(w->calculator().frag, r.frag);
        if (r.second) keys(std::string(r.second) + " =");
        if (r.shown) {
            EXPECT_EQ(st(2), r.shown);
            EXPECT_EQ(st(1), r.label);
        } else {
            // The tolerance grows with the result but not below 1e-12: for 120 it is 1.2e-10, for
            // 0.25 it stays 1e-12.
            EXPECT_NEAR(fw::Val(st(2)), r.want, 1e-12 * std::max(1.0, std::fabs(r.want)));
            EXPECT_EQ(st(4), k.operation);  // the key ran its table's operation
        }
    }
}

// The window opens with the first set's captions and tooltips from its stored layout; they are
// the first set's own but for the differences the function-key table names.
TEST_F(WindowTest, TheStoredFunctionKeysAreTheFirstSet) {
    struct Stored {
        int key;
        const char* caption;  // nullptr: the set's
        const char* tooltip;
    };
    // Only deviations are listed, and nullptr in a field means that this part agrees with the
    // table. Key 10 differs in both, key 6 only in its tooltip. A change to the stored layout or
    // to the first set's texts may need a change here.
    const Stored differences[] = {
        {1, "X2", nullptr},      {2, "X3", nullptr},          {3, "XY", nullptr},
        {4, "1/X", nullptr},     {6, nullptr, "3乗根"},       {9, nullptr, "二進対数"},
        {10, "Lg10X", "常用対数"}, {13, "X !", nullptr},      {14, "XmodY", nullptr},
        {15, "X \\ Y", nullptr},
    };
    for (const kestrin::engine::FunctionKey& k : kestrin::engine::kFirstFunctionKeys) {
        SCOPED_TRACE(k.key);
        // Stays null for a key without a listed difference, and both texts must then equal the
        // table's.
        const Stored* d = nullptr;
        for (const Stored& s : differences) {
            if (s.key == k.key) d = &s;
        }
        EXPECT_EQ(w->SBB(k.key).Caption(), d && d->caption ? d->caption : k.caption);
        EXPECT_EQ(w->SBB(k.key).HelpTag(), d && d->tooltip ? d->tooltip : k.tooltip);
    }
}

TEST_F(WindowTest, TheInputSourceIsChosenOnKeysTicksAndPageArrivals) {
    QWidget* window = w->widget();
    // Choosing the input source shows as the window's input method attribute being switched off.
    // It is switched on before each action, so the answer depends on that action alone and not on
    // an earlier one.
    const auto chosenBy = [&](const std::function<void()>& action) {
        window->setAttribute(Qt::WA_InputMethodEnabled, true);
        action();
        return !window->testAttribute(Qt::WA_InputMethodEnabled);
    };
    EXPECT_TRUE(chosenBy([&] { type("1"); })) << "a key";
    EXPECT_TRUE(chosenBy([&] { type("z"); })) << "a key no row takes";
    EXPECT_TRUE(chosenBy([&] { type("{ret}"); })) << "Return";
    // The order matters: the Return before this one has just produced the result that is now
    // shown.
    EXPECT_FALSE(chosenBy([&] { type("{ret}"); })) << "Return with a result shown";
    EXPECT_TRUE(chosenBy([&] { w->calculatorPage().TM0_Action(w->TM0()); })) << "a highlight tick";
    // The pointer is put over the memo by an event alone. The leave event below takes it away
    // again, so the later checks do not run as if it were still there.
    enter(w->EF0().widget());
    EXPECT_FALSE(chosenBy([&] { w->calculatorPage().TM0_Action(w->TM0()); })) << "a tick over the memo";
    leave(w->EF0().widget());
    EXPECT_FALSE(chosenBy([&] { w->TM1_Action(w->TM1()); })) << "a monitor tick";
    // Each click goes one page on, and from page 4 back to page 1. Page 4 is the only arrival that
    // must leave the input source alone.
    const bool chosenOnArrival[] = {true, true, false, true};  // pages 2, 3, 4, 1
    for (bool chosen : chosenOnArrival) {
        // PP counts pages from 0, hence the 1 added for the message.
        EXPECT_EQ(chosenBy([&] { click(w->PBB(1)); }), chosen) << "arrival at page " << w->PP().Value() + 1;
    }
}

}  // namespace
