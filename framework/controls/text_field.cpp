/*
 * Runs a one-line field from a LineEditModel that holds the whole text, caret, selection and
 * history, while a QLineEdit shows a stretch of it around the caret. FieldEdit turns keys, input
 * method events, mouse, drops and menu choices into calls on the model, and the setters for text
 * and selection do the same. After such a call finish() must run: it drops the caches, brings the
 * view in line, informs accessibility, raises TextChange and then reports a refused entry. Model
 * and view count in UTF-16 units, the public members in characters; toChars and toUnits convert.
 */
#include "framework/controls/text_field.h"

#include "framework/controls/accessible.h"
#include "framework/controls/field_accessible.h"
#include "framework/controls/text_units.h"
#include "framework/controls/textkeys.h"

#include "framework/services/seams.h"
#include "framework/text/text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>
#include <climits>

namespace fw {

using detail::asBool;
using detail::asColour;
using detail::asDouble;
using detail::asInteger;
using detail::asText;
using detail::fromQ;
using detail::horizontal;
using detail::toQ;

namespace {

// Called from finish(), once the refused edit is over, and not from within the model's check.
void tellTooLong(std::int64_t limit) {
    showErrorMessage("この欄に入力できるのは " + std::to_string(limit) +
                     " 文字までです。それより長い文字列は受け付けませんでした。");
}

// A shortcut another control of the window owns is not shown beside a menu item: the key
// would reach that control, not the field.
bool ownedElsewhere(const QWidget& field, const QKeySequence& key) {
    const QWidget* window = field.window();
    if (!window) return false;
    // findChildren does not include the window itself, so its own actions are put in first.
    QList<QAction*> actions = window->actions();
    for (const QWidget* w : window->findChildren<QWidget*>()) actions += w->actions();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
        // A disabled action does not answer its key, so it does not count as an owner.
        return a->isEnabled() && a->shortcuts().contains(key);
    });
}

}  // namespace

