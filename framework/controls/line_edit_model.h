#pragma once
// What a one-line field holds and does, whatever part of it a view shows: the whole text, the
// caret and selection, and the undo history, with every edit a plain line edit makes, key for
// key. Positions count UTF-16 units, as the line edit's do, so that each command lands where a
// user of any other line edit expects it. The history keeps runs of characters, not one entry
// each, so that undoing a paste of a million characters is one step, not a million.

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QInputMethodEvent;
class QKeyEvent;

namespace fw::detail {

class LineEditModel {
public:
    // What the model needs from outside: the clipboard it copies to and pastes from, and
    // whether the user's edit that replaces units [from, to) with `added` units may be made.
    struct Outside {
        std::function<void(const QString&, bool primary)> copy;
        std::function<QString(bool primary)> pasted;
        std::function<bool(int from, int to, qsizetype added)> admits;
    };
    explicit LineEditModel(Outside outside) : outside_(std::move(outside)) {}

    const QString& text() const { return text_; }
    int cursor() const { return cursor_; }
    // The end of the selection the caret is not at.
    int anchor() const;
    bool hasSelectedText() const { return !text_.isEmpty() && selEnd_ > selStart_; }
    int selectionStart() const { return hasSelectedText() ? selStart_ : -1; }
    int selectionEnd() const { return hasSelectedText() ? selEnd_ : -1; }
    QString selectedText() const;
    bool allSelected() const;
    // Changes since the last call: the text, and the caret or selection.
    bool takeTextChanged() { return std::exchange(textChanged_, false); }
    bool composing() const { return !preedit_.isEmpty(); }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    bool password() const { return password_; }
    void setPassword(bool v) { password_ = v; }
    // The X11 key scheme: Ctrl+Shift+Insert pastes the primary selection, and an arrow
    // collapses a selection to its end.
    void setKeyScheme(bool x11, bool windows) {
        x11Keys_ = x11;
        windowsKeys_ = windows;
    }
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

    // The program's text: no history, the caret at the end.
    void setText(const QString& text);
    // The commands, as a line edit's.
    void moveCursor(int pos, bool mark);
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    void home(bool mark) { moveCursor(0, mark); }
    void end(bool mark) { moveCursor(static_cast<int>(text_.size()), mark); }
    void cursorForward(bool mark, int steps);
    void cursorWordForward(bool mark) { moveCursor(nextWord(cursor_), mark); }
    void cursorWordBackward(bool mark) { moveCursor(previousWord(cursor_), mark); }
    void selectWordAtPos(int pos);
    // The program's text; the user's goes through enter, which may refuse it.
    void insert(const QString& s);
    void enter(const QString& s) {
        if (admits(s.size())) insert(s);
    }
    void backspace();
    void del();
    void deleteSelected();  // the context menu's Delete
    void undo();
    void redo();
    void copy(bool primary = false) const;
    void cut();
    void paste(bool primary = false);
    // A key that reached the field; false when it is not one the field knows (the caller
    // then leaves it alone).
    bool processKey(QKeyEvent* event);
    // An input method's commit and replacement; the preedit is the view's to show.
    void processInputMethod(const QInputMethodEvent* event);

    int nextCursorPosition(int pos) const;
    int previousCursorPosition(int pos) const;
    int nextWord(int pos) const;
    int previousWord(int pos) const;

private:
    enum Type : std::uint8_t {
        Separator,
        Insert,
        Remove,
        Delete,
        RemoveSelection,
        DeleteSelection,
        SetSelection
    };
    // Commands of one type whose positions step by `step` (-1, 0 or 1), each with its
    // character; selStart and selEnd are every member's.
    struct Run {
        Type type;
        int pos, step, selStart, selEnd;
        QString chars;
        int last() const { return pos + step * (static_cast<int>(chars.size()) - 1); }
    };
    void addCommand(Type type, int pos, QChar c, int selStart, int selEnd);
    void addCommands(Type type, int pos, int step, QStringView chars, int selStart, int selEnd);
    void separate() { separator_ = true; }
    void internalDeselect();
    void internalInsert(const QString& s);
    void internalDelete(bool wasBackspace);
    void removeSelectedText();
    void placeAsBefore(const Run& r);  // the caret and selection a run keeps
    void undoRun(const Run& r);
    void redoRun(const Run& r);
    bool admits(qsizetype added) const;
    QChar shown(int i) const;
    bool whiteSpace(int i) const;
    bool wordSeparator(int i) const;
    bool graphemeBoundary(int pos) const;

    Outside outside_;
    QString text_, preedit_;
    int cursor_ = 0, selStart_ = 0, selEnd_ = 0;
    std::vector<Run> history_;
    std::size_t undoState_ = 0;  // runs done; a run is undone and redone whole
    bool separator_ = false, readOnly_ = false, password_ = false, textChanged_ = false;
    bool x11Keys_ = false, windowsKeys_ = false;
};

}  // namespace fw::detail
