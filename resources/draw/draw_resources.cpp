// Draws Kestrin's pictures and synthesises its two click sounds, writing them into the folder
// given on the command line (the source tree's resources/). Every picture is drawn twice from the
// same vector code: once at 1x and once at 2x ("<name>@2x.png"), so the 2x form is sharp rather
// than an enlarged copy. The output is deterministic: running it again rewrites identical files,
// given the same fonts.
//
//   kestrin_draw_resources <output folder> [--light]
//
// It also draws the application icon at the desktop's usual sizes into
// <output folder>/icons/hicolor/<n>x<n>/apps/<app id>.png, for the icon theme.
//
// --light draws the backdrop with a pale body instead of the dark one (for trying the look out).

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Palette: deep indigo body, a bamboo-coloured ruler frame, vermilion and gold accents.

struct Palette {
    QColor bodyTop, bodyBottom;    // window body gradient
    QColor stripTop, stripBottom;  // title strip
    QColor pageFill, pageShade;    // recessed page area
    QColor outline;                // outer edge of the window
};

const Palette kDark{QColor(0x3a, 0x48, 0x5e), QColor(0x29, 0x33, 0x45), QColor(0x22, 0x2c, 0x3c),
                    QColor(0x1a, 0x22, 0x2f), QColor(0x30, 0x3c, 0x50), QColor(0x26, 0x30, 0x41),
                    QColor(0x0e, 0x13, 0x1b)};
const Palette kLight{QColor(0xef, 0xea, 0xdc), QColor(0xe0, 0xd7, 0xc3), QColor(0x2a, 0x36, 0x4a),
                     QColor(0x1f, 0x29, 0x3a), QColor(0xf5, 0xf1, 0xe7), QColor(0xe9, 0xe3, 0xd4),
                     QColor(0x5a, 0x52, 0x44)};

const QColor kBamboo(0xdc, 0xce, 0xa8);      // ruler face
const QColor kBambooDark(0xc4, 0xb2, 0x86);  // ruler face, shaded edge
const QColor kTick(0x4a, 0x3d, 0x2a);        // ruler ticks and figures
const QColor kKinari(0xf2, 0xec, 0xdc);      // unbleached paper
const QColor kSumi(0x2b, 0x2b, 0x2e);        // ink
const QColor kIndigo(0x2c, 0x4a, 0x7a);
const QColor kVermilion(0xcf, 0x4a, 0x2e);
const QColor kGold(0xc8, 0xa2, 0x5a);

// Window geometry in points, from the window's layout.
constexpr int kWinW = 660, kWinH = 460;
constexpr qreal kCorner = 14;                   // fits inside the corners the rulers leave free
const QRectF kPage(18, 35, 630, 380);           // the page panel
const QRectF kRuler0(18, 442, 623, 18);         // bottom ruler
const QRectF kRuler1(0, 17, 18, 425);           // left ruler
const QRectF kPageKeys(535, 417, 69, 22);       // around the ← 1 → keys at 539..600, 420..436
constexpr qreal kStripH = 34;                   // title strip: window buttons, speaker, title

QString gOut;
int gFailures = 0;

QFont uiFont(qreal px, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPointSizeF(px);  // images are 72 dpi, so a point is a pixel at 1x
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont figureFont(qreal px, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(px);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Paints `draw` (which works in points) onto a w × h pixel image at the given scale and writes
// it as 8-bit RGBA, which every loader reads.
void render(const QString& file, int w, int h, qreal scale, const std::function<void(QPainter&)>& draw) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // 72 dpi at every scale: a font's point is one unit of the painter, which the scale
    // enlarges for the 2x form.
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        draw(p);
    }
    if (!QDir().mkpath(QFileInfo(file).path()) || !img.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        ++gFailures;
    }
}

// Renders one picture at 1x and 2x; `draw` works in points on a w × h canvas.
void picture(const QString& name, int w, int h, const std::function<void(QPainter&)>& draw) {
    for (int scale : {1, 2})
        render(gOut + "/" + name + (scale == 2 ? "@2x" : "") + ".png", w * scale, h * scale, scale, draw);
}

