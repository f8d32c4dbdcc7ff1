#include "framework/controls/text_area.h"

#include "framework/controls/accessible.h"
#include "framework/controls/area_scrollbar.h"
#include "framework/controls/lineview.h"
#include "framework/controls/text_units.h"
#include "framework/controls/textkeys.h"
#include "framework/controls/textlines.h"

#include "framework/text/text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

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

// The text with its characters from start on (length of them) replaced by v.
std::string replaced(const std::string& text, std::int64_t start, std::int64_t length,
                     const std::string& v) {
    const std::size_t a = detail::byteOffset(text, start);
    const std::size_t b = detail::byteOffset(text, start + length);
    return text.substr(0, a) + v + text.substr(b);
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

// ---- What the area holds -----------------------------------------------------------------

class TextArea::Content {
public:
    explicit Content(TextArea& area) : area_(area) {}
    virtual ~Content() = default;
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // Takes the area's place (focused: the area had the focus) / leaves it to another content.
    virtual void enter(bool focused) = 0;
    virtual void leave() = 0;

    virtual const std::string& text() const = 0;
    virtual void setText(const std::string& v) = 0;
    virtual void append(const std::string& v) = 0;  // v is not empty
    virtual void select(std::int64_t start, std::int64_t length) = 0;
    virtual std::string selText() const = 0;
    virtual void setSelText(const std::string& v) = 0;
    virtual void scrollTo(std::int64_t line) = 0;

protected:
    TextArea& area_;
};

// A text of the area's own, shown and edited in its text edit.
class TextArea::OwnText final : public Content {
public:
    using Content::Content;

    void enter(bool) override;
    void leave() override {
        for (const QMetaObject::Connection& c : wiring_) QObject::disconnect(c);
        wiring_.clear();
    }

    const std::string& text() const override { return text_; }
    void setText(const std::string& v) override {
        if (v != text_) replaceAll(v);
    }
    void append(const std::string& v) override;
    void select(std::int64_t start, std::int64_t length) override;
    std::string selText() const override {
        return charSlice(text_, area_.selStart_, area_.selLength_);
    }
    void setSelText(const std::string& v) override;
    void scrollTo(std::int64_t line) override;

    void replaceAll(const std::string& text);

private:
    void fromView();
    void syncSelection();
    void syncScroll() { area_.scrollPosition_ = area_.edit_->verticalScrollBar()->value(); }
    std::int64_t toChars(int units) const;  // view positions to model characters and back
    int toUnits(std::int64_t chars) const;

    std::string text_;
    std::int64_t charCount_ = 0;       // characters of text_, kept as text is appended
    bool oneUnitEach_ = true;          // every character of text_ is one unit of the view
    std::int64_t requestedLine_ = -1;  // a line asked for by code, kept while the layout grows
    std::vector<QMetaObject::Connection> wiring_;
};

void TextArea::OwnText::enter(bool) {
    QPlainTextEdit* edit = area_.edit_;
    wiring_.push_back(QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
        if (!area_.pushing_) detail::guarded([this] { fromView(); });
    }));
    wiring_.push_back(QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [this] {
        if (!area_.pushing_) syncSelection();
    }));
    wiring_.push_back(QObject::connect(edit, &QPlainTextEdit::selectionChanged, edit, [this] {
        if (!area_.pushing_) syncSelection();
    }));
    QScrollBar* bar = edit->verticalScrollBar();
    wiring_.push_back(
        QObject::connect(bar, &QScrollBar::rangeChanged, edit, [this, bar](int, int max) {
            // The area lays its text out lazily: a line asked for before it exists is shown
            // once it does, and "past the end" keeps the last lines in view as the text grows.
            if (requestedLine_ >= 0) {
                Pushing pushing(area_.pushing_);
                bar->setValue(static_cast<int>(std::min<std::int64_t>(requestedLine_, max)));
            }
            syncScroll();
        }));
    wiring_.push_back(
        QObject::connect(bar, &QScrollBar::valueChanged, edit, [this, bar](int value) {
            // Scrolling by the user (or by the caret) ends the request.
            if (!area_.pushing_ && requestedLine_ >= 0 &&
                value != std::min<std::int64_t>(requestedLine_, bar->maximum()))
                requestedLine_ = -1;
            syncScroll();
        }));
}

void TextArea::OwnText::fromView() {
    const std::string now = fromArea(area_.edit_->toPlainText());
    if (now != text_) {
        text_ = now;
        charCount_ = areaChars(text_, std::numeric_limits<int>::max());
        oneUnitEach_ = oneUnitEach(text_, false);
        syncSelection();
        area_.TextChange(area_);
    } else {
        syncSelection();
    }
}

void TextArea::OwnText::syncSelection() {
    const QTextCursor c = area_.edit_->textCursor();
    const int a = std::min(c.anchor(), c.position());
    const int b = std::max(c.anchor(), c.position());
    // A caret at the end, where appending leaves it, needs no walk over the whole memo.
    if (a == b && a == area_.edit_->document()->characterCount() - 1) {
        area_.selStart_ = charCount_;
        area_.selLength_ = 0;
        return;
    }
    area_.selStart_ = toChars(a);
    area_.selLength_ = toChars(b) - area_.selStart_;
}

