// Page 1's controller: its keys, its part of the window's keyboard handler, the key-highlight
// timer and the memo's handlers. Each key of the pad has one action per mode, which a click, a
// typed key and a held special key all reach; the calculation and the keys' own steps (the "="
// guard, the point, the memory keys, the angle mode) are the calculator's.

#include "keypad/calculator_page.h"

#include "app/resources.h"
#include "engine/calc_math.h"
#include "engine/function_keys.h"
#include "framework/controls/keys.h"
#include "framework/services/keycodes.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"

#include <array>
#include <string_view>

namespace kestrin {
namespace {

using engine::kDegreesText;
using engine::kRadiansText;
namespace vk = fw::vk;

// Label alignments of our labels: 0 left, 3 right.
constexpr std::int64_t kAlignLeft = 0;
constexpr std::int64_t kAlignRight = 3;

// What the four keys with two arrangements show in each mode, tooltips included, so that each
// key says what it enters: in formula mode 22 and 26 enter pi and e and 28 and 29 the
// operators "\" and "%"; in calculator mode 28 and 29 enter a random number and e.
struct KeyFace {
    std::int64_t key;
    const char* caption;
    const char* tooltip;
};
constexpr std::array<KeyFace, 4> kCalculatorFaces{{
    {22, "%", "パーセント表示"},
    {26, "π", "円周率(3.14...)を入力"},
    {28, "Rnd", "0 ~1の乱数を入力"},
    {29, "e", "e(2.718...)を入力"},
}};
constexpr std::array<KeyFace, 4> kFormulaFaces{{
    {22, "π", "円周率(3.14...)を入力"},
    {26, "e", "e(2.718...)を入力"},
    {28, "\\", "計算式の \\ を入力"},
    {29, "%", "計算式の % を入力"},
}};

// The keys of the pad by index (0 to 9 are the digits), named by the caption they show in both
// modes; the four keys with two faces (kCalculatorFaces, kFormulaFaces) by their place.
namespace pad {
// clang-format off
enum : std::int64_t {
    kPoint = 10, kEquals = 11, kPlus = 12, kMinus = 13, kAC = 14, kSign = 15, kDivide = 16,
    kTimes = 17, kMC = 18, kMPlus = 19, kMMinus = 20, kMR = 21, kOpen = 23, kClose = 24,
    kHat = 25, kAngle = 27, kDel = 30,
    kKey22 = 22,  // "%" in calculator mode, "π" in formula mode
    kKey26 = 26,  // "π", "e"
    kKey28 = 28,  // "Rnd", the backslash
    kKey29 = 29,  // "e", "%"
};
// clang-format on
}  // namespace pad

// ---- One action per key ----------------------------------------------------------------------

// What a key does in calculator mode. False only for "=" while a result is shown: it does nothing.
bool calculatorKey(CalculatorPage& w, std::int64_t i) {
    engine::Calculator& c = w.calculator();
    if (i >= 0 && i <= 9) {
        c.InTenkey(fw::Str(i));
        return true;
    }
    switch (i) {
    case pad::kPoint: c.pointKey(); break;
    case pad::kEquals: return c.equalsKey();
    case pad::kPlus: c.InOperatorkey("+"); break;
    case pad::kMinus: c.InOperatorkey("-"); break;
    case pad::kAC: c.Clear(); break;
    case pad::kSign: c.Pulamai(); break;
    case pad::kDivide: c.InOperatorkey("÷"); break;
    case pad::kTimes: c.InOperatorkey("×"); break;
    case pad::kMC: c.memoryClear(); break;
    case pad::kMPlus: c.memoryAdd(); break;
    case pad::kMMinus: c.memorySubtract(); break;
    case pad::kMR: c.memoryRecall(); break;
    case pad::kKey22: c.DoChange("x%"); break;
    case pad::kKey26: c.InTenkey(fw::Str(engine::kPi)); break;
    case pad::kAngle: c.toggleAngleMode(); break;
    case pad::kKey28: c.InTenkey(fw::ToText(fw::services().random().next())); break;
    case pad::kKey29: c.InTenkey(fw::Str(engine::kE)); break;
    case pad::kDel: c.Delete(); break;
    default: break;  // "(", ")" and "^" have no meaning here
    }
    return true;
}

// What a key does in formula mode; keys 22, 26, 28 and 29 show π, e, \ and % there.
void formulaKey(CalculatorPage& w, std::int64_t i) {
    engine::Calculator& c = w.calculator();
    if (i >= 0 && i <= 9) {
        c.InTenkey2(fw::Str(i));
        return;
    }
    switch (i) {
    case pad::kPoint: c.InTenkey2("."); break;
    case pad::kEquals: c.DoFormulaEqual(); break;
    case pad::kPlus: c.InTenkey2("+"); break;
    case pad::kMinus: c.InTenkey2("-"); break;
    case pad::kAC: c.Clear2(); break;
    case pad::kDivide: c.InTenkey2("÷"); break;
    case pad::kTimes: c.InTenkey2("×"); break;
    case pad::kMC: c.memoryClear(); break;
    case pad::kMPlus: c.memoryAdd(); break;
    case pad::kMMinus: c.memorySubtract(); break;
    case pad::kMR: c.formulaMemoryRecall(); break;
    case pad::kKey22: c.InTenkey2(fw::Str(engine::kPi)); break;
    case pad::kOpen: c.InTenkey2("("); break;
    case pad::kClose: c.InTenkey2(")"); break;
    case pad::kHat: c.InTenkey2("^"); break;
    case pad::kKey26: c.InTenkey2(fw::Str(engine::kE)); break;
    case pad::kKey28: c.InTenkey2("\\"); break;
    case pad::kKey29: c.InTenkey2("%"); break;
    case pad::kDel: c.Delete2(); break;
    default: break;  // "±" and "D/R" are off in formula mode
    }
}

// The action of key i in the mode shown: a click, a typed key and a held special key all end
// here. False only for "=" while a result is shown.
bool pressKey(CalculatorPage& w, std::int64_t i) {
    if (w.calculatorMode()) return calculatorKey(w, i);
    formulaKey(w, i);
    return true;
}

// ---- Function keys ---------------------------------------------------------------------------

// The look of the set shown: the picture of the set key, the captions and tooltips.
void showFunctionSet(CalculatorPage& w, engine::FunctionKeySet set) {
    const bool first = set == engine::FunctionKeySet::First;
    w.SBB(0).SetIcon(first ? First() : Second());
    w.SBB(0).Refresh(true);
    for (const engine::FunctionKey& k : engine::functionKeys(set)) {
        w.SBB(k.key).SetCaption(k.caption);
        w.SBB(k.key).SetHelpTag(k.tooltip);
    }
}

// ---- Key highlight ---------------------------------------------------------------------------

enum class Gate { None, Calculator, Formula };

struct HighlightRow {
    int code;          // the hardware key
    std::int64_t key;  // the keypad key it lights
    Gate gate;
};

// Scan order: the ten-key block row by row as it sits on screen, then keys 18 to 30.
// clang-format off
constexpr std::array<HighlightRow, 31> kKeyHighlightTable{{
    {vk::kKeypadClear, pad::kAC, Gate::None},      {vk::kKeypadEquals, pad::kSign, Gate::None},
    {vk::kKeypadDivide, pad::kDivide, Gate::None}, {vk::kKeypadMultiply, pad::kTimes, Gate::None},
    {vk::kKeypad7, 7, Gate::None},            {vk::kKeypad8, 8, Gate::None},
    {vk::kKeypad9, 9, Gate::None},            {vk::kKeypadMinus, pad::kMinus, Gate::None},
    {vk::kKeypad4, 4, Gate::None},            {vk::kKeypad5, 5, Gate::None},
    {vk::kKeypad6, 6, Gate::None},            {vk::kKeypadPlus, pad::kPlus, Gate::None},
    {vk::kKeypad1, 1, Gate::None},            {vk::kKeypad2, 2, Gate::None},
    {vk::kKeypad3, 3, Gate::None},            {vk::kKeypadEnter, pad::kEquals, Gate::None},
    {vk::kKeypad0, 0, Gate::None},            {vk::kKeypadDecimal, pad::kPoint, Gate::None},
    {vk::kF16, pad::kMC, Gate::Calculator},        {vk::kF17, pad::kMPlus, Gate::Calculator},
    {vk::kF18, pad::kMMinus, Gate::Calculator},    {vk::kF19, pad::kMR, Gate::Calculator},
    {vk::kP, pad::kKey22, Gate::None},             {vk::kMain8, pad::kOpen, Gate::Formula},
    {vk::kMain9, pad::kClose, Gate::Formula},      {vk::kMainEquals, pad::kHat, Gate::Formula},
    {vk::kE, pad::kKey26, Gate::None},             {vk::kD, pad::kAngle, Gate::Calculator},
    {vk::kYen, pad::kKey28, Gate::None},           {vk::kMain5, pad::kKey29, Gate::None},
    {vk::kDelete, pad::kDel, Gate::None},
}};
// clang-format on

bool held(int code) { return fw::services().heldKeys().AsyncKeyDown(code); }

// ---- Keyboard --------------------------------------------------------------------------------

// A row of the keyboard tables: a test of the typed key and the pad key it stands for.
struct KeyboardRow {
    enum class Test { Digit, Text, Code, EnterOrReturn, Held } test;
    std::int64_t what;  // the character, its code or the virtual key code held
    std::int64_t key;   // the pad key; kPowerOfTen where the pad has none
};

// The yen key's power of ten has no key on the pad: key 28, which lights for it, enters a
// random number.
constexpr std::int64_t kPowerOfTen = -1;

using Test = KeyboardRow::Test;

// Calculator mode, in test order: the first row that holds decides, so a digit typed while a
// special key is held stays a digit, and keys after row 9 clear while keypad Clear is held.
constexpr std::array<KeyboardRow, 19> kCalculatorKeyboard{{
    {Test::Digit, 0, 0},
    {Test::Text, '.', pad::kPoint},
    {Test::Text, '+', pad::kPlus},
    {Test::Text, '-', pad::kMinus},
    {Test::Text, '*', pad::kTimes},
    {Test::Text, '/', pad::kDivide},
    {Test::EnterOrReturn, 0, pad::kEquals},
    {Test::Code, '=', pad::kSign},
    {Test::Held, vk::kKeypadClear, pad::kAC},
    {Test::Code, fw::chars::kBackspace, pad::kDel},
    {Test::Code, 'p', pad::kKey26},
    {Test::Code, 'e', pad::kKey29},
    {Test::Code, '%', pad::kKey22},
    {Test::Held, vk::kYen, kPowerOfTen},
    {Test::Code, 'd', pad::kAngle},
    {Test::Held, vk::kF16, pad::kMC},
    {Test::Held, vk::kF17, pad::kMPlus},
    {Test::Held, vk::kF18, pad::kMMinus},
    {Test::Held, vk::kF19, pad::kMR},
}};

// Formula mode: after the formula characters, which go in as typed ("*" stays "*").
constexpr std::array<KeyboardRow, 5> kFormulaKeyboard{{
    {Test::EnterOrReturn, 0, pad::kEquals},
    {Test::Code, 'p', pad::kKey22},  // "π" in formula mode
    {Test::Code, 'e', pad::kKey26},  // "e" in formula mode
    {Test::Code, fw::chars::kBackspace, pad::kDel},
    {Test::Code, fw::chars::kEscape, pad::kAC},
}};

constexpr std::string_view kFormulaCharacters = "0123456789.+-*/^%\\()¥";

bool matches(const KeyboardRow& row, const std::string& key, std::int64_t code) {
    switch (row.test) {
    case Test::Digit: return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
    case Test::Text: return key.size() == 1 && key[0] == row.what;
    case Test::Code: return code == row.what;
    case Test::EnterOrReturn: return code == fw::chars::kEnter || code == fw::chars::kReturn;
    case Test::Held: return held(static_cast<int>(row.what));
    }
    return false;
}

// The first row of the table that holds runs its key; false only for "=" while a result is
// shown, when the window leaves the key alone.
template <std::size_t N>
bool typeKey(CalculatorPage& w, const std::array<KeyboardRow, N>& rows, const std::string& key,
             std::int64_t code) {
    for (const KeyboardRow& row : rows) {
        if (!matches(row, key, code)) continue;
        if (row.test == Test::Digit) return pressKey(w, key[0] - '0');
        if (row.key == kPowerOfTen) {
            w.calculator().DoChange("10x");
            return true;
        }
        return pressKey(w, row.key);
    }
    return true;
}

}  // namespace

// ---- Controls and events -----------------------------------------------------------------------

CalculatorPage::CalculatorPage(MW& w)
    : window(w), RB(w, "RB"), BB(w, "BB"), SBB(w, "SBB"), firstLine(w.control<fw::Label>("ST", 0)),
      rowNames(w.control<fw::Label>("ST", 13)), memo(w.control<fw::TextArea>("EF0")),
      memoClear(w.control<fw::BevelButton>("DeletePB")), keyHighlight(w.control<fw::Timer>("TM0")),
      link_(w), calculator_(link_, link_) {
    // The memo is only ever appended to, read-only: kept as lines, an evaluation costs its text
    // and a few bytes a line, however long the memo grows.
    memo.HoldTextAsLines();
    connect();
}

void CalculatorPage::connect() {
    using std::int64_t;
    for (int64_t i = 0; i < 2; ++i)
        RB(i).Action.connect([this](fw::RadioButton& b) { RB_Action(b); });
    for (int64_t i = 0; i < 31; ++i)
        BB(i).Action.connect([this](fw::BevelButton& b) { BB_Action(b); });
    for (int64_t i = 0; i < 20; ++i)
        SBB(i).Action.connect([this](fw::BevelButton& b) { SBB_Action(b); });
    memo.MouseExit.connect([this](fw::TextArea& a) { EF0_MouseExit(a); });
    memo.MouseEnter.connect([this](fw::TextArea& a) { EF0_MouseEnter(a); });
    memo.MouseDown.connect(
        [this](fw::TextArea& a, int64_t x, int64_t y) { return EF0_MouseDown(a, x, y); });
    memo.TextChange.connect([this](fw::TextArea& a) { EF0_TextChange(a); });
    memoClear.Action.connect([this](fw::BevelButton& b) { DeletePB_Action(b); });
    keyHighlight.Action.connect([this](fw::Timer& t) { TM0_Action(t); });
}

void CalculatorPage::windowOpened() { calculator_.AllClear(); }

// ---- Mode switch -------------------------------------------------------------------------------

void CalculatorPage::RB_Action(fw::RadioButton& c) {
    const bool calculator = c.Index() == 0;
    BB(pad::kSign).SetEnabled(calculator);
    BB(pad::kAngle).SetEnabled(calculator);
    BB(pad::kOpen).SetEnabled(!calculator);
    BB(pad::kClose).SetEnabled(!calculator);
    BB(pad::kHat).SetEnabled(!calculator);
    for (const KeyFace& f : calculator ? kCalculatorFaces : kFormulaFaces) {
        BB(f.key).SetCaption(f.caption);
        BB(f.key).SetHelpTag(f.tooltip);
    }
    for (std::int64_t i = 0; i <= 19; ++i) SBB(i).SetEnabled(calculator);
    calculator_.startMode(calculator);
    // The two-operand display reads from the right, a formula is typed from the left.
    firstLine.SetTextAlignment(calculator ? kAlignRight : kAlignLeft);
    rowNames.SetVisible(calculator);
}

// ---- Keypad ------------------------------------------------------------------------------------

void CalculatorPage::BB_Action(fw::BevelButton& c) { pressKey(*this, c.Index()); }

// ---- Function keys -----------------------------------------------------------------------------

void CalculatorPage::SBB_Action(fw::BevelButton& c) {
    // The pointer rests over the memo: the keys are out of play.
    if (pointerOverMemo()) return;
    if (c.Index() == 0) {
        calculator_.switchFunctionSet();
        showFunctionSet(*this, calculator_.functionSet());
        return;
    }
    calculator_.functionKey(c.Index());
}

// ---- Keyboard ----------------------------------------------------------------------------------

bool CalculatorPage::windowKeyDown(const std::string& key) {
    const std::int64_t code = fw::Asc(key);
    if (calculatorMode()) {
        if (!typeKey(*this, kCalculatorKeyboard, key, code)) return false;
    } else if (fw::Len(key) == 1 && fw::InStr(kFormulaCharacters, key) != 0) {
        // Exactly one character of the formula set; InStr alone would also take longer texts.
        calculator_.InTenkey2(key);
    } else {
        typeKey(*this, kFormulaKeyboard, key, code);
    }
    return true;
}

// ---- Key highlight -----------------------------------------------------------------------------

void CalculatorPage::TM0_Action(fw::Timer&) {
    if (pointerOverMemo()) return;
    window.KeyScript(0);
    for (const HighlightRow& row : kKeyHighlightTable) {
        if (!held(row.code)) continue;
        const bool open = row.gate == Gate::None ? true
                          : row.gate == Gate::Calculator ? RB(0).Value()
                                                         : RB(1).Value();
        if (open) BB(row.key).SetValue(true);
        return;  // the first held key decides the tick
    }
    for (std::int64_t i = 0; i <= 30; ++i) BB(i).SetValue(false);
}

// ---- Calculation memo --------------------------------------------------------------------------

void CalculatorPage::EF0_MouseEnter(fw::TextArea&) { memo.SetEnabled(true); }
void CalculatorPage::EF0_MouseExit(fw::TextArea&) { memo.SetEnabled(false); }

bool CalculatorPage::EF0_MouseDown(fw::TextArea&, std::int64_t, std::int64_t) {
    memo.SetFocus();
    return false;  // the area still places the caret and selects
}

void CalculatorPage::EF0_TextChange(fw::TextArea& c) { c.SetScrollPosition(1000000); }

void CalculatorPage::DeletePB_Action(fw::BevelButton&) { memo.SetText(""); }

// ---- Pages -------------------------------------------------------------------------------------

void CalculatorPage::enableFields(std::int64_t) { memo.SetEnabled(false); }

void CalculatorPage::pageTurned(std::int64_t page) { memoClear.SetVisible(page == 0); }

void CalculatorPage::runTimers(std::int64_t page) { keyHighlight.SetMode(page == 0 ? 2 : 0); }

}  // namespace kestrin
