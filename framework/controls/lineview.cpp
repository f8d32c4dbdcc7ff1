#include "framework/controls/lineview.h"

#include "framework/controls/accessible.h"
#include "framework/controls/area_scrollbar.h"
#include "framework/controls/event.h"
#include "framework/controls/line_copy.h"
#include "framework/controls/lineview_accessible.h"
#include "framework/controls/text_units.h"
#include "framework/controls/textcontrols.h"
#include "framework/controls/textkeys.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace fw {

namespace {

// Where the first line starts, as in a text area's document.
constexpr int kMargin = 4;
// The scroll bar's range; more lines than this are spread over it.
constexpr std::int64_t kBarRange = std::int64_t{1} << 30;

}  // namespace

// ---- The view ----------------------------------------------------------------------------

LineView::LineView(TextArea& model, std::shared_ptr<LineSource> source, bool wrap)
    : QAbstractScrollArea(model.widget()), model_(model), source_(std::move(source)), wrap_(wrap) {
    detail::installAccessibleFactory(detail::lineViewAccessible);
    QWidget* area = model.widget();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(model.HasVerticalScrollbar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFocusPolicy(area->focusPolicy());
    setAttribute(Qt::WA_NoMousePropagation);
    viewport()->setAttribute(Qt::WA_NoMousePropagation);
    viewport()->setCursor(Qt::IBeamCursor);
    setGeometry(area->contentsRect());
    area->installEventFilter(this);
    autoScroll_.setInterval(50);
    QObject::connect(&autoScroll_, &QTimer::timeout, this, [this] { autoScroll(); });
    // The bar the text area has, which repaints only when its look changes: the memo changes its
    // range with every evaluation.
    setVerticalScrollBar(detail::makeAreaScrollBar(Qt::Vertical));
    QScrollBar* bar = verticalScrollBar();
    QObject::connect(bar, &QScrollBar::actionTriggered, this, [this](int action) { barAction(action); });
    QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int value) { barMoved(value); });
    measureRowHeight();
    countRows(0);
    updateBar();
}

LineView::~LineView() = default;

// ---- Rows --------------------------------------------------------------------------------

std::int64_t LineView::Rows::extra(std::size_t k) const {
    return k == 0 ? 0 : wrapped_[k - 1].extraBefore + wrapped_[k - 1].rows - 1;
}

auto LineView::Rows::from(std::int64_t line) const -> std::vector<Wrapped>::const_iterator {
    return std::lower_bound(wrapped_.begin(), wrapped_.end(), line,
                            [](const Wrapped& w, std::int64_t l) { return w.line < l; });
}

void LineView::Rows::dropFrom(std::int64_t line) { wrapped_.erase(from(line), wrapped_.end()); }

void LineView::Rows::add(std::int64_t line, std::int64_t rows) {
    if (rows > 1) wrapped_.push_back({line, rows, extra(wrapped_.size())});
}

std::int64_t LineView::Rows::rowOf(std::int64_t line) const {
    return line + extra(static_cast<std::size_t>(from(line) - wrapped_.begin()));
}

std::int64_t LineView::Rows::rowsOf(std::int64_t line) const {
    const auto at = from(line);
    return at != wrapped_.end() && at->line == line ? at->rows : 1;
}

std::pair<std::int64_t, std::int64_t> LineView::Rows::lineAt(std::int64_t row) const {
    // The last wrapped line that starts at or above the row.
    const auto after = std::upper_bound(
        wrapped_.begin(), wrapped_.end(), row,
        [](std::int64_t r, const Wrapped& w) { return r < w.line + w.extraBefore; });
    if (after == wrapped_.begin()) return {row, 0};
    const Wrapped& w = *(after - 1);
    const std::int64_t start = w.line + w.extraBefore;
    if (row < start + w.rows) return {w.line, row - start};
    return {w.line + 1 + (row - start - w.rows), 0};
}

bool LineView::barAllowed() const { return model_.HasVerticalScrollbar(); }

// The width a line wraps at, as in a text area's document: the view's, or what the scroll bar
// leaves of it, less a margin on either side.
int LineView::wrapWidth(bool narrow) const {
    return width() - (narrow ? verticalScrollBar()->sizeHint().width() : 0) - 2 * kMargin;
}

