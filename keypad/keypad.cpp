// Page-1 keys, the window's keyboard handler, the key-highlight timer, page navigation and
// the memo's handlers. The calculation itself is the engine's; these handlers only pick the
// engine operation for a key and do the few steps of their own (the "=" guard, the memory keys,
// the angle mode, the mode switch).

#include "app/groval_module.h"
#include "app/mw.h"
#include "app/resources.h"
#include "engine/calc_math.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"

#include <array>
#include <string_view>

namespace kestrin {
namespace {

using engine::kDegreesText;
using engine::kE;
using engine::kPi;
using engine::kRadiansText;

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

// ---- Steps shared by the keypad and the keyboard -----------------------------------------

bool calculatorMode(MW& w) { return w.RB(0).Value(); }

// "=" in calculator mode. False when a result is shown already: there is no repeat, and
// nothing at all happens.
bool calculatorEqual(MW& w) {
    if (!w.value[2].empty()) return false;
    // With nothing pending the first operand is the result.
    if (w.operator_.empty()) w.value[1] = w.value[0];
    w.DoEqual();
    return true;
}

// The point goes in only while the entry has none.
void pointKey(MW& w) {
    if (w.frag < 0 || w.frag > 2) return;
    if (fw::InStr(w.value[w.frag], ".") == 0) w.InTenkey(".");
}

void toggleAngleMode(MW& w) {
    w.ST(12).SetText(w.ST(12).Text() == kDegreesText ? kRadiansText : kDegreesText);
}

void memoryClear(MW& w) {
    w.ST(3).SetText("0");
    w.value[3] = "0";
}

// M+ (sign 1) and M- (sign -1): the shown result, else the first operand, never a second
// operand being typed.
void memoryAddSubtract(MW& w, int sign) {
    const std::string& operand = w.value[2].empty() ? w.value[0] : w.value[2];
    const double memory = fw::Val(w.value[3]);
    const double x = fw::Val(operand);
    w.value[3] = fw::Str(sign > 0 ? x + memory : memory - x);
    w.ST(3).SetText(w.value[3]);
    w.Clear();
}

// The memory becomes the first operand of a fresh entry, shown as any entry is shown.
void memoryRecall(MW& w) {
    const std::string m = w.value[3];
    w.ST(0).SetText(engine::displayText(m));
    w.value[0] = m;
    w.value[1].clear();
    w.value[2].clear();
    for (int i : {1, 2, 4, 5}) w.ST(i).SetText("");
    // The display now shows a first operand alone; the state follows it, so the next digit
    // extends the recalled number and nothing hidden stays pending.
    w.frag = 0;
    w.operator_.clear();
    w.total = fw::Val(m);
}

// ---- Keypad ----------------------------------------------------------------------------------

void calculatorKey(MW& w, std::int64_t i) {
    if (i >= 0 && i <= 9) {
        w.InTenkey(fw::Str(i));
        return;
    }
    switch (i) {
    case 10: pointKey(w); break;
    case 11: calculatorEqual(w); break;
    case 12: w.InOperatorkey("+"); break;
    case 13: w.InOperatorkey("-"); break;
    case 14: w.Clear(); break;
    case 15: w.Pulamai(); break;
    case 16: w.InOperatorkey("÷"); break;
    case 17: w.InOperatorkey("×"); break;
    case 18: memoryClear(w); break;
    case 19: memoryAddSubtract(w, 1); break;
    case 20: memoryAddSubtract(w, -1); break;
    case 21: memoryRecall(w); break;
    case 22: w.DoChange("x%"); break;
    case 26: w.InTenkey(fw::Str(kPi)); break;
    case 27: toggleAngleMode(w); break;
    case 28: w.InTenkey(fw::ToText(fw::services().random().next())); break;
    case 29: w.InTenkey(fw::Str(kE)); break;
    case 30: w.Delete(); break;
    default: break;  // "(", ")" and "^" have no meaning here
    }
}

void formulaKey(MW& w, std::int64_t i) {
    if (i >= 0 && i <= 9) {
        w.InTenkey2(fw::Str(i));
        return;
    }
    switch (i) {
    case 10: w.InTenkey2("."); break;
    case 11: w.DoFormulaEqual(); break;
    case 12: w.InTenkey2("+"); break;
    case 13: w.InTenkey2("-"); break;
    case 14: w.Clear2(); break;
    case 16: w.InTenkey2("÷"); break;
    case 17: w.InTenkey2("×"); break;
    case 18: memoryClear(w); break;
    case 19: memoryAddSubtract(w, 1); break;
    case 20: memoryAddSubtract(w, -1); break;
    case 21: memoryRecall(w); break;
    case 22: w.InTenkey2(fw::Str(kPi)); break;
    case 23: w.InTenkey2("("); break;
    case 24: w.InTenkey2(")"); break;
    case 25: w.InTenkey2("^"); break;
    case 26: w.InTenkey2(fw::Str(kE)); break;
    case 28: w.InTenkey2("\\"); break;
    case 29: w.InTenkey2("%"); break;
    case 30: w.Delete2(); break;
    default: break;  // "±" and "D/R" are off in formula mode
    }
}

// ---- Function keys ---------------------------------------------------------------------------

enum class Run { Evaluate, Pending, Convert };

struct FunctionKey {
    const char* key;
    Run run;
};

constexpr std::array<FunctionKey, 19> kFirstSet{{
    {"X2", Run::Evaluate},    {"X3", Run::Evaluate},    {"XY", Run::Pending},
    {"1/X", Run::Evaluate},   {"√X", Run::Evaluate},    {"3√X", Run::Evaluate},
    {"y√X", Run::Pending},    {"LogeX", Run::Evaluate}, {"Log2X", Run::Evaluate},
    {"Log10X", Run::Evaluate}, {"LogyX", Run::Pending}, {"eX", Run::Evaluate},
    {"X!", Run::Evaluate},    {"XmodY", Run::Pending},  {"X\\Y", Run::Pending},
    {"SinX", Run::Evaluate},  {"CosX", Run::Evaluate},  {"TanX", Run::Evaluate},
    {"Sin-1X", Run::Evaluate},
}};

// The inverse hyperbolic keys 7 and 8 evaluate like their neighbours: on the shown result, with a
// pending operation completed first and their name in the operator label.
constexpr std::array<FunctionKey, 19> kSecondSet{{
    {"Cos-1X", Run::Evaluate}, {"Tan-1X", Run::Evaluate}, {"SinhX", Run::Evaluate},
    {"CoshX", Run::Evaluate},  {"TanhX", Run::Evaluate},  {"Sih-1X", Run::Evaluate},
    {"Coh-1X", Run::Evaluate}, {"Tah-1X", Run::Evaluate}, {"米ドル", Run::Convert},
    {"ユーロ", Run::Convert},  {"英ポンド", Run::Convert}, {"人民元", Run::Convert},
    {"インチ", Run::Convert},  {"ポンド", Run::Convert},  {"ガロン", Run::Convert},
    {"エーカー", Run::Convert}, {"坪", Run::Convert},      {"マイル", Run::Convert},
    {"℃/℉", Run::Convert},
}};

// Captions and tooltips of keys 1 to 19, field n for key n.
constexpr std::string_view kFirstCaptions =
    "x2,x3,xY,1/x,√X,3√X,y√X,LogeX,Log2X,Log10X,LogyX,eX,x!,XmY,x \\ y,SinX,CosX,TanX,Sin-1X";
constexpr std::string_view kFirstTooltips =
    "平方,立方,底と指数,逆数,平方根,立方根,y乗根,自然対数,2の対数,10の対数,yの対数,自然指数,"
    "X階乗,商の余り,商, サンイン,コサイン,タンジェント,アークサイン";
constexpr std::string_view kSecondCaptions =
    "Cos-1X,Tan-1X,SinhX,CoshX,TanhX,Sih-1X,Coh-1X,Tah-1X,米ドル,ユーロ,英ポンド,人民元,インチ,"
    "ポンド,ガロン,エカー,坪,マイル,℃/℉,,";
constexpr std::string_view kSecondTooltips =
    "アークコサイン,アークタンジェント,ハイパーボリックサンイン,ハイパーボリックコサイン,"
    "ハイパーボリックタンジェント,逆ハイパーボリックサンイン,逆ハイパーボリックコサイン,"
    "逆ハイパーボリックタンジェント,,,,,,,,,,,,";

void showFunctionSet(MW& w, const fw::PicturePtr& icon, std::string_view captions,
                     std::string_view tooltips) {
    w.SBB(0).SetIcon(icon);
    w.SBB(0).Refresh(true);
    for (std::int64_t i = 1; i <= 19; ++i) {
        w.SBB(i).SetCaption(fw::NthField(captions, ",", i));
        w.SBB(i).SetHelpTag(fw::NthField(tooltips, ",", i));
        w.Stop(i);
    }
}

void runFunctionKey(MW& w, const FunctionKey& k) {
    switch (k.run) {
    case Run::Evaluate:
        w.InOperatorkey(k.key);
        w.DoEqual();
        w.frag = 2;
        break;
    case Run::Pending:
        w.InOperatorkey(k.key);
        w.frag = 1;
        break;
    case Run::Convert:
        w.InOperatorkey2(k.key);
        w.DoEqual2();
        w.frag = 2;
        break;
    }
}

// ---- Key highlight ---------------------------------------------------------------------------

enum class Gate { None, Calculator, Formula };

struct HighlightRow {
    int code;         // the hardware key, as a Mac virtual key code
    std::int64_t key;  // the keypad key it lights
    Gate gate;
};

// Scan order: the ten-key block row by row as it sits on screen, then keys 18 to 30.
constexpr std::array<HighlightRow, 31> kKeyHighlightTable{{
    {71, 14, Gate::None},  {81, 15, Gate::None},  {75, 16, Gate::None},  {67, 17, Gate::None},
    {89, 7, Gate::None},   {91, 8, Gate::None},   {92, 9, Gate::None},   {78, 13, Gate::None},
    {86, 4, Gate::None},   {87, 5, Gate::None},   {88, 6, Gate::None},   {69, 12, Gate::None},
    {83, 1, Gate::None},   {84, 2, Gate::None},   {85, 3, Gate::None},   {76, 11, Gate::None},
    {82, 0, Gate::None},   {65, 10, Gate::None},
    {106, 18, Gate::Calculator}, {64, 19, Gate::Calculator}, {79, 20, Gate::Calculator},
    {80, 21, Gate::Calculator},  {35, 22, Gate::None},       {28, 23, Gate::Formula},
    {25, 24, Gate::Formula},     {24, 25, Gate::Formula},    {14, 26, Gate::None},
    {2, 27, Gate::Calculator},   {93, 28, Gate::None},       {23, 29, Gate::None},
    {51, 30, Gate::None},
}};

bool held(int code) { return fw::services().heldKeys().AsyncKeyDown(code); }

// ---- Keyboard --------------------------------------------------------------------------------

constexpr std::string_view kFormulaCharacters = "0123456789.+-*/^%\\()¥";

// One typed key in calculator mode; false only for Return or Enter while a result is shown.
bool calculatorKeyboard(MW& w, const std::string& key, std::int64_t code) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') w.InTenkey(key);
    else if (key == ".") pointKey(w);
    else if (key == "+") w.InOperatorkey("+");
    else if (key == "-") w.InOperatorkey("-");
    else if (key == "*") w.InOperatorkey("×");
    else if (key == "/") w.InOperatorkey("÷");
    else if (code == 3 || code == 13) return calculatorEqual(w);
    else if (code == 61) w.Pulamai();
    else if (held(71)) w.Clear();
    else if (code == 8) w.Delete();
    else if (code == 112) w.InTenkey(fw::Str(kPi));
    else if (code == 101) w.InTenkey(fw::Str(kE));
    else if (code == 37) w.DoChange("x%");
    else if (held(93)) w.DoChange("10x");
    else if (code == 100) toggleAngleMode(w);
    else if (held(106)) memoryClear(w);
    else if (held(64)) memoryAddSubtract(w, 1);
    else if (held(79)) memoryAddSubtract(w, -1);
    else if (held(80)) memoryRecall(w);
    return true;
}

void formulaKeyboard(MW& w, const std::string& key, std::int64_t code) {
    // Exactly one character of the formula set; InStr alone would also take longer texts.
    if (fw::Len(key) == 1 && fw::InStr(kFormulaCharacters, key) != 0) w.InTenkey2(key);
    else if (code == 3 || code == 13) w.DoFormulaEqual();
    else if (code == 112) w.InTenkey2(fw::Str(kPi));
    else if (code == 101) w.InTenkey2(fw::Str(kE));
    else if (code == 8) w.Delete2();
    else if (code == 27) w.Clear2();
}

}  // namespace

