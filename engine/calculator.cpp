#include "engine/calculator.h"

#include "engine/calc_math.h"
#include "framework/text/text.h"

#include <cmath>

namespace kestrin::engine {

namespace {

using Line = Display::Line;
using Click = CalculatorOutputs::Click;

const char* const kCR = "\r";

// The display line of an entry index (frag).
Line entryLine(std::int64_t entry) {
    return entry == 0 ? Line::First : entry == 1 ? Line::Second : Line::Result;
}

// The sign flip: a positive number gains a "-", a negative one loses its first "-", anything
// else (zero, not a number) stays as it is.
std::string flipSign(const std::string& t) {
    double v = fw::Val(t);
    if (v > 0) return "-" + t;
    if (v < 0) return fw::Replace(t, "-", "");
    return t;
}

// The arithmetic of the conversion keys (function_keys.h), by their operation.
struct Conversion {
    const char* key;
    bool fromDisplay;   // currencies read the shown first operand, units the accumulator
    double (*formula)(double);
    const char* label;
    const char* suffix;
};

const Conversion kConversions[] = {
    {"米ドル", true, [](double x) { return 1.0 * x; }, "100 円", " ドル"},
    {"ユーロ", true, [](double x) { return 1.0 * x; }, "100 円", " ユーロ"},
    {"英ポンド", true, [](double x) { return 1.0 * x; }, "100 円", " ポンド"},
    {"人民元", true, [](double x) { return 100.0 * x; }, "100 円", " 元"},
    {"インチ", false, [](double x) { return 2.54 * x; }, "インチ", " cm"},
    {"ポンド", false, [](double x) { return 0.454 * x; }, "ポンド", " kg"},
    {"ガロン", false, [](double x) { return 3.79 * x; }, "ガロン", " リットル"},
    {"エーカー", false, [](double x) { return 4047.0 * x; }, "エーカー", " m2"},
    {"坪", false, [](double x) { return 3.31 * x; }, "坪", " m2"},
    {"マイル", false, [](double x) { return 1.61 * x; }, "マイル", " 時速(km/h)"},
    {"℃/℉", false, [](double x) { return (x - 32) * 5 / 9; }, "℉", " ℃"},
};

}  // namespace

void Calculator::clearLines(std::initializer_list<Line> lines) {
    for (Line l : lines) setText(l, "");
}

void Calculator::switchFunctionSet() {
    functionSet_ = functionSet_ == FunctionKeySet::First ? FunctionKeySet::Second : FunctionKeySet::First;
}

void Calculator::Display(const std::string& s) { setText(entryLine(frag), displayText(s)); }

std::string Calculator::extendedEntry() const {
    // A shown result (an intermediate one included) and a whole number are not extended: the
    // key begins the next entry, whatever points they hold.
    if (!text(Line::Result).empty() || wholeEntry_) return {};
    return value[frag];
}

void Calculator::InTenkey(const std::string& key) {
    outputs_.click(Click::Num);
    // A number text (pi, e, a random number) stands for a whole entry: it replaces what was
    // typed instead of being glued behind it, and what is typed next replaces it in turn.
    enterKey(key, key.size() > 1);
}

void Calculator::enterKey(const std::string& key, bool wholeNumber) {
    if (!text(Line::Result).empty()) {
        if (!operator_.empty()) {
            // Chained: the intermediate result becomes the first operand.
            setText(Line::First, text(Line::Result));
            value[0] = text(Line::Result);
            value[1].clear();
            value[2].clear();
            clearLines({Line::Second, Line::Result, Line::Equals});
        } else {
            clearLines({Line::First, Line::Second, Line::Result, Line::Operator, Line::Equals});
            frag = 0;
            value[0].clear();
            value[1].clear();
            value[2].clear();
        }
    }
    setText(Line::Operator, operator_);
    std::string s = wholeNumber ? key : extendedEntry() + key;
    if (s.rfind("00", 0) == 0) return;
    // A point that starts an entry starts it as "0.", so ". 5" is 0.5, not 5.
    if (s == ".") s = "0.";
    value[frag] = s;
    wholeEntry_ = wholeNumber;
    Display(value[frag]);
    const std::string first = text(Line::First);
    if (first.rfind("0", 0) == 0 && first.rfind("0.", 0) != 0) setText(Line::First, first.substr(1));
}

void Calculator::InOperatorkey(const std::string& op) {
    outputs_.click(Click::Ent);
    if (!text(Line::Result).empty()) {
        setText(Line::First, text(Line::Result));
        value[0] = value[2];
        value[1].clear();
        value[2].clear();
        clearLines({Line::Second, Line::Result, Line::Operator, Line::Equals});
    }
    wholeEntry_ = false;
    total = fw::Val(value[0]);
    if (!text(Line::Second).empty()) {
        DoEqual();
        frag = 1;
        operator_ = op;
        return;
    }
    frag = 1;
    operator_ = op;
    setText(Line::Operator, op);
}

void Calculator::Delete() {
    outputs_.click(Click::Ent);
    if (frag == 2) return;
    if (value[frag].empty()) return;
    // A shortened number is an entry being typed: digits extend it again.
    wholeEntry_ = false;
    value[frag] = fw::Left(value[frag], fw::Len(value[frag]) - 1);
    Display(value[frag]);
}

void Calculator::startMode(bool calculatorMode) {
    setText(Line::First, calculatorMode ? "0." : "");
    clearLines({Line::Second, Line::Result, Line::Operator, Line::Equals});
    value[0].clear();
    value[1].clear();
    value[2].clear();
    operator_.clear();
    total = 0;
    frag = 0;
    wholeEntry_ = false;
}

void Calculator::Clear() {
    outputs_.click(Click::Ent);
    startMode(true);
    outputs_.clearExpression();
}

void Calculator::AllClear() {
    startMode(true);
    setText(Line::Memory, "0");
    value[3] = "0";
}

void Calculator::Pulamai() {
    outputs_.click(Click::Num);
    if (!text(Line::Result).empty()) {
        setText(Line::Result, flipSign(text(Line::Result)));
        value[0] = text(Line::Result);
        total = fw::Val(value[0]);
        value[2] = fw::Str(total);
        return;
    }
    if (!text(Line::Second).empty()) {
        value[1] = flipSign(value[1]);
        setText(Line::Second, displayText(value[1]));
        return;
    }
    value[0] = flipSign(value[0]);
    setText(Line::First, displayText(value[0]));
    total = fw::Val(value[0]);
}

void Calculator::appendMemoBlock() {
    outputs_.appendToMemo("  " + value[0] + kCR + text(Line::Operator) + " " + value[1] + kCR +
                          text(Line::Equals) + " " + value[2] + kCR + "----------" + kCR);
}

void Calculator::DoEqual() {
    setText(Line::Equals, "=");
    outputs_.click(Click::Ent);
    const auto mode = text(Line::AngleMode) == kDegreesText ? AngleMode::Degrees : AngleMode::Radians;
    if (auto result = evaluate(operator_, total, fw::Val(value[1]), mode)) total = *result;
    const std::string shown = fw::Str(total);
    outputs_.say(shown);
    value[2] = shown;
    appendMemoBlock();
    frag = 2;
    Display(shown);
    operator_.clear();
    outputs_.copyToClipboard(shown);
}

void Calculator::DoChange(const std::string& key) {
    clearLines({Line::Second, Line::Result, Line::Equals});
    // A pending operation stays, and stays in sight: "=" computes what the display shows.
    setText(Line::Operator, operator_);
    frag = 1;
    wholeEntry_ = false;
    value[1].clear();
    value[2].clear();
    const double x = fw::Val(text(Line::First));
    if (key == "x%") setText(Line::First, fw::Str(x / 100));
    else if (key == "10x") setText(Line::First, fw::Str(std::pow(10.0, x)));
    value[0] = text(Line::First);
    // The accumulator follows the rewritten operand, so "5 + x% =" computes with what is shown.
    total = fw::Val(value[0]);
    if (text(Line::First) == "0") setText(Line::First, "0.");
}

// ---- Currency and unit conversions ---------------------------------------------------------

void Calculator::InOperatorkey2(const std::string& key) {
    outputs_.click(Click::Ent);
    if (!text(Line::Result).empty()) {
        value[1].clear();
        value[2].clear();
        clearLines({Line::Second, Line::Result, Line::Operator, Line::Equals});
    } else {
        // A conversion works on the first operand alone: a pending operation is dropped, and
        // visibly so, so that the display and the memo show just what was converted.
        value[1].clear();
        clearLines({Line::Second, Line::Operator});
    }
    total = fw::Val(value[0]);
    operator_ = key;
}

void Calculator::DoEqual2() {
    setText(Line::Equals, "=");
    outputs_.click(Click::Ent);
    std::string label, suffix;
    for (const Conversion& c : kConversions) {
        if (operator_ == c.key) {
            const double x = c.fromDisplay ? fw::Val(text(Line::First)) : total;
            total = c.formula(x);
            label = c.label;
            suffix = c.suffix;
            break;
        }
    }
    value[2] = fw::Str(total);
    appendMemoBlock();
    frag = 2;
    const std::string shown = fw::Format(total, "#.##");
    setText(Line::Result, shown + suffix);
    setText(Line::Second, label);
    operator_.clear();
    outputs_.say(shown);
}

// ---- Formula mode ----------------------------------------------------------------------------

void Calculator::InTenkey2(const std::string& key) {
    outputs_.click(Click::Num);
    if (!text(Line::Result).empty()) {
        clearLines({Line::First, Line::Result, Line::Equals});
        frag = 0;
        value[0].clear();
        value[1].clear();
        value[2].clear();
    }
    value[0] += (key == "\\" || key == "¥") ? std::string("\\") : key;
    setText(Line::First, value[0]);
}

void Calculator::Delete2() {
    outputs_.click(Click::Ent);
    if (!value[0].empty()) value[0] = fw::Left(value[0], fw::Len(value[0]) - 1);
    setText(Line::First, value[0]);
}

void Calculator::Clear2() {
    outputs_.click(Click::Ent);
    // The memory outlives the clear, as it does in calculator mode.
    startMode(false);
    outputs_.clearExpression();
}

void Calculator::Poland() {
    if (auto result = evaluateFormula(text(Line::First))) {
        total = *result;
        const std::string shown = fw::Str(total);
        setText(Line::Result, shown);
        Display(shown);
        outputs_.say(shown);
        return;
    }
    outputs_.say("Error");
    setText(Line::Result, "Error.");
}

void Calculator::DoFormulaEqual() {
    frag = 2;
    setText(Line::Equals, "=");
    Poland();
    const bool ok = text(Line::Result) != "Error.";
    value[0].clear();
    // A failed formula has no result: nothing is kept for the memory keys to add.
    value[2] = ok ? fw::Str(total) : std::string();
    outputs_.appendToMemo("  " + text(Line::First) + kCR + "= " + (ok ? value[2] : std::string("Error.")) +
                          kCR + "----------" + kCR);
}

// ---- Key steps -------------------------------------------------------------------------------

bool Calculator::equalsKey() {
    if (!value[2].empty()) return false;
    // With nothing pending the first operand is the result.
    if (operator_.empty()) value[1] = value[0];
    DoEqual();
    return true;
}

void Calculator::pointKey() {
    if (frag < 0 || frag > 2) return;
    if (fw::InStr(extendedEntry(), ".") == 0) InTenkey(".");
}

void Calculator::toggleAngleMode() {
    setText(Line::AngleMode, text(Line::AngleMode) == kDegreesText ? kRadiansText : kDegreesText);
}

void Calculator::memoryClear() {
    setText(Line::Memory, "0");
    value[3] = "0";
}

// M+ (sign 1) and M- (sign -1): the shown result, else the entry being typed: the second
// operand once one is typed, otherwise the first.
void Calculator::memoryAddSubtract(int sign) {
    const std::string& operand = !value[2].empty()   ? value[2]
                                 : !value[1].empty() ? value[1]
                                                     : value[0];
    const double memory = fw::Val(value[3]);
    const double x = fw::Val(operand);
    value[3] = fw::Str(sign > 0 ? x + memory : memory - x);
    setText(Line::Memory, value[3]);
    Clear();
}

// The memory's number is entered as pi is, without the click: the first operand, the second
// after an operator, a new entry after a result, and whole, however short its text.
void Calculator::memoryRecall() { enterKey(value[3], true); }

// The memory's text goes into the formula as typed characters do, a leading "-" included,
// which the formula reads as the number's sign after an operator.
void Calculator::formulaMemoryRecall() { InTenkey2(value[3]); }

void Calculator::functionKey(std::int64_t key) {
    if (key < 1 || key > static_cast<std::int64_t>(kFunctionKeyCount)) return;
    runFunctionKey(functionKeys(functionSet_)[static_cast<std::size_t>(key - 1)]);
}

void Calculator::runFunctionKey(const FunctionKey& key) {
    switch (key.run) {
    case Run::Evaluate:
        InOperatorkey(key.operation);
        DoEqual();
        frag = 2;
        break;
    case Run::Pending:
        InOperatorkey(key.operation);
        frag = 1;
        break;
    case Run::Convert:
        InOperatorkey2(key.operation);
        DoEqual2();
        frag = 2;
        break;
    }
}

}  // namespace kestrin::engine