// Each line is counted at both widths, so that whether the bar shows (which narrows the lines)
// is decided once, as a text area decides it: by the rows at the whole width.
void LineView::countRows(std::int64_t from) {
    if (!wrap_) return;
    countedWidth_ = width();
    fullRows_.dropFrom(from);
    narrowRows_.dropFrom(from);
    const int full = wrapWidth(false), narrow = wrapWidth(barAllowed());
    if (narrow > 0) {
        const QFontMetricsF metrics(font());
        QTextLayout layout;
        for (std::int64_t line = from, count = source_->lineCount(); line < count; ++line) {
            const std::optional<std::string> text = source_->line(line);
            if (!text || text->empty()) continue;
            const QString q = detail::toQ(*text);
            if (metrics.horizontalAdvance(q) < narrow - 1) continue;  // one row at either width
            layoutLine(layout, q, full);
            fullRows_.add(line, layout.lineCount());
            layoutLine(layout, q, narrow);
            narrowRows_.add(line, layout.lineCount());
        }
    }
    narrow_ = barAllowed() && fullRows_.count(source_->lineCount()) > pageLines();
}

void LineView::sourceGrew(LinePos oldEnd) {
    const bool anchorAtEnd = anchor_ == oldEnd, caretAtEnd = caret_ == oldEnd;
    const std::int64_t from = source_->position(oldEnd);
    countRows(oldEnd.line);
    if (anchorAtEnd) anchor_ = source_->end();
    if (caretAtEnd) caret_ = source_->end();
    if (anchorAtEnd || caretAtEnd) selectionChanged();
    else viewport()->update();
    updateBar();
    textInserted(from, source_->position(source_->end()) - from);
}

void LineView::sourceReplaced(std::int64_t oldCount) {
    anchor_ = caret_ = {};
    top_ = 0;
    countRows(0);
    selectionChanged();
    setTopLine(0);
    if (QAccessible::isActive()) {
        const std::int64_t n = detail::readableLength(*source_);
        std::string text(static_cast<std::size_t>(source_->textSize({}, source_->place(n))), '\0');
        if (!source_->text({}, source_->place(n), '\n', text.data())) text.clear();
        QAccessibleTextUpdateEvent update(
            this, 0,
            QString(static_cast<int>(std::min<std::int64_t>(oldCount, INT_MAX)), QLatin1Char(' ')),
            detail::toQ(text));
        QAccessible::updateAccessibility(&update);
    }
}

// A screen reader hears what was added, where it can reach it.
void LineView::textInserted(std::int64_t from, std::int64_t count) {
    if (!QAccessible::isActive() || count <= 0) return;
    const std::int64_t n = detail::readableLength(*source_);
    if (from >= n) return;
    const LinePos a = source_->place(from), b = source_->place(std::min(from + count, n));
    std::string text(static_cast<std::size_t>(source_->textSize(a, b)), '\0');
    if (!source_->text(a, b, '\n', text.data())) return;
    QAccessibleTextInsertEvent insert(this, static_cast<int>(from), detail::toQ(text));
    QAccessible::updateAccessibility(&insert);
}

std::int64_t LineView::lineHeight() const {
    return wrap_ ? rowHeight_ : std::max(1, fontMetrics().lineSpacing());
}

// A text area's own text: its rows stand as a text area's document lays them out.
void LineView::measureRowHeight() {
    QTextLayout layout(QStringLiteral("0"), font());
    layout.beginLayout();
    const QTextLine row = layout.createLine();
    layout.endLayout();
    rowHeight_ = std::max<std::int64_t>(1, std::llround(row.height()));
}

// A text area's document keeps its top margin above its first line only: scrolled, the rows
// start at the top of the view.
int LineView::topMargin() const { return wrap_ && top_ > 0 ? 0 : kMargin; }

std::int64_t LineView::pageLines() const {
    return std::max<std::int64_t>(1, (viewport()->height() - kMargin) / lineHeight());
}

std::int64_t LineView::maxTop() const {
    return std::max<std::int64_t>(0, rowCount() - pageLines());
}

