#include "framework/services/picture.h"

#include "framework/services/resources.h"

#include <QFileInfo>
#include <QImageReader>

namespace fw {

namespace {

// "Back.png" -> "Back@2x.png"; a name without an extension just gets "@2x".
QString highResolutionName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || dot <= slash) return fileName + QStringLiteral("@2x");
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

QPixmap load(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) return {};
    return QPixmap::fromImage(std::move(image));
}

}  // namespace

PicturePtr openPicture(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    const QString path = QString::fromStdString(resourcesFolder() + fileName);
    // The doubled picture keeps its size in points through devicePixelRatio 2, so callers
    // see the same Width() and Height() whichever file was found.
    QPixmap pixmap = load(highResolutionName(path));
    if (!pixmap.isNull()) {
        pixmap.setDevicePixelRatio(2.0);
    } else {
        pixmap = load(path);
        if (pixmap.isNull()) return nullptr;
    }
    return std::make_shared<Picture>(std::move(pixmap));
}

}  // namespace fw
