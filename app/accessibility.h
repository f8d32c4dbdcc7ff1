#pragma once
// What a screen reader hears of the window's controls beyond their own captions and texts.

namespace kestrin {

class MW;

// Names the controls that have no caption of their own (radio buttons whose captions are
// separate labels, text fields, the picture-only keys and canvases) and tells the canvases
// that act as buttons or as a switch what they are. Run once, after the controls exist.
void describeControlsForScreenReaders(MW& w);

}  // namespace kestrin
