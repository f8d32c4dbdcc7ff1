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
void createControls0(fw::Window& w);
void createControls1(fw::Window& w);
void createControls2(fw::Window& w);
void createControls3(fw::Window& w);
void createControls4(fw::Window& w);
void createControls5(fw::Window& w);
void createControls6(fw::Window& w);

}  // namespace kestrin::construction