// The field's view: a QLineEdit that shows the stretch and hands every input to the model.
class FieldEdit : public QLineEdit, public EditCommandTarget {
public:
    // Runs while TextField's base is still being constructed, before model_ exists there, so it
    // may store the reference but must not use it.
    explicit FieldEdit(TextField& model) : model_(model) {}
    bool runEditCommand(EditCommand command) override { return model_.runEditCommand(command); }

protected:
    // Key presses are caught here and not in keyPressEvent because QWidget::event handles Tab
    // before keyPressEvent is reached. QLineEdit sees a key only when the model did not take it.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            return detail::takeKeyPress(model_, e, [&](QEvent* ev) {
                // A key no line edit binds goes on as usual: Tab moves the focus.
                if (!model_.model_.processKey(static_cast<QKeyEvent*>(ev))) QLineEdit::event(ev);
                model_.finish();
            });
        return QLineEdit::event(e);
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        // The composition shown so far goes first, so that the view takes the model's text
        // without committing it.
        QInputMethodEvent done;
        // An empty input method event clears the composition in the view without inserting
        // anything.
        QLineEdit::inputMethodEvent(&done);
        model_.model_.processInputMethod(e);
        model_.finish();
        // The view shows the composition; the text is the model's.
        QList<QInputMethodEvent::Attribute> shown;
        // Selection attributes are dropped because finish() has just placed the caret and
        // selection from the model, and they would move them again.
        for (const auto& a : e->attributes())
            if (a.type != QInputMethodEvent::Selection) shown.append(a);
        // Built without the commit string, which the model has already been handed; passing it on
        // would insert it into the view a second time.
        QInputMethodEvent preedit(e->preeditString(), shown);
        QLineEdit::inputMethodEvent(&preedit);
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressedAt_ = e->position().toPoint();
        // While a composition is under way the mouse goes to QLineEdit, which is showing it, and
        // the model's caret stays where it is.
        if (model_.model_.composing()) return QLineEdit::mousePressEvent(e);
        // A right press leaves the selection alone, so that the context menu can act on it.
        if (e->button() == Qt::RightButton) return;
        auto& m = model_.model_;
        // Qt reports a third click as an ordinary press. It counts as a triple click when it comes
        // soon enough after the last double click and close enough to it; the timer is invalid
        // until the first double click.
        if (tripleClick_.isValid() &&
            tripleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
            (pressedAt_ - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
            m.selectAll();
        } else {
            m.moveCursor(model_.viewPosition(pressedAt_),
                         e->modifiers().testFlag(Qt::ShiftModifier));
        }
        model_.finish();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (model_.model_.composing()) return QLineEdit::mouseMoveEvent(e);
        if (!(e->buttons() & Qt::LeftButton)) return;
        auto& m = model_.model_;
        const QPoint at = e->position().toPoint();
        const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Dragging well above or below the press selects to one end of the text. With the press at
        // y 10 and a threshold of 20, y 31 selects to the end in a left-to-right field. A
        // threshold of 0 turns this off.
        if (threshold > 0 && at.y() > pressedAt_.y() + threshold) rtl ? m.home(true) : m.end(true);
        else if (threshold > 0 && at.y() + threshold < pressedAt_.y())
            rtl ? m.end(true) : m.home(true);
        else m.moveCursor(model_.viewPosition(at), true);
        model_.finish();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (model_.model_.composing()) return QLineEdit::mouseReleaseEvent(e);
        // What follows concerns the primary selection, which exists on X11 for one; elsewhere a
        // release does nothing.
        if (!QGuiApplication::clipboard()->supportsSelection()) return;
        auto& m = model_.model_;
        if (e->button() == Qt::LeftButton) {
            m.copy(true);
        } else if (!m.readOnly() && e->button() == Qt::MiddleButton) {
            // The press has already moved the caret here. Deselecting first makes the paste insert
            // at that place and not replace a selection.
            m.deselect();
            m.paste(true);
            model_.finish();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (model_.model_.composing()) return QLineEdit::mouseDoubleClickEvent(e);
        if (e->button() != Qt::LeftButton) return;
        model_.model_.selectWordAtPos(model_.viewPosition(e->position().toPoint()));
        model_.finish();
        // Starts the time within which the next press counts as a triple click.
        tripleClick_.start();
        tripleClickAt_ = e->position().toPoint();
    }
    void dropEvent(QDropEvent* e) override {
        const QString dropped = e->mimeData()->text();
        auto& m = model_.model_;
        // A null string means the drag carries no text. finish() still runs, because QLineEdit
        // moves its own caret during a drag and the view has to return to the model's.
        if (dropped.isNull() || m.readOnly()) {
            e->ignore();
            return model_.finish();
        }
        m.moveCursor(model_.viewPosition(e->position().toPoint()), false);
        e->acceptProposedAction();
        m.enter(dropped);
        model_.finish();
    }
    void dragLeaveEvent(QDragLeaveEvent* e) override {
        QLineEdit::dragLeaveEvent(e);
        // Puts the view's caret back where the model has it after the drag moved it.
        model_.showStretch(false);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (model_.model_.composing()) return;
        QMenu* menu = standardMenu();
        // popup() returns at once, so the menu cannot be deleted here and frees itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        const auto why = e->reason();
        // Arriving by keyboard selects everything unless a selection exists. Focus gained by a
        // click does not, as the press places the caret.
        if ((why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
             why == Qt::ShortcutFocusReason) &&
            !model_.model_.hasSelectedText())
            model_.model_.selectAll();
        model_.finish();
        detail::guarded([this] { model_.GotFocus(model_); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        const auto why = e->reason();
        // The selection survives a switch to another window and the opening of a popup; without
        // the latter, the field's own menu would clear what Cut and Copy are to act on.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            model_.model_.deselect();
        model_.finish();
        detail::guarded([this] { model_.LostFocus(model_); });
    }

private:
    // The menu a line edit offers, each item running its command on the model.
    QMenu* standardMenu() {
        // Which items are enabled is settled here, when the menu is built, from the model's state
        // at that moment.
        auto& m = model_.model_;
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("qt_edit_menu"));
        const bool editable = !m.readOnly(), shown = !m.password();
        const auto add = [&](const char* caption, const char* name, QKeySequence::StandardKey key,
                             bool enabled, auto run) {
            // Looked up in QLineEdit's translation context, so the captions follow the
            // translations available for a standard line edit.
            QString text = QLineEdit::tr(caption);
            const QKeySequence sequence(key);
            // The key is added after a tab as plain text for display; no shortcut is registered on
            // the action.
            if (key != QKeySequence::UnknownKey &&
                !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) &&
                !ownedElsewhere(*this, sequence))
                text += u'\t' + sequence.toString(QKeySequence::NativeText);
            QAction* item = menu->addAction(text);
            item->setObjectName(QString::fromLatin1(name));
            item->setEnabled(enabled);
            const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
            if (!icon.isNull()) item->setIcon(icon);
            // The run function is captured by value because the locals of this call are gone when
            // the item is chosen. With the view as context object, the connection ends with the
            // view.
            QObject::connect(item, &QAction::triggered, this, [this, run] {
                detail::guarded([&] { run(model_.model_); });
                model_.finish();
            });
        };
        using M = detail::LineEditModel;
        if (editable) {
            add("&Undo", "edit-undo", QKeySequence::Undo, m.isUndoAvailable(),
                [](M& x) { x.undo(); });
            add("&Redo", "edit-redo", QKeySequence::Redo, m.isRedoAvailable(),
                [](M& x) { x.redo(); });
            menu->addSeparator();
            // Cut and Copy are disabled in a password field, which keeps its text off the
            // clipboard.
            add("Cu&t", "edit-cut", QKeySequence::Cut, m.hasSelectedText() && shown,
                [](M& x) { x.cut(); });
        }
        add("&Copy", "edit-copy", QKeySequence::Copy, m.hasSelectedText() && shown,
            [](M& x) { x.copy(); });
        if (editable) {
            add("&Paste", "edit-paste", QKeySequence::Paste, !services().clipboard().text().empty(),
                [](M& x) { x.paste(); });
            add("Delete", "edit-delete", QKeySequence::UnknownKey, m.hasSelectedText(),
                [](M& x) { x.deleteSelected(); });
        }
        menu->addSeparator();
        add("Select All", "edit-select-all", QKeySequence::SelectAll,
            !m.text().isEmpty() && !m.allSelected(), [](M& x) { x.selectAll(); });
        return menu;
    }

    TextField& model_;
    QPoint pressedAt_, tripleClickAt_;
    QElapsedTimer tripleClick_;

public:
    TextField& field() const { return model_; }
};

