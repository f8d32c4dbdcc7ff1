#pragma once
// A file read in pages on demand, for files too large to read whole: its length is fixed when
// it is opened, and a few recently read pages are kept, so showing any part of a file costs
// the same whatever its size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class PagedFile {
public:
    static constexpr std::int64_t kPageSize = 64 * 1024;
    static constexpr std::size_t kPagesKept = 16;

    // Opens a regular file for reading; throws IOError, of the kind that says why, when it
    // cannot be opened or is no regular file (a folder, a pipe or a device).
    static std::shared_ptr<PagedFile> open(const std::string& path);
    ~PagedFile();
    PagedFile(const PagedFile&) = delete;
    PagedFile& operator=(const PagedFile&) = delete;

    const std::string& path() const { return path_; }
    // The length the file had when it was opened; growth after that is not seen.
    std::int64_t size() const { return size_; }

    // Copies the bytes [offset, offset + count) of the file, which must lie within size(),
    // to out. Throws IOError when the system fails to read them or the file has become
    // shorter than size(); nothing is copied for bytes that were not read.
    void read(std::int64_t offset, std::int64_t count, unsigned char* out);

private:
    struct Page {
        std::int64_t index = -1;
        std::uint64_t lastUse = 0;
        std::vector<unsigned char> bytes;
    };
    PagedFile(std::string path, int fd, std::int64_t size);
    const Page& page(std::int64_t index);

    std::string path_;
    int fd_;
    std::int64_t size_;
    std::vector<Page> pages_;
    std::uint64_t uses_ = 0;
};

}  // namespace fw
