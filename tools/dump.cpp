#include "tools/dump.h"

#include "framework/controls/event.h"
#include "framework/services/errors.h"
#include "framework/services/pagedfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace kestrin::tools {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
// Texts are made from this many lines' bytes at a time (64 KiB of the file).
constexpr std::int64_t kChunkLines = 8192;
// The longest line: a blank, sixteen offset digits, ":  ", eight bytes and the column.
constexpr int kLongestLine = 1 + 16 + 37;

// The character column shows printable ASCII as itself and "^" for a zero byte; every other
// byte is "." so that control bytes cannot break the line and the text stays valid UTF-8.
constexpr std::array<char, 256> kColumn = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = b == 0 ? '^' : (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '.';
    return t;
}();

// Writes line `index` of the dump from the n bytes (0 to 8) it holds, without a line break;
// returns the end. A full line ends with its column, a partial one after its last digits (and
// the pair's blank).
char* writeLine(char* out, std::int64_t index, const unsigned char* bytes, int n, int digits) {
    if (index > 0) *out++ = ' ';  // the blank before the offset belongs to the line
    const auto offset = static_cast<std::uint64_t>(index) * 8;
    for (int d = digits - 1; d >= 0; --d) *out++ = kDigits[(offset >> (4 * d)) & 0x0F];
    *out++ = ':';
    *out++ = ' ';
    *out++ = ' ';
    for (int k = 0; k < n; ++k) {
        *out++ = kDigits[bytes[k] >> 4];
        *out++ = kDigits[bytes[k] & 0x0F];
        if (k & 1) *out++ = ' ';
    }
    if (n == 8) {
        *out++ = ' ';
        *out++ = ' ';
        for (int k = 0; k < 8; ++k) {
            *out++ = kColumn[bytes[k]];
            if (k & 1) *out++ = ' ';
        }
    }
    return out;
}

std::int64_t lineLength(std::int64_t i, std::int64_t size, int digits) {
    const auto n = std::min<std::int64_t>(8, size - i * 8);
    return (i > 0 ? 1 : 0) + digits + 3 + (n == 8 ? 34 : 2 * n + n / 2);
}

// Every line before the last is full: the first is digits + 37 characters long, each later
// one a character more, and each is followed by its break.
std::int64_t lineStart(std::int64_t i, int digits) { return i == 0 ? 0 : i * (digits + 39) - 1; }

// Writes lines from to last of the text from a to b of a file of size bytes, the lines' bytes
// starting at bytes; returns the end.
char* writeLines(char* out, const unsigned char* bytes, std::int64_t from, std::int64_t last, fw::LinePos a,
                 fw::LinePos b, std::int64_t size, int digits, char lineBreak) {
    for (std::int64_t i = from; i <= last; ++i) {
        const unsigned char* line = bytes + (i - from) * 8;
        const int n = static_cast<int>(std::min<std::int64_t>(8, size - i * 8));
        if (i != a.line && i != b.line) {
            out = writeLine(out, i, line, n, digits);
        } else {  // a line cut by the range's ends
            char whole[kLongestLine];
            const std::int64_t length = writeLine(whole, i, line, n, digits) - whole;
            const std::int64_t c0 = i == a.line ? a.column : 0, c1 = i == b.line ? b.column : length;
            std::memcpy(out, whole + c0, static_cast<std::size_t>(c1 - c0));
            out += c1 - c0;
        }
        if (i != b.line) *out++ = lineBreak;
    }
    return out;
}

}  // namespace

std::string dumpText(std::string_view bytes) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    const int digits = offsetDigits(size);
    const std::int64_t last = size / 8;
    const std::int64_t lastLength = lineLength(last, size, digits);
    std::string text(static_cast<std::size_t>(lineStart(last, digits) + lastLength), '\0');
    writeLines(text.data(), reinterpret_cast<const unsigned char*>(bytes.data()), 0, last, {}, {last, lastLength},
               size, digits, '\r');
    return text;
}

int offsetDigits(std::int64_t fileSize) {
    const auto last = static_cast<std::uint64_t>(fileSize / 8 * 8);
    int digits = 6;
    while (digits < 16 && (last >> (4 * digits)) != 0) ++digits;
    return digits;
}

std::shared_ptr<DumpLines> DumpLines::open(const std::string& path) {
    std::shared_ptr<fw::PagedFile> file = fw::PagedFile::open(path);
    // A file that cannot be read at all fails here, before anything is shown.
    unsigned char first[8];
    file->read(0, std::min<std::int64_t>(file->size(), 8), first);
    return std::make_shared<DumpLines>(std::move(file));
}

DumpLines::DumpLines(std::shared_ptr<fw::PagedFile> file)
    : file_(std::move(file)), size_(file_->size()), digits_(offsetDigits(size_)) {}

std::int64_t DumpLines::lineLength(std::int64_t i) const { return tools::lineLength(i, size_, digits_); }
std::int64_t DumpLines::lineStart(std::int64_t i) const { return tools::lineStart(i, digits_); }

fw::LinePos DumpLines::end() const {
    const std::int64_t last = lineCount() - 1;
    return {last, lineLength(last)};
}

std::int64_t DumpLines::position(fw::LinePos p) const {
    const std::int64_t line = std::clamp<std::int64_t>(p.line, 0, lineCount() - 1);
    return lineStart(line) + std::clamp<std::int64_t>(p.column, 0, lineLength(line));
}

fw::LinePos DumpLines::place(std::int64_t position) const {
    position = std::clamp<std::int64_t>(position, 0, this->position(end()));
    const std::int64_t line =
        position <= lineLength(0) ? 0 : std::min((position + 1) / (digits_ + 39), lineCount() - 1);
    return {line, position - lineStart(line)};
}

std::int64_t DumpLines::textSize(fw::LinePos a, fw::LinePos b) const { return position(b) - position(a); }

bool DumpLines::readBytes(std::int64_t offset, std::int64_t count, unsigned char* out) {
    try {
        file_->read(offset, count, out);
        return true;
    } catch (const fw::IOError& e) {
        // Told once, and after the drawing or copying under way has finished.
        if (!told_ && QCoreApplication::instance()) {
            told_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [message = std::string(e.what())] { fw::showErrorMessage(message); },
                Qt::QueuedConnection);
        }
        return false;
    }
}

std::optional<std::string> DumpLines::line(std::int64_t i) {
    if (i < 0 || i >= lineCount()) return std::nullopt;
    const int n = static_cast<int>(std::min<std::int64_t>(8, size_ - i * 8));
    unsigned char bytes[8];
    if (!readBytes(i * 8, n, bytes)) return std::nullopt;
    char text[kLongestLine];
    return std::string(text, writeLine(text, i, bytes, n, digits_));
}

bool DumpLines::text(fw::LinePos a, fw::LinePos b, char lineBreak, char* out) {
    a = place(position(a));
    b = place(position(b));
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(kChunkLines, b.line - a.line + 1) * 8));
    for (std::int64_t first = a.line; first <= b.line; first += kChunkLines) {
        const std::int64_t last = std::min(b.line, first + kChunkLines - 1);
        const std::int64_t from = first * 8, to = std::min(size_, (last + 1) * 8);
        if (!readBytes(from, to - from, bytes.data())) return false;
        out = writeLines(out, bytes.data(), first, last, a, b, size_, digits_, lineBreak);
    }
    return true;
}

}  // namespace kestrin::tools
