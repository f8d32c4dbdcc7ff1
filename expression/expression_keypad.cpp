#include "expression/expression_keypad.h"

#include "engine/calc_math.h"
#include "framework/controls/keys.h"
#include "framework/text/text.h"

#include <array>
#include <string_view>

namespace kestrin {

namespace {

struct Template {
    std::int64_t index;
    std::string_view text;
    std::int64_t caretBack;
};

// Keys 12 to 55 that insert a fixed text. A template leaves the caret where its first
// argument goes, so what is typed next lands inside it.
// clang-format off
constexpr std::array kTexts{
    Template{12, "+", 0},        Template{13, "-", 0},
    Template{16, "/", 0},        Template{17, "*", 0},
    Template{20, "( Mod )", 6},  Template{21, "\\", 0},
    Template{22, ",", 0},        Template{23, "&h", 0},
    Template{24, "&o", 0},       Template{25, "&b", 0},
    Template{26, "(Rnd*)", 1},   Template{27, "Hex()", 1},
    Template{28, "Oct()", 1},    Template{29, "Bin()", 1},
    Template{30, "Abs()", 1},    Template{31, "Val()", 1},
    Template{32, "CDbl()", 1},   Template{33, "Min()", 1},
    Template{34, "Max()", 1},    Template{35, "Round()", 1},
    Template{36, "Ceil()", 1},   Template{37, "Floor()", 1},
    Template{38, "Exp()", 1},    Template{39, "Sqrt()", 1},
    Template{40, "Pow(,)", 2},   Template{41, "Log()", 1},
    Template{42, "Log()/Log()", 7},
    Template{43, "Sin()", 1},    Template{44, "Cos()", 1},
    Template{45, "Tan()", 1},    Template{46, "Len()", 1},
    Template{47, "aSin()", 1},   Template{48, "aCos()", 1},
    Template{49, "aTan()", 1},   Template{50, "aTan2(,)", 2},
    Template{51, "^", 0},
    // The caret goes before the blank: Asc reads the first character, so a character typed
    // after the blank would always give the blank's code.
    Template{52, "Asc(\" \")", 3},
    Template{53, "Chr()", 1},
    Template{54, "Format( ,\"\\$###,##0.00\")", 16},
    Template{55, "Mid(\"\", , )", 6},
};
// clang-format on

struct Shown {
    std::int64_t code;
    std::int64_t key;
    bool calculatorModeOnly = false;
};

constexpr std::int64_t kYenSign = 165;

// Typed characters and the key that stands for each. The first row of a code decides, also
// when its mode does not hold. Characters without a key of their own on this page ("(", ")")
// show none; a line feed shows "Hex()" in calculator mode.
// clang-format off
constexpr std::array kShown{
    Shown{fw::chars::kEscape, kClearKey}, Shown{'/', 16}, Shown{'*', 17},
    Shown{'7', 7}, Shown{'8', 8}, Shown{'9', 9}, Shown{'-', 13}, Shown{fw::chars::kBackspace, kDelKey},
    Shown{'4', 4}, Shown{'5', 5}, Shown{'6', 6}, Shown{'+', 12},
    Shown{'1', 1}, Shown{'2', 2}, Shown{'3', 3}, Shown{'0', 0}, Shown{'.', 10},
    Shown{',', 22}, Shown{'^', 51}, Shown{fw::chars::kEnter, kRetKey}, Shown{fw::chars::kReturn, kRetKey},
    Shown{'e', 18}, Shown{'p', 19}, Shown{'%', 20}, Shown{kYenSign, 21},
    Shown{fw::chars::kLineFeed, 27, true},
};
// clang-format on

}  // namespace

std::optional<KeypadText> keypadText(std::int64_t index) {
    if (index >= 0 && index <= 10) return KeypadText{fw::NthField("0;1;2;3;4;5;6;7;8;9;.", ";", index + 1)};
    if (index == 18) return KeypadText{fw::Str(engine::kE)};
    if (index == 19) return KeypadText{fw::Str(engine::kPi)};
    for (const Template& t : kTexts)
        if (t.index == index) return KeypadText{std::string(t.text), t.caretBack};
    return std::nullopt;
}

std::optional<std::int64_t> keyShownFor(std::int64_t characterCode, bool calculatorMode) {
    for (const Shown& s : kShown)
        if (s.code == characterCode) {
            if (s.calculatorModeOnly && !calculatorMode) return std::nullopt;
            return s.key;
        }
    return std::nullopt;
}

bool refusedByField(const std::string& key) {
    // Every character counts: a key that brings several must not slip one past the check.
    const std::int64_t n = fw::Len(key);
    for (std::int64_t i = 1; i <= n; ++i)
        if (fw::Asc(fw::Mid(key, i, 1)) > 255) return true;
    return false;
}

}  // namespace kestrin
