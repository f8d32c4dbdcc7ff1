#pragma once
// A real, tiny file system for tests of what a full disk does: a tmpfs of a few pages mounted on
// a temporary folder for the fixture's lifetime. Mounting needs root (as in CI); where it is
// refused, mounted() is false and the test skips itself with the reason.

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kestrin::testing {

class SmallDisk {
public:
    explicit SmallDisk(int kib = 64) {
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
        if (::mount("tmpfs", path().c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::string("cannot mount a small tmpfs (") + std::strerror(errno) + "); needs root";
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return why_; }
    std::string path() const { return dir_.path().toStdString(); }

    // Takes every free byte with a hidden filler file, then gives back `leave` bytes (tmpfs frees
    // whole pages, so a little less than a page may stay taken).
    void fill(std::size_t leave = 0) {
        const std::string filler = path() + "/.filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return;
        static const char block[4096] = {};
        while (::write(fd, block, sizeof block) > 0) {
        }
        while (::write(fd, block, 1) > 0) {
        }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (leave > 0) (void)::ftruncate(fd, size > off_t(leave) ? size - off_t(leave) : 0);
        ::close(fd);
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace kestrin::testing
