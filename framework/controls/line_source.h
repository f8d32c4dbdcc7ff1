#pragma once
// The lines a text area shows in line mode, from wherever they come: the area's own text held
// as lines, or a model of another layer (a file's dump). Plain C++, so that such a model needs
// no widget to give its lines.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace fw {

// A place in a source: a line, and a character position within it.
struct LinePos {
    std::int64_t line = 0, column = 0;
    auto operator<=>(const LinePos&) const = default;
};

// The whole text is the lines joined by a line break, which counts one character.
class LineSource {
public:
    virtual ~LineSource() = default;
    // At least 1: an empty text is one empty line.
    virtual std::int64_t lineCount() const = 0;
    // Line i (0 <= i < lineCount()) without its break; nothing when it cannot be read.
    virtual std::optional<std::string> line(std::int64_t i) = 0;
    // The end of the last line.
    virtual LinePos end() const = 0;
    // Character position in the whole text of a place (columns are clamped to the line), and
    // the place of a character position (clamped to the text).
    virtual std::int64_t position(LinePos p) const = 0;
    virtual LinePos place(std::int64_t position) const = 0;
    // The text from a to b (a <= b) with a one-byte lineBreak between lines: its size in
    // bytes, and the text itself written to out (textSize bytes); false when part of it
    // cannot be read.
    virtual std::int64_t textSize(LinePos a, LinePos b) const = 0;
    virtual bool text(LinePos a, LinePos b, char lineBreak, char* out) = 0;
    // True when the lines stay as they are for as long as the source lives (a file's dump): a
    // copy that holds the source may then make its text when it is pasted. The lines of a
    // source that can change are copied at once.
    virtual bool unchanging() const { return false; }
};

}  // namespace fw
