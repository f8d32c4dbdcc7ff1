#pragma once
// The whole text of a one-line field and the stretch of it that the field's view holds. A
// QLineEdit lays out and draws its whole text on every change and every paint, in time linear
// in its length (bench/field_bench.cpp); a field gives its view a few thousand characters
// around the caret and keeps the whole text here. Positions count characters (code points) of
// valid UTF-8; a walk to a position starts from the nearest place already known, so moving
// about near the stretch costs nothing like the text's length.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fw::detail {

class FieldText {
public:
    // The characters a view is given, where the text is longer: a keystroke in a line this
    // long stays well within a frame. The stretch moves once the caret comes within a quarter
    // of it of an end that is not the text's own.
    static constexpr std::int64_t kStretch = 4'096;

    const std::string& text() const { return text_; }
    std::int64_t chars() const { return chars_; }
    // A new text (valid UTF-8), its stretch at its start until placed.
    void assign(std::string text);
    // Characters [start, start + length) become `with`; the stretch is placed anew after.
    void replace(std::int64_t start, std::int64_t length, const std::string& with);
    std::string slice(std::int64_t start, std::int64_t length) const;

    std::int64_t start() const { return start_; }
    std::int64_t end() const { return start_ + length_; }
    std::int64_t length() const { return length_; }
    bool whole() const { return length_ == chars_; }
    std::string stretch() const { return text_.substr(startByte_, bytes_); }
    // The stretch now reads `now`, of nowChars characters.
    void replaceStretch(const std::string& now, std::int64_t nowChars);
    // Removes characters [from, to), which lie wholly before or wholly after the stretch.
    void eraseBeside(std::int64_t from, std::int64_t to);
    // Centres the stretch on pos as far as the text allows.
    void place(std::int64_t pos);
    // Places it only where pos comes near an inner end, or the stretch has grown or shrunk
    // far from its size by edits; true when it moved.
    bool follow(std::int64_t pos);

private:
    std::size_t byteAt(std::int64_t pos) const;
    std::string text_;
    std::int64_t chars_ = 0, start_ = 0, length_ = 0;
    std::size_t startByte_ = 0, bytes_ = 0;
};

}  // namespace fw::detail
