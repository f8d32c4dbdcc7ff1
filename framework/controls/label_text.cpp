#include "framework/controls/label_text.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLine>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace fw::detail {

namespace {

// At most this much narrower per character, in em, so that the text still reads evenly.
constexpr double kMostTightening = 0.08;

int floorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

int pixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The ink of a laid-out line, drawn as it will be (hinting, fallback fonts and antialiasing
// included), in rows of the box relative to its baseline. Only the box's columns count.
InkRows lineInk(const QTextLine& line, int width, qreal dpr) {
    const int above = qCeil(line.ascent()) + 2, below = qCeil(line.descent()) + 2;
    QImage image(std::max(1, qCeil(width * dpr)), qCeil((above + below) * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        line.draw(&p, QPointF(0, above - line.ascent()));
    }
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb px) { return qAlpha(px) != 0; })) {
            if (first < 0) first = y;
            last = y;
        }
    }
    if (first < 0) return {};
    return {static_cast<int>(std::floor(first / dpr)) - above,
            static_cast<int>(std::floor(last / dpr)) - above};
}

// The rows the font's usual glyphs take: capitals and digits, descenders and brackets. Lines
// are placed by this band, so that a display does not jump as its text changes.
InkRows bandOf(const QFont& font, qreal dpr) {
    static QHash<QString, InkRows> cache;
    const QString key = font.key() + QLatin1Char('@') + QString::number(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QTextLayout sample(QStringLiteral("0Ay()"), font);
    sample.beginLayout();
    QTextLine line = sample.createLine();
    line.setLineWidth(1e6);
    line.setPosition(QPointF(1, 0));
    sample.endLayout();
    const InkRows band = lineInk(line, qCeil(line.naturalTextWidth()) + 2, dpr);
    cache.insert(key, band);
    return band;
}

// Characters without a glyph (control and private-use characters, such as keys that type
// nothing) are not drawn, rather than shown as a missing-glyph box.
QString drawable(const QString& text) {
    const auto glyphless = [](char32_t c) {
        const QChar::Category k = QChar::category(c);
        return (k == QChar::Other_Control && c != U'\t') || k == QChar::Other_PrivateUse;
    };
    const QList<uint> chars = text.toUcs4();
    if (std::none_of(chars.begin(), chars.end(), glyphless)) return text;
    QString kept;
    for (char32_t c : chars)
        if (!glyphless(c)) kept += QString::fromUcs4(&c, 1);
    return kept;
}

}  // namespace

QFont fittedFont(QFont f, qreal room, qreal smallest,
                 const std::function<qreal(const QFont&)>& width) {
    qreal w = width(f);
    if (room <= 0 || w <= room) return f;
    const bool points = f.pointSizeF() > 0;
    qreal size = points ? f.pointSizeF() : f.pixelSize();
    const auto setSize = [&f, points](qreal s) {
        if (points) f.setPointSizeF(s);
        else f.setPixelSize(static_cast<int>(s));
    };
    // Hinting makes the width only nearly proportional to the size: start from the ratio,
    // then step down until it fits.
    size = std::max(smallest, size * room / w);
    setSize(size);
    while ((w = width(f)) > room && size > smallest) {
        size = std::max(smallest, size - (points ? 0.25 : 1));
        setSize(size);
    }
    return f;
}

