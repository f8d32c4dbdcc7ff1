#pragma once
// The one-line field as a screen reader meets it: the whole text of its model, its caret and
// selection, not the stretch its view holds.

class QAccessibleInterface;
class QLineEdit;

namespace fw {

class TextField;

namespace detail {
QAccessibleInterface* makeFieldAccessible(QLineEdit* view, TextField& field);
// The view's own text, caret and selection events count in its stretch: they are held back,
// and the field tells its changes in the whole text with tellAccessible.
void holdBackViewEvents(QLineEdit* view, bool held);
}  // namespace detail

}  // namespace fw