namespace {
// Returns null for objects that are not a FieldEdit, leaving those to be handled elsewhere.
QAccessibleInterface* fieldAccessible(const QString&, QObject* object) {
    auto* view = dynamic_cast<FieldEdit*>(object);
    return view ? detail::makeFieldAccessible(view, view->field()) : nullptr;
}
}  // namespace

// The view is made first, as the base needs it, and the model after it. outside() may run this
// early because it only builds functions that use the members later, when they are called.
TextField::TextField(std::int64_t index)
    : TextEditBase(new FieldEdit(*this), index), model_(outside()) {
    edit_ = static_cast<QLineEdit*>(widget());
    edit_->setAttribute(Qt::WA_NoMousePropagation);
    // Lifts QLineEdit's own length limit, which counts units; the user's limit is checked in
    // admits().
    edit_->setMaxLength(INT_MAX);
    detail::installAccessibleFactory(fieldAccessible);
    detail::holdBackViewEvents(edit_, true);
    const auto redo = QKeySequence::keyBindings(QKeySequence::Redo);
    // The key scheme follows the platform: whether it binds a key to deleting up to the end of the
    // line, and whether Ctrl+Y is among its keys for redo.
    model_.setKeyScheme(!QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty(),
                        redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // The base constructor applies nothing, so the starting font, colours and alignment reach the
    // view here.
    applyFont(resolvedFont());
    applyColours();
    applyAlignment();
}

TextField::~TextField() {
    // Undoes the constructor's call while the view still exists. The view is then destroyed before
    // the members, since it refers to this object and its model.
    detail::holdBackViewEvents(edit_, false);
    destroyView();
}

// The model's links to the world. With primary false, copying and pasting use the application's
// clipboard service; with primary true, the system's primary selection, where a platform without
// one ignores a copy and pastes a null string.
detail::LineEditModel::Outside TextField::outside() {
    detail::LineEditModel::Outside o;
    o.copy = [](const QString& t, bool primary) {
        if (!primary) return services().clipboard().setText(fromQ(t));
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) clipboard->setText(t, QClipboard::Selection);
    };
    o.pasted = [](bool primary) {
        if (!primary) return toQ(services().clipboard().text());
        QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    };
    o.admits = [this](int from, int to, qsizetype added) { return admits(from, to, added); };
    return o;
}