void LineView::setTopLine(std::int64_t row) {
    row = std::clamp<std::int64_t>(row, 0, maxTop());
    if (row != top_) {
        top_ = row;
        viewport()->update();
    }
    model_.viewScrolled(top_);
    updateBar();
}

// The bar counts lines while they fit its range; beyond, its positions are spread evenly over
// the lines, and the ends always meet the first and last lines.
void LineView::updateBar() {
    QScrollBar* bar = verticalScrollBar();
    const std::int64_t last = maxTop();
    const bool spread = last > kBarRange;
    settingBar_ = true;
    bar->setRange(0, static_cast<int>(spread ? kBarRange : last));
    bar->setSingleStep(1);
    bar->setPageStep(static_cast<int>(std::min(pageLines(), kBarRange)));
    bar->setValue(static_cast<int>(
        spread ? std::llround(static_cast<double>(top_) / static_cast<double>(last) * kBarRange) : top_));
    settingBar_ = false;
}

void LineView::barAction(int action) {
    // Steps go by lines, whatever one step of a spread bar would be.
    std::int64_t line = top_;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: line = top_ + 1; break;
    case QAbstractSlider::SliderSingleStepSub: line = top_ - 1; break;
    case QAbstractSlider::SliderPageStepAdd: line = top_ + pageLines(); break;
    case QAbstractSlider::SliderPageStepSub: line = top_ - pageLines(); break;
    case QAbstractSlider::SliderToMinimum: line = 0; break;
    case QAbstractSlider::SliderToMaximum: line = maxTop(); break;
    default: return;
    }
    setTopLine(line);
}

void LineView::barMoved(int value) {
    if (settingBar_) return;
    const std::int64_t last = maxTop();
    const std::int64_t line =
        last <= kBarRange ? value
        : value >= kBarRange ? last
                             : static_cast<std::int64_t>(static_cast<double>(value) / kBarRange * static_cast<double>(last));
    // The bar is left where the user holds it.
    if (line != top_) {
        top_ = std::clamp<std::int64_t>(line, 0, last);
        viewport()->update();
    }
    model_.viewScrolled(top_);
}

QRect LineView::lineRect(std::int64_t line) const {
    if (line < 0 || line >= source_->lineCount()) return {};
    const std::int64_t row = rows().rowOf(line) - top_, count = rows().rowsOf(line);
    const std::int64_t h = lineHeight();
    if (row + count <= 0 || topMargin() + row * h >= viewport()->height()) return {};
    return QRect(0, static_cast<int>(topMargin() + row * h), viewport()->width(),
                 static_cast<int>(count * h));
}

QRect LineView::characterRect(LinePos p) {
    const QRect line = lineRect(p.line);
    const std::optional<std::string> text = line.isEmpty() ? std::nullopt : source_->line(p.line);
    if (!text) return {};
    const QString q = detail::toQ(*text);
    QTextLayout layout;
    layoutLine(layout, q);
    const int from = detail::toUnits(q, p.column), to = detail::toUnits(q, p.column + 1);
    const QTextLine row = layout.lineForTextPosition(std::min(from, static_cast<int>(q.size())));
    const qreal x0 = row.cursorToX(from);
    // Past the row's end the box is that of the break: one average character.
    const qreal x1 = to > from && to <= row.textStart() + row.textLength()
                         ? row.cursorToX(to)
                         : x0 + fontMetrics().averageCharWidth();
    const int left = kMargin + static_cast<int>(std::floor(x0));
    const int top = line.top() + row.lineNumber() * static_cast<int>(lineHeight());
    if (top >= viewport()->height() || top + lineHeight() <= 0) return {};
    return QRect(left, top, std::max(1, kMargin + static_cast<int>(std::ceil(x1)) - left),
                 static_cast<int>(lineHeight()));
}

void LineView::showLine(std::int64_t line) {
    const std::int64_t first = rows().rowOf(line), last = first + rows().rowsOf(line) - 1;
    if (first < top_) setTopLine(first);
    else if (last >= top_ + pageLines()) setTopLine(std::min(first, last - pageLines() + 1));
}

void LineView::layoutLine(QTextLayout& layout, const QString& text) const {
    layoutLine(layout, text, wrap_ ? wrapWidth(narrow_) : 0);
}

