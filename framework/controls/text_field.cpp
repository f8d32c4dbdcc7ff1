#include "framework/controls/text_field.h"

#include "framework/controls/text_units.h"
#include "framework/controls/textkeys.h"

#include "framework/services/seams.h"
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
#include <QValidator>

#include <algorithm>
#include <climits>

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

std::int64_t TextField::positionAt(const QPoint& p) const {
    return text_.start() + detail::toChars(edit_->text(), edit_->cursorPositionAt(p));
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
void TextField::applyAlignment() {
    edit_->setAlignment(horizontal(TextAlignment()) | Qt::AlignVCenter);
}
void TextField::applyBorder() { edit_->setFrame(HasBorder()); }

bool TextField::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_TEXT_FIELD(FW_CONTROL_SETTER)
    return false;
}

}  // namespace fw
