#pragma once
// File-type descriptors, their registry, and the filter texts built from them. A descriptor is
// registered under its Name when it is first turned into text or added into a filter; changing
// any property of a registered descriptor withdraws it until it is used again, so the registry
// only ever holds finished descriptors.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// What an open dialog needs of one file type.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the leading "."
    bool operator==(const FileFilter&) const = default;
};

class FileType {
public:
    const std::string& Name() const { return name_; }
    const std::string& Extensions() const { return extensions_; }
    const std::string& MacType() const { return macType_; }
    const std::string& MacCreator() const { return macCreator_; }
    const std::string& MimeType() const { return mimeType_; }
    const std::string& UTI() const { return uti_; }
    const std::string& ConformsTo() const { return conformsTo_; }
    bool Imported() const { return imported_; }

    void SetName(const std::string& v) { change(name_, v); }
    void SetExtensions(const std::string& v) { change(extensions_, v); }
    void SetMacType(const std::string& v) { change(macType_, v); }
    void SetMacCreator(const std::string& v) { change(macCreator_, v); }
    void SetMimeType(const std::string& v) { change(mimeType_, v); }
    void SetUTI(const std::string& v) { change(uti_, v); }
    void SetConformsTo(const std::string& v) { change(conformsTo_, v); }
    void SetImported(bool v);

    bool registered() const { return registered_; }
    // Registers the descriptor when it is not registered yet and yields its Name.
    std::string text();
    // The extensions as a list: Extensions may hold several, separated by ";", "," or blanks;
    // leading dots are dropped.
    std::vector<std::string> extensionList() const;

private:
    void change(std::string& field, const std::string& v);
    void withdraw();

    std::string name_, extensions_, macType_, macCreator_, mimeType_, uti_, conformsTo_;
    bool imported_ = false;
    bool registered_ = false;
};

using FileTypePtr = std::shared_ptr<FileType>;

// What the registry keeps of a registered type.
struct RegisteredFileType {
    std::string name, macCreator, macType, extensions, uti;
};

class FileTypeRegistry {
public:
    void add(const RegisteredFileType& type);
    void remove(const std::string& name);
    std::optional<RegisteredFileType> find(const std::string& name) const;
    std::vector<std::string> names() const;
    void clear();

private:
    std::map<std::string, RegisteredFileType> types_;
};

FileTypeRegistry& fileTypeRegistry();

// A descriptor as text: registers it and yields its Name; throws NilObjectError for nullptr.
std::string toText(const FileTypePtr& type);
// a + b: registers both and yields "a;b"; text + t: registers t and yields "text;t". Every
// ";;" in the result becomes ";". A nullptr descriptor throws NilObjectError.
std::string operator+(const FileTypePtr& a, const FileTypePtr& b);
std::string operator+(const std::string& filterText, const FileTypePtr& t);

// The registered types that a filter text names, in its order; unknown names are skipped.
std::vector<FileFilter> filtersFromText(const std::string& filterText);

// The filter string of a Qt file dialog: first one entry for every listed type together,
// then one per type ("image/png (*.png *.PNG)"); "" when no type has an extension.
std::string dialogFilterText(const std::vector<FileFilter>& filters);

}  // namespace fw