std::int64_t TextField::limit() const {
    // Without a limit set, what the user enters is still held to kLongestEntry. Text set by the
    // program is not, because fitted() looks at the property itself.
    return MaximumCharactersAllowed() > 0 ? MaximumCharactersAllowed() : kLongestEntry;
}

// The one check of what the user adds: an edit that leaves the text longer than the limit,
// and longer than it was, is refused whole.
bool TextField::admits(int from, int to, qsizetype added) {
    // Replacing five units by three passes here even in a text already over the limit, so that
    // such a text can be shortened.
    if (added <= to - from) return true;  // the text gets no longer in units, so in characters
    const QString& t = model_.text();
    const std::int64_t now = toChars(static_cast<int>(t.size()));
    const std::int64_t removed = toChars(to) - toChars(from);
    // Where every character is one unit, the added units are its characters.
    const std::int64_t after = now - removed + added;
    if (after <= limit() || after <= now) return true;
    // Only noted here, because the model is in the middle of the edit; finish() shows the message
    // later.
    refused_ = true;
    return false;
}

void TextField::finish() {
    const bool changed = model_.takeTextChanged();
    if (changed) {
        // Both caches derive from the text and must go before anything below converts a position
        // or reads Text().
        text_.reset();
        astral_.reset();
    }
    showStretch(changed);
    tellAccessible(changed);
    // Raised after the view and accessibility are up to date. A handler may set the text again,
    // which runs finish() anew from within this call.
    if (changed) TextChange(*this);
    // The flag is cleared before the message opens, so that a finish() run in the meantime does
    // not show it twice.
    if (std::exchange(refused_, false)) tellTooLong(limit());
}

