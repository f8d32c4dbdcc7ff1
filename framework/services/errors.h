#pragma once
// Failures that the services raise when a caller asked for an exception rather than a result.

#include <stdexcept>
#include <string>

namespace fw {

// A file or stream could not be opened, read or written; what() names the file.
class IOError : public std::runtime_error {
public:
    // What kept the file from being read, for a caller that tells the user why: no file of that
    // name, a folder, no regular file (a pipe, a device), no permission, or the system failed.
    enum class Kind { missing, folder, notRegular, denied, failed };
    IOError(const std::string& path, const std::string& reason, Kind kind = Kind::failed)
        : std::runtime_error(path + ": " + reason), path_(path), kind_(kind) {}
    const std::string& path() const { return path_; }
    Kind kind() const { return kind_; }

private:
    std::string path_;
    Kind kind_;
};

// An operation was given an empty reference where it needs an object.
class NilObjectError : public std::runtime_error {
public:
    explicit NilObjectError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace fw
