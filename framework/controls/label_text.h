#pragma once
// How a label sets its text in its box. The substitute fonts have taller lines and narrower
// blanks than the fonts the layouts were drawn for, so the text is not placed by the font's
// line metrics alone: lines are stacked so that the ink of every glyph stays inside the box
// wherever the box is tall enough for it, and blanks keep the width the layouts count on.

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>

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

private:
    std::unique_ptr<QTextLayout> layout_;
    int baseline_ = 0, pitch_ = 0;  // box row of the first baseline; distance between baselines
};

}  // namespace fw::detail
