#pragma once
// A text of a text area's own, kept as its bytes and where each line starts, for the line view:
// a text that only grows costs its bytes and sixteen more a line, and an append touches only the
// new text.

#include "framework/controls/line_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

class TextLines final : public LineSource {
public:
    TextLines();

    // The text with every line break (CR, LF or CR LF) as a carriage return.
    const std::string& text() const { return text_; }
    // Replaces the whole text / adds v at its end.
    void assign(const std::string& v);
    void append(const std::string& v);
    // Characters of the text, a line break counting one.
    std::int64_t characterCount() const { return chars_; }

    std::int64_t lineCount() const override { return static_cast<std::int64_t>(starts_.size()); }
    std::optional<std::string> line(std::int64_t i) override;
    LinePos end() const override;
    std::int64_t position(LinePos p) const override;
    LinePos place(std::int64_t position) const override;
    std::int64_t textSize(LinePos a, LinePos b) const override;
    bool text(LinePos a, LinePos b, char lineBreak, char* out) override;

private:
    struct Start {
        std::int64_t byte, character;
    };
    std::int64_t lineBytes(std::int64_t i) const;
    std::int64_t lineChars(std::int64_t i) const;
    std::int64_t byteAt(LinePos p) const;

    std::string text_;
    std::vector<Start> starts_;
    std::int64_t chars_ = 0;
};

}  // namespace fw