std::int64_t TextArea::OwnText::toChars(int units) const {
    return oneUnitEach_ ? std::min<std::int64_t>(units, charCount_) : areaChars(text_, units);
}

int TextArea::OwnText::toUnits(std::int64_t chars) const {
    return oneUnitEach_ ? static_cast<int>(std::clamp<std::int64_t>(chars, 0, charCount_))
                        : areaUnits(text_, chars);
}

void TextArea::OwnText::replaceAll(const std::string& text) {
    const std::string before = text_;
    text_ = text;
    charCount_ = areaChars(text_, std::numeric_limits<int>::max());
    oneUnitEach_ = oneUnitEach(text_, false);
    {
        Pushing pushing(area_.pushing_);
        area_.edit_->setPlainText(detail::withLineBreaks(text));
    }
    syncSelection();
    syncScroll();
    if (text_ != before) area_.TextChange(area_);
}

void TextArea::OwnText::append(const std::string& v) {
    std::int64_t& selStart = area_.selStart_;
    std::int64_t& selLength = area_.selLength_;
    // A LF that completes a CR already shown adds no line break of its own.
    const bool joinsCr = !text_.empty() && text_.back() == '\r' && v.front() == '\n';
    const bool caretAtEnd = selStart + selLength == charCount_;
    oneUnitEach_ = oneUnitEach_ && oneUnitEach(v, !text_.empty() && text_.back() == '\r');
    text_ += v;
    charCount_ += areaChars(v, std::numeric_limits<int>::max());
    {
        Pushing pushing(area_.pushing_);
        QTextCursor end(area_.edit_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(detail::withLineBreaks(joinsCr ? v.substr(1) : v));
    }
    // The new text lies after the selection, which keeps its place; only an end that stood
    // at the end of the text moves on with it. No walk over the whole text for either.
    if (caretAtEnd) selLength = selLength > 0 ? charCount_ - selStart : 0;
    if (caretAtEnd && selLength == 0) selStart = charCount_;
    syncScroll();
    area_.TextChange(area_);
}

void TextArea::OwnText::scrollTo(std::int64_t line) {
    QScrollBar* bar = area_.edit_->verticalScrollBar();
    line = std::max<std::int64_t>(line, 0);
    requestedLine_ = line;
    {
        Pushing pushing(area_.pushing_);
        bar->setValue(static_cast<int>(std::min<std::int64_t>(line, bar->maximum())));
    }
    syncScroll();
}

void TextArea::OwnText::select(std::int64_t start, std::int64_t length) {
    start = std::clamp<std::int64_t>(start, 0, charCount_);
    length = std::clamp<std::int64_t>(length, 0, charCount_ - start);
    // The view can hold fewer units than the text has characters (Qt drops a leading
    // byte-order mark): the cursor stops at the view's end rather than being refused.
    QPlainTextEdit* edit = area_.edit_;
    const int last = edit->document()->characterCount() - 1;
    QTextCursor c = edit->textCursor();
    c.setPosition(std::min(toUnits(start), last));
    if (length > 0) c.setPosition(std::min(toUnits(start + length), last), QTextCursor::KeepAnchor);
    {
        Pushing pushing(area_.pushing_);
        edit->setTextCursor(c);
    }
    area_.selStart_ = start;
    area_.selLength_ = length;
}

void TextArea::OwnText::setSelText(const std::string& v) {
    const std::int64_t caret = area_.selStart_ + charCount(v);
    replaceAll(replaced(text_, area_.selStart_, area_.selLength_, v));
    select(std::min(caret, charCount_), 0);
}

// Lines from a source, shown by a line view over the text edit; read-only.
class TextArea::SourceLines : public Content {
public:
    SourceLines(TextArea& area, std::shared_ptr<LineSource> source, bool wrap)
        : Content(area), source_(std::move(source)), wrap_(wrap) {}

    void enter(bool focused) override;
    void leave() override;

    // Made once it is asked for, never to show the lines; a source that cannot be read whole
    // gives an empty text (it tells the user why).
    const std::string& text() const override {
        if (!text_) text_ = textOf({}, source_->end());
        return *text_;
    }
    // The lines give way to a text of the area's own.
    void setText(const std::string& v) override {
        TextArea& area = area_;
        area.useOwnText().replaceAll(v);
        if (v.empty()) area.TextChange(area);  // the lines' text is gone
    }
    void append(const std::string& v) override { area_.SetText(text() + v); }
    void select(std::int64_t start, std::int64_t length) override {
        const LinePos a = source_->place(start);
        view_->select(a, source_->place(source_->position(a) + std::max<std::int64_t>(length, 0)));
    }
    std::string selText() const override {
        return textOf(view_->selectionStart(), view_->selectionEnd());
    }
    // The lines become a text of the area's own, to be edited.
    void setSelText(const std::string& v) override {
        TextArea& area = area_;
        const std::int64_t start = area.selStart_, length = area.selLength_;
        area.SetText(text());
        area.content_->select(start, length);
        area.content_->setSelText(v);
    }
    void scrollTo(std::int64_t line) override { view_->setTopLine(line); }

protected:
    LineView& view() const { return *view_; }

private:
    std::string textOf(LinePos a, LinePos b) const {
        std::string text(static_cast<std::size_t>(source_->textSize(a, b)), '\0');
        if (!source_->text(a, b, '\r', text.data())) text.clear();
        return text;
    }

    std::shared_ptr<LineSource> source_;
    bool wrap_;
    LineView* view_ = nullptr;  // a child of the text edit, while the lines are shown
    mutable std::optional<std::string> text_;
};

void TextArea::SourceLines::enter(bool focused) {
    QPlainTextEdit* edit = area_.edit_;
    {
        detail::Pushing pushing(area_.pushing_);
        edit->clear();
    }
    area_.selStart_ = area_.selLength_ = area_.scrollPosition_ = 0;
    view_ = new LineView(area_, source_, wrap_);
    // Tab reaches the lines where it reached the area, and goes on from them as from the area.
    QWidget::setTabOrder(edit, view_);
    edit->setFocusProxy(view_);
    view_->show();
    detail::renewAccessible(edit);  // now the lines' holder
    if (focused) view_->setFocus(Qt::OtherFocusReason);
    area_.TextChange(area_);
}

void TextArea::SourceLines::leave() {
    const bool focused = view_->hasFocus();
    area_.edit_->setFocusProxy(nullptr);
    delete view_;
    view_ = nullptr;
    detail::renewAccessible(area_.edit_);  // the text edit again
    if (focused) area_.edit_->setFocus(Qt::OtherFocusReason);
}

// The area's own text kept as lines, shown as lines from a source are; SetText and AppendText
// keep it so.
class TextArea::HeldLines final : public SourceLines {
public:
    HeldLines(TextArea& area, std::shared_ptr<TextLines> held)
        : SourceLines(area, held, area.multiline_), held_(std::move(held)) {}

    const std::string& text() const override { return held_->text(); }
    void setText(const std::string& v) override {
        if (v == held_->text()) return;
        const std::int64_t before = held_->characterCount();
        held_->assign(v);
        view().sourceReplaced(before);
        area_.TextChange(area_);
    }
    void append(const std::string& v) override {
        const LinePos end = held_->end();
        held_->append(v);
        view().sourceGrew(end);
        area_.TextChange(area_);
    }
    // The text is replaced whole, and stays held as lines.
    void setSelText(const std::string& v) override {
        const std::int64_t caret = area_.selStart_ + charCount(v);
        setText(replaced(held_->text(), area_.selStart_, area_.selLength_, v));
        select(caret, 0);
    }

private:
    std::shared_ptr<TextLines> held_;
};

// ---- The area ----------------------------------------------------------------------------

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
    content_ = std::make_unique<OwnText>(*this);
    content_->enter(false);
}