// ---- Mode switch -------------------------------------------------------------------------------

void MW::RB_Action(fw::RadioButton& c) {
    const bool calculator = c.Index() == 0;
    BB(15).SetEnabled(calculator);
    BB(27).SetEnabled(calculator);
    BB(23).SetEnabled(!calculator);
    BB(24).SetEnabled(!calculator);
    BB(25).SetEnabled(!calculator);
    for (const KeyFace& f : calculator ? kCalculatorFaces : kFormulaFaces) {
        BB(f.key).SetCaption(f.caption);
        BB(f.key).SetHelpTag(f.tooltip);
    }
    for (std::int64_t i = 0; i <= 19; ++i) {
        SBB(i).SetEnabled(calculator);
        Stop(i);
    }
    ST(0).SetText(calculator ? "0." : "");
    for (int i : {1, 2, 4, 5}) ST(i).SetText("");
    value[0].clear();
    value[1].clear();
    value[2].clear();
    operator_.clear();
    total = 0;
    frag = 0;
    // The two-operand display reads from the right, a formula is typed from the left.
    ST(0).SetTextAlignment(calculator ? kAlignRight : kAlignLeft);
    ST(13).SetVisible(calculator);
}

// ---- Keypad ------------------------------------------------------------------------------------

void MW::BB_Action(fw::BevelButton& c) {
    if (calculatorMode(*this)) calculatorKey(*this, c.Index());
    else formulaKey(*this, c.Index());
}

