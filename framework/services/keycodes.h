#pragma once
// Which physical key a key event comes from, named by the macOS virtual key code that the
// program's handlers ask for (a key position, not a character).

#include <cstdint>

class QKeyEvent;

namespace fw {

// The macOS virtual key codes that the program asks for by name.
namespace vk {
inline constexpr int kA = 0, kD = 2, kE = 14, kP = 35;
inline constexpr int kMain5 = 23, kMain8 = 28, kMain9 = 25, kMainEquals = 24;  // main-row keys
inline constexpr int kReturn = 36, kDelete = 51, kEscape = 53;
inline constexpr int kKeypad0 = 82, kKeypad1 = 83, kKeypad2 = 84, kKeypad3 = 85, kKeypad4 = 86,
                     kKeypad5 = 87, kKeypad6 = 88, kKeypad7 = 89, kKeypad8 = 91, kKeypad9 = 92;
inline constexpr int kKeypadDecimal = 65, kKeypadMultiply = 67, kKeypadPlus = 69, kKeypadClear = 71,
                     kKeypadDivide = 75, kKeypadEnter = 76, kKeypadMinus = 78, kKeypadEquals = 81;
inline constexpr int kYen = 93;
inline constexpr int kF16 = 106, kF17 = 64, kF18 = 79, kF19 = 80;
}  // namespace vk

// The macOS virtual key code of a key, or -1 for a key without one. xkbKeycode is the native
// scan code where the platform gives XKB key codes (X11, Wayland), else 0; it names the key's
// position, as the macOS codes do, so it wins over the Qt key, which is the fallback for
// platforms without scan codes.
int macVirtualKeyCode(int qtKey, bool keypad, uint32_t xkbKeycode);
// The same for an event, by its scan code where the platform's scan codes are XKB key codes.
int macVirtualKeyCode(const QKeyEvent& event);
// Whether the platform's native scan codes are XKB key codes.
bool scanCodesAreXkb();
// The event's scan code where it is an XKB key code, else 0.
uint32_t xkbKeycode(const QKeyEvent& event);

// What a key of the numeric keypad enters ("7", ".", "+", "=" ...), by its position, so that
// the keypad types the same whatever Num Lock says; nullptr for Enter, Clear and the keys off
// the keypad.
const char* keypadCharacter(int macVirtualKeyCode);

}  // namespace fw