TextArea::~TextArea() { destroyView(); }

void TextArea::replaceContent(std::unique_ptr<Content> next) {
    // Taken before the lines that hold the focus for the area go.
    const bool focused = edit_->hasFocus();
    content_->leave();
    retired_ = std::move(content_);
    content_ = std::move(next);
    content_->enter(focused);
}

TextArea::OwnText& TextArea::useOwnText() {
    if (auto* own = dynamic_cast<OwnText*>(content_.get())) return *own;
    replaceContent(std::make_unique<OwnText>(*this));
    return static_cast<OwnText&>(*content_);
}

void TextArea::SetLineSource(std::shared_ptr<LineSource> source) {
    replaceContent(std::make_unique<SourceLines>(*this, std::move(source), false));
}

void TextArea::HoldTextAsLines() {
    if (dynamic_cast<HeldLines*>(content_.get())) return;
    auto held = std::make_shared<TextLines>();
    // Lines from a source are no text of the area's own: those start it empty.
    if (auto* own = dynamic_cast<OwnText*>(content_.get())) held->assign(own->text());
    replaceContent(std::make_unique<HeldLines>(*this, std::move(held)));
}

const std::string& TextArea::Text() const { return content_->text(); }

void TextArea::SetText(const std::string& v) { content_->setText(v); }

void TextArea::AppendText(const std::string& v) {
    if (!v.empty()) content_->append(v);
}

void TextArea::SetScrollPosition(std::int64_t line) { content_->scrollTo(line); }

void TextArea::SetSelStart(std::int64_t v) { content_->select(v, 0); }

void TextArea::SetSelLength(std::int64_t v) { content_->select(selStart_, v); }

std::string TextArea::SelText() const { return content_->selText(); }

void TextArea::SetSelText(const std::string& v) { content_->setSelText(v); }

void TextArea::viewSelected(std::int64_t start, std::int64_t length) {
    selStart_ = start;
    selLength_ = length;
}

void TextArea::viewScrolled(std::int64_t line) { scrollPosition_ = line; }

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
