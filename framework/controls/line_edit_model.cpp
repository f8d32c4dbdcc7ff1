#include "framework/controls/line_edit_model.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace fw::detail {

namespace {

// Enough text on either side of a position to find the grapheme boundary there: clusters are
// short, and a window starts and ends between two characters no rule joins.
constexpr int kGraphemeWindow = 64;

bool plainBoundary(QChar a, QChar b) {
    const auto simple = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) return true;
        if (c.isSurrogate() || u < 0x300) return false;
        switch (c.category()) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Other:
        case QChar::Number_DecimalDigit:
        case QChar::Punctuation_Other:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Separator_Space:
            // Hangul syllables and jamo join one another; the rest of these stand alone.
            // Thai and Lao vowels that join the letter before, and a Malayalam letter that joins
            // the one after, are letters too.
            return !(u >= 0x1100 && u < 0x1200) && !(u >= 0xAC00 && u < 0xD800) &&
                   !(u >= 0xA960 && u < 0xA980) && !(u >= 0x0E00 && u < 0x0F00) && u != 0x0D4E;
        default: return false;
        }
    };
    return simple(a) && simple(b);
}

}  // namespace

int LineEditModel::anchor() const {
    if (!hasSelectedText()) return cursor_;
    return cursor_ == selStart_ ? selEnd_ : selStart_;
}

QString LineEditModel::selectedText() const {
    return hasSelectedText() ? text_.mid(selStart_, selEnd_ - selStart_) : QString();
}

bool LineEditModel::allSelected() const {
    return !text_.isEmpty() && selStart_ == 0 && selEnd_ == text_.size();
}

bool LineEditModel::isUndoAvailable() const {
    return !readOnly_ && undoState_ > 0 && (!password_ || history_[undoState_ - 1].type == Insert);
}

bool LineEditModel::isRedoAvailable() const {
    return !readOnly_ && !password_ && undoState_ < history_.size();
}

// Whether the user's text may replace the selection, or go in at the caret.
bool LineEditModel::admits(qsizetype added) const {
    const int from = hasSelectedText() ? selStart_ : cursor_;
    const int to = hasSelectedText() ? selEnd_ : cursor_;
    return !outside_.admits || outside_.admits(from, to, added);
}

// ---- What the view draws, and the places a caret stops ----------------------------------

// The line edit draws control characters and line and paragraph separators as blanks, and
// moves over what it draws.
QChar LineEditModel::shown(int i) const {
    const QChar c = text_.at(i);
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 0x09) || u == QChar::LineSeparator || u == QChar::ParagraphSeparator ||
        u == QChar::ObjectReplacementCharacter)
        return QChar(0x20);
    return password_ ? QChar(0x25CF) : c;
}

bool LineEditModel::whiteSpace(int i) const {
    const QChar c = shown(i);
    return !c.isSurrogate() && c.isSpace();
}

bool LineEditModel::wordSeparator(int i) const {
    static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    return separators.contains(shown(i));
}

bool LineEditModel::graphemeBoundary(int pos) const {
    const int n = static_cast<int>(text_.size());
    if (pos <= 0 || pos >= n) return true;
    if (text_.at(pos).isLowSurrogate() && text_.at(pos - 1).isHighSurrogate()) return false;
    if (password_) return true;
    // A text with no such pair for a long way is taken from a start a little further back,
    // which only a cluster longer than that could mislead.
    int from = std::max(0, pos - kGraphemeWindow);
    for (int k = 0; from > 0 && k < 16 * kGraphemeWindow; ++k, --from)
        if (plainBoundary(shown(from - 1), shown(from))) break;
    const int to = std::min(n, pos + 2);
    QString window(to - from, Qt::Uninitialized);
    for (int i = from; i < to; ++i) window[i - from] = shown(i);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(pos - from);
    return finder.isAtBoundary();
}

int LineEditModel::nextCursorPosition(int pos) const {
    const int n = static_cast<int>(text_.size());
    if (pos < 0 || pos >= n) return pos;
    ++pos;
    while (pos < n && !graphemeBoundary(pos)) ++pos;
    return pos;
}

int LineEditModel::previousCursorPosition(int pos) const {
    const int n = static_cast<int>(text_.size());
    if (pos <= 0 || pos > n) return pos;
    --pos;
    while (pos > 0 && !graphemeBoundary(pos)) --pos;
    return pos;
}

