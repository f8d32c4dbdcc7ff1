#include "framework/services/picture.h"

#include "framework/services/resource_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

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
        // A decoding still running when the application goes would use Qt while it is torn down.
        qAddPostRoutine([] { pool->waitForDone(); });
        return p;
    }();
    return *pool;
}

// The image at the size the picture is drawn at that ratio, smoothly scaled where it is not.
QImage atSizeFor(QImage image, QSize points, qreal ratio) {
    const QSize wanted(static_cast<int>(std::lround(points.width() * ratio)),
                       static_cast<int>(std::lround(points.height() * ratio)));
    if (!image.isNull() && image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Below this a picture is kept whole: keeping rows once pays only for large pictures.
constexpr qsizetype kRowsWorthSharing = 256 * 1024;

// Keeps each distinct row once, in the order they first appear, so that runs of distinct rows
// stay runs; a picture with few repeated rows is kept whole.
Picture::Decoded shareRows(QImage image) {
    if (image.isNull() || image.sizeInBytes() < kRowsWorthSharing) return {std::move(image), {}};
    const int height = image.height();
    const qsizetype lineBytes = image.bytesPerLine();
    std::vector<int> rowOf(static_cast<size_t>(height));
    std::unordered_multimap<size_t, int> seen;  // hash of a distinct row -> its place
    std::vector<int> firstRows;
    for (int y = 0; y < height; ++y) {
        const uchar* line = image.constScanLine(y);
        const size_t hash = qHashBits(line, static_cast<size_t>(lineBytes));
        int found = -1;
        for (auto [at, end] = seen.equal_range(hash); at != end; ++at)
            if (std::memcmp(image.constScanLine(firstRows[static_cast<size_t>(at->second)]), line,
                            static_cast<size_t>(lineBytes)) == 0) {
                found = at->second;
                break;
            }
        if (found < 0) {
            found = static_cast<int>(firstRows.size());
            firstRows.push_back(y);
            seen.emplace(hash, found);
        }
        rowOf[static_cast<size_t>(y)] = found;
    }
    if (static_cast<qsizetype>(firstRows.size()) * 4 > static_cast<qsizetype>(height) * 3) return {std::move(image), {}};
    QImage rows(image.width(), static_cast<int>(firstRows.size()), image.format());
    if (rows.isNull()) return {std::move(image), {}};
    for (size_t i = 0; i < firstRows.size(); ++i)
        std::memcpy(rows.scanLine(static_cast<int>(i)), image.constScanLine(firstRows[i]), static_cast<size_t>(lineBytes));
    return {std::move(rows), std::move(rowOf)};
}

// The 1x file at ratio 1 (and below), the doubled one above it; the other where one is missing.
// The result is premultiplied, the form the window draws, so drawing converts nothing.
Picture::Decoded decodeFor(const std::vector<Picture::Source>& sources, QSize points, qreal ratio) {
    const Picture::Source* source = &sources.front();
    for (const Picture::Source& s : sources) {
        const bool doubled = s.pixels.width() > points.width();
        if (doubled == (ratio > 1)) source = &s;
    }
    QImageReader reader(source->path);
    tellFormat(reader, source->path);
    QImage image = atSizeFor(reader.read(), points, ratio);
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return shareRows(std::move(image));
}

// The whole image again, for those who ask for a pixmap of a picture kept as rows.
QImage wholeImage(const Picture::Decoded& d) {
    if (d.rowOf.empty()) return d.rows;
    QImage whole(d.rows.width(), static_cast<int>(d.rowOf.size()), d.rows.format());
    if (whole.isNull()) return whole;
    for (size_t y = 0; y < d.rowOf.size(); ++y)
        std::memcpy(whole.scanLine(static_cast<int>(y)), d.rows.constScanLine(d.rowOf[y]),
                    static_cast<size_t>(d.rows.bytesPerLine()));
    return whole;
}

}  // namespace

Picture::Picture(QPixmap pixmap) : points_(pixmap.deviceIndependentSize().toSize()) {
    const qreal ratio = pixmap.devicePixelRatio();
    shown_.push_back(Shown{ratio, {}, std::move(pixmap)});
}

void Picture::prepare(qreal ratio) const {
    if (!(ratio > 0)) ratio = 1;
    if (sources_.empty()) return;
    for (const Shown& s : shown_)
        if (s.ratio == ratio) return;
    for (const auto& [r, image] : pending_)
        if (r == ratio) return;
    // The task owns copies of what it reads, so the picture may go while it runs.
    auto task = std::make_shared<std::packaged_task<Decoded()>>(
        [sources = sources_, points = points_, ratio] { return decodeFor(sources, points, ratio); });
    pending_.emplace_back(ratio, task->get_future());
    decodingThreads().start([task] { (*task)(); });
}

Picture::Shown& Picture::shown(qreal ratio) const {
    if (!(ratio > 0)) ratio = 1;
    for (Shown& s : shown_)
        if (s.ratio == ratio) return s;
    Decoded decoded;
    if (sources_.empty()) {
        decoded.rows = atSizeFor(shown_.front().pixmap.toImage(), points_, ratio);
    } else {
        auto waiting = std::find_if(pending_.begin(), pending_.end(), [ratio](const auto& p) { return p.first == ratio; });
        if (waiting != pending_.end()) {
            decoded = waiting->second.get();
            pending_.erase(waiting);
        } else {
            decoded = decodeFor(sources_, points_, ratio);
        }
    }
    Shown& s = shown_.emplace_back(Shown{ratio, std::move(decoded), QPixmap()});
    if (s.decoded.rowOf.empty() && !s.decoded.rows.isNull()) {
        s.pixmap = QPixmap::fromImage(std::move(s.decoded.rows));
        s.decoded.rows = QImage();
        s.pixmap.setDevicePixelRatio(ratio);
    }
    return s;
}

const QPixmap& Picture::pixmap(qreal ratio) const {
    Shown& s = shown(ratio);
    if (s.pixmap.isNull() && !s.decoded.rowOf.empty()) {
        s.pixmap = QPixmap::fromImage(wholeImage(s.decoded));
        s.pixmap.setDevicePixelRatio(s.ratio);
    }
    return s.pixmap;
}

void Picture::draw(QPainter& painter, const QRect& exposed) const {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    Shown& s = shown(ratio);
    if (s.decoded.rowOf.empty()) {
        if (!s.pixmap.isNull()) painter.drawPixmap(0, 0, s.pixmap);
        return;
    }
    // Each run of rows that are consecutive among the kept ones is one blit, one device pixel
    // to one, limited to the exposed part.
    const QImage& rows = s.decoded.rows;
    const std::vector<int>& rowOf = s.decoded.rowOf;
    const int height = static_cast<int>(rowOf.size());
    const int x0 = std::clamp(static_cast<int>(std::floor(exposed.left() * s.ratio)), 0, rows.width());
    const int x1 = std::clamp(static_cast<int>(std::ceil((exposed.right() + 1) * s.ratio)), x0, rows.width());
    const int y0 = std::clamp(static_cast<int>(std::floor(exposed.top() * s.ratio)), 0, height);
    const int y1 = std::clamp(static_cast<int>(std::ceil((exposed.bottom() + 1) * s.ratio)), y0, height);
    if (x0 == x1) return;
    for (int y = y0; y < y1;) {
        const size_t at = static_cast<size_t>(y);
        int n = 1;
        while (y + n < y1 && rowOf[at + static_cast<size_t>(n)] == rowOf[at] + n) ++n;
        painter.drawImage(QRectF(x0 / s.ratio, y / s.ratio, (x1 - x0) / s.ratio, n / s.ratio), rows,
                          QRectF(x0, rowOf[at], x1 - x0, n));
        y += n;
    }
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
