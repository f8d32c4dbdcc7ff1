#pragma once
// A label as the user sees it: drawn alone, at 1x, on a transparent ground, so that what has
// alpha is ink.

#include "framework/controls/controls.h"

#include <QImage>
#include <QRect>
#include <QWidget>

namespace labeltest {

inline QImage drawn(fw::Label& label) {
    QImage image(label.widget()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.widget()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The smallest rectangle that holds the ink of the image within rows and columns; empty
// when there is none.
inline QRect inkRect(const QImage& image, QRect within = {}) {
    if (within.isNull()) within = image.rect();
    QRect ink;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace labeltest
