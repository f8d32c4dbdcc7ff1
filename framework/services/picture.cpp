#include "framework/services/picture.h"

#include "framework/services/resources.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <memory>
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

// Decoding needs no GUI thread: a QImage is made here, the QPixmap where it is drawn. Two
// threads are enough for a window's pictures and leave the other cores to the toolkit.
QThreadPool& decodingThreads() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();  // lives as long as the process
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

// The 1x file at ratio 1 (and below), the doubled one above it; the other where one is missing.
// The result is premultiplied, the form the window draws, so drawing converts nothing.
QImage decodeFor(const std::vector<Picture::Source>& sources, QSize points, qreal ratio) {
    const Picture::Source* source = &sources.front();
    for (const Picture::Source& s : sources) {
        const bool doubled = s.pixels.width() > points.width();
        if (doubled == (ratio > 1)) source = &s;
    }
    QImageReader reader(source->path);
    tellFormat(reader, source->path);
    QImage image = reader.read();
    const QSize wanted(static_cast<int>(std::lround(points.width() * ratio)),
                       static_cast<int>(std::lround(points.height() * ratio)));
    if (!image.isNull() && image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

}  // namespace

Picture::Picture(QPixmap pixmap) : points_(pixmap.deviceIndependentSize().toSize()) {
    const qreal ratio = pixmap.devicePixelRatio();
    decoded_.emplace_back(ratio, std::move(pixmap));
}

void Picture::prepare(qreal ratio) const {
    if (!(ratio > 0)) ratio = 1;
    if (sources_.empty()) return;
    for (const auto& [r, pm] : decoded_)
        if (r == ratio) return;
    for (const auto& [r, image] : pending_)
        if (r == ratio) return;
    // The task owns copies of what it reads, so the picture may go while it runs.
    auto task = std::make_shared<std::packaged_task<QImage()>>(
        [sources = sources_, points = points_, ratio] { return decodeFor(sources, points, ratio); });
    pending_.emplace_back(ratio, task->get_future());
    decodingThreads().start([task] { (*task)(); });
}

const QPixmap& Picture::pixmap(qreal ratio) const {
    if (!(ratio > 0)) ratio = 1;
    for (const auto& [r, pm] : decoded_)
        if (r == ratio) return pm;
    QImage image;
    if (sources_.empty()) {
        image = decoded_.front().second.toImage();
        const QSize wanted(static_cast<int>(std::lround(points_.width() * ratio)),
                           static_cast<int>(std::lround(points_.height() * ratio)));
        if (!image.isNull() && image.size() != wanted)
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        auto waiting = std::find_if(pending_.begin(), pending_.end(), [ratio](const auto& p) { return p.first == ratio; });
        if (waiting != pending_.end()) {
            image = waiting->second.get();
            pending_.erase(waiting);
        } else {
            image = decodeFor(sources_, points_, ratio);
        }
    }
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
    picture->prepare(applicationRatio());
    return picture;
}

}  // namespace fw