LabelText::LabelText(const QString& text, const QFont& font, QSize box, Qt::Alignment alignment,
                     bool wrap, qreal dpr)
    : box_(box), alignment_(alignment), dpr_(dpr) {
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shown = drawable(shown);
    const QTextOption::WrapMode own = wrap ? QTextOption::WordWrap : QTextOption::NoWrap;
    layOut(shown, font, own, box.width());
    place(font);
    pixelSize_ = pixelSizeOf(font);
    // One clear column on each side, so that no glyph is cut at the box's edges.
    const qreal room = box.width() - 2;
    if (widest() <= box.width() || room <= 0) return;
    margin_ = 1;

    constexpr int kSmallest = 5;
    const bool oneLine = !wrap && !shown.contains(QChar::LineSeparator);
    const int readable = std::max(kSmallest, qRound(pixelSize_ * kReadable));
    const int two = oneLine ? twoLineSize(font) : 0;
    const auto setAt = [&](const QFont& f) {
        layOut(shown, f, own, box.width());
        return widest();
    };
    const QFont fitted = fittedFont(font, room,
                                    !oneLine  ? kSmallest
                                    : two > 0 ? std::min(readable, two)
                                              : readable,
                                    setAt);
    const int keptBaseline = baseline_;  // a smaller line stays on the line of the full size
    const auto settle = [&](const QFont& f) {
        pixelSize_ = pixelSizeOf(f);
        if (oneLine && layout_->lineCount() == 1) baseline_ = inside(keptBaseline);
        else place(f);
    };
    if (!oneLine || widest() <= room) {
        settle(fitted);
        return;
    }

    QFont smaller = font;
    if (two > 0) {
        smaller.setPixelSize(two);
        layOut(shown, smaller, QTextOption::WrapAtWordBoundaryOrAnywhere, room);
        if (layout_->lineCount() <= 2 && widest() <= room) {
            settle(smaller);
            return;
        }
    }
    // The end of the text is what was typed last: it stays, after an ellipsis.
    smaller.setPixelSize(readable);
    const QString ellipsis(QChar(0x2026));
    QString end = QFontMetricsF(smaller).elidedText(shown, Qt::ElideLeft, room);
    if (!end.startsWith(ellipsis)) end = ellipsis + end;
    for (;;) {
        layOut(end, smaller, QTextOption::NoWrap, box.width());
        if (widest() <= room || end.size() <= 1) break;
        const int drop = end.size() > 2 && end[1].isHighSurrogate() ? 2 : 1;
        end.remove(1, drop);
    }
    settle(smaller);
}

void LabelText::layOut(const QString& shown, const QFont& font, QTextOption::WrapMode wrapMode,
                       qreal lineWidth) {
    const QSize box = box_;
    const bool wrap = wrapMode != QTextOption::NoWrap;
    layout_ = std::make_unique<QTextLayout>(shown, font);
    const QFontMetricsF fm(font);
    const int em = pixelSizeOf(font);
    qreal widen = std::max<qreal>(0, kLabelBlankEm * em - fm.horizontalAdvance(QLatin1Char(' ')));

    // Sets the lines: blanks widened by blankExtra, every character narrowed by tighten (pixels).
    auto setLines = [&](bool wrapLines, qreal blankExtra, qreal tighten) {
        QList<QTextLayout::FormatRange> runs;
        for (qsizetype i = 0; i < shown.size();) {
            const bool blank = shown[i] == QLatin1Char(' ');
            qsizetype end = i;
            while (end < shown.size() && (shown[end] == QLatin1Char(' ')) == blank) ++end;
            QTextLayout::FormatRange run;
            run.start = static_cast<int>(i);
            run.length = static_cast<int>(end - i);
            run.format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            run.format.setFontLetterSpacing((blank ? blankExtra : 0) - tighten);
            runs.push_back(run);
            i = end;
        }
        layout_->setFormats(runs);
        QTextOption option;
        option.setWrapMode(wrapLines ? wrapMode : QTextOption::NoWrap);
        layout_->setTextOption(option);
        layout_->beginLayout();
        for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
            line.setLineWidth(lineWidth);
            const qreal free = box.width() - 2 * margin_ - line.naturalTextWidth();
            const qreal x = alignment_ & Qt::AlignHCenter ? free / 2
                            : alignment_ & Qt::AlignRight ? free
                                                          : 0;
            line.setPosition(QPointF(margin_ + x, 0));
        }
        layout_->endLayout();
    };
    // The most by which lines exceed the box less its last column, per character counted.
    auto excessPer = [&](auto counted) {
        const qreal room = box.width() - 1;
        qreal most = 0;
        for (int i = 0; i < layout_->lineCount(); ++i) {
            const QTextLine line = layout_->lineAt(i);
            const qsizetype count = counted(shown.mid(line.textStart(), line.textLength()));
            if (line.naturalTextWidth() > room && count > 0)
                most = std::max(most, (line.naturalTextWidth() - room) / count);
        }
        return most;
    };

    const int lowest = box.height() - 2;  // the box's last row stays clear
    const InkRows band = bandOf(font, dpr_);
    const int bandRows = band.bottom - band.top + 1;
    setLines(wrap, widen, 0);
    // A multi-line box too low for the wrapped lines keeps the text's own lines.
    const bool ownLines = !wrap || layout_->lineCount() * bandRows > lowest + 1;
    if (ownLines) {
        if (wrap) setLines(false, widen, 0);
        // Blanks widen only as far as the lines still fit the box; then a line slightly too
        // wide in a multi-line box narrows a little.
        const qreal narrower = excessPer([](const QString& t) { return t.count(QLatin1Char(' ')); });
        if (widen > 0 && narrower > 0) {
            widen = std::max<qreal>(0, widen - narrower);
            setLines(false, widen, 0);
        }
        if (wrap) {
            const qreal tighten = excessPer([](const QString& t) { return t.size() - 1; });
            if (tighten > 0) setLines(false, widen, std::min(tighten, kMostTightening * em));
        }
    }
}

