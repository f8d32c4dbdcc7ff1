#pragma once
// Copies of lines to the clipboard that stay what was copied, whatever the lines do next.

#include "framework/controls/line_source.h"
#include "framework/services/seams.h"

#include <cstdint>
#include <memory>

namespace fw {

// Puts a text on the clipboard that is made only when a program pastes it. A text larger than
// the clipboard's limit leaves the clipboard as it was and tells the user why; false then.
bool offerTextLazily(std::int64_t size, Clipboard::TextMaker make);

// The text from a to b of the source onto the clipboard, its lines joined by line feeds as a
// text area copies them; false when it is too large or cannot be read. The copy owns what it
// needs: the source itself where its lines never change (the text is made when pasted), the
// text made now otherwise.
bool copyLines(const std::shared_ptr<LineSource>& source, LinePos a, LinePos b);

}  // namespace fw
