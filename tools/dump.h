#pragma once
// The hexadecimal dump of a file: eight bytes a line, each line led by the offset of its first
// byte and closed by a character column; lines end in a lone carriage return.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrin::tools {

// Files longer than this are dumped up to it, with a closing note: the text of a whole large
// file would freeze the text area (some 5.6 characters a byte).
inline constexpr std::int64_t kDumpLimit = 4 * 1024 * 1024;

// The dump text of these bytes. totalSize, when larger than bytes, is the file's whole length
// and adds the note that only the first bytes are shown.
std::string dumpText(std::string_view bytes, std::int64_t totalSize = -1);

// Reads the file (up to kDumpLimit bytes) and dumps it; throws fw::IOError when it cannot be
// opened.
std::string dumpFile(const std::string& path);

}  // namespace kestrin::tools
