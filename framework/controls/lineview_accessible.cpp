/*
 * Lets a screen reader read a line view through Qt's accessibility text interface, though the view
 * keeps no text document of its own. The factory at the end picks an adapter: one exposes the
 * lines as read-only text, the other reduces the text area around them to a plain pane. The text
 * adapter holds no text or offsets; it asks the view for the caret and selection and the line
 * source for the text each time. Qt counts offsets in int and the source in 64 bits, so offsets
 * are first held within the readable length, then turned into places, and results are turned back.
 */
#include "framework/controls/lineview_accessible.h"

#include "framework/controls/accessible.h"
#include "framework/controls/lineview.h"
#include "framework/controls/text_units.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>
#include <utility>

namespace fw::detail {

// The part of a source a screen reader reaches, whose offsets count in int: all of it, or the
// whole lines that end within that count.
std::int64_t readableLength(LineSource& source) {
    const std::int64_t all = source.position(source.end());
    if (all <= INT_MAX) return all;
    const std::int64_t line = source.place(INT_MAX).line;
    const std::int64_t lineEnd = source.position({line, std::numeric_limits<std::int64_t>::max()});
    return lineEnd <= INT_MAX ? lineEnd : std::max<std::int64_t>(0, source.position({line, 0}) - 1);
}

namespace {

// The lines as a read-only, multi-line text whose offsets are the source's character
// positions, a line break counting one. Only the lines asked for are made; one answer holds at
// most kLargestRead characters, so that no request makes the whole text of a large source.
class LineViewAccessible : public ViewAccessible, public QAccessibleTextInterface {
public:
    static constexpr std::int64_t kLargestRead = std::int64_t{1} << 20;

