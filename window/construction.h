#pragma once
// The main window's construction from the layout records: the window's own record, then its
// 187 controls in seven batches, in creation order. Nothing is connected here: each page's
// controller connects its own controls once they all exist.

#include "framework/controls/controls.h"

namespace kestrin::construction {

// The window's backdrop and record.
void Layout(fw::Window& w);
// Every control, batch by batch.
void CreateControls(fw::Window& w);
void _CreateControls0(fw::Window& w);
void _CreateControls1(fw::Window& w);
void _CreateControls2(fw::Window& w);
void _CreateControls3(fw::Window& w);
void _CreateControls4(fw::Window& w);
void _CreateControls5(fw::Window& w);
void _CreateControls6(fw::Window& w);

}  // namespace kestrin::construction
