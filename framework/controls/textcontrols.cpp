#include "framework/controls/textcontrols.h"

#include "framework/controls/area_scrollbar.h"
#include "framework/controls/lineview.h"
#include "framework/controls/text_units.h"
#include "framework/controls/textkeys.h"

#include "framework/text/text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <limits>

namespace fw {

using detail::asBool;
using detail::asColour;
using detail::asDouble;
using detail::asInteger;
using detail::asText;
using detail::charCount;
using detail::fromQ;
using detail::Pushing;
using detail::toQ;

namespace {

Qt::Alignment horizontal(std::int64_t alignment) {
    return alignment == 2 ? Qt::AlignHCenter : alignment == 3 ? Qt::AlignRight : Qt::AlignLeft;
}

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

// ---- TextEditBase -------------------------------------------------------------------------

void TextEditBase::SetBackgroundColor(const layout::Colour& v) { backgroundColor_ = v; applyColours(); }
void TextEditBase::SetTextColor(const layout::Colour& v) { textColor_ = v; applyColours(); }
void TextEditBase::SetHasBorder(bool v) { hasBorder_ = v; applyBorder(); }
void TextEditBase::SetReadOnly(bool v) { readOnly_ = v; applyReadOnly(); }
void TextEditBase::SetTextAlignment(std::int64_t v) { textAlignment_ = v; applyAlignment(); }
void TextEditBase::SetAllowTabs(bool v) { allowTabs_ = v; applyTabs(); }
void TextEditBase::SetMaximumCharactersAllowed(std::int64_t v) { maxChars_ = v < 0 ? 0 : v; applyMaxChars(); }

void TextEditBase::applyColours() {
    QWidget* w = widget();
    QPalette pal = w->palette();
    // A disabled field keeps its colours: the memo is disabled whenever the pointer is
    // elsewhere and must stay readable.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, detail::toQColor(backgroundColor_));
        pal.setColor(group, QPalette::Text, detail::toQColor(textColor_));
    }
    w->setPalette(pal);
}

// ---- TextField ----------------------------------------------------------------------------

// Refuses an edit that would leave the field longer than its limit; the field then keeps the
// text it had, and tells the user why once the edit is undone.
class EntryLimit : public QValidator {
public:
    EntryLimit(TextField& field, QObject* parent) : QValidator(parent), field_(field) {}
    State validate(QString& input, int&) const override {
        if (field_.takes(input)) return Acceptable;
        refused = true;
        return Invalid;
    }
    mutable bool refused = false;

private:
    TextField& field_;
};

namespace {
void tellTooLong(std::int64_t limit) {
    showErrorMessage("この欄に入力できるのは " + std::to_string(limit) +
                     " 文字までです。それより長い文字列は受け付けませんでした。");
}

// What the view does by itself within its stretch but must do over the whole text where the
// stretch is only part of it.
enum class WholeKey { None, Home, End, SelectHome, SelectEnd, Copy, Cut, SelectAll };

WholeKey wholeKey(const QKeyEvent& k) {
    using K = QKeySequence;
    // clang-format off
    static const std::pair<K::StandardKey, WholeKey> keys[] = {
        {K::MoveToStartOfLine, WholeKey::Home},       {K::MoveToStartOfBlock, WholeKey::Home},
        {K::MoveToStartOfDocument, WholeKey::Home},   {K::MoveToEndOfLine, WholeKey::End},
        {K::MoveToEndOfBlock, WholeKey::End},         {K::MoveToEndOfDocument, WholeKey::End},
        {K::SelectStartOfLine, WholeKey::SelectHome}, {K::SelectStartOfBlock, WholeKey::SelectHome},
        {K::SelectStartOfDocument, WholeKey::SelectHome}, {K::SelectEndOfLine, WholeKey::SelectEnd},
        {K::SelectEndOfBlock, WholeKey::SelectEnd},   {K::SelectEndOfDocument, WholeKey::SelectEnd},
        {K::Copy, WholeKey::Copy},                    {K::Cut, WholeKey::Cut},
        {K::SelectAll, WholeKey::SelectAll},
    };
    // clang-format on
    for (const auto& [sequence, key] : keys)
        if (k.matches(sequence)) return key;
    return WholeKey::None;
}

// A menu item whose text ends in the key's shortcut.
bool endsWith(const QAction& item, QKeySequence::StandardKey key) {
    return item.text().endsWith(QLatin1Char('\t') +
                                QKeySequence(key).toString(QKeySequence::NativeText));
}

std::optional<EditCommand> menuCommand(const QAction& item) {
    const std::pair<QKeySequence::StandardKey, EditCommand> commands[] = {
        {QKeySequence::Cut, EditCommand::Cut},
        {QKeySequence::Copy, EditCommand::Copy},
        {QKeySequence::Paste, EditCommand::Paste},
        {QKeySequence::SelectAll, EditCommand::SelectAll},
    };
    for (const auto& [key, command] : commands)
        if (endsWith(item, key)) return command;
    return std::nullopt;
}
}  // namespace

class FieldEdit : public QLineEdit, public EditCommandTarget {
public:
    explicit FieldEdit(TextField& model) : model_(model) {}
    bool runEditCommand(EditCommand command) override { return model_.runEditCommand(command); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const bool taken = detail::takeKeyPress(model_, e, [&](QEvent* ev) {
                if (!model_.takeKey(static_cast<QKeyEvent*>(ev))) QLineEdit::event(ev);
            });
            model_.followCaret();
            return taken;
        }
        // A middle click pastes the X11 selection, checked and made as any other paste.
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton && model_.pasteSelection()) {
            e->accept();
            return true;
        }
        const bool handled = QLineEdit::event(e);
        // The stretch moves only once the view is done with the caret: not in mid-drag.
        const auto t = e->type();
        if (t == QEvent::MouseButtonRelease || t == QEvent::InputMethod || t == QEvent::Drop)
            model_.followCaret();
        return handled;
    }
    // Qt's own menu, its commands acting on the whole text as the Edit menu's do: the view's
    // own would copy or cut only the stretch it holds. Its items are known by their shortcuts,
    // and Delete by its place after Paste.
    void contextMenuEvent(QContextMenuEvent* e) override {
        QMenu* menu = createStandardContextMenu();
        const QList<QAction*> items = menu->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const std::optional<EditCommand> command =
                i > 0 && endsWith(*items[i - 1], QKeySequence::Paste) ? EditCommand::Clear
                                                                      : menuCommand(*items[i]);
            if (!command) continue;
            QObject::disconnect(items[i], &QAction::triggered, nullptr, nullptr);
            QObject::connect(items[i], &QAction::triggered, this, [this, command = *command] {
                detail::guarded([&] { model_.runEditCommand(command); });
                model_.followCaret();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        detail::guarded([this] { model_.GotFocus(model_); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        detail::guarded([this] { model_.LostFocus(model_); });
    }

private:
    TextField& model_;
};

TextField::TextField(std::int64_t index) : TextEditBase(new FieldEdit(*this), index) {
    edit_ = static_cast<QLineEdit*>(widget());
    edit_->setAttribute(Qt::WA_NoMousePropagation);
    edit_->setMaxLength(INT_MAX);
    applyFont(resolvedFont());
    applyColours();
    applyAlignment();
    limit_ = new EntryLimit(*this, edit_);
    edit_->setValidator(limit_);
    QObject::connect(edit_, &QLineEdit::inputRejected, edit_, [this] {
        if (!std::exchange(limit_->refused, false)) return;
        tellTooLong(limit());
    });
    QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
        if (!pushing_) detail::guarded([this] { fromView(); });
    });
    QObject::connect(edit_, &QLineEdit::cursorPositionChanged, edit_, [this] {
        if (!pushing_) syncSelection();
    });
    QObject::connect(edit_, &QLineEdit::selectionChanged, edit_, [this] {
        if (!pushing_) syncSelection();
    });
}

TextField::~TextField() { destroyView(); }

// The part of the selection outside the stretch, which the view neither shows nor removes.
std::int64_t TextField::selectedBeside() const {
    if (anchor_ < text_.start()) return text_.start() - anchor_;
    if (anchor_ > text_.end()) return anchor_ - text_.end();
    return 0;
}

// The view edited its stretch. An edit over a selection removes all of it, the part beyond
// the stretch too.
void TextField::fromView() {
    const QString view = edit_->text();
    const std::string now = fromQ(view);
    if (now == text_.stretch()) return syncSelection();
    text_.replaceStretch(now, detail::toChars(view, static_cast<int>(view.size())));
    if (anchor_ < text_.start()) text_.eraseBeside(anchor_, text_.start());
    else if (anchor_ > text_.end()) text_.eraseBeside(text_.end(), anchor_);
    anchor_ = caret_ = text_.start();
    syncSelection();
    TextChange(*this);
}

void TextField::syncSelection() {
    const QString t = edit_->text();
    const int cursor = edit_->cursorPosition();
    const std::int64_t caret = text_.start() + detail::toChars(t, cursor);
    std::int64_t anchor = caret;
    if (edit_->hasSelectedText()) {
        const int a =
            edit_->selectionStart() == cursor ? edit_->selectionEnd() : edit_->selectionStart();
        anchor = text_.start() + detail::toChars(t, a);
        // The view's selection stops at the stretch's end: an anchor beyond it stays.
        if ((a == 0 && anchor_ < text_.start()) || (a == t.size() && anchor_ > text_.end()))
            anchor = anchor_;
    }
    anchor_ = anchor;
    caret_ = caret;
}

// Gives the view the stretch and the selection's part in it. A view that keeps its text keeps
// its undo steps; one whose selection goes beyond it gets its text again, so that no undo
// step can change the text without removing that selection.
void TextField::showStretch() {
    Pushing pushing(pushing_);
    const QString stretch = toQ(text_.stretch());
    const bool beyond = selectedBeside() > 0;
    if (beyond || edit_->text() != stretch) edit_->setText(stretch);
    const int caret = detail::toUnits(stretch, caret_ - text_.start());
    const int anchor =
        detail::toUnits(stretch, std::clamp(anchor_, text_.start(), text_.end()) - text_.start());
    if (anchor == caret) edit_->setCursorPosition(caret);
    else edit_->setSelection(anchor, caret - anchor);
}

void TextField::setSelection(std::int64_t anchor, std::int64_t caret) {
    anchor_ = std::clamp<std::int64_t>(anchor, 0, text_.chars());
    caret_ = std::clamp<std::int64_t>(caret, 0, text_.chars());
    if (caret_ < text_.start() || caret_ > text_.end()) text_.place(caret_);
    else text_.follow(caret_);
    showStretch();
}

void TextField::followCaret() {
    if (text_.follow(caret_)) showStretch();
}

std::int64_t TextField::limit() const {
    return MaximumCharactersAllowed() > 0 ? MaximumCharactersAllowed() : kLongestEntry;
}

// The user's edit is taken while the text stays within the limit, or grows no longer.
bool TextField::fits(std::int64_t after) const {
    return pushing_ || after <= limit() || after <= text_.chars();
}

bool TextField::takes(const QString& stretch) const {
    const std::int64_t kept = text_.chars() - text_.length() - selectedBeside();
    return fits(kept + detail::toChars(stretch, static_cast<int>(stretch.size())));
}

// A paste checked, and made over the whole text, before the view would make it: inserting a
// long text into the view lays all of it out, and one past the limit would first go in whole
// and then be undone character by character. False leaves a short paste into a view that
// holds the whole text to the view, with its undo step.
bool TextField::paste(const QString& pasted) {
    if (edit_->isReadOnly()) return false;
    const std::int64_t after =
        text_.chars() - SelLength() + detail::toChars(pasted, static_cast<int>(pasted.size()));
    if (!fits(after)) {
        tellTooLong(limit());
        return true;
    }
    if (text_.whole() && after <= detail::FieldText::kStretch) return false;
    replaceSelection(fromQ(pasted));
    return true;
}

bool TextField::pasteSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || edit_->isReadOnly()) return false;
    const QString pasted = clipboard->text(QClipboard::Selection);
    setSelection(caret_, caret_);  // the view, too, pastes at the caret, with nothing selected
    return paste(pasted);
}