// Lays a line out in rows of the given width (none: one row), each a row's height below the last.
void LineView::layoutLine(QTextLayout& layout, const QString& text, int width) const {
    layout.setText(text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    if (width <= 0) {
        layout.createLine();
    } else {
        const auto h = static_cast<qreal>(lineHeight());
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            row.setPosition(QPointF(0, row.lineNumber() * h));
        }
    }
    layout.endLayout();
}

LinePos LineView::placeAt(QPoint point) {
    const std::int64_t below = static_cast<std::int64_t>(
        std::floor(static_cast<double>(point.y() - topMargin()) / lineHeight()));
    const auto [line, sub] =
        rows().lineAt(std::clamp<std::int64_t>(top_ + below, 0, rowCount() - 1));
    const std::optional<std::string> text = source_->line(line);
    if (!text) return {line, 0};
    const QString q = detail::toQ(*text);
    QTextLayout layout;
    layoutLine(layout, q);
    const QTextLine row =
        layout.lineAt(static_cast<int>(std::min<std::int64_t>(sub, layout.lineCount() - 1)));
    int unit = row.xToCursor(point.x() - kMargin);
    // The end of a wrapped row is the start of the next: a point beyond it stays on its row.
    if (row.lineNumber() + 1 < layout.lineCount() && unit >= row.textStart() + row.textLength())
        unit = std::max(row.textStart(), row.textStart() + row.textLength() - 1);
    return {line, detail::toChars(q, unit)};
}

void LineView::select(LinePos anchor, LinePos caret) {
    const LinePos end = source_->end();
    anchor_ = std::clamp(anchor, LinePos{}, end);
    caret_ = std::clamp(caret, LinePos{}, end);
    selectionChanged();
}

void LineView::selectAll() { select({}, source_->end()); }

void LineView::selectionChanged() {
    const std::int64_t a = source_->position(selectionStart());
    const std::int64_t b = source_->position(selectionEnd());
    model_.viewSelected(a, b - a);
    viewport()->update();
    if (QAccessible::isActive()) {
        // A screen reader follows the caret and the selection, at offsets it can reach.
        const std::int64_t n = detail::readableLength(*source_);
        QAccessibleTextCursorEvent caret(this,
                                         static_cast<int>(std::min(source_->position(caret_), n)));
        QAccessible::updateAccessibility(&caret);
        QAccessibleTextSelectionEvent selection(this, static_cast<int>(std::min(a, n)),
                                                static_cast<int>(std::min(b, n)));
        QAccessible::updateAccessibility(&selection);
    }
}

bool LineView::copy() {
    if (!hasSelection()) return false;
    return copyLines(source_, selectionStart(), selectionEnd());
}

bool LineView::runEditCommand(EditCommand command) {
    switch (command) {
    case EditCommand::Copy: return copy();
    case EditCommand::SelectAll: selectAll(); return true;
    default: return false;  // the lines are read-only
    }
}

// ---- Events ------------------------------------------------------------------------------

bool LineView::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Copy and Select All act here, ahead of the window's menu shortcuts, as in a text area.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll)) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress)
        return detail::takeKeyPress(model_, e, [&](QEvent* ev) { QAbstractScrollArea::event(ev); });
    return QAbstractScrollArea::event(e);
}

void LineView::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() != QEvent::FontChange) return;
    // The rows and their height follow the area's font.
    measureRowHeight();
    countRows(0);
    setTopLine(top_);
}

bool LineView::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->contentsRect());
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

void LineView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The bar coming or going changes the viewport only: the rows were counted for both.
    if (wrap_ && width() != countedWidth_) countRows(0);
    setTopLine(top_);  // a taller view may show the last lines from higher up
}

