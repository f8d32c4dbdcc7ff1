// The calculator page's model: entry, clearing, sign change, evaluation, percent and power of
// ten, conversions and formula mode. The display labels are part of the state: operations
// decide what to do by reading their texts back.

#include "app/mw.h"
#include "app/resources.h"
#include "engine/calc_math.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"

#include <cmath>

namespace kestrin {
namespace {

const char* const kCR = "\r";

}  // namespace

void MW::Display(const std::string& s) { ST(frag).SetText(engine::displayText(s)); }

void MW::InTenkey(const std::string& key) {
    playClick(Num());
    if (!ST(2).Text().empty()) {
        if (!operator_.empty()) {
            // Chained: the intermediate result becomes the first operand.
            ST(0).SetText(ST(2).Text());
            value[0] = ST(2).Text();
            value[1].clear();
            value[2].clear();
            ST(1).SetText("");
            ST(2).SetText("");
            ST(5).SetText("");
        } else {
            for (int i : {0, 1, 2, 4, 5}) ST(i).SetText("");
            frag = 0;
            value[0].clear();
            value[1].clear();
            value[2].clear();
        }
    }
    ST(4).SetText(operator_);
    // A number text (pi, e, a random number) stands for a whole entry: it replaces what was
    // typed instead of being glued behind it.
    const bool wholeNumber = key.size() > 1;
    std::string s = wholeNumber ? key : value[frag] + key;
    if (s.rfind("00", 0) == 0) return;
    if (s == ".") {
        // A refused point still leaves the entry readable after a result was dropped.
        if (frag == 0 && ST(0).Text().empty()) ST(0).SetText("0.");
        return;
    }
    value[frag] = s;
    Display(value[frag]);
    const std::string first = ST(0).Text();
    if (first.rfind("0", 0) == 0 && first.rfind("0.", 0) != 0) ST(0).SetText(first.substr(1));
}

void MW::InOperatorkey(const std::string& op) {
    playClick(Ent());
    if (!ST(2).Text().empty()) {
        ST(0).SetText(ST(2).Text());
        value[0] = value[2];
        value[1].clear();
        value[2].clear();
        for (int i : {1, 2, 4, 5}) ST(i).SetText("");
    }
    total = fw::Val(value[0]);
    if (!ST(1).Text().empty()) {
        DoEqual();
        frag = 1;
        operator_ = op;
        return;
    }
    frag = 1;
    operator_ = op;
    ST(4).SetText(op);
}

void MW::Delete() {
    playClick(Ent());
    if (frag == 2) return;
    if (value[frag].empty()) return;
    value[frag] = fw::Left(value[frag], fw::Len(value[frag]) - 1);
    Display(value[frag]);
}

void MW::Clear() {
    playClick(Ent());
    ST(0).SetText("0.");
    for (int i : {1, 2, 4, 5}) ST(i).SetText("");
    value[0].clear();
    value[1].clear();
    value[2].clear();
    operator_.clear();
    total = 0;
    frag = 0;
    EF1().SetText("");
    ST1(0).SetText("");
}

void MW::AllClear() {
    ST(0).SetText("0.");
    ST(1).SetText("");
    ST(2).SetText("");
    ST(3).SetText("0");
    ST(4).SetText("");
    ST(5).SetText("");
    value[0].clear();
    value[1].clear();
    value[2].clear();
    value[3] = "0";
    operator_.clear();
    total = 0;
    frag = 0;
}

namespace {

// The sign flip: a positive number gains a "-", a negative one loses its first "-", anything
// else (zero, not a number) stays as it is.
std::string flipSign(const std::string& t) {
    double v = fw::Val(t);
    if (v > 0) return "-" + t;
    if (v < 0) return fw::Replace(t, "-", "");
    return t;
}

}  // namespace

void MW::Pulamai() {
    playClick(Num());
    if (!ST(2).Text().empty()) {
        ST(2).SetText(flipSign(ST(2).Text()));
        value[0] = ST(2).Text();
        total = fw::Val(value[0]);
        value[2] = fw::Str(total);
        return;
    }
    if (!ST(1).Text().empty()) {
        value[1] = flipSign(value[1]);
        ST(1).SetText(engine::displayText(value[1]));
        return;
    }
    value[0] = flipSign(value[0]);
    ST(0).SetText(engine::displayText(value[0]));
    total = fw::Val(value[0]);
}

void MW::appendMemoBlock() {
    EF0().AppendText("  " + value[0] + kCR + ST(4).Text() + " ");
    EF0().AppendText(value[1] + kCR + ST(5).Text() + " ");
    EF0().AppendText(value[2] + kCR);
    EF0().AppendText(std::string("----------") + kCR);
}

void MW::DoEqual() {
    ST(5).SetText("=");
    playClick(Ent());
    const auto mode = ST(12).Text() == engine::kDegreesText ? engine::AngleMode::Degrees
                                                 : engine::AngleMode::Radians;
    rTotal = mode == engine::AngleMode::Degrees ? total * engine::kPi / 180.0 : total;
    if (auto result = engine::evaluate(operator_, total, fw::Val(value[1]), mode)) total = *result;
    const std::string text = fw::Str(total);
    Say(text);
    value[2] = text;
    appendMemoBlock();
    frag = 2;
    Display(text);
    operator_.clear();
    fw::services().clipboard().setText(text);
}

void MW::DoChange(const std::string& key) {
    for (int i : {1, 2, 4, 5}) ST(i).SetText("");
    frag = 1;
    value[1].clear();
    value[2].clear();
    const double x = fw::Val(ST(0).Text());
    if (key == "x%") ST(0).SetText(fw::Str(x / 100));
    else if (key == "10x") ST(0).SetText(fw::Str(std::pow(10.0, x)));
    value[0] = ST(0).Text();
    // The accumulator follows the rewritten operand, so "5 + x% =" computes with what is shown.
    total = fw::Val(value[0]);
    if (ST(0).Text() == "0") ST(0).SetText("0.");
}

// ---- Currency and unit conversions ---------------------------------------------------------

namespace {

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

void MW::InOperatorkey2(const std::string& key) {
    playClick(Ent());
    if (!ST(2).Text().empty()) {
        value[1].clear();
        value[2].clear();
        for (int i : {1, 2, 4, 5}) ST(i).SetText("");
    } else {
        // A conversion works on the first operand alone: a pending operation is dropped, and
        // visibly so, so that the display and the memo show just what was converted.
        value[1].clear();
        ST(1).SetText("");
        ST(4).SetText("");
    }
    total = fw::Val(value[0]);
    operator_ = key;
}

void MW::DoEqual2() {
    ST(5).SetText("=");
    playClick(Ent());
    std::string label, suffix;
    for (const Conversion& c : kConversions) {
        if (operator_ == c.key) {
            const double x = c.fromDisplay ? fw::Val(ST(0).Text()) : total;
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
    ST(2).SetText(shown + suffix);
    ST(1).SetText(label);
    operator_.clear();
    Say(shown);
}

// ---- Formula mode ----------------------------------------------------------------------------

void MW::InTenkey2(const std::string& key) {
    playClick(Num());
    if (!ST(2).Text().empty()) {
        ST(0).SetText("");
        ST(2).SetText("");
        ST(5).SetText("");
        frag = 0;
        value[0].clear();
        value[1].clear();
        value[2].clear();
    }
    value[0] += (key == "\\" || key == "¥") ? std::string("\\") : key;
    ST(0).SetText(value[0]);
}

void MW::Delete2() {
    playClick(Ent());
    if (!value[0].empty()) value[0] = fw::Left(value[0], fw::Len(value[0]) - 1);
    ST(0).SetText(value[0]);
}

void MW::Clear2() {
    playClick(Ent());
    for (int i = 0; i <= 5; ++i) ST(i).SetText("");
    for (int i = 0; i <= 3; ++i) value[i].clear();
    operator_.clear();
    total = 0;
    frag = 0;
    EF1().SetText("");
    ST1(0).SetText("");
}

std::int64_t MW::Priority(const std::string& token) {
    if (token == ")") return 0;
    if (token == "+" || token == "-") return 1;
    if (token == "*" || token == "/" || token == "\\" || token == "%") return 2;
    if (token == "^") return 3;
    if (token == "(") return 11;
    if (token == "@") return -1;
    return 10;
}

void MW::Poland() {
    if (auto result = engine::evaluateFormula(ST(0).Text())) {
        total = *result;
        const std::string text = fw::Str(total);
        ST(2).SetText(text);
        Display(text);
        Say(text);
        return;
    }
    Say("Error");
    ST(2).SetText("Error.");
}

void MW::DoFormulaEqual() {
    frag = 2;
    ST(5).SetText("=");
    Poland();
    const bool ok = ST(2).Text() != "Error.";
    value[0].clear();
    // A failed formula has no result: nothing is kept for the memory keys to add.
    value[2] = ok ? fw::Str(total) : std::string();
    EF0().AppendText("  " + ST(0).Text() + kCR + "= ");
    EF0().AppendText((ok ? value[2] : std::string("Error.")) + kCR);
    EF0().AppendText(std::string("----------") + kCR);
}

}  // namespace kestrin