int LineEditModel::nextWord(int pos) const {
    const int n = static_cast<int>(text_.size());
    if (pos < 0 || pos >= n) return pos;
    if (wordSeparator(pos)) {
        ++pos;
        while (pos < n && wordSeparator(pos)) ++pos;
    } else {
        while (pos < n && !whiteSpace(pos) && !wordSeparator(pos)) ++pos;
    }
    while (pos < n && whiteSpace(pos)) ++pos;
    return pos;
}

int LineEditModel::previousWord(int pos) const {
    const int n = static_cast<int>(text_.size());
    if (pos <= 0 || pos > n) return pos;
    while (pos > 0 && whiteSpace(pos - 1)) --pos;
    if (pos > 0 && wordSeparator(pos - 1)) {
        --pos;
        while (pos > 0 && wordSeparator(pos - 1)) --pos;
    } else {
        while (pos > 0 && !whiteSpace(pos - 1) && !wordSeparator(pos - 1)) --pos;
    }
    return pos;
}

// ---- Caret and selection ------------------------------------------------------------------

void LineEditModel::internalDeselect() { selStart_ = selEnd_ = 0; }

void LineEditModel::setText(const QString& text) {
    internalDeselect();
    if (text != text_) textChanged_ = true;
    text_ = text;
    text_.squeeze();  // a text made from UTF-8 keeps room for as many units as it had bytes
    history_.clear();
    undoState_ = 0;
    separator_ = false;
    cursor_ = static_cast<int>(text_.size());
}

void LineEditModel::moveCursor(int pos, bool mark) {
    if (pos != cursor_) separate();
    if (mark) {
        int anchor;
        if (selEnd_ > selStart_ && cursor_ == selStart_) anchor = selEnd_;
        else if (selEnd_ > selStart_ && cursor_ == selEnd_) anchor = selStart_;
        else anchor = cursor_;
        selStart_ = std::min(anchor, pos);
        selEnd_ = std::max(anchor, pos);
    } else {
        internalDeselect();
    }
    cursor_ = pos;
}

void LineEditModel::setSelection(int start, int length) {
    const int n = static_cast<int>(text_.size());
    if (start < 0 || start > n) return;
    if (length > 0) {
        selStart_ = start;
        selEnd_ = std::min(start + length, n);
        cursor_ = selEnd_;
    } else if (length < 0) {
        selStart_ = std::max(start + length, 0);
        selEnd_ = start;
        cursor_ = selStart_;
    } else {
        selStart_ = selEnd_ = 0;
        cursor_ = start;
    }
}

void LineEditModel::selectAll() {
    selStart_ = selEnd_ = cursor_ = 0;
    moveCursor(static_cast<int>(text_.size()), true);
}

void LineEditModel::deselect() { internalDeselect(); }

void LineEditModel::cursorForward(bool mark, int steps) {
    int c = cursor_;
    for (; steps > 0; --steps) c = nextCursorPosition(c);
    for (; steps < 0; ++steps) c = previousCursorPosition(c);
    moveCursor(c, mark);
}

void LineEditModel::selectWordAtPos(int pos) {
    int next = pos + 1;
    if (next > text_.size()) --next;
    const int c = previousWord(next);
    moveCursor(c, false);
    int end = nextWord(c);
    while (end > pos && text_.at(end - 1).isSpace()) --end;
    moveCursor(end, true);
}

// ---- Edits and their history --------------------------------------------------------------

void LineEditModel::addCommand(Type type, int pos, QChar c, int selStart, int selEnd) {
    history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(undoState_), history_.end());
    if (separator_ && undoState_ > 0 && history_.back().type != Separator)
        history_.push_back(Run{Separator, cursor_, 0, selStart_, selEnd_, {}});
    separator_ = false;
    const bool unit = type != Separator && type != SetSelection;
    if (unit && !history_.empty()) {
        Run& r = history_.back();
        if (r.type == type && r.selStart == selStart && r.selEnd == selEnd) {
            // Only steps whose members lie side by side in the text: a run is then undone and
            // redone as one range.
            const int step = pos - r.last();
            const bool together = type == Insert ? step == 0 || step == 1 : step == 0 || step == -1;
            if (r.chars.size() == 1 && together) r.step = step;
            if (step == r.step) {
                r.chars.append(c);
                undoState_ = history_.size();
                return;
            }
        }
    }
    history_.push_back(Run{type, pos, 0, selStart, selEnd, unit ? QString(c) : QString()});
    undoState_ = history_.size();
}