void LabelText::place(const QFont& font) {
    const QFontMetricsF fm(font);
    const int lowest = box_.height() - 2;  // the box's last row stays clear
    const InkRows band = bandOf(font, dpr_);
    const int bandRows = band.bottom - band.top + 1;
    const int n = layout_->lineCount();

    // Lines that do not fit at the font's own spacing close up, never tighter than the band.
    pitch_ = qRound(fm.lineSpacing());
    if (n > 1 && (n - 1) * pitch_ + bandRows > lowest + 1)
        pitch_ = std::max(bandRows, (lowest + 1 - bandRows) / (n - 1));

    // Where the font's band fits, the text stands as high as the font's ascent puts it, or
    // higher; a box nearly high enough centres the band (a display keeps its baseline as its
    // text changes); a box much lower than the font places the glyphs shown as low as they fit,
    // in line with the texts beside it.
    const int ascent = qRound(fm.ascent());
    const int bandBottom = (n - 1) * pitch_ + band.bottom;
    const int overflow = bandBottom - band.top + 1 - (lowest + 1);
    const bool byGlyphs = overflow > std::max(2, bandRows / 8);
    int b = std::min(ascent, lowest - bandBottom);
    if (b + band.top < 0) b = byGlyphs ? ascent : floorHalf(lowest - bandBottom - band.top);
    baseline_ = inside(b);
}

int LabelText::inside(int b) const {
    // The glyphs actually shown: one outside the band moves the text as far as it must.
    const int lowest = box_.height() - 2, n = layout_->lineCount();
    InkRows ink;
    for (int i = 0; i < n; ++i) {
        const InkRows line = lineInk(layout_->lineAt(i), box_.width(), dpr_);
        if (line.empty()) continue;
        if (ink.empty()) ink = {i * pitch_ + line.top, i * pitch_ + line.bottom};
        ink.top = std::min(ink.top, i * pitch_ + line.top);
        ink.bottom = std::max(ink.bottom, i * pitch_ + line.bottom);
    }
    if (!ink.empty()) {
        if (b + ink.bottom > lowest) b = lowest - ink.bottom;
        if (b + ink.top < 0) b = -ink.top;
        if (b + ink.bottom > lowest) b = floorHalf(lowest - ink.bottom - ink.top);  // taller than the box
    }
    return b;
}

qreal LabelText::widest() const {
    qreal most = 0;
    for (int i = 0; i < layout_->lineCount(); ++i)
        most = std::max(most, layout_->lineAt(i).naturalTextWidth());
    return most;
}

int LabelText::twoLineSize(const QFont& font) const {
    const int em = pixelSizeOf(font), rows = box_.height() - 1;
    const auto bandRowsAt = [&](int size) {
        QFont f = font;
        f.setPixelSize(size);
        const InkRows band = bandOf(f, dpr_);
        return band.bottom - band.top + 1;
    };
    int size = std::min(em, rows * em / std::max(1, 2 * bandRowsAt(em)));
    while (size > 0 && 2 * bandRowsAt(size) > rows) --size;
    return 2 * size >= em ? size : 0;
}

LabelText::~LabelText() = default;

QStringList LabelText::lines() const {
    QStringList lines;
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        lines.push_back(layout_->text().mid(line.textStart(), line.textLength()).trimmed());
    }
    return lines;
}

void LabelText::draw(QPainter& p) const {
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        line.draw(&p, QPointF(0, baseline_ + i * pitch_ - line.ascent()));
    }
}

}  // namespace fw::detail
