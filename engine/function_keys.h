#pragma once
// The function keys of page 1: two sets of nineteen on keys 1 to 19, each key with the operation
// it runs, how it runs it, and the caption and tooltip it shows while its set is shown. The
// calculator runs the keys from here and the keypad labels them from here; the arithmetic of an
// operation is its row in evaluate() (calc_math.h), a conversion's its row in the calculator.

#include <array>
#include <cstddef>

namespace kestrin::engine {

enum class FunctionKeySet { First, Second };

// How a function key runs its operation.
enum class Run {
    Evaluate,  // at once on the entry shown, a pending operation completed first
    Pending,   // as an operator: it waits for the second operand and "="
    Convert,   // a currency or unit conversion of the first operand
};

struct FunctionKey {
    int key;                // 1 to 19
    const char* operation;  // the operator string, shown in the operator label while it runs
    Run run;
    const char* caption;
    const char* tooltip;  // "" for none
};

inline constexpr std::size_t kFunctionKeyCount = 19;
using FunctionKeys = std::array<FunctionKey, kFunctionKeyCount>;

// The window opens with the first set's captions and tooltips as its layout stores them, which
// differ from this table on keys 1, 2, 3, 4, 13, 14 and 15 (the captions "X2", "X3", "XY", "1/X",
// "X !", "XmodY" and "X \ Y"), on key 10 ("Lg10X", "常用対数") and on the tooltips of keys 6
// ("3乗根") and 9 ("二進対数"); the first switch back to this set shows the table's.
// clang-format off
inline constexpr FunctionKeys kFirstFunctionKeys{{
    {1, "X2", Run::Evaluate, "x2", "平方"},
    {2, "X3", Run::Evaluate, "x3", "立方"},
    {3, "XY", Run::Pending, "xY", "底と指数"},
    {4, "1/X", Run::Evaluate, "1/x", "逆数"},
    {5, "√X", Run::Evaluate, "√X", "平方根"},
    {6, "3√X", Run::Evaluate, "3√X", "立方根"},
    {7, "y√X", Run::Pending, "y√X", "y乗根"},
    {8, "LogeX", Run::Evaluate, "LogeX", "自然対数"},
    {9, "Log2X", Run::Evaluate, "Log2X", "2の対数"},
    {10, "Log10X", Run::Evaluate, "Log10X", "10の対数"},
    {11, "LogyX", Run::Pending, "LogyX", "yの対数"},
    {12, "eX", Run::Evaluate, "eX", "自然指数"},
    {13, "X!", Run::Evaluate, "x!", "X階乗"},
    {14, "XmodY", Run::Pending, "XmY", "商の余り"},
    {15, "X\\Y", Run::Pending, "x \\ y", "商"},
    {16, "SinX", Run::Evaluate, "SinX", " サンイン"},  // the layout's tooltip has the blank too
    {17, "CosX", Run::Evaluate, "CosX", "コサイン"},
    {18, "TanX", Run::Evaluate, "TanX", "タンジェント"},
    {19, "Sin-1X", Run::Evaluate, "Sin-1X", "アークサイン"},
}};

// The inverse hyperbolic keys 7 and 8 evaluate like their neighbours: on the shown result, with a
// pending operation completed first and their name in the operator label. The conversions have
// no tooltips, and key 16 is captioned "エカー".
inline constexpr FunctionKeys kSecondFunctionKeys{{
    {1, "Cos-1X", Run::Evaluate, "Cos-1X", "アークコサイン"},
    {2, "Tan-1X", Run::Evaluate, "Tan-1X", "アークタンジェント"},
    {3, "SinhX", Run::Evaluate, "SinhX", "ハイパーボリックサンイン"},
    {4, "CoshX", Run::Evaluate, "CoshX", "ハイパーボリックコサイン"},
    {5, "TanhX", Run::Evaluate, "TanhX", "ハイパーボリックタンジェント"},
    {6, "Sih-1X", Run::Evaluate, "Sih-1X", "逆ハイパーボリックサンイン"},
    {7, "Coh-1X", Run::Evaluate, "Coh-1X", "逆ハイパーボリックコサイン"},
    {8, "Tah-1X", Run::Evaluate, "Tah-1X", "逆ハイパーボリックタンジェント"},
    {9, "米ドル", Run::Convert, "米ドル", ""},
    {10, "ユーロ", Run::Convert, "ユーロ", ""},
    {11, "英ポンド", Run::Convert, "英ポンド", ""},
    {12, "人民元", Run::Convert, "人民元", ""},
    {13, "インチ", Run::Convert, "インチ", ""},
    {14, "ポンド", Run::Convert, "ポンド", ""},
    {15, "ガロン", Run::Convert, "ガロン", ""},
    {16, "エーカー", Run::Convert, "エカー", ""},
    {17, "坪", Run::Convert, "坪", ""},
    {18, "マイル", Run::Convert, "マイル", ""},
    {19, "℃/℉", Run::Convert, "℃/℉", ""},
}};
// clang-format on

constexpr const FunctionKeys& functionKeys(FunctionKeySet set) {
    return set == FunctionKeySet::First ? kFirstFunctionKeys : kSecondFunctionKeys;
}

namespace detail {
constexpr bool numberedInOrder(const FunctionKeys& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].key != static_cast<int>(i + 1)) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::numberedInOrder(kFirstFunctionKeys) &&
                  detail::numberedInOrder(kSecondFunctionKeys),
              "each set lists keys 1 to 19 in order");

}  // namespace kestrin::engine
