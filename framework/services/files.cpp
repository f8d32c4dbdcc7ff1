#include "framework/services/files.h"

#include "framework/services/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <exception>

namespace fw {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

std::string applicationDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

std::string childPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string fileName(const std::string& path) { return QFileInfo(q(path)).fileName().toStdString(); }

bool fileExists(const std::string& path) { return QFileInfo(q(path)).isFile(); }
bool folderExists(const std::string& path) { return QFileInfo(q(path)).isDir(); }

bool createFolder(const std::string& path) {
    if (path.empty()) return false;
    return QDir().mkpath(q(path)) && folderExists(path);
}

std::optional<std::string> readWholeFile(const std::string& path, std::string* error) {
    QFile file(q(path));
    if (!QFileInfo(file).isFile()) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString().toStdString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString().toStdString();
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::string readWholeFileOrThrow(const std::string& path) {
    std::string error;
    auto text = readWholeFile(path, &error);
    if (!text) throw IOError(path, error);
    return *text;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
    QSaveFile file(q(path));
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString().toStdString();
        return false;
    }
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        if (error) *error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString().toStdString();
        return false;
    }
    return true;
}

// ---- BinaryStream ----

BinaryStream::BinaryStream(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
BinaryStream::~BinaryStream() = default;

std::unique_ptr<BinaryStream> BinaryStream::Open(const std::string& path) {
    auto file = std::make_unique<QFile>(q(path));
    if (!QFileInfo(*file).isFile()) throw IOError(path, "no such file");
    if (!file->open(QIODevice::ReadOnly)) throw IOError(path, file->errorString().toStdString());
    return std::unique_ptr<BinaryStream>(new BinaryStream(std::move(file)));
}

int64_t BinaryStream::Length() const { return file_->isOpen() ? file_->size() : 0; }
int64_t BinaryStream::Position() const { return file_->isOpen() ? file_->pos() : 0; }
void BinaryStream::SetPosition(int64_t position) {
    if (file_->isOpen()) file_->seek(std::clamp<int64_t>(position, 0, Length()));
}
bool BinaryStream::IsEOF() const { return !file_->isOpen() || file_->atEnd(); }

uint8_t BinaryStream::ReadUInt8() {
    char c = 0;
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
    if (IsEOF()) return {};
    const size_t end = text_.find_first_of("\r\n", position_);
    if (end == std::string::npos) return ReadAll();
    std::string line = text_.substr(position_, end - position_);
    position_ = end + 1;
    if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
    return line;
}

TextOutputStream::TextOutputStream(std::string path)
    : path_(std::move(path)), exceptionsAtCreation_(std::uncaught_exceptions()) {}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const std::string& path) {
    const QFileInfo info(q(path));
    if (info.isDir()) throw IOError(path, "is a folder");
    if (!info.dir().exists()) throw IOError(path, "no such folder");
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(path));
}

void TextOutputStream::Close() {
    if (closed_) return;
    closed_ = true;
    std::string error;
    if (!writeWholeFile(path_, text_, &error)) throw IOError(path_, error);
}

TextOutputStream::~TextOutputStream() {
    if (closed_ || std::uncaught_exceptions() > exceptionsAtCreation_) return;
    closed_ = true;
    writeWholeFile(path_, text_);
}

}  // namespace fw
