#pragma once
// How a label sets its text in its box. The substitute fonts have taller lines and narrower
// blanks than the fonts the layouts were drawn for, so the text is not placed by the font's
// line metrics alone: lines are stacked so that the ink of every glyph stays inside the box
// wherever the box is tall enough for it, and blanks keep the width the layouts count on.

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <functional>
#include <memory>

class QPainter;

namespace fw::detail {

// The width of a blank in label texts, in em (narrower blanks are widened to it): runs of
// blanks place words over other controls (key hints over their keys, column headers over
// their columns).
inline constexpr double kLabelBlankEm = 0.28;

// Rows of ink relative to the baseline (negative above it), inclusive.
struct InkRows {
    int top = 0, bottom = -1;
    bool empty() const { return bottom < top; }
};

// The font at which a text fits the room: f itself where width(f) fits, else the largest
// smaller size that does, never below smallest (pixels), where it may still be too wide.
// Shared by key captions and labels.
QFont fittedFont(QFont f, qreal room, qreal smallest,
                 const std::function<qreal(const QFont&)>& width);

// A line wider than its box is drawn smaller, as far as it must to fit. A one-line label
// goes no smaller than kReadable of its font; beyond that, a box that holds two lines of at
// least half the font's size takes the text on two lines, and otherwise the line shows its
// end, after an ellipsis. Lines that fit are set as they always were.
inline constexpr double kReadable = 2.0 / 3.0;

class LabelText {
public:
    // text: lines separated by '\n'; alignment: its horizontal part is used; wrap breaks
    // lines at word boundaries to the box's width; dpr: the device pixel ratio drawn at.
    LabelText(const QString& text, const QFont& font, QSize box, Qt::Alignment alignment, bool wrap,
              qreal dpr);
    ~LabelText();
    LabelText(const LabelText&) = delete;
    LabelText& operator=(const LabelText&) = delete;

    void draw(QPainter& p) const;
    // What is drawn: the lines, and the pixel size of their font.
    QStringList lines() const;
    int pixelSize() const { return pixelSize_; }

private:
    // Sets the lines of shown in font across the box, broken at lineWidth unless wrap is
    // NoWrap; place then stands them in the box's height.
    void layOut(const QString& shown, const QFont& font, QTextOption::WrapMode wrap,
                qreal lineWidth);
    void place(const QFont& font);
    // Baseline b, moved as far as the ink of the lines must to stay inside the box.
    int inside(int b) const;
    qreal widest() const;
    // The largest size at which two lines stand in the box, if it is at least half the font's.
    int twoLineSize(const QFont& font) const;

    QSize box_;
    Qt::Alignment alignment_;
    qreal dpr_;
    std::unique_ptr<QTextLayout> layout_;
    int baseline_ = 0, pitch_ = 0;  // box row of the first baseline; distance between baselines
    int pixelSize_ = 0;
    int margin_ = 0;  // clear columns at each side: one for a text drawn smaller to fit
};

}  // namespace fw::detail
