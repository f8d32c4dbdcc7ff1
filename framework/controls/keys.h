#pragma once
// The key strings of KeyDown events: the typed character as UTF-8, or a control character
// for the keys that type none (Return "\r", keypad Enter "\x03", arrows "\x1c".."\x1f" ...).

#include <cstdint>
#include <memory>
#include <string>

class QKeyEvent;

namespace fw {

// Character codes (Asc) of the key strings of keys that type no printable character.
namespace chars {
inline constexpr std::int64_t kEnter = 3, kBackspace = 8, kTab = 9, kLineFeed = 10, kReturn = 13,
                              kEscape = 27;
}  // namespace chars

// The key string of a key press, "" for keys that raise no KeyDown (modifiers alone,
// Control or Meta shortcuts).
// The keys of the numeric keypad give the character printed on them whatever Num Lock says,
// and Num Lock, which sits where the keypad Clear key sits, stands in for that key.
std::string keyString(const QKeyEvent& event);

// A keypad key pressed with Num Lock off, as the press of the character it stands for, so a
// text field enters that character instead of moving the caret; nullptr for any other key.
std::unique_ptr<QKeyEvent> keypadAsTyped(const QKeyEvent& event);

}  // namespace fw
