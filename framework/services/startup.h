#pragma once
// What a process does before its QApplication exists, so that start-up work runs side by side.
// Reading the desktop's font configuration (dozens of XML files on a usual Linux desktop) is
// the largest single cost of the first text the window lays out; it needs neither the toolkit
// nor the display, so it runs on a thread of its own while the toolkit connects to the display,
// and the toolkit's font database then finds the configuration loaded.

namespace fw {

// First thing in main, before the QApplication is made.
void beginStartup();
// Before the first text is laid out: waits for what beginStartup began, if anything.
void awaitStartup();

}  // namespace fw
