#pragma once
// The standard editing commands on Qt's own text widgets: a text field (QLineEdit) or text
// area (QPlainTextEdit, QTextEdit). Text goes through the Clipboard seam.

#include "framework/services/application.h"

class QLineEdit;
class QWidget;

namespace fw {

// The commands on any of those widgets; false when the target is none of them or the command
// had nothing to act on.
bool runWidgetEditCommand(EditCommand command, QWidget* target);
// The commands as they are done on a bare QLineEdit, for a field that leaves some to its view.
bool runLineEditCommand(EditCommand command, QLineEdit* edit);

namespace detail {
// Hands the commands to the Edit menu; once is enough, later calls change nothing.
void installEditCommands();
}  // namespace detail

}  // namespace fw
