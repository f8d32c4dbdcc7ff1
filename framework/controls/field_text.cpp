/*
 * Edits a UTF-8 text by character positions while tracking one stretch of it in both characters
 * and bytes. byteAt() turns positions into byte offsets, and each edit must keep chars_, start_,
 * length_, startByte_ and bytes_ in step, because later walks start from them.
 */
#include "framework/controls/field_text.h"

#include "framework/controls/text_units.h"
#include "framework/text/text.h"

#include <algorithm>
#include <cstdlib>

namespace fw::detail {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

void FieldText::assign(std::string text) {
    text_ = std::move(text);
    chars_ = charCount(text_);
    start_ = length_ = 0;
    startByte_ = bytes_ = 0;
}

// From the nearest of the text's ends and the stretch's, character by character.
std::size_t FieldText::byteAt(std::int64_t pos) const {
    // Positions outside the text are moved to its nearest end.
    pos = std::clamp<std::int64_t>(pos, 0, chars_);
    struct Known {
        std::int64_t chars;
        std::size_t byte;
    } const known[] = {
        {0, 0}, {start_, startByte_}, {end(), startByte_ + bytes_}, {chars_, text_.size()}};
    const Known* from = &known[0];
    for (const Known& k : known)
        if (std::llabs(k.chars - pos) < std::llabs(from->chars - pos)) from = &k;
    if (pos >= from->chars)
        return from->byte +
               charOffset(std::string_view(text_).substr(from->byte), pos - from->chars);
    // Back over whole characters: the text is valid UTF-8, so each starts at a byte that
    // continues none.
    std::size_t b = from->byte;
    for (std::int64_t c = from->chars; c > pos; --c) do
            --b;
        while (b > 0 && isContinuation(text_[b]));
    return b;
}

void FieldText::replace(std::int64_t start, std::int64_t length, const std::string& with) {
    start = std::clamp<std::int64_t>(start, 0, chars_);
    length = std::clamp<std::int64_t>(length, 0, chars_ - start);
    // Both offsets are found before the text changes, while the known places still hold.
    const std::size_t a = byteAt(start), b = byteAt(start + length);
    text_.replace(a, b - a, with);
    chars_ += charCount(with) - length;
    // An empty stretch where the new text starts: a known place to walk from.
    start_ = start;
    startByte_ = a;
    length_ = 0;
    bytes_ = 0;
}

std::string FieldText::slice(std::int64_t start, std::int64_t length) const {
    const std::size_t a = byteAt(start), b = byteAt(start + length);
    return text_.substr(a, b - a);
}

// nowChars must be the character count of now; it is not checked, and a wrong one would shift
// every later position.
void FieldText::replaceStretch(const std::string& now, std::int64_t nowChars) {
    text_.replace(startByte_, bytes_, now);
    chars_ += nowChars - length_;
    length_ = nowChars;
    bytes_ = now.size();
}

void FieldText::eraseBeside(std::int64_t from, std::int64_t to) {
    if (to <= from) return;
    const std::size_t a = byteAt(from), b = byteAt(to);
    text_.erase(a, b - a);
    chars_ -= to - from;
    // Text removed before the stretch moves it back; text removed after it leaves its start alone.
    if (to <= start_) {
        start_ -= to - from;
        startByte_ -= b - a;
    }
}

void FieldText::place(std::int64_t pos) {
    // In a text of 10000 characters, position 5000 gives a start of 2952, while 9000 is held at
    // 5904 so that the stretch stays full. A text shorter than kStretch is taken whole.
    const std::int64_t start = std::clamp<std::int64_t>(
        pos - kStretch / 2, 0, std::max<std::int64_t>(chars_ - kStretch, 0));
    const std::int64_t length = std::min(kStretch, chars_ - start);
    const std::size_t a = byteAt(start), b = byteAt(start + length);
    start_ = start;
    length_ = length;
    startByte_ = a;
    bytes_ = b - a;
}

bool FieldText::follow(std::int64_t pos) {
    constexpr std::int64_t margin = kStretch / 4;
    const bool nearStart = start_ > 0 && pos - start_ < margin;
    const bool nearEnd = end() < chars_ && end() - pos < margin;
    // Edits may let the stretch grow to 8192 characters or shrink to 2048 before it is placed
    // again; a short stretch that is already the whole text stays.
    const bool resized = length_ > 2 * kStretch || (length_ < kStretch / 2 && length_ < chars_);
    if (!nearStart && !nearEnd && !resized) return false;
    place(pos);
    return true;
}

}  // namespace fw::detail