// ---- Function keys -----------------------------------------------------------------------------

void MW::SBB_Action(fw::BevelButton& c) {
    const std::int64_t i = c.Index();
    // The pointer rests over the memo: the keys are out of play.
    if (EF0().Enabled()) return;
    const bool firstSet = SBB(0).Icon() == First();
    if (i == 0) {
        if (firstSet) showFunctionSet(*this, Second(), kSecondCaptions, kSecondTooltips);
        else showFunctionSet(*this, First(), kFirstCaptions, kFirstTooltips);
        return;
    }
    if (i < 1 || i > 19) return;
    const auto& set = firstSet ? kFirstSet : kSecondSet;
    runFunctionKey(*this, set[static_cast<std::size_t>(i - 1)]);
}

// ---- Keyboard ----------------------------------------------------------------------------------

bool MW::Event_KeyDown(const std::string& key) {
    const std::int64_t code = fw::Asc(key);
    if (calculatorMode(*this)) {
        if (!calculatorKeyboard(*this, key, code)) return false;
    } else {
        formulaKeyboard(*this, key, code);
    }
    // Page 3 shows the code of every key that reaches the window.
    if (PP().Value() == 2) ST(8).SetText(fw::Str(code) + " (&&h" + fw::Hex(code) + ")");
    KeyScript(0);
    return true;
}

