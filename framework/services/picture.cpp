#include "framework/services/picture.h"

#include "framework/services/resources.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cmath>
#include <optional>

namespace fw {

namespace {

// "Back.png" -> "Back@2x.png"; a name without an extension just gets "@2x".
QString highResolutionName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || dot <= slash) return fileName + QStringLiteral("@2x");
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

// The format is told from the file's name, never by probing its bytes with every image plugin.
void tellFormat(QImageReader& reader, const QString& path) {
    reader.setFormat(QFileInfo(path).suffix().toLatin1());
    reader.setDecideFormatFromContent(false);
}

std::optional<Picture::Source> sourceAt(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QImageReader reader(path);
    tellFormat(reader, path);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty()) return std::nullopt;
    return Picture::Source{path, size};
}

qreal applicationRatio() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qApp->devicePixelRatio() : 1.0;
}

}  // namespace

Picture::Picture(QPixmap pixmap) : points_(pixmap.deviceIndependentSize().toSize()) {
    const qreal ratio = pixmap.devicePixelRatio();
    decoded_.emplace_back(ratio, std::move(pixmap));
}

const QPixmap& Picture::pixmap(qreal ratio) const {
    if (!(ratio > 0)) ratio = 1;
    for (const auto& [r, pm] : decoded_)
        if (r == ratio) return pm;
    QImage image;
    if (sources_.empty()) {
        image = decoded_.front().second.toImage();
    } else {
        // The 1x file at ratio 1 (and below), the doubled one above it; the other where one is
        // missing.
        const Source* source = &sources_.front();
        for (const Source& s : sources_) {
            const bool doubled = s.pixels.width() > points_.width();
            if (doubled == (ratio > 1)) source = &s;
        }
        QImageReader reader(source->path);
        tellFormat(reader, source->path);
        image = reader.read();
    }
    const QSize wanted(static_cast<int>(std::lround(points_.width() * ratio)),
                       static_cast<int>(std::lround(points_.height() * ratio)));
    if (!image.isNull() && image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pm = image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
    pm.setDevicePixelRatio(ratio);
    decoded_.emplace_back(ratio, std::move(pm));
    return decoded_.back().second;
}

const QPixmap& Picture::pixmap() const { return pixmap(applicationRatio()); }

PicturePtr openPicture(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    const QString path = QString::fromStdString(resourcesFolder() + fileName);
    std::vector<Picture::Source> sources;
    QSize points;
    if (auto single = sourceAt(path)) {
        points = single->pixels;
        sources.push_back(*single);
    }
    if (auto doubled = sourceAt(highResolutionName(path))) {
        if (points.isEmpty()) points = doubled->pixels / 2;
        if (doubled->pixels != points) sources.push_back(*doubled);
    }
    if (sources.empty() || points.isEmpty()) return nullptr;
    auto picture = std::make_shared<Picture>(std::move(sources), points);
    // Decoded now for the screens at hand, so a damaged file gives no picture and the first
    // paint finds it ready.
    if (picture->pixmap().isNull()) return nullptr;
    return picture;
}

}  // namespace fw
