#pragma once
// The key strings of KeyDown events: the typed character as UTF-8, or a control character
// for the keys that type none (Return "\r", keypad Enter "\x03", arrows "\x1c".."\x1f" ...).

#include <string>

class QKeyEvent;

namespace fw {

// The key string of a key press, "" for keys that raise no KeyDown (modifiers alone,
// Control or Meta shortcuts).
std::string keyString(const QKeyEvent& event);

}  // namespace fw
