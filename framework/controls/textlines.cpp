/*
 * Keeps a growing text as one string, each line break stored as a single carriage return, beside a
 * table of where each line starts in bytes and in characters. append extends the string, the table
 * and the character total in step; assign resets all three and then goes through it. The lookups
 * read the table and clamp places outside the text, and byte positions within a line come from
 * walking that line's characters.
 */
#include "framework/controls/textlines.h"

#include "framework/text/text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace fw {

TextLines::TextLines() : starts_{{0, 0}} {}

void TextLines::assign(const std::string& v) {
    // Emptied before append looks at it, or an old final CR would swallow a leading LF of v.
    text_.clear();
    text_.shrink_to_fit();
    starts_.assign(1, {0, 0});
    starts_.shrink_to_fit();
    chars_ = 0;
    append(v);
}

void TextLines::append(const std::string& v) {
    const std::string_view added(v);
    // A LF that completes a CR already held adds no line break of its own.
    std::size_t i = !text_.empty() && text_.back() == '\r' && added.starts_with('\n') ? 1 : 0;
    while (i < added.size()) {
        const std::size_t lineBreak = std::min(added.find_first_of("\r\n", i), added.size());
        const std::string_view run = added.substr(i, lineBreak - i);
        text_ += run;
        chars_ += Len(run);
        if (lineBreak == added.size()) break;
        i = lineBreak + (added.substr(lineBreak, 2) == "\r\n" ? 2 : 1);
        text_ += '\r';
        ++chars_;
        // For "a\r\nb" this stores {2, 2}: text_ holds "a\r" by now, so the b lands at byte 2.
        starts_.push_back({static_cast<std::int64_t>(text_.size()), chars_});
    }
}

std::int64_t TextLines::lineBytes(std::int64_t i) const {
    const auto at = static_cast<std::size_t>(i);
    // The minus one leaves out the line's own CR, one byte and one character; the last line has
    // none and runs to the end.
    const std::int64_t next = at + 1 < starts_.size() ? starts_[at + 1].byte - 1
                                                      : static_cast<std::int64_t>(text_.size());
    return next - starts_[at].byte;
}

std::int64_t TextLines::lineChars(std::int64_t i) const {
    const auto at = static_cast<std::size_t>(i);
    const std::int64_t next = at + 1 < starts_.size() ? starts_[at + 1].character - 1 : chars_;
    return next - starts_[at].character;
}

std::optional<std::string> TextLines::line(std::int64_t i) {
    if (i < 0 || i >= lineCount()) return std::nullopt;
    return text_.substr(static_cast<std::size_t>(starts_[static_cast<std::size_t>(i)].byte),
                        static_cast<std::size_t>(lineBytes(i)));
}

LinePos TextLines::end() const {
    const std::int64_t last = lineCount() - 1;
    return {last, lineChars(last)};
}

std::int64_t TextLines::position(LinePos p) const {
    const std::int64_t line = std::clamp<std::int64_t>(p.line, 0, lineCount() - 1);
    return starts_[static_cast<std::size_t>(line)].character +
           std::clamp<std::int64_t>(p.column, 0, lineChars(line));
}

LinePos TextLines::place(std::int64_t position) const {
    position = std::clamp<std::int64_t>(position, 0, chars_);
    const auto after =
        std::upper_bound(starts_.begin(), starts_.end(), position,
                         [](std::int64_t p, const Start& s) { return p < s.character; });
    const auto line = static_cast<std::int64_t>(after - starts_.begin()) - 1;
    return {line, position - starts_[static_cast<std::size_t>(line)].character};
}

// The byte where a place's character starts: a walk over its line only.
std::int64_t TextLines::byteAt(LinePos p) const {
    // Brings a place outside the text into it, so the index below holds.
    p = place(position(p));
    const auto start = static_cast<std::size_t>(starts_[static_cast<std::size_t>(p.line)].byte);
    const std::string_view line(text_.data() + start, static_cast<std::size_t>(lineBytes(p.line)));
    return static_cast<std::int64_t>(start + charOffset(line, p.column));
}

std::int64_t TextLines::textSize(LinePos a, LinePos b) const { return byteAt(b) - byteAt(a); }

bool TextLines::text(LinePos a, LinePos b, char lineBreak, char* out) {
    const std::int64_t from = byteAt(a), to = byteAt(b);
    // a must not come after b, and out needs room for textSize(a, b) bytes; no terminator is
    // written.
    const auto n = static_cast<std::size_t>(to - from);
    std::memcpy(out, text_.data() + from, n);
    if (lineBreak != '\r') std::replace(out, out + n, '\r', lineBreak);
    return true;
}

}  // namespace fw
