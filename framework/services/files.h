#pragma once
// Folders, whole-file reads and atomic whole-file writes, and the streams the program reads
// and writes files with. Paths are UTF-8 texts; folders are plain paths (no trailing "/"
// needed).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QFile;

namespace fw {

// The user's application-data folder (XDG_DATA_HOME, by default ~/.local/share, on Linux).
std::string applicationDataFolder();
// folder + "/" + name.
std::string childPath(const std::string& folder, const std::string& name);
// The last part of a path ("Kestrin.json" of ".../Kestrin/Kestrin.json").
std::string fileName(const std::string& path);

bool fileExists(const std::string& path);    // a file, not a folder
bool folderExists(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool createFolder(const std::string& path);

// Why readWholeFile gave nothing: nothing of that name, something it cannot read (a folder, a
// pipe or device, a file it may not open or fails to read), or more than maxBytes in it.
enum class ReadFailure { missing, unreadable, tooLarge };

// The whole file, or nothing (with the reason in *error and its kind in *failure when asked)
// when it is missing, cannot be read, or holds more than maxBytes (then no more than
// maxBytes + 1 are read). Never throws.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr,
                                         std::size_t maxBytes = SIZE_MAX,
                                         ReadFailure* failure = nullptr);
// The same, but a file that cannot be read throws IOError.
std::string readWholeFileOrThrow(const std::string& path);
// Replaces the file with bytes through a temporary file in its folder that is renamed into
// place only once every byte is written and flushed to disk; the folder is flushed after the
// rename. A crash, a full disk or a failed flush mid-save leaves the old file whole and no
// temporary behind. False (reason in *error) when any step fails; never throws.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// A file opened for reading bytes (EOF is a C macro, hence IsEOF). Reads past the end yield 0 (ReadByte) or fewer bytes
// (Read) and leave IsEOF() true.
class BinaryStream {
public:
    // Throws IOError when the file cannot be opened.
    static std::unique_ptr<BinaryStream> Open(const std::string& path);
    ~BinaryStream();

    int64_t Length() const;
    int64_t Position() const;
    void SetPosition(int64_t position);
    bool IsEOF() const;  // the read position has reached the end

    uint8_t ReadUInt8();
    int8_t ReadInt8();
    uint8_t ReadByte() { return ReadUInt8(); }
    std::string Read(int64_t count);
    void Close();

private:
    explicit BinaryStream(std::unique_ptr<QFile> file);
    std::unique_ptr<QFile> file_;
};

// A text file opened for reading (UTF-8).
class TextInputStream {
public:
    static std::unique_ptr<TextInputStream> Open(const std::string& path);  // throws IOError
    std::string ReadAll();  // the rest of the file
    // The next line without its end (LF, CR LF or CR).
    std::string ReadLine();
    bool IsEOF() const { return position_ >= text_.size(); }
    void Close() {}

private:
    explicit TextInputStream(std::string text) : text_(std::move(text)) {}
    std::string text_;
    size_t position_ = 0;
};

// A text file written whole: the text collects in memory and replaces the file atomically
// at Close(), or when the stream goes away without an exception under way; a stream dropped
// by an exception leaves the old file as it was.
class TextOutputStream {
public:
    static std::unique_ptr<TextOutputStream> Create(const std::string& path);  // throws IOError
    ~TextOutputStream();
    void Write(const std::string& text) { text_ += text; }
    void WriteLine(const std::string& text) { text_ += text + "\n"; }
    // Throws IOError when the file cannot be written.
    void Close();

private:
    explicit TextOutputStream(std::string path);
    std::string path_;
    std::string text_;
    bool closed_ = false;
    int exceptionsAtCreation_;
};

}  // namespace fw
