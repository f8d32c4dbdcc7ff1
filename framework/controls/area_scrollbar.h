#pragma once
// The scroll bar of a text area and of the line view that may stand in for its text.

#include <QScrollBar>

namespace fw::detail {

// A scroll bar that repaints only when what it draws has changed.
QScrollBar* makeAreaScrollBar(Qt::Orientation orientation);

}  // namespace fw::detail
