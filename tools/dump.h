#pragma once
// The hexadecimal dump of a file: eight bytes a line, each line led by the offset of its first
// byte and closed by a character column; lines end in a lone carriage return. Line i is made
// from the eight bytes at 8·i alone, so the dump of a file of any size is shown by making only
// the lines in view, from a file read in pages.

#include "framework/controls/line_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fw {
class PagedFile;
}

namespace kestrin::tools {

// Offsets have six hexadecimal digits while the last line's offset fits in six (files under
// 16 MiB), and as many as it needs beyond, so that no offset repeats.
int offsetDigits(std::int64_t fileSize);

// The whole dump text of bytes held in memory, as DumpLines makes it of a file.
std::string dumpText(std::string_view bytes);

class DumpLines final : public fw::LineSource {
public:
    // Opens the file and reads its first page; throws fw::IOError when it cannot be opened or
    // read. Its length is the one it has now.
    static std::shared_ptr<DumpLines> open(const std::string& path);
    explicit DumpLines(std::shared_ptr<fw::PagedFile> file);

    std::int64_t fileSize() const { return size_; }
    // The whole dump text's size in bytes.
    std::int64_t textSize() const { return textSize({}, end()); }

    std::int64_t lineCount() const override { return size_ / 8 + 1; }
    // A read that fails is told once, in the non-blocking message box; the lines it would have
    // given are then nothing, and a text that needs them is not made.
    std::optional<std::string> line(std::int64_t i) override;
    fw::LinePos end() const override;
    std::int64_t position(fw::LinePos p) const override;
    fw::LinePos place(std::int64_t position) const override;
    std::int64_t textSize(fw::LinePos a, fw::LinePos b) const override;
    bool text(fw::LinePos a, fw::LinePos b, char lineBreak, char* out) override;
    // The file's length is fixed when it is opened: a copy may make its text when pasted.
    bool unchanging() const override { return true; }

private:
    std::int64_t lineLength(std::int64_t i) const;
    std::int64_t lineStart(std::int64_t i) const;
    bool readBytes(std::int64_t offset, std::int64_t count, unsigned char* out);

    std::shared_ptr<fw::PagedFile> file_;
    std::int64_t size_;
    int digits_;
    bool told_ = false;
};

}  // namespace kestrin::tools
