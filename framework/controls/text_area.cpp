#include "framework/controls/text_area.h"

#include "framework/controls/area_scrollbar.h"
#include "framework/controls/lineview.h"
#include "framework/controls/text_units.h"
#include "framework/controls/textkeys.h"

#include "framework/text/text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <limits>

namespace fw {

using detail::asBool;
using detail::asColour;
using detail::asDouble;
using detail::asInteger;
using detail::asText;
using detail::charCount;
using detail::fromQ;
using detail::horizontal;
using detail::Pushing;
using detail::toQ;

namespace {

// Substring of a UTF-8 text by character positions.
std::string charSlice(const std::string& s, std::int64_t start, std::int64_t length) {
    const std::size_t a = detail::byteOffset(s, start);
    const std::size_t b = detail::byteOffset(s, start + length);
    return s.substr(a, b - a);
}

// A text area shows the model with CR LF and CR as one line break each, so positions map
// character by character except for the LF of a CR LF pair, which has no unit of its own.
int areaUnits(const std::string& model, std::int64_t chars) {
    int units = 0;
    std::size_t i = 0;
    for (std::int64_t c = 0; c < chars && i < model.size(); ++c) {
        const std::size_t n = charSizeAt(model, i);
        const bool lfAfterCr = model[i] == '\n' && i > 0 && model[i - 1] == '\r';
        units += lfAfterCr ? 0 : (n == 4 ? 2 : 1);
        i += n;
    }
    return units;
}

std::int64_t areaChars(const std::string& model, int units) {
    std::int64_t chars = 0;
    int seen = 0;
    std::size_t i = 0;
    while (i < model.size()) {
        const std::size_t n = charSizeAt(model, i);
        const bool lfAfterCr = model[i] == '\n' && i > 0 && model[i - 1] == '\r';
        const int u = lfAfterCr ? 0 : (n == 4 ? 2 : 1);
        if (u > 0 && seen + u > units) break;
        seen += u;
        ++chars;
        i += n;
    }
    return chars;
}

// True when every character of a text area's model is one unit of its view: no CR LF pair and
// no character of two units. Positions then need no walk over the text.
bool oneUnitEach(const std::string& text, bool afterCr) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0xF0 || (c == '\n' && afterCr)) return false;
        afterCr = c == '\r';
    }
    return true;
}

// A text read back from a text area: its line breaks are carriage returns.
std::string fromArea(const QString& view) {
    QString q = view;
    q.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return fromQ(q);
}

}  // namespace

namespace {

// Puts the area's bars in place of its own. The area lets only its own signals over to a
// new bar; the text edit's paging through the bar (a page of lines, wrapped lines counted) is
// linked again by hand.
void useAreaScrollBars(QPlainTextEdit& edit) {
    edit.setVerticalScrollBar(detail::makeAreaScrollBar(Qt::Vertical));
    edit.setHorizontalScrollBar(detail::makeAreaScrollBar(Qt::Horizontal));
    QObject::connect(edit.verticalScrollBar(), SIGNAL(actionTriggered(int)), &edit,
                     SLOT(_q_verticalScrollbarActionTriggered(int)));
}

}  // namespace

class AreaEdit : public QPlainTextEdit {
public:
    explicit AreaEdit(TextArea& model) : model_(model) {
        installEventFilter(this);
        viewport()->installEventFilter(this);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            return detail::takeKeyPress(model_, e, [&](QEvent* ev) { QPlainTextEdit::event(ev); });
        return QPlainTextEdit::event(e);
    }
    // Enter and leave are watched here, ahead of the widget, so that they are seen while
    // the area is disabled too.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == this) {
            if (e->type() == QEvent::Enter && !model_.inside_) {
                model_.inside_ = true;
                detail::guarded([this] { model_.MouseEnter(model_); });
            } else if (e->type() == QEvent::Leave && model_.inside_) {
                model_.inside_ = false;
                detail::guarded([this] { model_.MouseExit(model_); });
            }
        } else if (watched == viewport() && e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!model_.Enabled()) return true;
            if (m->button() == Qt::LeftButton) {
                const QPoint at = viewport()->mapTo(this, m->position().toPoint());
                if (detail::guarded([&] { return model_.MouseDown(model_, at.x(), at.y()); }))
                    return true;
            }
        }
        return false;
    }
    void focusInEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusInEvent(e);
        detail::guarded([this] { model_.GotFocus(model_); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        detail::guarded([this] { model_.LostFocus(model_); });
    }

private:
    TextArea& model_;
};

