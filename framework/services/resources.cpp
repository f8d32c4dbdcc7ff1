/*
 * Builds the resources path from the executable's folder at each call, unless an override is set;
 * it does not check that the folder exists.
 */
#include "framework/services/resources.h"

#include <QCoreApplication>
#include <QDir>

namespace fw {

namespace {
std::string& resourcesOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string resourcesFolder() {
    if (!resourcesOverride().empty()) return resourcesOverride();
    QDir dir(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(dir.filePath(QStringLiteral(KESTRIN_SHARE_REL))).toStdString() + "/";
}

void setResourcesFolderForTesting(const std::string& folder) {
    std::string f = folder;
    // An empty text gets no slash, because "/" would count as an override.
    if (!f.empty() && f.back() != '/') f += '/';
    resourcesOverride() = f;
}

}  // namespace fw
