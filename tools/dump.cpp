#include "tools/dump.h"

#include "framework/services/files.h"
#include "framework/text/text.h"

#include <algorithm>

namespace kestrin::tools {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

void appendHexByte(std::string& out, unsigned char b) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
}

void appendOffset(std::string& out, std::int64_t n) {
    for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(n >> shift) & 0x0F];
}

// The character column shows printable ASCII as itself and "^" for a zero byte; every other
// byte is "." so that control bytes cannot break the line and the text stays valid UTF-8.
char columnChar(unsigned char b) {
    if (b == 0) return '^';
    if (b >= 0x20 && b < 0x7F) return static_cast<char>(b);
    return '.';
}

}  // namespace

std::string dumpText(std::string_view bytes, std::int64_t totalSize) {
    std::string out;
    out.reserve((bytes.size() / 8 + 1) * 45 + 64);  // built once, never copied whole
    out += "000000:  ";
    std::string column;
    column.reserve(12);
    std::int64_t n = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        ++n;
        column += columnChar(b);
        appendHexByte(out, b);
        if (n % 2 == 0) {
            column += ' ';
            out += ' ';
        }
        if (n % 8 == 0) {
            out += "  ";
            out += column;
            out += "\r ";
            appendOffset(out, n);
            out += ":  ";
            column.clear();
        }
    }
    if (totalSize > static_cast<std::int64_t>(bytes.size()))
        out += "... " + fw::Str(totalSize) + " bytes, the first " +
               fw::Str(static_cast<std::int64_t>(bytes.size())) + " shown";
    return out;
}

std::string dumpFile(const std::string& path) {
    auto stream = fw::BinaryStream::Open(path);
    const std::int64_t length = stream->Length();
    // Read whole (up to the limit): one read, not one call per byte.
    const std::string bytes = stream->Read(std::min(length, kDumpLimit));
    stream->Close();
    return dumpText(bytes, length);
}

}  // namespace kestrin::tools