// ---- Key highlight -----------------------------------------------------------------------------

void MW::TM0_Action(fw::Timer&) {
    if (EF0().Enabled()) return;
    KeyScript(0);
    for (const HighlightRow& row : kKeyHighlightTable) {
        if (!held(row.code)) continue;
        const bool open = row.gate == Gate::None ? true
                          : row.gate == Gate::Calculator ? RB(0).Value()
                                                         : RB(1).Value();
        if (open) BB(row.key).SetValue(true);
        return;  // the first held key decides the tick
    }
    for (std::int64_t i = 0; i <= 30; ++i) {
        BB(i).SetValue(false);
        Stop(i);
    }
}

// ---- Calculation memo --------------------------------------------------------------------------

void MW::EF0_MouseEnter(fw::TextArea&) { EF0().SetEnabled(true); }
void MW::EF0_MouseExit(fw::TextArea&) { EF0().SetEnabled(false); }

bool MW::EF0_MouseDown(fw::TextArea&, std::int64_t, std::int64_t) {
    EF0().SetFocus();
    return false;  // the area still places the caret and selects
}

void MW::EF0_TextChange(fw::TextArea& c) { c.SetScrollPosition(1000000); }

void MW::DeletePB_Action(fw::BevelButton&) { EF0().SetText(""); }

// ---- Pages -------------------------------------------------------------------------------------

void MW::PBB_Action(fw::BevelButton& c) {
    const bool forward = c.Index() == 1;
    const std::int64_t page = PP().Value();
    if (page >= 0 && page <= 3) {
        const std::int64_t next = forward ? (page + 1) % 4 : (page + 3) % 4;
        PP().SetValue(next);
        DeletePB().SetVisible(next == 0);
    }
    PBB(2).SetCaption(fw::Str(PP().Value() + 1));
}

void MW::PP_Change(fw::PagePanel& c) {
    const std::int64_t page = c.Value();
    if (page == 3) {
        // Page 4 keeps the fields, timers and input source the page before left; only the
        // focus moves, so that what the user types lands on the page shown.
        EnCordText(0).SetFocus();
        return;
    }
    if (page < 0 || page > 2) return;
    KeyScript(0);
    EF0().SetEnabled(false);
    EF1().SetEnabled(page == 1);
    EF2().SetEnabled(page == 2);
    EF3().SetEnabled(page == 2);
    EF4().SetEnabled(page == 2);
    EF5().SetEnabled(page == 2);
    EF6().SetEnabled(page == 2);
    if (page == 1) EF1().SetFocus();
    else if (page == 2) EF2().SetFocus();
    TM0().SetMode(page == 0 ? 2 : 0);
    TM1().SetMode(page == 0 ? 0 : 2);
}

}  // namespace kestrin
