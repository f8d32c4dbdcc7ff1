#pragma once
// The standard editing commands on Qt's own text widgets: a text field (QLineEdit) or text
// area (QPlainTextEdit, QTextEdit). Text goes through the Clipboard seam.

#include "framework/services/application.h"

class QWidget;

namespace fw {

// The commands on any of those widgets; false when the target is none of them or the command
// had nothing to act on.
bool runWidgetEditCommand(EditCommand command, QWidget* target);

namespace detail {
// Hands the commands to the Edit menu; once is enough, later calls change nothing.
void installEditCommands();
}  // namespace detail

}  // namespace fw
