// Page 2: the expression keypad and the expression field's keys.

#include "app/mw.h"

namespace kestrin {

void MW::FBB_Action(fw::BevelButton&) {}
bool MW::EF1_KeyDown(fw::TextField&, const std::string&) { return false; }
void MW::EF1_TextChange(fw::TextField&) {}
void MW::EF1_GotFocus(fw::TextField&) {}

}  // namespace kestrin