// The stretch keeps its place while the caret stays well inside it, and is centred on the
// caret otherwise; the view is given its text only when that changed.
void TextField::showStretch(bool textChanged) {
    const QString& t = model_.text();
    const int n = static_cast<int>(t.size()), caret = model_.cursor();
    int start = viewStart_;
    if (n <= kStretch) {
        start = 0;
    } else {
        // Were kStretch 1000, the margin would be 250. In a text of 5000 with the caret at 3000,
        // the stretch starts at 2500; a caret moved to 2700 is 200 from the start, so the stretch
        // is centred anew at 2200. A caret at 4900 gives 4400, held to 4000.
        constexpr int margin = kStretch / 4;
        const int end = std::min(start + kStretch, n);
        const bool inside = caret >= start && caret <= end &&
                            (start == 0 || caret - start >= margin) &&
                            (end == n || end - caret >= margin) && end - start == kStretch;
        if (!inside) start = std::clamp(caret - kStretch / 2, 0, n - kStretch);
        // A stretch must not begin or end inside a surrogate pair. The start steps back by one
        // unit and the end below steps forward by one, so the view may hold slightly more than
        // kStretch.
        if (start > 0 && t.at(start).isLowSurrogate()) --start;
    }
    int length = std::min(kStretch, n - start);
    if (start + length < n && length > 0 && t.at(start + length).isLowSurrogate()) ++length;
    const bool moved = start != viewStart_ || length != viewLength_;
    viewStart_ = start;
    viewLength_ = length;
    // The size comparison also catches a view whose text has come to differ in length from the
    // stretch without any change in the model.
    if (textChanged || moved || edit_->text().size() != length)
        showText(length == n ? t : t.mid(start, length));
    const int c = caret - start;
    // An anchor outside the stretch is held to its edge. With the stretch at 2500 to 3500, anchor
    // 100 and caret 3000, the view selects from 0 to 500 while the model keeps the full selection.
    const int a = std::clamp(model_.anchor(), start, start + length) - start;
    // The length is negative when the caret lies before the anchor: anchor 10 and caret 4 give
    // setSelection(10, -6), which leaves the view's caret at 4.
    if (a == c) edit_->setCursorPosition(c);
    else edit_->setSelection(a, c - a);
}

// The view is given what changed, not its whole text: a new text would reset the input method,
// ending a composition under way. Its own history, which nothing undoes, is let go of now and
// then.
void TextField::showText(const QString& now) {
    const QString before = edit_->text();
    if (now == before) return;
    // From "abcd" to "abXd" the head is 2 and the tail 1, so one unit at position 2 is selected
    // and replaced by "X".
    const auto [head, tail] = detail::sharedEnds(before, now);
    const QString came = now.mid(head, now.size() - head - tail);
    // Counts the units removed and added since the last full setText, which clears QLineEdit's
    // undo history.
    viewEdits_ += before.size() - head - tail + came.size();
    if (viewEdits_ > 16 * kStretch) {
        viewEdits_ = 0;
        return edit_->setText(now);
    }
    // For a pure insertion the length is 0 and this just places the caret; for a pure deletion the
    // insert of an empty string removes the selection.
    edit_->setSelection(static_cast<int>(head), static_cast<int>(before.size() - head - tail));
    edit_->insert(came);
}

int TextField::viewPosition(const QPoint& p) const {
    return viewStart_ + edit_->cursorPositionAt(p);
}

std::int64_t TextField::positionAt(const QPoint& p) const { return toChars(viewPosition(p)); }

// Whether any character takes two units; where none does, positions need no walk.
bool TextField::astral() const {
    // The answer is worked out once and kept until finish() sees the text change.
    if (!astral_) {
        const QString& t = model_.text();
        astral_ = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isSurrogate(); });
    }
    return *astral_;
}

std::int64_t TextField::toChars(int units) const {
    const QString& t = model_.text();
    // Positions outside the text are held to its ends. A letter, an emoji and a letter make four
    // units, so unit 3, before the last letter, is character 2.
    units = std::clamp(units, 0, static_cast<int>(t.size()));
    return astral() ? detail::toChars(t, units) : units;
}

int TextField::toUnits(std::int64_t chars) const {
    const QString& t = model_.text();
    if (!astral()) return static_cast<int>(std::clamp<std::int64_t>(chars, 0, t.size()));
    return detail::toUnits(t, chars);
}

const std::string& TextField::Text() const {
    // Converted on first use after a change. The reference returned holds until the text next
    // changes, so a caller that needs it longer must copy it.
    if (!text_) text_ = fromQ(model_.text());
    return *text_;
}

std::int64_t TextField::caretPosition() const { return toChars(model_.cursor()); }

std::int64_t TextField::SelStart() const {
    return toChars(model_.hasSelectedText() ? model_.selectionStart() : model_.cursor());
}

std::int64_t TextField::SelLength() const {
    if (!model_.hasSelectedText()) return 0;
    // Both ends are converted and then subtracted, because toChars counts from the start of the
    // text and cannot convert a length by itself.
    return toChars(model_.selectionEnd()) - toChars(model_.selectionStart());
}

