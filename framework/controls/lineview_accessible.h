#pragma once
// What a screen reader meets of a text area in line mode: the line view as a read-only text,
// made a line at a time, and the area as its holder.

#include <QAccessibleInterface>

#include <cstdint>

namespace fw {
class LineSource;
}

namespace fw::detail {

// The part of a source a screen reader reaches, whose offsets count in int: all of it, or the
// whole lines that end within that count.
std::int64_t readableLength(LineSource& source);

// The accessible factory for line views and the text areas that hold them.
QAccessibleInterface* lineViewAccessible(const QString& key, QObject* object);

}  // namespace fw::detail