// Commands of one type whose positions step by `step`, each with its character, as if added one
// by one, but the run takes the rest at once.
void LineEditModel::addCommands(Type type, int pos, int step, QStringView chars, int selStart,
                                int selEnd) {
    if (chars.isEmpty()) return;
    addCommand(type, pos, chars[0], selStart, selEnd);
    if (chars.size() == 1) return;
    Run& r = history_.back();
    if (r.chars.size() == 1) r.step = step;
    if (r.step == step) {
        r.chars.append(chars.mid(1));
    } else {
        history_.push_back(Run{type, pos + step, step, selStart, selEnd, chars.mid(1).toString()});
        undoState_ = history_.size();
    }
}

void LineEditModel::internalInsert(const QString& s) {
    if (hasSelectedText()) addCommand(SetSelection, cursor_, QChar(), selStart_, selEnd_);
    if (s.isEmpty()) return;
    text_.insert(cursor_, s);
    // The caret has passed the first character when its command goes in: a step separator made
    // then keeps that place.
    const int at = cursor_++;
    addCommands(Insert, at, 1, s, -1, -1);
    cursor_ = at + static_cast<int>(s.size());
    textChanged_ = true;
}

void LineEditModel::internalDelete(bool wasBackspace) {
    if (cursor_ >= text_.size()) return;
    if (hasSelectedText()) addCommand(SetSelection, cursor_, QChar(), selStart_, selEnd_);
    addCommand(wasBackspace ? Remove : Delete, cursor_, text_.at(cursor_), -1, -1);
    text_.remove(cursor_, 1);
    textChanged_ = true;
}

void LineEditModel::removeSelectedText() {
    if (!(selStart_ < selEnd_ && selEnd_ <= text_.size())) return;
    separate();
    addCommand(SetSelection, cursor_, QChar(), selStart_, selEnd_);
    // Each character from the last back, as the commands remove them.
    const auto backwards = [this](int from, int to) {
        QString chars = text_.mid(from, to - from);
        std::reverse(chars.begin(), chars.end());
        return chars;
    };
    if (selStart_ <= cursor_ && cursor_ < selEnd_) {
        // The caret inside the selection: two runs, so that undo puts it back there.
        addCommands(DeleteSelection, cursor_, -1, backwards(selStart_, cursor_ + 1), -1, 1);
        addCommands(DeleteSelection, selEnd_ - cursor_ + selStart_ - 2, -1,
                    backwards(cursor_ + 1, selEnd_), -1, -1);
    } else {
        addCommands(RemoveSelection, selEnd_ - 1, -1, backwards(selStart_, selEnd_), -1, -1);
    }
    text_.remove(selStart_, selEnd_ - selStart_);
    if (cursor_ > selStart_) cursor_ -= std::min(cursor_, selEnd_) - selStart_;
    internalDeselect();
    textChanged_ = true;
}

void LineEditModel::insert(const QString& s) {
    removeSelectedText();
    internalInsert(s);
}

void LineEditModel::backspace() {
    if (hasSelectedText()) return removeSelectedText();
    if (cursor_ == 0) return;
    --cursor_;
    if (cursor_ > 0 && text_.at(cursor_).isLowSurrogate() &&
        text_.at(cursor_ - 1).isHighSurrogate()) {
        internalDelete(true);
        --cursor_;
    }
    internalDelete(true);
}

void LineEditModel::del() {
    if (hasSelectedText()) return removeSelectedText();
    for (int n = nextCursorPosition(cursor_) - cursor_; n > 0; --n) internalDelete(false);
}

void LineEditModel::deleteSelected() {
    if (!hasSelectedText()) return;
    removeSelectedText();
    separate();
}

void LineEditModel::placeAsBefore(const Run& r) {
    selStart_ = r.selStart;
    selEnd_ = r.selEnd;
    cursor_ = r.pos;
}