TextArea::TextArea(std::int64_t index) : TextEditBase(new AreaEdit(*this), index) {
    edit_ = static_cast<QPlainTextEdit*>(widget());
    useAreaScrollBars(*edit_);
    edit_->setAttribute(Qt::WA_NoMousePropagation);
    edit_->viewport()->setAttribute(Qt::WA_NoMousePropagation);
    applyFont(resolvedFont());
    applyColours();
    applyTabs();
    SetMultiline(multiline_);
    SetHasHorizontalScrollbar(hScroll_);
    SetHasVerticalScrollbar(vScroll_);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] {
        if (!pushing_) detail::guarded([this] { fromView(); });
    });
    QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged, edit_, [this] {
        if (!pushing_) syncSelection();
    });
    QObject::connect(edit_, &QPlainTextEdit::selectionChanged, edit_, [this] {
        if (!pushing_) syncSelection();
    });
    QScrollBar* bar = edit_->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::rangeChanged, edit_, [this, bar](int, int max) {
        // The area lays its text out lazily: a line asked for before it exists is shown
        // once it does, and "past the end" keeps the last lines in view as the text grows.
        if (requestedLine_ >= 0) {
            Pushing pushing(pushing_);
            bar->setValue(static_cast<int>(std::min<std::int64_t>(requestedLine_, max)));
        }
        syncScroll();
    });
    QObject::connect(bar, &QScrollBar::valueChanged, edit_, [this, bar](int value) {
        // Scrolling by the user (or by the caret) ends the request.
        if (!pushing_ && requestedLine_ >= 0 &&
            value != std::min<std::int64_t>(requestedLine_, bar->maximum()))
            requestedLine_ = -1;
        syncScroll();
    });
}

TextArea::~TextArea() { destroyView(); }

void TextArea::fromView() {
    const std::string now = fromArea(edit_->toPlainText());
    if (now != text_) {
        text_ = now;
        charCount_ = areaChars(text_, std::numeric_limits<int>::max());
        oneUnitEach_ = oneUnitEach(text_, false);
        syncSelection();
        TextChange(*this);
    } else {
        syncSelection();
    }
}

void TextArea::syncSelection() {
    const QTextCursor c = edit_->textCursor();
    const int a = std::min(c.anchor(), c.position());
    const int b = std::max(c.anchor(), c.position());
    // A caret at the end, where appending leaves it, needs no walk over the whole memo.
    if (a == b && a == edit_->document()->characterCount() - 1) {
        selStart_ = charCount_;
        selLength_ = 0;
        return;
    }
    selStart_ = toChars(a);
    selLength_ = toChars(b) - selStart_;
}

std::int64_t TextArea::toChars(int units) const {
    return oneUnitEach_ ? std::min<std::int64_t>(units, charCount_) : areaChars(text_, units);
}

int TextArea::toUnits(std::int64_t chars) const {
    return oneUnitEach_ ? static_cast<int>(std::clamp<std::int64_t>(chars, 0, charCount_))
                        : areaUnits(text_, chars);
}

void TextArea::syncScroll() { scrollPosition_ = edit_->verticalScrollBar()->value(); }

void TextArea::replaceAll(const std::string& text) {
    const std::string before = text_;
    text_ = text;
    charCount_ = areaChars(text_, std::numeric_limits<int>::max());
    oneUnitEach_ = oneUnitEach(text_, false);
    {
        Pushing pushing(pushing_);
        edit_->setPlainText(detail::withLineBreaks(text));
    }
    syncSelection();
    syncScroll();
    if (text_ != before) TextChange(*this);
}

const std::string& TextArea::Text() const { return lines_ ? linesText() : text_; }

void TextArea::SetText(const std::string& v) {
    if (held_) return setHeldText(v);
    if (lines_) {
        leaveLineMode();
        replaceAll(v);
        if (v.empty()) TextChange(*this);  // the lines' text is gone
        return;
    }
    if (v == text_) return;
    replaceAll(v);
}