// The application icon for the icon theme: the 256-point drawing at each of the theme's sizes.
void iconSet(const QString& appId, const std::function<void(QPainter&)>& draw) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
        render(QStringLiteral("%1/icons/hicolor/%2x%2/apps/").arg(gOut).arg(size) + appId + ".png", size, size,
               size / 256.0, draw);
}

// ---------------------------------------------------------------------------------------------
// Rulers. Ticks mark window coordinates (every 10 points, longer every 50, figures every 100),
// so the rulers measure the window itself.

void rulerFace(QPainter& p, const QRectF& r, bool horizontal) {
    QLinearGradient g(r.topLeft(), horizontal ? r.bottomLeft() : r.topRight());
    // The lit edge faces the inside of the window (top of the bottom ruler, right of the left one).
    if (horizontal) {
        g.setColorAt(0, kBamboo.lighter(106));
        g.setColorAt(1, kBambooDark);
    } else {
        g.setColorAt(0, kBambooDark);
        g.setColorAt(1, kBamboo.lighter(106));
    }
    p.fillRect(r, g);
}

void drawRuler0(QPainter& p) {  // 623 × 18, window x 18..641 along the bottom edge
    const qreal originX = kRuler0.left();
    rulerFace(p, QRectF(0, 0, 623, 18), true);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawLine(QPointF(0, 0.5), QPointF(623, 0.5));
    p.setFont(figureFont(6.5));
    for (int wx = 20; wx < originX + 623; wx += 10) {
        qreal x = wx - originX + 0.5;
        qreal len = (wx % 100 == 0) ? 9 : (wx % 50 == 0) ? 7 : 4;
        p.setPen(QPen(kTick, wx % 50 == 0 ? 1.0 : 0.8));
        p.drawLine(QPointF(x, 1), QPointF(x, 1 + len));
        if (wx % 100 == 0) {
            p.setPen(kTick);
            p.drawText(QRectF(x + 1.5, 8, 24, 10), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(wx));
        }
    }
}

