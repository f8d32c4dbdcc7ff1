#pragma once
// Everything of the control layer: the window, its registry and every control kind.

#include "framework/controls/buttons.h"
#include "framework/controls/control.h"
#include "framework/controls/event.h"
#include "framework/controls/keys.h"
#include "framework/controls/pagepanel.h"
#include "framework/controls/script_engine.h"
#include "framework/controls/shapes.h"
#include "framework/controls/textcontrols.h"
#include "framework/controls/timer.h"
#include "framework/controls/window.h"
