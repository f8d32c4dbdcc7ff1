// Page-1 keys, the window's keyboard handler, the key-highlight timer, page navigation and
// the memo's handlers.

#include "app/mw.h"

namespace kestrin {

void MW::PP_Change(fw::PagePanel&) {}
void MW::RB_Action(fw::RadioButton&) {}
void MW::BB_Action(fw::BevelButton&) {}
void MW::SBB_Action(fw::BevelButton&) {}
void MW::EF0_MouseExit(fw::TextArea&) {}
void MW::EF0_MouseEnter(fw::TextArea&) {}
bool MW::EF0_MouseDown(fw::TextArea&, std::int64_t, std::int64_t) { return false; }
void MW::EF0_TextChange(fw::TextArea&) {}
void MW::DeletePB_Action(fw::BevelButton&) {}
void MW::PBB_Action(fw::BevelButton&) {}
void MW::TM0_Action(fw::Timer&) {}
bool MW::Event_KeyDown(const std::string&) { return false; }

}  // namespace kestrin