bool TextField::takeKey(QKeyEvent* k) {
    if (k->matches(QKeySequence::Paste)) return paste(QGuiApplication::clipboard()->text());
    if (text_.whole()) return false;
    switch (wholeKey(*k)) {
    case WholeKey::None: return false;
    case WholeKey::Home: setSelection(0, 0); break;
    case WholeKey::End: setSelection(text_.chars(), text_.chars()); break;
    case WholeKey::SelectHome: setSelection(anchor_, 0); break;
    case WholeKey::SelectEnd: setSelection(anchor_, text_.chars()); break;
    case WholeKey::Copy: runEditCommand(EditCommand::Copy); break;
    case WholeKey::Cut: runEditCommand(EditCommand::Cut); break;
    case WholeKey::SelectAll: runEditCommand(EditCommand::SelectAll); break;
    }
    return true;
}

// The Edit menu's commands over the whole text; a view that holds all of it does them itself.
bool TextField::runEditCommand(EditCommand command) {
    const bool mayCopy = !password_;  // a password field never gives its text away
    if (command == EditCommand::Paste) {
        if (edit_->isReadOnly()) return false;
        if (paste(toQ(services().clipboard().text()))) return true;
    }
    if (command == EditCommand::Undo || command == EditCommand::Paste || text_.whole())
        return runLineEditCommand(command, edit_);
    const bool editable = !edit_->isReadOnly();
    switch (command) {
    case EditCommand::Copy:
    case EditCommand::Cut:
    case EditCommand::Clear:
        if (SelLength() == 0 || (command != EditCommand::Copy && !editable) ||
            (command != EditCommand::Clear && !mayCopy))
            return false;
        if (command != EditCommand::Clear) services().clipboard().setText(SelText());
        if (command != EditCommand::Copy) replaceSelection("");
        return true;
    case EditCommand::SelectAll: setSelection(0, text_.chars()); return true;
    default: return false;
    }
}