// A run undone or redone at once: the same text, caret and selection as its members one by one.
void LineEditModel::undoRun(const Run& r) {
    const int n = static_cast<int>(r.chars.size());
    switch (r.type) {
    case Separator: return;
    case SetSelection: return placeAsBefore(r);
    case Insert: {
        // Members at pos, pos + step …; each undone removes its character and leaves the
        // caret where it stood.
        text_.remove(r.pos, n);
        cursor_ = r.pos;
        break;
    }
    default: {
        QString back = r.chars;
        if (r.step < 0) std::reverse(back.begin(), back.end());
        text_.insert(r.step < 0 ? r.last() : r.pos, back);
        const bool before = r.type == Remove || r.type == RemoveSelection;
        cursor_ = r.pos + (before ? 1 : 0);
        break;
    }
    }
    textChanged_ = true;
}

void LineEditModel::redoRun(const Run& r) {
    const int n = static_cast<int>(r.chars.size());
    switch (r.type) {
    case Separator:
    case SetSelection: return placeAsBefore(r);
    case Insert: {
        QString forth = r.chars;
        if (r.step == 0) std::reverse(forth.begin(), forth.end());
        text_.insert(r.pos, forth);
        cursor_ = r.last() + 1;
        break;
    }
    default:
        // A removal redone leaves nothing selected. (A line edit takes the bounds its history
        // keeps for a removed selection, -1 to 1 for part of it, as a selection: one that
        // reaches before the text.)
        text_.remove(r.step < 0 ? r.last() : r.pos, n);
        internalDeselect();
        cursor_ = r.last();
        break;
    }
    textChanged_ = true;
}

void LineEditModel::undo() {
    if (password_) {
        // A password field's undo only clears it.
        selStart_ = 0;
        selEnd_ = static_cast<int>(text_.size());
        removeSelectedText();
        separate();
        return;
    }
    if (!isUndoAvailable()) return;
    internalDeselect();
    while (undoState_ > 0) {
        const Run& r = history_[--undoState_];
        undoRun(r);
        if (r.type == Separator) continue;
        if (undoState_ > 0) {
            const Type next = history_[undoState_ - 1].type;
            if (next != r.type && next < RemoveSelection &&
                (r.type < RemoveSelection || next == Separator))
                break;
        }
    }
}

void LineEditModel::redo() {
    if (!isRedoAvailable()) return;
    internalDeselect();
    while (undoState_ < history_.size()) {
        const Run& r = history_[undoState_++];
        redoRun(r);
        if (undoState_ < history_.size()) {
            const Type next = history_[undoState_].type;
            if (next != r.type && r.type < RemoveSelection && next != Separator &&
                (next < RemoveSelection || r.type == Separator))
                break;
        }
    }
    // A step's separator keeps the caret of the edit after it, which a redo that stops before
    // that edit can leave past the end of the text (a line edit leaves it there, and its next
    // insertion pads the text with blanks up to it): the caret goes to the end, as a move there.
    if (cursor_ > text_.size()) {
        cursor_ = static_cast<int>(text_.size());
        internalDeselect();
        separate();
    }
}

// ---- Clipboard ----------------------------------------------------------------------------

void LineEditModel::copy(bool primary) const {
    const QString t = selectedText();
    if (!t.isEmpty() && !password_ && outside_.copy) outside_.copy(t, primary);
}

void LineEditModel::cut() {
    if (readOnly_ || !hasSelectedText()) return;
    copy();
    del();
}

void LineEditModel::paste(bool primary) {
    if (readOnly_) return;
    const QString clip = outside_.pasted ? outside_.pasted(primary) : QString();
    if (clip.isEmpty() && !hasSelectedText()) return;
    if (!admits(clip.size())) return;
    separate();
    insert(clip);
    separate();
}

// ---- Keys and input methods ---------------------------------------------------------------

namespace {

bool acceptableInput(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) return true;
    const auto mods = event.modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

}  // namespace

