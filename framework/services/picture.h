#pragma once
// Pictures by file name from the resources folder. A Picture is shared by reference: whoever
// keeps a PicturePtr keeps that very object, so code can compare pictures by identity.

#include <QPixmap>

#include <memory>
#include <string>

namespace fw {

class Picture {
public:
    explicit Picture(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}
    const QPixmap& pixmap() const { return pixmap_; }
    // Size in points (device-independent pixels).
    int Width() const { return static_cast<int>(pixmap_.width() / pixmap_.devicePixelRatio()); }
    int Height() const { return static_cast<int>(pixmap_.height() / pixmap_.devicePixelRatio()); }

private:
    QPixmap pixmap_;
};

using PicturePtr = std::shared_ptr<Picture>;

// Opens <resourcesFolder()>/fileName, preferring its "@2x" form on high-resolution screens;
// nullptr when the file is missing or unreadable.
PicturePtr openPicture(const std::string& fileName);

}  // namespace fw
