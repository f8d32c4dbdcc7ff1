/*
 * Registers file-type descriptors by name and turns them into the filter string of a file dialog.
 * Turning a descriptor into text copies it into one process-wide registry, and the + operators
 * join such names with ";". filtersFromText later looks those names up again, and dialogFilterText
 * formats what it found. A descriptor changed in between is withdrawn, so its name is skipped
 * until it has been used as text again. The registry has no lock of its own.
 */
#include "framework/services/filetype.h"

#include "framework/services/errors.h"

#include <algorithm>
#include <cctype>

namespace fw {

void FileType::SetImported(bool v) {
    withdraw();
    imported_ = v;
}

// The withdrawal must come first because field may be name_ itself: the registry entry is filed
// under the old name, and after the assignment it could no longer be found.
void FileType::change(std::string& field, const std::string& v) {
    withdraw();
    field = v;
}

void FileType::withdraw() {
    // A descriptor that is not registered leaves the registry alone, even if an entry with its
    // name exists.
    if (!registered_) return;
    fileTypeRegistry().remove(name_);
    registered_ = false;
}

std::string FileType::text() {
    if (!registered_) {
        // The values follow the member order of RegisteredFileType, creator before type. All are
        // strings, so a swapped pair would still compile.
        fileTypeRegistry().add({name_, macCreator_, macType_, extensions_, uti_});
        registered_ = true;
    }
    return name_;
}

namespace {

// Cuts at ";", "," and blanks: ".png; jpg" gives "png" and "jpg".
std::vector<std::string> splitExtensions(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        size_t start = current.find_first_not_of('.');
        // Pieces that are empty or only dots vanish, so doubled separators make no blank entries.
        // Inner dots stay: ".tar.gz" becomes "tar.gz".
        if (start != std::string::npos) out.push_back(current.substr(start));
        current.clear();
    };
    for (char c : text) {
        // isspace is undefined for negative values, which bytes of non-ASCII text can be where
        // char is signed.
        if (c == ';' || c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            flush();
        } else {
            current += c;
        }
    }
    // The last piece has no separator after it to trigger the flush.
    flush();
    return out;
}

std::string collapseSeparators(std::string s) {
    // One left-to-right pass, as a plain replace-all of ";;" by ";" does.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Each pair is consumed once and the output is not scanned again, so ";;;" becomes ";;",
        // not ";".
        if (s[i] == ';' && i + 1 < s.size() && s[i + 1] == ';') {
            out += ';';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

FileType& checked(const FileTypePtr& t) {
    if (!t) throw NilObjectError("file type is nil");
    return *t;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Other spellings of an extension that name the same kind of file, so that a photo named
// ".jpeg" is offered as well as one named ".jpg".
std::vector<std::string> spellings(const std::string& e) {
    // Matches the exact key only: "jpg" yields jpg, jpeg and jpe, while "jpeg" yields just itself.
    static const std::map<std::string, std::vector<std::string>> other = {
        {"jpg", {"jpeg", "jpe"}}, {"tiff", {"tif"}}, {"aiff", {"aif"}},
        {"mid", {"midi"}},        {"pict", {"pct"}},
    };
    std::vector<std::string> all{e};
    if (auto it = other.find(e); it != other.end()) all.insert(all.end(), it->second.begin(), it->second.end());
    return all;
}

std::string patterns(const std::vector<std::string>& extensions) {
    std::vector<std::string> seen;
    std::string out;
    std::vector<std::string> forms;
    for (const auto& e : extensions)
        for (const std::string& spelling : spellings(e)) {
            // Linux names are case-sensitive while these types are not.
            forms.push_back(spelling);
            forms.push_back(upper(spelling));
        }
    for (const std::string& form : forms) {
        const std::string p = "*." + form;
        // Repeats arise when types share an extension or when upper-casing changes nothing, as
        // with "PNG". The first occurrence keeps its place.
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        if (!out.empty()) out += ' ';
        out += p;
    }
    return out;
}

}  // namespace

std::vector<std::string> FileType::extensionList() const { return splitExtensions(extensions_); }

// An entry with the same name is replaced.
void FileTypeRegistry::add(const RegisteredFileType& type) { types_[type.name] = type; }
void FileTypeRegistry::remove(const std::string& name) { types_.erase(name); }
void FileTypeRegistry::clear() { types_.clear(); }

// Hands out a copy, which stays valid when the entry is later removed.
std::optional<RegisteredFileType> FileTypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    if (it == types_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> FileTypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : types_) out.push_back(name);
    return out;
}

FileTypeRegistry& fileTypeRegistry() {
    static FileTypeRegistry registry;
    return registry;
}

std::string toText(const FileTypePtr& type) { return checked(type).text(); }

std::string operator+(const FileTypePtr& a, const FileTypePtr& b) {
    // Both operands are checked before either is registered, so a nullptr on one side leaves the
    // registry unchanged.
    FileType& left = checked(a);
    FileType& right = checked(b);
    return collapseSeparators(left.text() + ";" + right.text());
}

std::string operator+(const std::string& filterText, const FileTypePtr& t) {
    return collapseSeparators(filterText + ";" + checked(t).text());
}

std::vector<FileFilter> filtersFromText(const std::string& filterText) {
    std::vector<FileFilter> out;
    size_t start = 0;
    // Since start moves to end + 1, the piece ending at the text's end pushes it past size() and
    // stops the loop. For "a;b" it takes the values 0, 2 and 4.
    while (start <= filterText.size()) {
        size_t end = filterText.find(';', start);
        if (end == std::string::npos) end = filterText.size();
        const std::string name = filterText.substr(start, end - start);
        if (auto type = fileTypeRegistry().find(name)) {
            out.push_back({type->name, splitExtensions(type->extensions)});
        }
        start = end + 1;
    }
    return out;
}

std::string dialogFilterText(const std::vector<FileFilter>& filters) {
    std::vector<std::string> all;
    std::string entries;
    for (const auto& f : filters) {
        // Without extensions the entry would have an empty pattern list, so the type is left out.
        if (f.extensions.empty()) continue;
        all.insert(all.end(), f.extensions.begin(), f.extensions.end());
        // ";;" separates entries in a Qt filter string. Each entry brings its own in front, so the
        // list can follow the combined entry directly.
        entries += ";;" + f.name + " (" + patterns(f.extensions) + ")";
    }
    if (all.empty()) return {};
    return "すべての対応ファイル (" + patterns(all) + ")" + entries;
}

}  // namespace fw