// What the view can show of a text, cut to the room the field's own limit leaves beside `kept`
// characters.
std::string TextField::fitted(const std::string& v, std::int64_t kept) const {
    std::string shown = fromQ(toQ(v));
    if (MaximumCharactersAllowed() > 0)
        shown.resize(detail::byteOffset(
            shown, std::max<std::int64_t>(MaximumCharactersAllowed() - kept, 0)));
    return shown;
}

void TextField::replaceSelection(const std::string& with) {
    const std::string v = fitted(with, text_.chars() - SelLength());
    const std::int64_t start = SelStart(), length = detail::charCount(v);
    const bool changed = length != SelLength() || SelText() != v;
    text_.replace(start, SelLength(), v);
    setSelection(start + length, start + length);  // which places the stretch anew
    if (changed) TextChange(*this);
}

void TextField::SetText(const std::string& v) {
    if (v == text_.text()) return;
    std::string shown = fitted(v, 0);
    const bool changed = shown != text_.text();
    text_.assign(std::move(shown));
    setSelection(text_.chars(), text_.chars());
    if (changed) TextChange(*this);
}

void TextField::SetSelStart(std::int64_t v) { setSelection(v, v); }

void TextField::SetSelLength(std::int64_t v) {
    const std::int64_t start = SelStart();
    setSelection(start, start + std::clamp<std::int64_t>(v, 0, text_.chars() - start));
}

