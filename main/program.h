#pragma once
// The composition root: the only code that knows every page. It gives the shell the window's
// construction (window/), the pages' controllers (keypad/, expression/, tools/) and the file
// types (tools/).

#include "app/app.h"

#include <memory>

namespace kestrin {

// The program's parts, as the start-up takes them.
const Program& program();

// The whole main window as the program builds it, for code that makes one of its own.
std::unique_ptr<MW> makeMainWindow();

}  // namespace kestrin
