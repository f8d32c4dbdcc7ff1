// Pages 3 and 4: conversions, the file dump, the key-code monitor and the encodings.

#include "app/mw.h"

namespace kestrin {

bool MW::EF2_KeyDown(fw::TextField&, const std::string&) { return false; }
void MW::EF2_GotFocus(fw::TextField&) {}
void MW::DBB_Action(fw::BevelButton&) {}
bool MW::EF3_KeyDown(fw::TextArea&, const std::string&) { return false; }
void MW::OBB_Action(fw::BevelButton&) {}
bool MW::EF4_KeyDown(fw::TextField&, const std::string&) { return false; }
bool MW::EF5_KeyDown(fw::TextField&, const std::string&) { return false; }
bool MW::EF6_KeyDown(fw::TextField&, const std::string&) { return false; }
void MW::EnCordBB_Action(fw::BevelButton&) {}
void MW::UniCordBB_Action(fw::BevelButton&) {}
void MW::TM1_Action(fw::Timer&) {}

}  // namespace kestrin