std::string TextField::SelText() const { return text_.slice(SelStart(), SelLength()); }

void TextField::SetSelText(const std::string& v) { replaceSelection(v); }

void TextField::SetPassword(bool v) {
    password_ = v;
    edit_->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::SetHint(const std::string& v) {
    hint_ = v;
    edit_->setPlaceholderText(toQ(v));
}

void TextField::applyReadOnly() { edit_->setReadOnly(ReadOnly()); }
void TextField::applyAlignment() { edit_->setAlignment(horizontal(TextAlignment()) | Qt::AlignVCenter); }
void TextField::applyBorder() { edit_->setFrame(HasBorder()); }

bool TextField::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_TEXT_FIELD(FW_CONTROL_SETTER)
    return false;
}

// ---- TextArea -----------------------------------------------------------------------------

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
                if (detail::guarded([&] { return model_.MouseDown(model_, at.x(), at.y()); })) return true;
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
        if (!pushing_ && requestedLine_ >= 0 && value != std::min<std::int64_t>(requestedLine_, bar->maximum()))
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

std::string TextArea::SelText() const { return lines_ ? linesSelText() : charSlice(text_, selStart_, selLength_); }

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

void TextArea::applyBorder() { edit_->setFrameShape(HasBorder() ? QFrame::StyledPanel : QFrame::NoFrame); }

void TextArea::applyTabs() { edit_->setTabChangesFocus(!AllowTabs()); }

bool TextArea::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_TEXT_AREA(FW_CONTROL_SETTER)
    return false;
}

}  // namespace fw
