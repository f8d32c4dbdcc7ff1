/*
 * Serves arbitrary byte ranges of one open file from a small set of page slots. A read is cut at
 * page boundaries, and each piece is copied from a slot that already holds its page or is first
 * filled from the descriptor. When no slot matches, the least recently used one is refilled. Slots
 * and use counter change without a lock, so reads on one object must not overlap.
 */
#include "framework/services/pagedfile.h"

#include "framework/services/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fw {

std::shared_ptr<PagedFile> PagedFile::open(const std::string& path) {
    // Non-blocking, so that a pipe given a picture's name cannot hang the open; only regular
    // files are read, and for them the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        const IOError::Kind kind = error == ENOENT || error == ENOTDIR ? IOError::Kind::missing
                                   : error == EACCES || error == EPERM ? IOError::Kind::denied
                                                                       : IOError::Kind::failed;
        throw IOError(path, error == ENOENT ? "no such file" : std::strerror(error), kind);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Kept before close, which may itself change errno.
        const int error = errno;
        ::close(fd);
        throw IOError(path, std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) throw IOError(path, "is a folder", IOError::Kind::folder);
        throw IOError(path, "not a regular file", IOError::Kind::notRegular);
    }
    // From here the object owns the descriptor, and its destructor closes it.
    return std::shared_ptr<PagedFile>(new PagedFile(path, fd, info.st_size));
}

PagedFile::PagedFile(std::string path, int fd, std::int64_t size)
    : path_(std::move(path)), fd_(fd), size_(size), pages_(kPagesKept) {}

PagedFile::~PagedFile() { ::close(fd_); }

// The returned reference holds only until a later call refills that slot.
const PagedFile::Page& PagedFile::page(std::int64_t index) {
    auto kept = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.index == index; });
    if (kept != pages_.end()) {
        kept->lastUse = ++uses_;
        return *kept;
    }
    // Slots never filled have lastUse 0 while uses start at 1, so they are taken before any kept
    // page is dropped.
    Page& slot = *std::min_element(pages_.begin(), pages_.end(),
                                   [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
    const std::int64_t start = index * kPageSize;
    // The last page may be short: with a size of 100000, page 1 starts at 65536 and holds 34464
    // bytes.
    const std::int64_t length = std::min(kPageSize, size_ - start);
    // If reading throws, the half-filled slot then matches no later lookup.
    slot.index = -1;  // until the whole page is in
    slot.bytes.resize(static_cast<std::size_t>(length));
    std::int64_t done = 0;
    while (done < length) {
        // pread may deliver less than asked, so the loop continues from what is done.
        const ssize_t n = ::pread(fd_, slot.bytes.data() + done, static_cast<std::size_t>(length - done), start + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw IOError(path_, "reading failed at byte " + std::to_string(start + done) + ": " + std::strerror(errno));
        if (n == 0) {
            struct stat info {};
            const std::string now = ::fstat(fd_, &info) == 0 ? std::to_string(info.st_size) : "fewer";
            throw IOError(path_, "the file has become shorter: " + now + " bytes now, " + std::to_string(size_) +
                                     " when it was opened");
        }
        done += n;
    }
    slot.index = index;
    slot.lastUse = ++uses_;
    return slot;
}

void PagedFile::read(std::int64_t offset, std::int64_t count, unsigned char* out) {
    while (count > 0) {
        // For offset 65530 and count 10, this takes 6 bytes from page 0, then 4 from page 1.
        const Page& p = page(offset / kPageSize);
        const std::int64_t at = offset - p.index * kPageSize;
        const std::int64_t n = std::min(count, static_cast<std::int64_t>(p.bytes.size()) - at);
        std::memcpy(out, p.bytes.data() + at, static_cast<std::size_t>(n));
        out += n;
        offset += n;
        count -= n;
    }
}

}  // namespace fw
