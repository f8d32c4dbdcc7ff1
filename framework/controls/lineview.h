#pragma once
// A text area's content when it comes from a line source rather than a text of its own: a
// read-only view that draws only the lines in view of a list of lines that all have one
// height, so a source of any length shows at once and costs the same to scroll. A view that
// wraps its lines at its width counts the rows of each line once, when the line comes.

#include "framework/controls/line_source.h"
#include "framework/services/application.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTextLayout;

namespace fw {

class TextArea;

class LineView : public QAbstractScrollArea, public EditCommandTarget {
public:
    // Shown over the text area's own view, with its font and colours; lines longer than the
    // view's width wrap onto more rows where wrap is set, as in a text area.
    LineView(TextArea& model, std::shared_ptr<LineSource> source, bool wrap = false);
    ~LineView() override;

    LineSource& source() const { return *source_; }

    // The first row shown (a line's row where nothing wraps); setting it is clamped so that the
    // last row can reach the bottom.
    std::int64_t topLine() const { return top_; }
    void setTopLine(std::int64_t row);
    // Rows that fit whole.
    std::int64_t pageLines() const;

    // The source has grown from oldEnd on: a selection end there moves on to the new end.
    void sourceGrew(LinePos oldEnd);
    // The source holds another text, of which nothing is selected; it had oldCount characters.
    void sourceReplaced(std::int64_t oldCount);

    // The selection runs from the anchor to the caret, in either order.
    void select(LinePos anchor, LinePos caret);
    void selectAll();
    bool hasSelection() const { return anchor_ != caret_; }
    LinePos selectionStart() const { return std::min(anchor_, caret_); }
    LinePos selectionEnd() const { return std::max(anchor_, caret_); }
    LinePos caret() const { return caret_; }
    // The selection onto the clipboard, its lines joined by line feeds as a text area copies
    // them (copyLines); false when nothing is selected or it is too large.
    bool copy();

    // Where a line is drawn in the viewport (empty when it is not in view), and the place at a
    // viewport point.
    QRect lineRect(std::int64_t line) const;
    LinePos placeAt(QPoint point);
    // Where a place is drawn in the viewport: the character's box, empty when not in view.
    QRect characterRect(LinePos p);
    // Scrolls as little as shows the line.
    void showLine(std::int64_t line);

    bool runEditCommand(EditCommand command) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The rows of the lines that take more than one, in line order: every other line is one row.
    class Rows {
    public:
        void dropFrom(std::int64_t line);  // forgets the lines from line on
        void add(std::int64_t line, std::int64_t rows);
        std::int64_t rowOf(std::int64_t line) const;
        std::int64_t rowsOf(std::int64_t line) const;
        std::int64_t count(std::int64_t lines) const { return lines + extra(wrapped_.size()); }
        // The line shown in a row, and the row's place within it.
        std::pair<std::int64_t, std::int64_t> lineAt(std::int64_t row) const;

    private:
        struct Wrapped {
            std::int64_t line, rows, extraBefore;
        };
        std::int64_t extra(std::size_t k) const;  // rows beyond one of the first k entries
        // The first entry of this line or a later one.
        std::vector<Wrapped>::const_iterator from(std::int64_t line) const;
        std::vector<Wrapped> wrapped_;
    };
    const Rows& rows() const { return narrow_ && barAllowed() ? narrowRows_ : fullRows_; }
    std::int64_t rowCount() const { return rows().count(source_->lineCount()); }
    bool barAllowed() const;
    int wrapWidth(bool narrow) const;
    void countRows(std::int64_t from);  // the rows of the lines from this one on
    void textInserted(std::int64_t from, std::int64_t count);

    std::int64_t lineHeight() const;
    void measureRowHeight();
    int topMargin() const;
    std::int64_t maxTop() const;
    void updateBar();
    void barAction(int action);
    void barMoved(int value);
    void dragTo(QPoint point);
    void autoScroll();
    void layoutLine(QTextLayout& layout, const QString& text) const;
    void layoutLine(QTextLayout& layout, const QString& text, int width) const;
    void selectionChanged();

    TextArea& model_;
    std::shared_ptr<LineSource> source_;
    std::int64_t top_ = 0;
    LinePos anchor_, caret_;
    bool dragging_ = false, settingBar_ = false;
    QPoint dragPoint_;
    QTimer autoScroll_;
    int wheelRemainder_ = 0;
    bool wrap_ = false, narrow_ = false;  // narrow: the rows counted beside the scroll bar
    Rows fullRows_, narrowRows_;          // at the view's whole width, and beside the bar
    int countedWidth_ = -1;               // the width the rows were counted at
    std::int64_t rowHeight_ = 1;          // a row's height where lines wrap, for this font
};

}  // namespace fw
