#pragma once
// Pictures by file name from the resources folder. A Picture is shared by reference: whoever
// keeps a PicturePtr keeps that very object, so code can compare pictures by identity.
//
// A picture has its file at 1x ("Back.png") and may have a doubled form ("Back@2x.png"). It
// is decoded for the device pixel ratio it is drawn at, once per ratio: the 1x file at ratio 1,
// the doubled one above it, smoothly scaled where neither has the size drawn. Opening starts the
// decoding for the application's screens on a worker thread, so the window goes on being built
// while its pictures decode; the first draw waits for it if it is not done yet. A large picture
// whose rows repeat (a backdrop's plain bands) keeps each distinct row once and is drawn from
// them, pixel for pixel as the whole image would be.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace fw {

class Picture {
public:
    // sources: the readable files among the 1x one and its doubled form, with their sizes in
    // pixels; points: the size drawn at ratio 1.
    struct Source {
        QString path;
        QSize pixels;
    };
    Picture(std::vector<Source> sources, QSize points) : sources_(std::move(sources)), points_(points) {}
    // A picture made in memory, drawn as it is at its own ratio.
    explicit Picture(QPixmap pixmap);

    // The picture to draw at that device pixel ratio; null when its file cannot be decoded.
    const QPixmap& pixmap(qreal devicePixelRatio) const;
    // Starts decoding for that ratio on a worker thread, unless it is decoded or under way.
    void prepare(qreal devicePixelRatio) const;
    // At the ratio of the application's screens.
    const QPixmap& pixmap() const;
    // Draws the picture with its top left corner at the painter's origin, at the ratio of the
    // painter's device, as far as it reaches into `exposed` (in points).
    void draw(QPainter& painter, const QRect& exposed) const;
    // Size in points (device-independent pixels).
    int Width() const { return points_.width(); }
    int Height() const { return points_.height(); }

    // The picture as decoded for one ratio: the whole image, or its distinct rows and, for each
    // row of the picture, the one it shows.
    struct Decoded {
        QImage rows;
        std::vector<int> rowOf;  // empty: `rows` is the whole image
    };

private:
    struct Shown {
        qreal ratio;
        Decoded decoded;
        QPixmap pixmap;  // made when asked for, or at once where the whole image is kept
    };
    Shown& shown(qreal ratio) const;

    std::vector<Source> sources_;
    QSize points_;
    mutable std::deque<Shown> shown_;  // stays put as it grows
    mutable std::vector<std::pair<qreal, std::future<Decoded>>> pending_;
};

using PicturePtr = std::shared_ptr<Picture>;

// Opens <resourcesFolder()>/fileName and its "@2x" form and starts decoding the one the
// application's screens need; nullptr when neither can be read.
PicturePtr openPicture(const std::string& fileName);

}  // namespace fw
