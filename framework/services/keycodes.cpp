/*
 * Turns a Qt key event into a macOS virtual key code, and such a code into the character a keypad
 * key enters. The event overload passes on the Qt key, the keypad modifier and the scan code,
 * which xkbKeycode replaces with 0 where it is no XKB key code. The three-argument overload
 * searches kKeyTable by scan code first and falls back to the Qt key. Both searches take the first
 * matching row, so a row added below one that matches the same key is not reached.
 */
#include "framework/services/keycodes.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace fw {

namespace {

// Either is for keys that keep one code whether or not the event carries the keypad modifier, such
// as F5 or Enter.
enum class Pad { Main, Keypad, Either };

// Rows with evdev -1 only add further Qt keys for a position: code 48 is found from Tab and also
// from Backtab. Rows without a Qt key, such as code 10, can be reached by scan code alone.
struct KeyRow {
    int mac;     // macOS virtual key code
    int qtKey;   // 0: no Qt key maps here
    Pad pad;     // whether the Qt key must carry the keypad modifier
    int evdev;   // Linux input event code (XKB key code - 8), -1: none
};

// One row per physical key. Qt keys follow the US layout's unshifted legends, with the
// Japanese layout's own legends (yen, caret, at, colon, ro) where they differ.
// clang-format off
constexpr KeyRow kKeyTable[] = {
    {0, Qt::Key_A, Pad::Main, 30},          {1, Qt::Key_S, Pad::Main, 31},
    {2, Qt::Key_D, Pad::Main, 32},          {3, Qt::Key_F, Pad::Main, 33},
    {4, Qt::Key_H, Pad::Main, 35},          {5, Qt::Key_G, Pad::Main, 34},
    {6, Qt::Key_Z, Pad::Main, 44},          {7, Qt::Key_X, Pad::Main, 45},
    {8, Qt::Key_C, Pad::Main, 46},          {9, Qt::Key_V, Pad::Main, 47},
    {10, 0, Pad::Main, 86},                 {11, Qt::Key_B, Pad::Main, 48},
    {12, Qt::Key_Q, Pad::Main, 16},         {13, Qt::Key_W, Pad::Main, 17},
    {14, Qt::Key_E, Pad::Main, 18},         {15, Qt::Key_R, Pad::Main, 19},
    {16, Qt::Key_Y, Pad::Main, 21},         {17, Qt::Key_T, Pad::Main, 20},
    {18, Qt::Key_1, Pad::Main, 2},          {19, Qt::Key_2, Pad::Main, 3},
    {20, Qt::Key_3, Pad::Main, 4},          {21, Qt::Key_4, Pad::Main, 5},
    {22, Qt::Key_6, Pad::Main, 7},          {23, Qt::Key_5, Pad::Main, 6},
    {24, Qt::Key_Equal, Pad::Main, 13},     {24, Qt::Key_AsciiCircum, Pad::Main, -1},
    {25, Qt::Key_9, Pad::Main, 10},         {26, Qt::Key_7, Pad::Main, 8},
    {27, Qt::Key_Minus, Pad::Main, 12},     {28, Qt::Key_8, Pad::Main, 9},
    {29, Qt::Key_0, Pad::Main, 11},         {30, Qt::Key_BracketRight, Pad::Main, 27},
    {31, Qt::Key_O, Pad::Main, 24},         {32, Qt::Key_U, Pad::Main, 22},
    {33, Qt::Key_BracketLeft, Pad::Main, 26}, {33, Qt::Key_At, Pad::Main, -1},
    {34, Qt::Key_I, Pad::Main, 23},         {35, Qt::Key_P, Pad::Main, 25},
    {36, Qt::Key_Return, Pad::Main, 28},    {37, Qt::Key_L, Pad::Main, 38},
    {38, Qt::Key_J, Pad::Main, 36},         {39, Qt::Key_Apostrophe, Pad::Main, 40},
    {39, Qt::Key_Colon, Pad::Main, -1},     {40, Qt::Key_K, Pad::Main, 37},
    {41, Qt::Key_Semicolon, Pad::Main, 39}, {42, Qt::Key_Backslash, Pad::Main, 43},
    {43, Qt::Key_Comma, Pad::Main, 51},     {44, Qt::Key_Slash, Pad::Main, 53},
    {45, Qt::Key_N, Pad::Main, 49},         {46, Qt::Key_M, Pad::Main, 50},
    {47, Qt::Key_Period, Pad::Main, 52},    {48, Qt::Key_Tab, Pad::Main, 15},
    {48, Qt::Key_Backtab, Pad::Main, -1},   {49, Qt::Key_Space, Pad::Main, 57},
    {50, Qt::Key_QuoteLeft, Pad::Main, 41}, {51, Qt::Key_Backspace, Pad::Main, 14},
    {53, Qt::Key_Escape, Pad::Main, 1},     {54, Qt::Key_Super_R, Pad::Main, 126},
    {55, Qt::Key_Meta, Pad::Main, 125},     {55, Qt::Key_Super_L, Pad::Main, -1},
    {56, Qt::Key_Shift, Pad::Main, 42},     {57, Qt::Key_CapsLock, Pad::Main, 58},
    {58, Qt::Key_Alt, Pad::Main, 56},       {59, Qt::Key_Control, Pad::Main, 29},
    {60, 0, Pad::Main, 54},                 {61, Qt::Key_AltGr, Pad::Main, 100},
    {62, 0, Pad::Main, 97},                 {64, Qt::Key_F17, Pad::Either, 187},
    {65, Qt::Key_Period, Pad::Keypad, 83},  {65, Qt::Key_Comma, Pad::Keypad, -1},
    {67, Qt::Key_Asterisk, Pad::Keypad, 55}, {69, Qt::Key_Plus, Pad::Keypad, 78},
    {71, Qt::Key_Clear, Pad::Either, 69},   {71, Qt::Key_NumLock, Pad::Either, -1},
    {72, Qt::Key_VolumeUp, Pad::Either, 115}, {73, Qt::Key_VolumeDown, Pad::Either, 114},
    {74, Qt::Key_VolumeMute, Pad::Either, 113}, {75, Qt::Key_Slash, Pad::Keypad, 98},
    {76, Qt::Key_Enter, Pad::Either, 96},   {78, Qt::Key_Minus, Pad::Keypad, 74},
    {79, Qt::Key_F18, Pad::Either, 188},    {80, Qt::Key_F19, Pad::Either, 189},
    {81, Qt::Key_Equal, Pad::Keypad, 117},  {82, Qt::Key_0, Pad::Keypad, 82},
    {83, Qt::Key_1, Pad::Keypad, 79},       {84, Qt::Key_2, Pad::Keypad, 80},
    {85, Qt::Key_3, Pad::Keypad, 81},       {86, Qt::Key_4, Pad::Keypad, 75},
    {87, Qt::Key_5, Pad::Keypad, 76},       {88, Qt::Key_6, Pad::Keypad, 77},
    {89, Qt::Key_7, Pad::Keypad, 71},       {90, Qt::Key_F20, Pad::Either, 190},
    {91, Qt::Key_8, Pad::Keypad, 72},       {92, Qt::Key_9, Pad::Keypad, 73},
    {93, Qt::Key_yen, Pad::Main, 124},      {94, Qt::Key_Underscore, Pad::Main, 89},
    {95, 0, Pad::Keypad, 95},               {95, 0, Pad::Keypad, 121},
    {96, Qt::Key_F5, Pad::Either, 63},      {97, Qt::Key_F6, Pad::Either, 64},
    {98, Qt::Key_F7, Pad::Either, 65},      {99, Qt::Key_F3, Pad::Either, 61},
    {100, Qt::Key_F8, Pad::Either, 66},     {101, Qt::Key_F9, Pad::Either, 67},
    {102, Qt::Key_Eisu_toggle, Pad::Main, 123}, {102, Qt::Key_Muhenkan, Pad::Main, 94},
    {103, Qt::Key_F11, Pad::Either, 87},    {104, Qt::Key_Hangul, Pad::Main, 122},
    {104, Qt::Key_Henkan, Pad::Main, 92},   {104, Qt::Key_Hiragana_Katakana, Pad::Main, 93},
    {105, Qt::Key_F13, Pad::Either, 183},   {106, Qt::Key_F16, Pad::Either, 186},
    {107, Qt::Key_F14, Pad::Either, 184},   {109, Qt::Key_F10, Pad::Either, 68},
    {111, Qt::Key_F12, Pad::Either, 88},    {113, Qt::Key_F15, Pad::Either, 185},
    {114, Qt::Key_Help, Pad::Either, 138},  {114, Qt::Key_Insert, Pad::Main, 110},
    {115, Qt::Key_Home, Pad::Main, 102},    {116, Qt::Key_PageUp, Pad::Main, 104},
    {117, Qt::Key_Delete, Pad::Main, 111},  {118, Qt::Key_F4, Pad::Either, 62},
    {119, Qt::Key_End, Pad::Main, 107},     {120, Qt::Key_F2, Pad::Either, 60},
    {121, Qt::Key_PageDown, Pad::Main, 109}, {122, Qt::Key_F1, Pad::Either, 59},
    {123, Qt::Key_Left, Pad::Main, 105},    {124, Qt::Key_Right, Pad::Main, 106},
    {125, Qt::Key_Down, Pad::Main, 108},    {126, Qt::Key_Up, Pad::Main, 103},
    // The keypad with Num Lock off: its keys report the moves printed under the digits. Where
    // there are no scan codes these say which key it was (keypad 5 then reads as Clear).
    {82, Qt::Key_Insert, Pad::Keypad, -1},  {83, Qt::Key_End, Pad::Keypad, -1},
    {84, Qt::Key_Down, Pad::Keypad, -1},    {85, Qt::Key_PageDown, Pad::Keypad, -1},
    {86, Qt::Key_Left, Pad::Keypad, -1},    {88, Qt::Key_Right, Pad::Keypad, -1},
    {89, Qt::Key_Home, Pad::Keypad, -1},    {91, Qt::Key_Up, Pad::Keypad, -1},
    {92, Qt::Key_PageUp, Pad::Keypad, -1},  {65, Qt::Key_Delete, Pad::Keypad, -1},
};
// clang-format on

bool padMatches(Pad pad, bool keypad) {
    // Main accepts only events without the keypad modifier, Keypad only those with it: a Main row
    // and keypad true give false == true, no match.
    return pad == Pad::Either || (pad == Pad::Keypad) == keypad;
}

}  // namespace