void TextArea::AppendText(const std::string& v) {
    if (v.empty()) return;
    if (held_) return appendHeldText(v);
    if (lines_) return SetText(Text() + v);
    // A LF that completes a CR already shown adds no line break of its own.
    const bool joinsCr = !text_.empty() && text_.back() == '\r' && v.front() == '\n';
    const bool caretAtEnd = selStart_ + selLength_ == charCount_;
    oneUnitEach_ = oneUnitEach_ && oneUnitEach(v, !text_.empty() && text_.back() == '\r');
    text_ += v;
    charCount_ += areaChars(v, std::numeric_limits<int>::max());
    {
        Pushing pushing(pushing_);
        QTextCursor end(edit_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(detail::withLineBreaks(joinsCr ? v.substr(1) : v));
    }
    // The new text lies after the selection, which keeps its place; only an end that stood
    // at the end of the text moves on with it. No walk over the whole text for either.
    if (caretAtEnd) selLength_ = selLength_ > 0 ? charCount_ - selStart_ : 0;
    if (caretAtEnd && selLength_ == 0) selStart_ = charCount_;
    syncScroll();
    TextChange(*this);
}

void TextArea::SetScrollPosition(std::int64_t line) {
    if (lines_) return lines_->setTopLine(line);
    QScrollBar* bar = edit_->verticalScrollBar();
    line = std::max<std::int64_t>(line, 0);
    requestedLine_ = line;
    {
        Pushing pushing(pushing_);
        bar->setValue(static_cast<int>(std::min<std::int64_t>(line, bar->maximum())));
    }
    syncScroll();
}

void TextArea::select(std::int64_t start, std::int64_t length) {
    start = std::clamp<std::int64_t>(start, 0, charCount_);
    length = std::clamp<std::int64_t>(length, 0, charCount_ - start);
    // The view can hold fewer units than the text has characters (Qt drops a leading
    // byte-order mark): the cursor stops at the view's end rather than being refused.
    const int last = edit_->document()->characterCount() - 1;
    QTextCursor c = edit_->textCursor();
    c.setPosition(std::min(toUnits(start), last));
    if (length > 0) c.setPosition(std::min(toUnits(start + length), last), QTextCursor::KeepAnchor);
    {
        Pushing pushing(pushing_);
        edit_->setTextCursor(c);
    }
    selStart_ = start;
    selLength_ = length;
}

void TextArea::SetSelStart(std::int64_t v) {
    if (lines_) return linesSelect(v, 0);
    select(v, 0);
}

void TextArea::SetSelLength(std::int64_t v) {
    if (lines_) return linesSelect(selStart_, v);
    select(selStart_, v);
}

std::string TextArea::SelText() const {
    return lines_ ? linesSelText() : charSlice(text_, selStart_, selLength_);
}

void TextArea::SetSelText(const std::string& v) {
    if (lines_ && !held_) {  // the lines become a text of the area's own, to be edited
        const std::int64_t start = selStart_, length = selLength_;
        SetText(Text());
        select(start, length);
    }
    const std::string& text = Text();
    const std::size_t a = detail::byteOffset(text, selStart_);
    const std::size_t b = detail::byteOffset(text, selStart_ + selLength_);
    const std::int64_t caret = selStart_ + charCount(v);
    const std::string next = text.substr(0, a) + v + text.substr(b);
    if (held_) {  // the text is replaced whole, and stays held as lines
        SetText(next);
        return linesSelect(caret, 0);
    }
    replaceAll(next);
    select(std::min(caret, charCount_), 0);
}

void TextArea::SetMultiline(bool v) {
    multiline_ = v;
    edit_->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TextArea::SetHasHorizontalScrollbar(bool v) {
    hScroll_ = v;
    edit_->setHorizontalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::SetHasVerticalScrollbar(bool v) {
    vScroll_ = v;
    edit_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::applyReadOnly() { edit_->setReadOnly(ReadOnly()); }

void TextArea::applyAlignment() {
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(horizontal(TextAlignment()));
    edit_->document()->setDefaultTextOption(option);
}

void TextArea::applyBorder() {
    edit_->setFrameShape(HasBorder() ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextArea::applyTabs() { edit_->setTabChangesFocus(!AllowTabs()); }

bool TextArea::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_TEXT_AREA(FW_CONTROL_SETTER)
    return false;
}

}  // namespace fw