    explicit LineViewAccessible(LineView* view) : ViewAccessible(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The text interface is a second base, at its own address within the object, so the
        // pointer must be cast to it before it becomes a void pointer.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return ViewAccessible::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        QString s = ViewAccessible::text(t);
        // The lines are the text area's content: they go by its name.
        if (s.isEmpty() && t == QAccessible::Name) s = view().parentWidget()->accessibleName();
        return s;
    }
    QAccessible::State state() const override {
        QAccessible::State s = ViewAccessible::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(int startOffset, int endOffset) const override {
        const std::int64_t n = count();
        const std::int64_t a = std::clamp<std::int64_t>(startOffset, 0, n);
        // A negative end means the end of the readable text. An end before the start gives an
        // empty range, since the lower bound is a.
        const std::int64_t b = endOffset < 0 ? n : std::clamp<std::int64_t>(endOffset, a, n);
        return range(a, std::min(b, a + kLargestRead));
    }
    int characterCount() const override { return static_cast<int>(count()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return answer(pieceAt(offset, type), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        const Piece at = pieceAt(offset, type);
        // The character before a piece belongs to the piece before it, so looking up first - 1
        // finds the neighbour. A piece that starts at 0 has none, and neither has the whole text.
        if (type == QAccessible::NoBoundary || at.first == 0)
            return answer({0, 0}, startOffset, endOffset);
        return answer(pieceAt(at.first - 1, type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        const Piece at = pieceAt(offset, type);
        const std::int64_t n = count();
        // The end of a piece is exclusive, so it is also the first offset of the next piece; at n
        // there is nothing further and the answer is empty.
        if (type == QAccessible::NoBoundary || at.second >= n)
            return answer({n, n}, startOffset, endOffset);
        return answer(pieceAt(at.second, type), startOffset, endOffset);
    }

    int cursorPosition() const override { return offsetOf(view().caret()); }
    void setCursorPosition(int position) override {
        // An empty selection is how the view holds a bare caret. Selecting does not scroll, so the
        // line is brought into view separately.
        const LinePos p = placeOf(position);
        view().select(p, p);
        view().showLine(p.line);
    }
    int selectionCount() const override { return view().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !view().hasSelection()) return;
        *startOffset = offsetOf(view().selectionStart());
        *endOffset = offsetOf(view().selectionEnd());
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        // Collapses the selection onto the caret, which stays where it is.
        if (selectionIndex == 0) view().select(view().caret(), view().caret());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        // The start becomes the anchor and the end the caret, so a start after the end still
        // selects, with the caret in front.
        if (selectionIndex == 0) view().select(placeOf(startOffset), placeOf(endOffset));
    }

    QRect characterRect(int offset) const override {
        const QRect r = view().characterRect(placeOf(offset));
        if (r.isEmpty()) return {};
        return QRect(view().viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint at = view().viewport()->mapFromGlobal(point);
        if (!view().viewport()->rect().contains(at)) return -1;
        const std::int64_t offset = source().position(view().placeAt(at));
        // The view can show lines beyond the readable length; a point on those has no int offset
        // and gives -1, like a point outside the viewport.
        return offset <= count() ? static_cast<int>(offset) : -1;
    }
    void scrollToSubstring(int startIndex, int) override {
        view().showLine(placeOf(startIndex).line);
    }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    using Piece = std::pair<std::int64_t, std::int64_t>;

    LineView& view() const { return *static_cast<LineView*>(widget()); }
    LineSource& source() const { return view().source(); }
    std::int64_t count() const { return readableLength(source()); }
    // The readable length never exceeds INT_MAX, so the cast keeps the value; a place beyond it is
    // reported at its end.
    int offsetOf(LinePos p) const {
        return static_cast<int>(std::min(source().position(p), count()));
    }
    LinePos placeOf(int offset) const {
        return source().place(std::clamp<std::int64_t>(offset, 0, count()));
    }

    // Needs a <= b. The buffer is sized for the same two places that are then read, and a failed
    // read gives an empty string rather than a partly filled one.
    QString range(std::int64_t a, std::int64_t b) const {
        LineSource& s = source();
        const LinePos pa = s.place(a), pb = s.place(b);
        std::string out(static_cast<std::size_t>(s.textSize(pa, pb)), '\0');
        if (!s.text(pa, pb, '\n', out.data())) return {};
        return toQ(out);
    }
    QString answer(Piece piece, int* startOffset, int* endOffset) const {
        // The end offset is cut together with the text, so the offsets reported match the range
        // asked of the source.
        piece.second = std::min(piece.second, piece.first + kLargestRead);
        *startOffset = static_cast<int>(piece.first);
        *endOffset = static_cast<int>(piece.second);
        return range(piece.first, piece.second);
    }

    // The character, word, line (a sentence and a paragraph are lines too) or whole text at an
    // offset. A line holds its break; a word does not cross one.
    Piece pieceAt(int offset, QAccessible::TextBoundaryType type) const {
        LineSource& s = source();
        const std::int64_t n = count();
        const std::int64_t at = std::clamp<std::int64_t>(offset, 0, n);
        if (type == QAccessible::NoBoundary) return {0, n};
        if (type == QAccessible::CharBoundary) return {at, std::min(at + 1, n)};
        const LinePos p = s.place(at);
        const std::int64_t lineStart = s.position({p.line, 0});
        // The source clamps columns to the line, so the largest column gives the line's end,
        // before its break.
        const std::int64_t lineEnd = s.position({p.line, std::numeric_limits<std::int64_t>::max()});
        if (type == QAccessible::WordBoundary) {
            const std::optional<std::string> line = at < lineEnd ? s.line(p.line) : std::nullopt;
            if (!line)
                return {at, std::min(at + 1, n)};  // the break, or a line that cannot be read
            // The finder works in the UTF-16 units of the QString while columns count characters,
            // hence the conversions both ways.
            const QString q = toQ(*line);
            QTextBoundaryFinder words(QTextBoundaryFinder::Word, q);
            words.setPosition(toUnits(q, p.column));
            const qsizetype from =
                words.isAtBoundary() ? words.position() : words.toPreviousBoundary();
            // Looking for the previous boundary has moved the finder, so it is set back before the
            // next one is sought. In "ab cd", column 1 gives 0 and 2; with the line starting at 10
            // the piece is 10 to 12. Column 2 gives the blank alone, 12 to 13.
            words.setPosition(toUnits(q, p.column));
            const qsizetype to = words.toNextBoundary();
            return {lineStart + toChars(q, static_cast<int>(std::max<qsizetype>(from, 0))),
                    lineStart + toChars(q, static_cast<int>(to < 0 ? q.size() : to))};
        }
        // These are the source's lines, not the rows they wrap onto. With the lines "ab" and "cd",
        // offset 1 gives 0 to 3, break included, and offset 4 gives 3 to 5, as the last line has
        // no break. The limit n also drops a break that lies just past the readable length.
        const bool last = p.line + 1 >= s.lineCount();
        return {lineStart, std::min(lineEnd + (last ? 0 : 1), n)};
    }
};

// The text area while it shows lines: only the place of the view, with no text or name of
// its own, so that a screen reader meets the area's content once, in the lines. The lines
// take the focus for it.
class LinesHolderAccessible : public ViewAccessible {
public:
    explicit LinesHolderAccessible(QWidget* area) : ViewAccessible(area, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString() : ViewAccessible::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = ViewAccessible::state();
        s.focusable = s.focused = false;
        return s;
    }
};

}  // namespace

// Returning null leaves the object to Qt's other factories, so a text area without a line view
// keeps its usual interface. Qt takes ownership of an interface returned here.
QAccessibleInterface* lineViewAccessible(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<LineView*>(object)) return new LineViewAccessible(view);
    auto* area = qobject_cast<QPlainTextEdit*>(object);
    if (area && area->findChild<LineView*>(QString(), Qt::FindDirectChildrenOnly))
        return new LinesHolderAccessible(area);
    return nullptr;
}

}  // namespace fw::detail