// XKB code 24 becomes evdev 16 and gives 12, even on a French layout where Qt reports that key as
// Key_A; by the Qt key alone the result would be 0.
int macVirtualKeyCode(int qtKey, bool keypad, uint32_t xkbKeycode) {
    // 0 means no scan code, and 7 would become -1, the mark of rows without an evdev code, and
    // match the first of them.
    if (xkbKeycode > 8) {
        const int evdev = static_cast<int>(xkbKeycode) - 8;
        // The keypad flag is not needed here: keypad 1 arrives as XKB code 87, evdev 79, and gives
        // 83 whether Qt calls it 1 or End. A scan code that no row lists goes on to the Qt key
        // below.
        for (const KeyRow& row : kKeyTable)
            if (row.evdev == evdev) return row.mac;
    }
    // Rows without a Qt key hold 0, so without this test an unknown key with keypad false would
    // come out as code 10.
    if (qtKey == 0) return -1;
    // Here the modifier separates keys that share a Qt key: Key_Period gives 47 without it and 65
    // with it.
    for (const KeyRow& row : kKeyTable)
        if (row.qtKey == qtKey && padMatches(row.pad, keypad)) return row.mac;
    // Code 0 is the A key, so callers must test for -1 and not for zero.
    return -1;
}

bool scanCodesAreXkb() {
    // Other platforms number their scan codes differently, so looking those up in the evdev column
    // would name wrong keys. The prefix test also covers variants such as wayland-egl.
    const QString platform = QGuiApplication::platformName();
    // The offscreen platform has no keyboard of its own: the only key events it sees are made
    // by programs, and those carry X11's key codes when they carry any.
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")) ||
           platform == QLatin1String("offscreen");
}