void LineView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const LinePos a = selectionStart(), b = selectionEnd();
    const std::int64_t h = lineHeight();
    const std::int64_t count = source_->lineCount();
    QTextLayout layout;
    const auto [first, sub] = rows().lineAt(top_);
    // row: where the line's first row stands from the top of the view (above it for a line
    // whose first rows are scrolled out).
    for (std::int64_t line = first, row = -sub;
         topMargin() + row * h < viewport()->height() && line < count;
         row += rows().rowsOf(line), ++line) {
        // A line that cannot be read is left blank: nothing is shown that was not read.
        const std::optional<std::string> text = source_->line(line);
        if (!text) continue;
        const QString q = detail::toQ(*text);
        layoutLine(layout, q);
        QList<QTextLayout::FormatRange> selection;
        if (hasSelection() && line >= a.line && line <= b.line) {
            const int from = line == a.line ? detail::toUnits(q, a.column) : 0;
            const int to = line == b.line ? detail::toUnits(q, b.column) : static_cast<int>(q.size());
            QTextLayout::FormatRange range;
            range.start = from;
            range.length = to - from;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection.push_back(range);
        }
        layout.draw(&painter, QPointF(kMargin, static_cast<double>(topMargin() + row * h)),
                    selection);
    }
}

void LineView::keyPressEvent(QKeyEvent* e) {
    const bool control = e->modifiers() & Qt::ControlModifier;
    // Read-only, so the keys move the view, as in a read-only text area.
    if (e->matches(QKeySequence::Copy)) copy();
    else if (e->matches(QKeySequence::SelectAll)) selectAll();
    else if (e->key() == Qt::Key_Home || (control && e->key() == Qt::Key_Up)) setTopLine(0);
    else if (e->key() == Qt::Key_End || (control && e->key() == Qt::Key_Down)) setTopLine(maxTop());
    else if (e->key() == Qt::Key_Up) setTopLine(top_ - 1);
    else if (e->key() == Qt::Key_Down) setTopLine(top_ + 1);
    else if (e->key() == Qt::Key_PageUp) setTopLine(top_ - pageLines());
    else if (e->key() == Qt::Key_PageDown) setTopLine(top_ + pageLines());
    else QAbstractScrollArea::keyPressEvent(e);
}

void LineView::wheelEvent(QWheelEvent* e) {
    // Whole notches scroll the desktop's number of lines; parts of a notch add up.
    wheelRemainder_ += e->angleDelta().y();
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) setTopLine(top_ - static_cast<std::int64_t>(notches) * QApplication::wheelScrollLines());
    e->accept();
}

void LineView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    const QPoint at = viewport()->mapTo(model_.widget(), e->position().toPoint());
    if (detail::guarded([&] { return model_.MouseDown(model_, at.x(), at.y()); })) return;
    const LinePos place = placeAt(e->position().toPoint());
    select(e->modifiers() & Qt::ShiftModifier ? anchor_ : place, place);
    dragging_ = true;
    dragPoint_ = e->position().toPoint();
}

void LineView::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    dragTo(e->position().toPoint());
}

void LineView::dragTo(QPoint point) {
    dragPoint_ = point;
    select(anchor_, placeAt(point));
    // Above or below the lines the selection goes on by itself, as the view scrolls.
    const bool outside = point.y() < 0 || point.y() >= viewport()->height();
    if (outside && !autoScroll_.isActive()) autoScroll_.start();
    if (!outside) autoScroll_.stop();
}

void LineView::autoScroll() {
    if (!dragging_) return autoScroll_.stop();
    const int y = dragPoint_.y();
    const std::int64_t beyond = y < 0 ? y : y - viewport()->height() + 1;
    setTopLine(top_ + beyond / lineHeight() + (beyond < 0 ? -1 : 1));
    select(anchor_, placeAt(dragPoint_));
}

void LineView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
    dragging_ = false;
    autoScroll_.stop();
}

void LineView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(e);
    // The word under the pointer: the run of characters between blanks.
    const LinePos place = placeAt(e->position().toPoint());
    const std::optional<std::string> text = source_->line(place.line);
    if (!text) return;
    const std::u32string chars = detail::toQ(*text).toStdU32String();
    std::int64_t a = std::min<std::int64_t>(place.column, static_cast<std::int64_t>(chars.size()));
    std::int64_t b = a;
    while (a > 0 && chars[static_cast<std::size_t>(a - 1)] != U' ') --a;
    while (b < static_cast<std::int64_t>(chars.size()) && chars[static_cast<std::size_t>(b)] != U' ') ++b;
    select({place.line, a}, {place.line, b});
}

void LineView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    detail::guarded([this] { model_.GotFocus(model_); });
}

void LineView::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    detail::guarded([this] { model_.LostFocus(model_); });
}

}  // namespace fw
