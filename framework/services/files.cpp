/*
 * Wraps Qt and POSIX file calls so that paths and contents travel as std::string, and failures
 * come back either as results or as IOError. The text input stream loads its whole file through
 * readWholeFileOrThrow and then works in memory, while BinaryStream keeps a QFile open and reads
 * on demand. The text output stream collects text and hands it to writeWholeFile once, at Close or
 * on destruction. That write goes in a fixed order: temporary file, permissions, bytes, flush,
 * close, rename, folder flush.
 */
#include "framework/services/files.h"

#include "framework/services/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

std::string systemError(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

// write(2) until every byte is taken: a short write is no failure yet, a full disk is.
bool writeAll(int fd, const char* data, std::size_t size, int* err) {
    // After a short write the rest is tried again: of 10 bytes with 4 taken, data moves on by 4
    // and size becomes 6. A size of 0 succeeds without any call.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal that arrives before any byte is written gives EINTR; nothing was taken, so
            // the same bytes are offered again.
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file "<stem>.<pid>.<n>" opened for writing; -1 (errno set) when none can be made.
int createTemporary(const std::string& stem, std::string* name) {
    // Shared by all threads, so two saves of the same file in one process never try the same
    // temporary name.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = stem + "." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        // O_EXCL makes open fail on an existing name instead of reusing that file. Only this
        // EEXIST leads to another attempt, with the next number; other errors return at once with
        // errno intact for the caller.
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool syncFolder(const std::string& folder, int* err) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *err = errno;
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    // errno is copied before close, which may overwrite it.
    if (!ok) *err = errno;
    ::close(fd);
    return ok;
}

}  // namespace

// Empty when Qt can determine no such location.
std::string applicationDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

std::string childPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Empty for a path that ends in "/".
std::string fileName(const std::string& path) { return QFileInfo(q(path)).fileName().toStdString(); }

bool fileExists(const std::string& path) { return QFileInfo(q(path)).isFile(); }
bool folderExists(const std::string& path) { return QFileInfo(q(path)).isDir(); }

bool createFolder(const std::string& path) {
    if (path.empty()) return false;
    return QDir().mkpath(q(path)) && folderExists(path);
}

std::optional<std::string> readWholeFile(const std::string& path, std::string* error,
                                         std::size_t maxBytes, ReadFailure* failure) {
    const auto failed = [&](ReadFailure kind, std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        if (failure) *failure = kind;
        return std::nullopt;
    };
    QFile file(q(path));
    const QFileInfo info(file);
    if (!info.exists()) return failed(ReadFailure::missing, "no such file");
    // A pipe or a device is not opened at all: reading one could wait for ever.
    if (info.isDir()) return failed(ReadFailure::unreadable, "it is a folder");
    if (!info.isFile()) return failed(ReadFailure::unreadable, "it is no regular file");
    if (!file.open(QIODevice::ReadOnly))
        return failed(ReadFailure::unreadable, file.errorString().toStdString());
    // One byte over the limit tells a file that is too large without reading all of it.
    const QByteArray bytes =
        maxBytes >= std::size_t(std::numeric_limits<qint64>::max()) ? file.readAll() : file.read(qint64(maxBytes) + 1);
    // A failed read can also yield an empty array, so the error state is what tells it from an
    // empty file, which returns an engaged, empty string.
    if (file.error() != QFileDevice::NoError)
        return failed(ReadFailure::unreadable, file.errorString().toStdString());
    if (std::size_t(bytes.size()) > maxBytes)
        return failed(ReadFailure::tooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    return bytes.toStdString();
}

std::string readWholeFileOrThrow(const std::string& path) {
    std::string error;
    auto text = readWholeFile(path, &error);
    if (!text) throw IOError(path, error);
    return *text;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
    const auto failed = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Through a link to the file it points at, as an editor would, so the link stays.
    QFileInfo info(q(path));
    // A link whose target does not exist has no canonical path, so path itself stays the target
    // and the rename then takes the link's place.
    const std::string target = info.isSymLink() && info.exists() ? info.canonicalFilePath().toStdString() : path;
    info = QFileInfo(q(target));
    if (info.isDir()) return failed("is a folder");
    const std::string folder = info.absolutePath().toStdString();

    // The new bytes go to a temporary file beside the old one; only once every byte is known to
    // be on disk does a rename put it in place, so a full disk leaves the old file whole.
    std::string temporary;
    const int fd = createTemporary(childPath(folder, "." + info.fileName().toStdString()), &temporary);
    if (fd < 0) return failed(systemError("cannot create a file in the folder", errno));
    // A new file gets the umask's permissions from open(2); a replaced one keeps its own.
    struct stat old {};
    int err = 0;
    const char* step = nullptr;
    // When nothing exists at target, stat fails and the chain goes straight on to writing. The
    // mask drops the file-type bits from st_mode and keeps the permission, set-id and sticky bits.
    if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        err = errno;
        step = "cannot set the permissions";
    } else if (!writeAll(fd, bytes.data(), bytes.size(), &err)) {
        step = "cannot write";
    } else if (::fsync(fd) != 0) {
        err = errno;
        step = "cannot flush to disk";
    }
    // The descriptor is closed whatever happened before, but an earlier failure keeps its own step
    // and err.
    if (::close(fd) != 0 && !step) {
        err = errno;
        step = "cannot close";
    }
    // Temporary and target share a folder, so rename can swap them in one step; it is reached only
    // when step is still null.
    if (!step && ::rename(temporary.c_str(), target.c_str()) != 0) {
        err = errno;
        step = "cannot replace the file";
    }
    if (step) {
        ::unlink(temporary.c_str());
        return failed(systemError(step, err));
    }
    // The rename itself is durable only once the folder is.
    if (!syncFolder(folder, &err)) return failed(systemError("replaced, but the folder cannot be flushed to disk", err));
    return true;
}

// ---- BinaryStream ----

BinaryStream::BinaryStream(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
// Defined here because destroying the unique_ptr needs the complete QFile, which the header only
// declares.
BinaryStream::~BinaryStream() = default;

std::unique_ptr<BinaryStream> BinaryStream::Open(const std::string& path) {
    auto file = std::make_unique<QFile>(q(path));
    // Checked before opening, so a folder, pipe or device is refused without being opened.
    if (!QFileInfo(*file).isFile()) throw IOError(path, "no such file");
    if (!file->open(QIODevice::ReadOnly)) throw IOError(path, file->errorString().toStdString());
    return std::unique_ptr<BinaryStream>(new BinaryStream(std::move(file)));
}

int64_t BinaryStream::Length() const { return file_->isOpen() ? file_->size() : 0; }
int64_t BinaryStream::Position() const { return file_->isOpen() ? file_->pos() : 0; }
void BinaryStream::SetPosition(int64_t position) {
    // Out-of-range positions are clamped: in a 100-byte file, -5 goes to 0 and 500 to 100.
    if (file_->isOpen()) file_->seek(std::clamp<int64_t>(position, 0, Length()));
}
bool BinaryStream::IsEOF() const { return !file_->isOpen() || file_->atEnd(); }

uint8_t BinaryStream::ReadUInt8() {
    char c = 0;
    // A 0 can also be a real byte of the file, so callers test IsEOF before reading to tell the
    // two apart.
    if (!file_->isOpen() || !file_->getChar(&c)) return 0;
    return static_cast<uint8_t>(c);
}

int8_t BinaryStream::ReadInt8() { return static_cast<int8_t>(ReadUInt8()); }

std::string BinaryStream::Read(int64_t count) {
    if (!file_->isOpen() || count <= 0) return {};
    return file_->read(count).toStdString();
}

void BinaryStream::Close() { file_->close(); }

// ---- Text streams ----

std::unique_ptr<TextInputStream> TextInputStream::Open(const std::string& path) {
    return std::unique_ptr<TextInputStream>(new TextInputStream(readWholeFileOrThrow(path)));
}

std::string TextInputStream::ReadAll() {
    std::string rest = text_.substr(std::min(position_, text_.size()));
    position_ = text_.size();
    return rest;
}

std::string TextInputStream::ReadLine() {
    // An empty line also returns "", so loops must end on IsEOF, not on an empty result.
    if (IsEOF()) return {};
    const size_t end = text_.find_first_of("\r\n", position_);
    if (end == std::string::npos) return ReadAll();
    std::string line = text_.substr(position_, end - position_);
    position_ = end + 1;
    // CR LF counts as one end: in "a\r\nb" the CR is at 1, position_ becomes 2, then 3, and the
    // next line is "b".
    if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
    return line;
}

TextOutputStream::TextOutputStream(std::string path)
    : path_(std::move(path)), exceptionsAtCreation_(std::uncaught_exceptions()) {}

// Only checks the path; the file itself stays untouched until the text is written.
std::unique_ptr<TextOutputStream> TextOutputStream::Create(const std::string& path) {
    const QFileInfo info(q(path));
    if (info.isDir()) throw IOError(path, "is a folder");
    if (!info.dir().exists()) throw IOError(path, "no such folder");
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(path));
}

void TextOutputStream::Close() {
    if (closed_) return;
    // Set before writing, so that after a failed Close throws, the destructor does not try the
    // write again.
    closed_ = true;
    std::string error;
    if (!writeWholeFile(path_, text_, &error)) throw IOError(path_, error);
}

TextOutputStream::~TextOutputStream() {
    // Comparing with the count at creation, not with 0, lets a stream created and dropped inside a
    // cleanup during unwinding still write its text.
    if (closed_ || std::uncaught_exceptions() > exceptionsAtCreation_) return;
    closed_ = true;
    // The result is dropped, since a destructor must not throw; callers that need to know of a
    // failure call Close.
    writeWholeFile(path_, text_);
}

}  // namespace fw
