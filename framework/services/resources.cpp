#include "framework/services/resources.h"

#include <QCoreApplication>
#include <QDir>

namespace fw {

std::string resourcesFolder() {
    QDir dir(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(dir.filePath(QStringLiteral(KESTRIN_SHARE_REL))).toStdString() + "/";
}

}  // namespace fw
