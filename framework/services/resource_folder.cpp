/*
 * Finds the resources by testing candidate folders for one readable marker file and keeps the
 * outcome for the rest of the run. An override that is not empty is consulted first, and the
 * search then does not run. The folder and the found flag otherwise come from the same cached
 * result, whose first use needs the application object, because the candidates start from its
 * folder.
 */
#include "framework/services/resource_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace fw {

namespace {

// A file every complete set of resources holds.
constexpr const char* kMarker = "Back.png";

std::string& resourcesOverride() {
    static std::string folder;
    return folder;
}

std::string withSlash(std::string folder) {
    // Empty stays empty: "/" would name the root and, as an override, keep the search from
    // running.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

struct Search {
    std::string folder;
    bool found = false;
};

// Looked up once per run: the folders do not move while the program runs.
const Search& search() {
    static const Search result = [] {
        const char* xdg = std::getenv("XDG_DATA_DIRS");
        const auto candidates =
            resourceCandidates(QCoreApplication::applicationDirPath().toStdString(), xdg ? xdg : "");
        Search s;
        s.folder = findResourcesFolder(candidates, kMarker);
        s.found = !s.folder.empty();
        // The candidate beside the executable is added unconditionally, so front() has an element.
        if (!s.found) s.folder = withSlash(candidates.front());
        return s;
    }();
    return result;
}

}  // namespace

std::vector<std::string> resourceCandidates(const std::string& exeFolder, const std::string& xdgDataDirs) {
    std::vector<std::string> out;
    out.push_back(QDir::cleanPath(QDir(QString::fromStdString(exeFolder)).filePath(QStringLiteral(KESTRIN_SHARE_REL)))
                      .toStdString());
    QString dirs = QString::fromStdString(xdgDataDirs);
    if (dirs.trimmed().isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
    // "/opt/share::data:/usr/share/" gives /opt/share/kestrin and /usr/share/kestrin: the empty
    // part and "data" drop out, and cleanPath removes the doubled slash.
    for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are invalid there and are ignored.
        if (!QDir::isAbsolutePath(d)) continue;
        out.push_back(QDir::cleanPath(d + QStringLiteral("/kestrin")).toStdString());
    }
    return out;
}

std::string findResourcesFolder(const std::vector<std::string>& candidates, const std::string& marker) {
    for (const std::string& c : candidates) {
        const QFileInfo file(QDir(QString::fromStdString(c)).filePath(QString::fromStdString(marker)));
        if (file.isFile() && file.isReadable()) return withSlash(c);
    }
    return {};
}

std::string resourcesFolder() {
    if (!resourcesOverride().empty()) return resourcesOverride();
    return search().folder;
}

bool resourcesFound() {
    // The override is checked on disk at each call, so a marker added later counts.
    if (!resourcesOverride().empty())
        return !findResourcesFolder({resourcesOverride()}, kMarker).empty();
    return search().found;
}

void setResourcesFolderForTesting(const std::string& folder) { resourcesOverride() = withSlash(folder); }

}  // namespace fw
