/*
 * Reports a text field to assistive technology as one whole text, though its QLineEdit may hold
 * only a part. Two paths work together: TextField::tellAccessible sends change events found by
 * comparing the model with the told_ snapshot, and FieldAccessible answers queries and carries out
 * edits on the same model. A process-wide update handler drops the text, caret and selection
 * events of registered views, unless gTelling shows that tellAccessible is sending them. Both
 * kinds of event name the same QLineEdit, so that flag is all that tells them apart.
 */
#include "framework/controls/field_accessible.h"

#include "framework/controls/accessible.h"
#include "framework/controls/text_field.h"
#include "framework/controls/text_units.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>

#include <QSet>

#include <algorithm>

namespace fw {

namespace {

// Bare addresses, only compared with an event's object. An entry stays until holdBackViewEvents is
// called for that view with held false.
QSet<const QObject*>& heldViews() {
    static QSet<const QObject*> views;
    return views;
}
bool gTelling = false;
QAccessible::UpdateHandler gNextHandler = nullptr;

void holdBack(QAccessibleEvent* e);

void passOn(QAccessibleEvent* e) {
    if (gNextHandler) return gNextHandler(e);
    // No handler came before this one: the platform's own, reached with this one out of the way.
    QAccessible::installUpdateHandler(nullptr);
    // updateAccessibility calls whichever handler is installed, so with holdBack still in place
    // the two would call each other without end.
    QAccessible::updateAccessibility(e);
    QAccessible::installUpdateHandler(holdBack);
}

void holdBack(QAccessibleEvent* e) {
    switch (e->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        // Returning here drops the event. Event types not listed above, and objects not in the
        // set, go on to the next handler.
        if (!gTelling && heldViews().contains(e->object())) return;
        break;
    default: break;
    }
    passOn(e);
}

}  // namespace

void detail::holdBackViewEvents(QLineEdit* view, bool held) {
    // The static initialiser runs once, at the first call. A second installation would return
    // holdBack itself as the previous handler, and passOn would then recurse for ever.
    static const bool installed = [] {
        gNextHandler = QAccessible::installUpdateHandler(holdBack);
        return true;
    }();
    (void)installed;
    if (held) heldViews().insert(view);
    else heldViews().remove(view);
}

// What changed since the last time, told in the whole text's offsets.
void TextField::tellAccessible(bool textChanged) {
    // With no client listening the snapshot is dropped, so the first call after one appears
    // compares with an empty text and reports the whole text as inserted at 0.
    if (!QAccessible::isActive()) {
        told_.reset();
        return;
    }
    const QString& now = model_.text();
    const int caret = model_.cursor();
    gTelling = true;
    // Callers must pass textChanged whenever the text differs: the snapshot is replaced below in
    // either case, so a difference not told now is never told.
    if (textChanged || !told_) {
        const QString before = told_ ? told_->text : QString();
        // head and tail are the lengths left unchanged at each end. From "abcd" to "abXd" they are
        // 2 and 1, so gone is "c", came is "X", and one update event goes out at offset 2.
        const auto [head, tail] = detail::sharedEnds(before, now);
        const QString gone = before.mid(head, before.size() - head - tail);
        const QString came = now.mid(head, now.size() - head - tail);
        const int at = static_cast<int>(head);
        if (!gone.isEmpty() && !came.isEmpty()) {
            QAccessibleTextUpdateEvent e(edit_, at, gone, came);
            e.setCursorPosition(caret);
            QAccessible::updateAccessibility(&e);
        } else if (!gone.isEmpty()) {
            QAccessibleTextRemoveEvent e(edit_, at, gone);
            e.setCursorPosition(caret);
            QAccessible::updateAccessibility(&e);
        } else if (!came.isEmpty()) {
            QAccessibleTextInsertEvent e(edit_, at, came);
            e.setCursorPosition(caret);
            QAccessible::updateAccessibility(&e);
        }
    }
    const int selStart = model_.hasSelectedText() ? model_.selectionStart() : -1;
    const int selEnd = model_.hasSelectedText() ? model_.selectionEnd() : -1;
    // Sent after the text event, so that the caret offset refers to a text the client already
    // knows. told_ still holds the previous state here.
    if (!told_ || told_->caret != caret) {
        QAccessibleTextCursorEvent e(edit_, caret);
        QAccessible::updateAccessibility(&e);
    }
    if (told_ && (told_->selStart != selStart || told_->selEnd != selEnd)) {
        QAccessibleTextSelectionEvent e(edit_, selStart, selEnd);
        e.setCursorPosition(caret);
        QAccessible::updateAccessibility(&e);
    }
    gTelling = false;
    told_ = Told{now, caret, selStart, selEnd};
}

// Offsets count UTF-16 units of the whole text, as a line edit's do.
class FieldAccessible : public detail::ViewAccessible,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    FieldAccessible(QLineEdit* view, TextField& field)
        : ViewAccessible(view, QAccessible::EditableText), field_(field) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Each base interface sits at its own address within the object, so the cast must come
        // before the conversion to void*; a plain this would point at the wrong part.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return ViewAccessible::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        QString s;
        // A password gives one star for each UTF-16 unit, so "abc" reads "***" and its length
        // agrees with characterCount(). An empty value falls through to the base class.
        if (t == QAccessible::Value)
            s = shown() ? model().text() : QString(model().text().size(), QLatin1Char('*'));
        if (s.isEmpty()) s = ViewAccessible::text(t);
        if (s.isEmpty() && t == QAccessible::Description) s = view().placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return ViewAccessible::setText(t, text);
        field_.SetText(text.toStdString());
    }
    QAccessible::State state() const override {
        QAccessible::State s = ViewAccessible::state();
        s.editable = true;
        s.readOnly = model().readOnly();
        s.passwordEdit = !shown();
        s.selectableText = true;
        return s;
    }

    QString text(int startOffset, int endOffset) const override {
        // Reversed offsets are caught first, because mid takes a negative count as "to the end":
        // text(5, 2) would otherwise return everything from 5 on.
        if (startOffset > endOffset || !shown()) return {};
        return model().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(model().text().size()); }
    int cursorPosition() const override { return model().cursor(); }
    void setCursorPosition(int position) override {
        model().moveCursor(std::clamp(position, 0, characterCount()), false);
        // Methods here that change the model directly follow the change with finish() on the
        // field.
        field_.finish();
    }
    int selectionCount() const override { return model().hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !model().hasSelectedText()) return;
        *startOffset = model().selectionStart();
        *endOffset = model().selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override {
        // There is at most one selection, index 0, so adding one replaces the one before.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0) return;
        model().deselect();
        field_.finish();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        const int n = characterCount();
        // Both ends are clamped before the length is taken: with 5 characters, 3 to 9 becomes
        // start 3, length 2. Reversed offsets give a negative length, 4 to 1 being start 4, length
        // -3.
        model().setSelection(std::clamp(startOffset, 0, n),
                             std::clamp(endOffset, 0, n) - std::clamp(startOffset, 0, n));
        field_.finish();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        if (!shown()) return none(startOffset, endOffset);
        // Qt's base version finds the boundaries through this class's text() and characterCount(),
        // so its offsets are those of the whole text.
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        if (!shown()) return none(startOffset, endOffset);
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (!shown()) return none(startOffset, endOffset);
        return QAccessibleTextInterface::textAtOffset(at(offset), type, startOffset, endOffset);
    }
    // Only characters in the stretch the view holds have a place on screen.
    QRect characterRect(int offset) const override {
        // From whole-text offset to the view's own: with viewStart_ at 1000, offset 1010 is the
        // view's character 10.
        const int local = offset - field_.viewStart_;
        if (local < 0 || local >= field_.viewLength_) return {};
        QLineEdit& v = view();
        int x = 0;
        // Binary search for the leftmost x at which the view reports position local or a later
        // one. In a view 100 wide it tries 50 first, then 51 to 100 if the position there is still
        // below local.
        for (int left = 0, right = v.width(); left <= right;) {
            const int mid = (left + right) / 2;
            if (v.cursorPositionAt(QPoint(mid, v.height() / 2)) < local) left = mid + 1;
            else x = mid, right = mid - 1;
        }
        const QFontMetrics fm(v.font());
        const QRect r(x, v.textMargins().top(), fm.horizontalAdvance(text(offset, offset + 1)),
                      fm.height());
        return QRect(v.mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field_.viewPosition(view().mapFromGlobal(point));
    }
    // Scrolls by moving the caret to the end of the substring; the start is not used.
    void scrollToSubstring(int, int endIndex) override { setCursorPosition(endIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // Checked before the selection is touched, so a refused edit leaves the caret and
        // selection as they were.
        if (model().readOnly()) return;
        // Insertion and deletion come through here too. insertText(3, "x") selects the empty range
        // at 3 and enters "x"; deleteText selects its range and enters an empty string.
        setSelection(0, startOffset, endOffset);
        model().enter(text);
        field_.finish();
    }

private:
    // field_ is a reference, so a const method still gets a model it can change; queries and edits
    // share this accessor.
    detail::LineEditModel& model() const { return field_.model_; }
    bool shown() const { return !model().password(); }
    QLineEdit& view() const { return *field_.edit_; }
    // -2 stands for the caret; other values, -1 among them, go to Qt's base version unchanged.
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    static QString none(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // Not owned: the field must outlive any use of this object.
    TextField& field_;
};

QAccessibleInterface* detail::makeFieldAccessible(QLineEdit* view, TextField& field) {
    return new FieldAccessible(view, field);
}

}  // namespace fw