std::string TextField::SelText() const { return fromQ(model_.selectedText()); }

void TextField::SetSelStart(std::int64_t v) {
    // Drops any selection, so a program sets SelStart first and SelLength after it.
    model_.moveCursor(toUnits(v), false);
    finish();
}

void TextField::SetSelLength(std::int64_t v) {
    // The length runs from the start of the present selection, or from the caret. In "hello", a
    // start of 1 and a length of 3 select "ell"; a negative length counts as 0.
    const std::int64_t from = SelStart();
    const int start = toUnits(from);
    const int end = toUnits(from + std::max<std::int64_t>(v, 0));
    model_.setSelection(start, end - start);
    finish();
}

// What the view can show of a text, cut to the room the field's own limit leaves beside `kept`
// characters.
QString TextField::fitted(const std::string& v, std::int64_t kept) const {
    QString shown = toQ(v);
    // With a limit of 10 and 7 characters kept, three characters of v remain; with 10 or more
    // kept, none do.
    if (MaximumCharactersAllowed() > 0)
        shown.truncate(
            detail::toUnits(shown, std::max<std::int64_t>(MaximumCharactersAllowed() - kept, 0)));
    return shown;
}

void TextField::SetSelText(const std::string& v) {
    // The insert replaces the selection, so the selected characters do not count as kept: 8
    // characters with 3 selected keep 5.
    const QString with = fitted(v, toChars(static_cast<int>(model_.text().size())) - SelLength());
    model_.insert(with);  // the program's text, not held to the user's limit
    finish();
}

// As a line edit's: the same text again still puts the caret at its end and forgets the
// history, and raises no TextChange.
void TextField::SetText(const std::string& v) {
    // The same text is passed on as the model holds it and not through fitted(), so it is not cut
    // even if it exceeds the present limit.
    model_.setText(v == Text() ? model_.text() : fitted(v, 0));
    finish();
}

void TextField::SetPassword(bool v) {
    // The model's flag is what bars Cut and Copy; the view's echo mode only hides the characters.
    model_.setPassword(v);
    edit_->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::SetHint(const std::string& v) {
    hint_ = v;
    edit_->setPlaceholderText(toQ(v));
}

// The Edit menu's commands; false where one has nothing to act on.
bool TextField::runEditCommand(EditCommand command) {
    // A command that returns false has changed nothing and skips finish(). Paste answers true even
    // when the clipboard is empty, as read-only is its one condition.
    auto& m = model_;
    const bool editable = !m.readOnly(), selected = m.hasSelectedText();
    switch (command) {
    case EditCommand::Undo:
        if (!m.isUndoAvailable()) return false;
        m.undo();
        break;
    case EditCommand::Cut:
        if (!editable || !selected || m.password()) return false;
        m.cut();
        break;
    case EditCommand::Copy:
        if (!selected || m.password()) return false;
        m.copy();
        break;
    case EditCommand::Paste:
        if (!editable) return false;
        m.paste();
        break;
    case EditCommand::Clear:
        if (!editable || !selected) return false;
        m.del();
        break;
    case EditCommand::SelectAll: m.selectAll(); break;
    }
    finish();
    return true;
}

void TextField::applyReadOnly() {
    // The model must know because it does the editing. The view is told as well, so that QLineEdit
    // itself turns away drops and input methods.
    model_.setReadOnly(ReadOnly());
    edit_->setReadOnly(ReadOnly());
}
void TextField::applyAlignment() {
    // setAlignment replaces both directions, so vertical centring has to be given again each time.
    edit_->setAlignment(horizontal(TextAlignment()) | Qt::AlignVCenter);
}
void TextField::applyBorder() { edit_->setFrame(HasBorder()); }

bool TextField::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_TEXT_FIELD(FW_CONTROL_SETTER)
    return false;
}

}  // namespace fw
