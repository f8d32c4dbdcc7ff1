#pragma once
// Reading the desktop's font configuration (dozens of XML files on a usual Linux desktop) is
// the largest single cost of the first text the window lays out. It needs neither the toolkit
// nor the display, so it can run on a thread of its own while the toolkit starts; the toolkit's
// font database then finds the configuration loaded.

namespace fw {

// Call before the QApplication is made. Does nothing where the fonts are not configured that way.
void startFontSetup();
// Call before the first text is laid out: waits for what startFontSetup began, if anything.
void awaitFontSetup();

}  // namespace fw
