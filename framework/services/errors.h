#pragma once
// Failures that the services raise when a caller asked for an exception rather than a result.

#include <stdexcept>
#include <string>

namespace fw {

// A file or stream could not be opened, read or written; what() names the file.
class IOError : public std::runtime_error {
public:
    IOError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(path) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// An operation was given an empty reference where it needs an object.
class NilObjectError : public std::runtime_error {
public:
    explicit NilObjectError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace fw