void drawRuler1(QPainter& p) {  // 18 × 425, window y 17..442 along the left edge
    const qreal originY = kRuler1.top();
    rulerFace(p, QRectF(0, 0, 18, 425), false);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawLine(QPointF(17.5, 0), QPointF(17.5, 425));
    p.setFont(figureFont(6.5));
    for (int wy = 20; wy < originY + 425; wy += 10) {
        qreal y = wy - originY + 0.5;
        qreal len = (wy % 100 == 0) ? 9 : (wy % 50 == 0) ? 7 : 4;
        p.setPen(QPen(kTick, wy % 50 == 0 ? 1.0 : 0.8));
        p.drawLine(QPointF(17, y), QPointF(17 - len, y));
        if (wy % 100 == 0) {
            // Figures run up the ruler, read with the head tilted left.
            p.save();
            p.translate(9.5, y - 1.5);
            p.rotate(-90);
            p.setPen(kTick);
            p.drawText(QRectF(0, -9.5, 24, 9), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(wy));
            p.restore();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Backdrop

// A faint wave pattern (concentric arcs in rows) for the title strip.
void wavePattern(QPainter& p, const QRectF& area, const QColor& ink) {
    p.save();
    p.setClipRect(area, Qt::IntersectClip);  // keep the rounded outline's clip
    p.setPen(QPen(ink, 0.8));
    p.setBrush(Qt::NoBrush);
    const qreal r = 12, dx = 24, dy = 6;
    int row = 0;
    for (qreal cy = area.top(); cy < area.bottom() + r; cy += dy, ++row) {
        qreal shift = (row % 2) ? dx / 2 : 0;
        for (qreal cx = area.left() - dx + shift; cx < area.right() + dx; cx += dx) {
            for (qreal k = r; k > 2; k -= 3.5) {
                QRectF box(cx - k, cy - k, 2 * k, 2 * k);
                p.drawArc(box, 0, 180 * 16);  // upper half circle
            }
        }
    }
    p.restore();
}

void drawBack(QPainter& p, const Palette& pal) {
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, kWinW, kWinH), kCorner, kCorner);
    p.setClipPath(body);

    QLinearGradient bg(0, 0, 0, kWinH);
    bg.setColorAt(0, pal.bodyTop);
    bg.setColorAt(1, pal.bodyBottom);
    p.fillRect(QRectF(0, 0, kWinW, kWinH), bg);

    // Title strip: darker, with a faint wave pattern and a gold hairline underneath.
    QRectF strip(0, 0, kWinW, kStripH);
    QLinearGradient sg(strip.topLeft(), strip.bottomLeft());
    sg.setColorAt(0, pal.stripTop);
    sg.setColorAt(1, pal.stripBottom);
    p.fillRect(strip, sg);
    wavePattern(p, strip, QColor(255, 255, 255, 12));
    p.setPen(QPen(QColor(255, 255, 255, 34), 1));
    p.drawLine(QPointF(kCorner, 0.5), QPointF(kWinW - kCorner, 0.5));
    QColor hair = kGold;
    hair.setAlpha(150);
    p.setPen(QPen(hair, 1));
    p.drawLine(QPointF(0, kStripH - 0.5), QPointF(kWinW, kStripH - 0.5));

    // A small seat for the title, so it sits on something rather than floating.
    QRectF plate(246, 6, 171, 24);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    // Page area: a shallow recess with a thin bevel, dark above-left, light below-right.
    QRectF page = kPage.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient pg(page.topLeft(), page.bottomLeft());
    pg.setColorAt(0, pal.pageFill);
    pg.setColorAt(1, pal.pageShade);
    p.setPen(Qt::NoPen);
    p.setBrush(pg);
    p.drawRoundedRect(page, 5, 5);
    QPainterPath recess;
    recess.addRoundedRect(page, 5, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.drawPath(recess);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawLine(QPointF(page.left() + 5, page.bottom() + 1), QPointF(page.right() - 5, page.bottom() + 1));
    p.drawLine(QPointF(page.right() + 1, page.top() + 5), QPointF(page.right() + 1, page.bottom() - 5));

    // The page keys at the bottom right sit in a small rounded well.
    QRectF well = kPageKeys.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(QColor(0, 0, 0, 45));
    p.setPen(QPen(QColor(255, 255, 255, 26), 1));
    p.drawRoundedRect(well, 7, 7);

    // The ruler frame along the left and bottom edges, corner piece included; the ruler
    // pictures lie on top of it, so the frame stays whole even without them.
    rulerFace(p, QRectF(0, kRuler1.top(), 18, kWinH - kRuler1.top()), false);
    rulerFace(p, QRectF(0, kRuler0.top(), kRuler0.right(), 18), true);
    p.save();
    p.translate(kRuler1.topLeft());
    drawRuler1(p);
    p.restore();
    p.save();
    p.translate(kRuler0.topLeft());
    drawRuler0(p);
    p.restore();
    // The frame's end below the title strip and beside the bottom-right corner.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.drawLine(QPointF(0, kRuler1.top() - 0.5), QPointF(18, kRuler1.top() - 0.5));
    p.drawLine(QPointF(kRuler0.right() + 0.5, kRuler0.top()), QPointF(kRuler0.right() + 0.5, kWinH));

    // Outer edge: a dark line all round and a soft highlight just inside it.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, kWinW - 3, kWinH - 3), kCorner - 1.5, kCorner - 1.5);
    p.setPen(QPen(pal.outline, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, kWinW - 1, kWinH - 1), kCorner - 0.5, kCorner - 0.5);
}

// ---------------------------------------------------------------------------------------------
// Window buttons: 19 × 24, a 12-point lamp in the middle.

enum class Mark { None, Cross, Minus };

void drawLamp(QPainter& p, QColor base, QColor ring, Mark mark, QColor markColour, bool pressed) {
    const QPointF c(9.5, 12);
    const qreal r = 6;
    if (pressed) base = base.darker(125);
    QRadialGradient g(c + QPointF(0, -2.5), r * 1.3, c + QPointF(0, -3));
    g.setColorAt(0, base.lighter(pressed ? 115 : 135));
    g.setColorAt(0.6, base);
    g.setColorAt(1, base.darker(112));
    p.setPen(QPen(pressed ? ring.darker(120) : ring, 0.9));
    p.setBrush(g);
    p.drawEllipse(c, r - 0.45, r - 0.45);
    // A small gloss on the upper half.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, pressed ? 35 : 70));
    p.drawEllipse(QRectF(c.x() - 3.2, c.y() - 5, 6.4, 3.4));
    if (mark == Mark::None) return;
    QPen pen(markColour, 1.3, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    if (mark == Mark::Cross) {
        p.drawLine(c + QPointF(-2.4, -2.4), c + QPointF(2.4, 2.4));
        p.drawLine(c + QPointF(-2.4, 2.4), c + QPointF(2.4, -2.4));
    } else {
        p.drawLine(c + QPointF(-2.8, 0), c + QPointF(2.8, 0));
    }
}

const QColor kRed(0xe2, 0x57, 0x4c), kRedRing(0xa8, 0x36, 0x2d), kRedMark(0x5e, 0x12, 0x0d);
const QColor kYellow(0xe8, 0xb4, 0x3c), kYellowRing(0xa9, 0x7c, 0x1a), kYellowMark(0x66, 0x45, 0x00);
const QColor kGreen(0x7d, 0xa8, 0x6a), kGreenRing(0x4f, 0x74, 0x42);  // muted: it does nothing

// ---------------------------------------------------------------------------------------------
// Speaker switch: 32 × 32 on the dark title strip.

void drawSpeaker(QPainter& p, bool on, bool hover) {
    if (hover) {
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 7, 7);
    }
    QColor ink = hover ? QColor(0xff, 0xfb, 0xf0) : kKinari;
    if (!on) ink = hover ? QColor(0xd8, 0xd2, 0xc4) : QColor(0xa9, 0xa4, 0x98);
    // Box and cone of the speaker.
    QPainterPath cone;
    cone.moveTo(6, 12.5);
    cone.lineTo(10, 12.5);
    cone.lineTo(15.5, 8);
    cone.lineTo(15.5, 24);
    cone.lineTo(10, 19.5);
    cone.lineTo(6, 19.5);
    cone.closeSubpath();
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(cone);
    p.setBrush(Qt::NoBrush);
    if (on) {
        QColor wave = hover ? kGold.lighter(125) : kGold.lighter(110);
        p.setPen(QPen(wave, 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF c(15.5, 16);
        for (qreal r : {4.5, 8.0, 11.5}) {
            QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            p.drawArc(box, -45 * 16, 90 * 16);
        }
    } else {
        // Muted: a small cross where the sound would be.
        QColor x = hover ? kVermilion.lighter(130) : kVermilion.lighter(110);
        p.setPen(QPen(x, 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19.5, 12.5), QPointF(26.5, 19.5));
        p.drawLine(QPointF(19.5, 19.5), QPointF(26.5, 12.5));
    }
}

// ---------------------------------------------------------------------------------------------
// Function-set key icons: 40 × 22 on the face of a 45 × 27 key.

void drawSetIcon(QPainter& p, int set) {
    const QColor disc = set == 1 ? kIndigo : kVermilion;
    // A numbered disc ...
    p.setPen(QPen(disc.darker(130), 0.8));
    QLinearGradient g(0, 3, 0, 19);
    g.setColorAt(0, disc.lighter(125));
    g.setColorAt(1, disc);
    p.setBrush(g);
    p.drawEllipse(QPointF(10, 11), 8, 8);
    p.setPen(Qt::white);
    p.setFont(figureFont(11, true));
    p.drawText(QRectF(2, 3, 16, 16), Qt::AlignCenter, QString::number(set));
    // ... its ordinal ending ...
    p.setPen(kSumi);
    p.setFont(figureFont(9, true));
    p.drawText(QRectF(20, 1.5, 18, 11), Qt::AlignCenter,
               set == 1 ? QStringLiteral("st") : QStringLiteral("nd"));
    // ... and a two-dot page indicator, the shown set's dot filled, so the key reads as a switch.
    for (int k = 1; k <= 2; ++k) {
        QPointF c(24.5 + (k - 1) * 7, 16.5);
        if (k == set) {
            p.setPen(QPen(disc.darker(130), 0.8));
            p.setBrush(disc);
        } else {
            p.setPen(QPen(QColor(0x80, 0x80, 0x86), 0.9));
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(c, 2.3, 2.3);
    }
}

// ---------------------------------------------------------------------------------------------
// Memo header: 190 × 20, a notepad's top edge.

void drawNote(QPainter& p) {
    QRectF r(0, 0, 190, 20);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kKinari.lighter(103));
    g.setColorAt(1, kKinari.darker(104));
    QPainterPath sheet;
    sheet.addRoundedRect(r, 4, 4);
    sheet.addRect(QRectF(0, 10, 190, 10));  // square lower corners: the memo joins below
    sheet.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(sheet.simplified());
    // Binding band along the top.
    p.setBrush(kIndigo);
    QPainterPath band;
    band.addRoundedRect(QRectF(0, 0, 190, 5), 3, 3);
    band.addRect(QRectF(0, 2.5, 190, 2.5));
    band.setFillRule(Qt::WindingFill);
    p.drawPath(band.simplified());
    // Pencil and caption.
    p.save();
    p.translate(9, 13);
    p.rotate(-40);
    p.setPen(Qt::NoPen);
    p.setBrush(kVermilion);
    p.drawRect(QRectF(-4, -1.4, 7, 2.8));
    p.setBrush(QColor(0xe9, 0xc9, 0x98));
    QPolygonF tip;
    tip << QPointF(3, -1.4) << QPointF(6, 0) << QPointF(3, 1.4);
    p.drawPolygon(tip);
    p.setBrush(kSumi);
    p.drawEllipse(QPointF(5.6, 0), 0.5, 0.5);
    p.restore();
    p.setPen(kSumi);
    p.setFont(uiFont(10, true));
    p.drawText(QRectF(17, 5, 60, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("メモ"));
    // Ruled line where the memo begins, in notebook blue.
    p.setPen(QPen(QColor(0x7f, 0x9c, 0xc4), 1));
    p.drawLine(QPointF(0, 19.5), QPointF(190, 19.5));
}

// ---------------------------------------------------------------------------------------------
// Encoding page picture: 48 × 48, "A" turning into "あ".

void drawTranslate(QPainter& p) {
    QRectF tile(2.5, 2.5, 43, 43);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, kIndigo.lighter(125));
    g.setColorAt(1, kIndigo.darker(125));
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(g);
    p.drawRoundedRect(tile, 9, 9);
    p.setPen(Qt::white);
    p.setFont(figureFont(17, true));
    p.drawText(QRectF(4, 3, 22, 22), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(kGold.lighter(135));
    p.setFont(uiFont(17, true));
    p.drawText(QRectF(21, 20, 24, 24), Qt::AlignCenter, QStringLiteral("あ"));
    // Two arrows between them, one each way.
    p.setPen(QPen(kKinari, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(21, 7, 18, 18), 10 * 16, 80 * 16);    // top right, going right
    p.drawLine(QPointF(37.8, 14.2), QPointF(38.9, 17.4));
    p.drawLine(QPointF(38.9, 17.4), QPointF(35.8, 16.6));
    p.drawArc(QRectF(9, 23, 18, 18), 190 * 16, 80 * 16);   // bottom left, going left
    p.drawLine(QPointF(10.2, 33.8), QPointF(9.1, 30.6));
    p.drawLine(QPointF(9.1, 30.6), QPointF(12.2, 31.4));
}

// ---------------------------------------------------------------------------------------------
// Application icon: 256 × 256, a small indigo calculator.

void drawAppIcon(QPainter& p) {
    QRectF tile(12, 12, 232, 232);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, kDark.bodyTop.lighter(115));
    g.setColorAt(1, kDark.stripBottom);
    p.setPen(QPen(QColor(0, 0, 0, 120), 2));
    p.setBrush(g);
    p.drawRoundedRect(tile, 44, 44);
    p.setPen(QPen(kGold, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(tile.adjusted(7, 7, -7, -7), 38, 38);

    // Display with a figure.
    QRectF disp(44, 46, 168, 50);
    QLinearGradient dg(disp.topLeft(), disp.bottomLeft());
    dg.setColorAt(0, QColor(0xcf, 0xe3, 0xd4));
    dg.setColorAt(1, QColor(0xa9, 0xc9, 0xb3));
    p.setPen(QPen(QColor(0x10, 0x18, 0x22), 2));
    p.setBrush(dg);
    p.drawRoundedRect(disp, 10, 10);
    p.setPen(kSumi);
    p.setFont(figureFont(34, true));
    p.drawText(disp.adjusted(10, 0, -14, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1.5"));

    // Key grid: 4 × 3, the last column an operator row, "=" in vermilion.
    const qreal kx = 44, ky = 110, kw = 36, kh = 30, gap = 8;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            QRectF key(kx + col * (kw + gap), ky + row * (kh + gap), kw, kh);
            QColor face = col == 3 ? (row == 2 ? kVermilion : kGold) : kKinari;
            QLinearGradient kg(key.topLeft(), key.bottomLeft());
            kg.setColorAt(0, face.lighter(110));
            kg.setColorAt(1, face.darker(110));
            p.setPen(QPen(QColor(0, 0, 0, 110), 1.5));
            p.setBrush(kg);
            p.drawRoundedRect(key, 7, 7);
        }
    }
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    const QPointF eq(kx + 3 * (kw + gap) + kw / 2, ky + 2 * (kh + gap) + kh / 2);
    p.drawLine(eq + QPointF(-8, -4.5), eq + QPointF(8, -4.5));
    p.drawLine(eq + QPointF(-8, 4.5), eq + QPointF(8, 4.5));
}

// ---------------------------------------------------------------------------------------------
// Click sounds: short synthesised bursts, 16-bit mono 44.1 kHz AIFF.

constexpr int kRate = 44100;

struct Noise {  // deterministic white noise, so regenerated sounds are identical
    uint32_t s = 0x2545F491u;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

void writeAiff(const QString& name, std::vector<double> x, double peak) {
    double m = 0;
    for (double v : x) m = std::max(m, std::abs(v));
    std::vector<short> pcm(x.size());
    for (size_t i = 0; i < x.size(); ++i) pcm[i] = short(std::lround(x[i] / m * peak * 32767.0));
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
    QString file = gOut + "/" + name + ".aiff";
    SNDFILE* f = sf_open(file.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file), sf_strerror(nullptr));
        ++gFailures;
        return;
    }
    if (sf_write_short(f, pcm.data(), sf_count_t(pcm.size())) != sf_count_t(pcm.size())) ++gFailures;
    sf_close(f);
}

// Envelope: linear attack, exponential decay, a short raised-cosine fade so it ends at zero.
double envelope(double t, double len, double attack, double decay, double fade) {
    double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    if (t > len - fade) e *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - (len - fade)) / fade);
    return e;
}

// Ent: a low wooden "thock", ~40 ms: a falling low tone and a soft noise knock.
std::vector<double> synthEnt() {
    const double len = 0.040;
    const int n = int(len * kRate);
    std::vector<double> x(n);
    Noise noise;
    double phase = 0, lp = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = 170 + 190 * std::exp(-t / 0.006);  // pitch drops quickly, like a struck block
        phase += 2 * std::numbers::pi * f / kRate;
        double tone = 0.75 * std::sin(phase) + 0.25 * std::sin(2.76 * phase);
        lp += 0.35 * (noise.next() - lp);  // low-passed noise for the knock
        double knock = lp * std::min(1.0, t / 0.0003) * std::exp(-t / 0.0025);
        x[i] = envelope(t, len, 0.0008, 0.010, 0.006) * tone + 0.9 * knock;
    }
    return x;
}

// Num: a bright, very short tick, ~25 ms: two high inharmonic partials and a crisp transient.
std::vector<double> synthNum() {
    const double len = 0.025;
    const int n = int(len * kRate);
    std::vector<double> x(n);
    Noise noise;
    noise.s = 0x9E3779B9u;
    double prev = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double w = 2 * std::numbers::pi * t;
        double tone = 0.6 * std::sin(w * 2350) + 0.4 * std::sin(w * 3710);
        double v = noise.next();
        double hp = v - prev;  // high-passed noise for the click's edge
        prev = v;
        double click = hp * std::min(1.0, t / 0.0002) * std::exp(-t / 0.0012);
        x[i] = envelope(t, len, 0.0004, 0.0045, 0.004) * tone + 0.35 * click;
    }
    return x;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [--light]\n", argv[0]);
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    const bool light = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--light");
    if (!QDir().mkpath(gOut)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    picture("Back", kWinW, kWinH, [&](QPainter& p) { drawBack(p, light ? kLight : kDark); });

    picture("ButtonR", 19, 24, [](QPainter& p) { drawLamp(p, kRed, kRedRing, Mark::None, kRedMark, false); });
    picture("ButtonRI", 19, 24, [](QPainter& p) { drawLamp(p, kRed, kRedRing, Mark::Cross, kRedMark, false); });
    picture("ButtonRP", 19, 24, [](QPainter& p) { drawLamp(p, kRed, kRedRing, Mark::Cross, kRedMark, true); });
    picture("ButtonY", 19, 24, [](QPainter& p) { drawLamp(p, kYellow, kYellowRing, Mark::None, kYellowMark, false); });
    picture("ButtonYI", 19, 24, [](QPainter& p) { drawLamp(p, kYellow, kYellowRing, Mark::Minus, kYellowMark, false); });
    picture("ButtonYP", 19, 24, [](QPainter& p) { drawLamp(p, kYellow, kYellowRing, Mark::Minus, kYellowMark, true); });
    picture("ButtonG", 19, 24, [](QPainter& p) { drawLamp(p, kGreen, kGreenRing, Mark::None, kGreen, false); });

    picture("Speaker0", 32, 32, [](QPainter& p) { drawSpeaker(p, true, false); });
    picture("Speaker1", 32, 32, [](QPainter& p) { drawSpeaker(p, false, false); });
    picture("Speaker01", 32, 32, [](QPainter& p) { drawSpeaker(p, true, true); });
    picture("Speaker11", 32, 32, [](QPainter& p) { drawSpeaker(p, false, true); });

    picture("First", 40, 22, [](QPainter& p) { drawSetIcon(p, 1); });
    picture("Second", 40, 22, [](QPainter& p) { drawSetIcon(p, 2); });

    picture("note", 190, 20, drawNote);
    picture("Ruler0", 623, 18, drawRuler0);
    picture("Ruler1", 18, 425, drawRuler1);
    picture("Translate", 48, 48, drawTranslate);
    picture("Kestrin", 256, 256, drawAppIcon);
    iconSet(QStringLiteral(KESTRIN_APP_ID), drawAppIcon);

    writeAiff("Ent", synthEnt(), 0.70);
    writeAiff("Num", synthNum(), 0.55);

    if (gFailures) {
        std::fprintf(stderr, "%d file(s) could not be written\n", gFailures);
        return 1;
    }
    std::printf("wrote 19 pictures (1x and 2x), the icon set and 2 sounds to %s\n", argv[1]);
    return 0;
}
