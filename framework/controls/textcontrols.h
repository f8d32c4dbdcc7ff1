#pragma once
// The text controls: the one-line field and the text area.

#include "framework/controls/text_area.h"
#include "framework/controls/text_field.h"
