#include "framework/controls/edit_commands.h"

#include "framework/services/seams.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QValidator>

namespace fw {

namespace {

bool lineEditCommand(EditCommand command, QLineEdit* edit) {
    // A password field never gives its text away.
    const bool mayCopy = edit->echoMode() == QLineEdit::Normal;
    switch (command) {
    case EditCommand::Undo:
        if (edit->isReadOnly() || !edit->isUndoAvailable()) return false;
        edit->undo();
        return true;
    case EditCommand::Cut:
        if (edit->isReadOnly() || !mayCopy || !edit->hasSelectedText()) return false;
        services().clipboard().setText(edit->selectedText().toStdString());
        edit->del();
        return true;
    case EditCommand::Copy:
        if (!mayCopy || !edit->hasSelectedText()) return false;
        services().clipboard().setText(edit->selectedText().toStdString());
        return true;
    case EditCommand::Paste: {
        if (edit->isReadOnly()) return false;
        const QString pasted = QString::fromStdString(services().clipboard().text());
        // A field that would refuse the result is asked first: inserting a huge text only to
        // have the field undo it, character by character, takes seconds.
        if (const QValidator* v = edit->validator()) {
            QString next = edit->text();
            const int at =
                edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            next.replace(at, edit->selectedText().size(), pasted);
            int caret = at + static_cast<int>(pasted.size());
            if (v->validate(next, caret) == QValidator::Invalid) {
                emit edit->inputRejected();
                return true;
            }
        }
        edit->insert(pasted);
        return true;
    }
    case EditCommand::Clear:
        if (edit->isReadOnly() || !edit->hasSelectedText()) return false;
        edit->del();
        return true;
    case EditCommand::SelectAll: edit->selectAll(); return true;
    }
    return false;
}

template <class Edit>
bool textEditCommand(EditCommand command, Edit* edit) {
    QTextCursor cursor = edit->textCursor();
    const bool selected = cursor.hasSelection();
    switch (command) {
    case EditCommand::Undo:
        if (edit->isReadOnly() || !edit->document()->isUndoAvailable()) return false;
        edit->undo();
        return true;
    case EditCommand::Cut:
        if (edit->isReadOnly() || !selected) return false;
        services().clipboard().setText(cursor.selection().toPlainText().toStdString());
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
        return true;
    case EditCommand::Copy:
        if (!selected) return false;
        services().clipboard().setText(cursor.selection().toPlainText().toStdString());
        return true;
    case EditCommand::Paste:
        if (edit->isReadOnly()) return false;
        edit->insertPlainText(QString::fromStdString(services().clipboard().text()));
        return true;
    case EditCommand::Clear:
        if (edit->isReadOnly() || !selected) return false;
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
        return true;
    case EditCommand::SelectAll: edit->selectAll(); return true;
    }
    return false;
}

}  // namespace

bool runWidgetEditCommand(EditCommand command, QWidget* target) {
    if (auto* line = qobject_cast<QLineEdit*>(target)) return lineEditCommand(command, line);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) return textEditCommand(command, plain);
    if (auto* rich = qobject_cast<QTextEdit*>(target)) return textEditCommand(command, rich);
    return false;
}

void detail::installEditCommands() {
    static const bool installed = [] {
        setWidgetEditCommands(runWidgetEditCommand);
        return true;
    }();
    (void)installed;
}

}  // namespace fw