// An event made without native codes reports 0 as well, so it too is looked up by its Qt key.
uint32_t xkbKeycode(const QKeyEvent& event) { return scanCodesAreXkb() ? event.nativeScanCode() : 0; }

int macVirtualKeyCode(const QKeyEvent& event) {
    return macVirtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier), xkbKeycode(event));
}

// Takes the result of macVirtualKeyCode as it is, since -1 reaches the default branch. The strings
// are literals, so the caller may keep the pointer and must not free it.
const char* keypadCharacter(int code) {
    switch (code) {
    case vk::kKeypad0: return "0";
    case vk::kKeypad1: return "1";
    case vk::kKeypad2: return "2";
    case vk::kKeypad3: return "3";
    case vk::kKeypad4: return "4";
    case vk::kKeypad5: return "5";
    case vk::kKeypad6: return "6";
    case vk::kKeypad7: return "7";
    case vk::kKeypad8: return "8";
    case vk::kKeypad9: return "9";
    // A point even where the key reports a comma, because Key_Comma with the keypad modifier also
    // maps to code 65.
    case vk::kKeypadDecimal: return ".";
    case vk::kKeypadPlus: return "+";
    case vk::kKeypadMinus: return "-";
    case vk::kKeypadMultiply: return "*";
    case vk::kKeypadDivide: return "/";
    case vk::kKeypadEquals: return "=";
    default: return nullptr;
    }
}

}  // namespace fw