bool LineEditModel::processKey(QKeyEvent* event) {
    using K = QKeySequence;
    const auto is = [event](K::StandardKey k) { return event->matches(k); };
    const bool editable = !readOnly_;
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) return false;
    bool unknown = false;
    if (is(K::Undo)) {
        if (editable) undo();
    } else if (is(K::Redo)) {
        if (editable) redo();
    } else if (is(K::SelectAll)) {
        selectAll();
    } else if (is(K::Copy)) {
        copy();
    } else if (is(K::Paste)) {
        if (editable)
            paste(x11Keys_ && event->modifiers() == (Qt::CTRL | Qt::SHIFT) &&
                  event->key() == Qt::Key_Insert);
    } else if (is(K::Cut)) {
        cut();
    } else if (is(K::DeleteEndOfLine)) {
        if (editable) {
            setSelection(cursor_, static_cast<int>(text_.size()) - cursor_);
            copy();
            del();
        }
    } else if (is(K::MoveToStartOfLine) || is(K::MoveToStartOfBlock)) {
        home(false);
    } else if (is(K::MoveToEndOfLine) || is(K::MoveToEndOfBlock)) {
        end(false);
    } else if (is(K::SelectStartOfLine) || is(K::SelectStartOfBlock)) {
        home(true);
    } else if (is(K::SelectEndOfLine) || is(K::SelectEndOfBlock)) {
        end(true);
    } else if (is(K::MoveToNextChar)) {
        if (hasSelectedText() && !windowsKeys_) moveCursor(selEnd_, false);
        else cursorForward(false, 1);
    } else if (is(K::SelectNextChar)) {
        cursorForward(true, 1);
    } else if (is(K::MoveToPreviousChar)) {
        if (hasSelectedText() && !windowsKeys_) moveCursor(selStart_, false);
        else cursorForward(false, -1);
    } else if (is(K::SelectPreviousChar)) {
        cursorForward(true, -1);
    } else if (is(K::MoveToNextWord)) {
        if (!password_) cursorWordForward(false);
        else end(false);
    } else if (is(K::MoveToPreviousWord)) {
        if (!password_) cursorWordBackward(false);
        else if (editable) home(false);
    } else if (is(K::SelectNextWord)) {
        if (!password_) cursorWordForward(true);
        else end(true);
    } else if (is(K::SelectPreviousWord)) {
        if (!password_) cursorWordBackward(true);
        else home(true);
    } else if (is(K::Delete)) {
        if (editable) del();
    } else if (is(K::DeleteEndOfWord)) {
        if (editable) {
            cursorWordForward(true);
            del();
        }
    } else if (is(K::DeleteStartOfWord)) {
        if (editable) {
            cursorWordBackward(true);
            if (hasSelectedText()) del();
        }
    } else if (is(K::DeleteCompleteLine)) {
        if (editable) {
            setSelection(0, static_cast<int>(text_.size()));
            copy();
            del();
        }
    } else if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Backspace) {
            if (editable) {
                cursorWordBackward(true);
                del();
            }
        } else {
            unknown = true;
        }
    } else if (event->key() == Qt::Key_Backspace) {
        if (editable) backspace();
    } else {
        unknown = true;
    }
    if (unknown && editable && acceptableInput(*event)) {
        enter(event->text());
        return true;
    }
    if (unknown) return false;
    copy(true);
    return true;
}

void LineEditModel::processInputMethod(const QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const int start = event->replacementStart(), length = event->replacementLength();
    const bool gettingInput = !commit.isEmpty() || event->preeditString() != preedit_ || length > 0;
    preedit_ = event->preeditString();
    if (commit.size() > length && !admits(commit.size() - length)) return;
    if (gettingInput) removeSelectedText();
    int c = cursor_;
    if (start <= 0) c += static_cast<int>(commit.size()) - std::min(-start, length);
    cursor_ = std::max(cursor_ + start, 0);
    if (length > 0) {
        selStart_ = cursor_;
        selEnd_ = std::min(selStart_ + length, static_cast<int>(text_.size()));
        removeSelectedText();
    }
    if (!commit.isEmpty()) internalInsert(commit);
    else cursor_ = std::clamp(c, 0, static_cast<int>(text_.size()));
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type != QInputMethodEvent::Selection) continue;
        const int n = static_cast<int>(text_.size());
        cursor_ = std::clamp(a.start + a.length, 0, n);
        if (a.length) {
            selStart_ = std::clamp(a.start, 0, n);
            selEnd_ = cursor_;
            if (selEnd_ < selStart_) std::swap(selStart_, selEnd_);
        } else {
            selStart_ = selEnd_ = 0;
        }
    }
}

}  // namespace fw::detail
