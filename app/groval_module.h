#pragma once
// Routines the whole program shares.

#include <cstdint>

namespace kestrin {

class MW;

// Selects the input source for the calculator's keys. Nothing system-wide: mode 0 turns the
// input method off for the program's own calculator fields and window (pages 1 to 3), so keys
// arrive as plain characters; page 4's fields keep the user's input method, since they are for
// Japanese text. Any other mode turns the input method back on for them.
void KeyScript(std::int64_t mode);

// The one main window, once it exists (nullptr before and after).
MW* mainWindow();
void setMainWindow(MW* w);

}  // namespace kestrin
