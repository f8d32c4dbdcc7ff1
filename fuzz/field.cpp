// The one-line field's model against a plain port of Qt 6.4's line control (QWidgetLineControl,
// what a QLineEdit edits with): the same commands on both, and after each one the same text,
// caret, selection, undo and redo state and copies. The port keeps one history entry per UTF-16
// unit, as the line control does, so it checks the model's runs of characters entry for entry.
// Grapheme and word positions come from the model on both sides; they are held against a line
// edit elsewhere.
//
// The input: a byte for the field's limit, then commands, each a byte and its arguments (texts
// of a few pieces, positions, counts and flags).

#include "support.h"
#include "framework/controls/line_edit_model.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using fw::detail::LineEditModel;

// What the texts are made of: letters, a digit, blanks, word separators, Japanese, an emoji (a
// surrogate pair), a combining mark, a zero-width joiner, an ideographic space and a control
// character.
const char16_t* const kPieces[] = {u"a",      u"b",      u"Z",      u"7",  u" ",  u"\t",
                                   u".",      u",",      u"-",      u"日", u"本", u"\U0001F600",
                                   u"\u0301", u"\u200D", u"\u3000", u"\n"};

// Inputs stop growing the text past this, so that each one runs fast.
constexpr qsizetype kLongestText = 1000;
constexpr int kMostCommands = 200;

// The field's own check of the user's edits: one that replaces units [from, to) of a text of
// `size` units with `added` units may not leave it longer than the limit, unless it gets no
// longer.
bool withinLimit(qsizetype size, int from, int to, qsizetype added, qsizetype limit) {
    return added <= to - from || size - (to - from) + added <= limit;
}

using Copies = std::vector<std::pair<QString, bool>>;

// The line control's text, caret, selection and history, ported command for command with its
// names; only the input mask, the validator, the echo modes other than Normal and Password, the
// length limit of 32767 units past which these texts never grow, and the signals are left out.
class LineControl {
public:
    enum CommandType {
        Separator,
        Insert,
        Remove,
        Delete,
        RemoveSelection,
        DeleteSelection,
        SetSelection
    };
    struct Command {
        CommandType type;
        int pos;
        QChar uc;
        int selStart, selEnd;
    };

    LineControl(const LineEditModel& layout, qsizetype limit) : layout_(layout), limit_(limit) {}

    QString m_text;
    int m_cursor = 0, m_selstart = 0, m_selend = 0;
    std::vector<Command> m_history;
    int m_undoState = 0;
    bool m_separator = false;
    bool password = false;  // the echo mode: Normal or Password
    Copies copied;

    const QString& text() const { return m_text; }
    int cursor() const { return m_cursor; }
    bool hasSelectedText() const { return !m_text.isEmpty() && m_selend > m_selstart; }
    int selectionStart() const { return hasSelectedText() ? m_selstart : -1; }
    int selectionEnd() const { return hasSelectedText() ? m_selend : -1; }
    QString selectedText() const {
        return hasSelectedText() ? m_text.mid(m_selstart, m_selend - m_selstart) : QString();
    }
    bool isUndoAvailable() const {
        return m_undoState && (!password || m_history[m_undoState - 1].type == Insert);
    }
    bool isRedoAvailable() const { return !password && m_undoState < int(m_history.size()); }
    void setPassword(bool v) { password = v; }

    void setText(const QString& txt) {
        internalDeselect();
        m_text = txt;
        m_history.clear();
        m_undoState = 0;
        m_cursor = int(m_text.size());
    }

    void moveCursor(int pos, bool mark) {
        if (pos != m_cursor) separate();
        if (mark) {
            int anchor;
            if (m_selend > m_selstart && m_cursor == m_selstart) anchor = m_selend;
            else if (m_selend > m_selstart && m_cursor == m_selend) anchor = m_selstart;
            else anchor = m_cursor;
            m_selstart = std::min(anchor, pos);
            m_selend = std::max(anchor, pos);
        } else {
            internalDeselect();
        }
        m_cursor = pos;
    }

    void setSelection(int start, int length) {
        if (start < 0 || start > m_text.size()) return;
        if (length > 0) {
            m_selstart = start;
            m_selend = std::min(start + length, int(m_text.size()));
            m_cursor = m_selend;
        } else if (length < 0) {
            m_selstart = std::max(start + length, 0);
            m_selend = start;
            m_cursor = m_selstart;
        } else if (m_selstart != m_selend) {
            m_selstart = 0;
            m_selend = 0;
            m_cursor = start;
        } else {
            m_cursor = start;
        }
    }

    void selectAll() {
        m_selstart = m_selend = m_cursor = 0;
        moveCursor(int(m_text.size()), true);
    }
    void deselect() { internalDeselect(); }
    void home(bool mark) { moveCursor(0, mark); }
    void end(bool mark) { moveCursor(int(m_text.size()), mark); }

    void cursorForward(bool mark, int steps) {
        int c = m_cursor;
        if (steps > 0) {
            while (steps--) c = layout_.nextCursorPosition(c);
        } else if (steps < 0) {
            while (steps++) c = layout_.previousCursorPosition(c);
        }
        moveCursor(c, mark);
    }
    void cursorWordForward(bool mark) { moveCursor(layout_.nextWord(m_cursor), mark); }
    void cursorWordBackward(bool mark) { moveCursor(layout_.previousWord(m_cursor), mark); }

    void selectWordAtPos(int cursor) {
        int next = cursor + 1;
        if (next > m_text.size()) --next;
        int c = layout_.previousWord(next);
        moveCursor(c, false);
        int end = layout_.nextWord(c);
        while (end > cursor && m_text[end - 1].isSpace()) --end;
        moveCursor(end, true);
    }

    void insert(const QString& newText) {
        removeSelectedText();
        internalInsert(newText);
    }
    // The user's text. The field refuses an edit past its limit whole, where a line edit would
    // keep what fits.
    void enter(const QString& s) {
        if (admits(s.size())) insert(s);
    }

    void backspace() {
        if (hasSelectedText()) {
            removeSelectedText();
        } else if (m_cursor) {
            --m_cursor;
            QChar uc = m_text.at(m_cursor);
            if (m_cursor > 0 && uc.isLowSurrogate()) {
                uc = m_text.at(m_cursor - 1);
                if (uc.isHighSurrogate()) {
                    internalDelete(true);
                    --m_cursor;
                }
            }
            internalDelete(true);
        }
    }

    void del() {
        if (hasSelectedText()) {
            removeSelectedText();
        } else {
            int n = layout_.nextCursorPosition(m_cursor) - m_cursor;
            while (n--) internalDelete(false);
        }
    }

    void deleteSelected() {
        if (!hasSelectedText()) return;
        removeSelectedText();
        separate();
    }

    // A password's undo only clears it.
    void undo() {
        if (!password) internalUndo();
        else clear();
    }
    void redo() { internalRedo(); }

    void copy(bool primary) {
        QString t = selectedText();
        if (!t.isEmpty() && !password) copied.emplace_back(t, primary);
    }
    void cut() {
        if (hasSelectedText()) {
            copy(false);
            del();
        }
    }
    void paste(const QString& clip) {
        if (!clip.isEmpty() || hasSelectedText()) {
            if (!admits(clip.size())) return;
            separate();
            insert(clip);
            separate();
        }
    }

private:
    void separate() { m_separator = true; }
    void clear() {
        m_selstart = 0;
        m_selend = int(m_text.size());
        removeSelectedText();
        separate();
    }
    void internalDeselect() { m_selstart = m_selend = 0; }

    bool admits(qsizetype added) const {
        const int from = hasSelectedText() ? m_selstart : m_cursor;
        const int to = hasSelectedText() ? m_selend : m_cursor;
        return withinLimit(m_text.size(), from, to, added, limit_);
    }

    void addCommand(const Command& cmd) {
        m_history.erase(m_history.begin() + m_undoState, m_history.end());
        if (m_separator && m_undoState && m_history[m_undoState - 1].type != Separator)
            m_history.push_back(Command{Separator, m_cursor, u'\0', m_selstart, m_selend});
        m_separator = false;
        m_history.push_back(cmd);
        m_undoState = int(m_history.size());
    }

    void internalInsert(const QString& s) {
        if (hasSelectedText())
            addCommand(Command{SetSelection, m_cursor, u'\0', m_selstart, m_selend});
        m_text.insert(m_cursor, s);
        for (int i = 0; i < int(s.size()); ++i)
            addCommand(Command{Insert, m_cursor++, s.at(i), -1, -1});
    }

    void internalDelete(bool wasBackspace) {
        if (m_cursor < int(m_text.size())) {
            if (hasSelectedText())
                addCommand(Command{SetSelection, m_cursor, u'\0', m_selstart, m_selend});
            addCommand(
                Command{wasBackspace ? Remove : Delete, m_cursor, m_text.at(m_cursor), -1, -1});
            m_text.remove(m_cursor, 1);
        }
    }

    void removeSelectedText() {
        if (m_selstart < m_selend && m_selend <= int(m_text.size())) {
            separate();
            int i;
            addCommand(Command{SetSelection, m_cursor, u'\0', m_selstart, m_selend});
            if (m_selstart <= m_cursor && m_cursor < m_selend) {
                for (i = m_cursor; i >= m_selstart; --i)
                    addCommand(Command{DeleteSelection, i, m_text.at(i), -1, 1});
                for (i = m_selend - 1; i > m_cursor; --i)
                    addCommand(Command{DeleteSelection, i - m_cursor + m_selstart - 1, m_text.at(i),
                                       -1, -1});
            } else {
                for (i = m_selend - 1; i >= m_selstart; --i)
                    addCommand(Command{RemoveSelection, i, m_text.at(i), -1, -1});
            }
            m_text.remove(m_selstart, m_selend - m_selstart);
            if (m_cursor > m_selstart) m_cursor -= std::min(m_cursor, m_selend) - m_selstart;
            internalDeselect();
        }
    }

    void internalUndo() {
        if (!isUndoAvailable()) return;
        internalDeselect();
        while (m_undoState) {
            Command& cmd = m_history[--m_undoState];
            switch (cmd.type) {
            case Insert:
                m_text.remove(cmd.pos, 1);
                m_cursor = cmd.pos;
                break;
            case SetSelection:
                m_selstart = cmd.selStart;
                m_selend = cmd.selEnd;
                m_cursor = cmd.pos;
                break;
            case Remove:
            case RemoveSelection:
                m_text.insert(cmd.pos, cmd.uc);
                m_cursor = cmd.pos + 1;
                break;
            case Delete:
            case DeleteSelection:
                m_text.insert(cmd.pos, cmd.uc);
                m_cursor = cmd.pos;
                break;
            case Separator: continue;
            }
            if (m_undoState) {
                Command& next = m_history[m_undoState - 1];
                if (next.type != cmd.type && next.type < RemoveSelection &&
                    (cmd.type < RemoveSelection || next.type == Separator))
                    break;
            }
        }
    }

    void internalRedo() {
        if (!isRedoAvailable()) return;
        internalDeselect();
        while (m_undoState < int(m_history.size())) {
            Command& cmd = m_history[m_undoState++];
            switch (cmd.type) {
            case Insert:
                m_text.insert(cmd.pos, cmd.uc);
                m_cursor = cmd.pos + 1;
                break;
            case SetSelection:
                m_selstart = cmd.selStart;
                m_selend = cmd.selEnd;
                m_cursor = cmd.pos;
                break;
            case Remove:
            case Delete:
            case RemoveSelection:
            case DeleteSelection:
                m_text.remove(cmd.pos, 1);
                // The line control takes the command's bounds (-1 to -1, or -1 to 1 for the
                // part of a selection up to the caret) as the selection, which then reaches
                // before the text; the field leaves nothing selected instead.
                internalDeselect();
                m_cursor = cmd.pos;
                break;
            case Separator:
                m_selstart = cmd.selStart;
                m_selend = cmd.selEnd;
                m_cursor = cmd.pos;
                break;
            }
            if (m_undoState < int(m_history.size())) {
                Command& next = m_history[m_undoState];
                if (next.type != cmd.type && cmd.type < RemoveSelection && next.type != Separator &&
                    (next.type < RemoveSelection || cmd.type == Separator))
                    break;
            }
        }
        // The line control can leave the caret past the end here (a separator's caret is the
        // one after the edit it precedes); the field moves it to the end instead.
        if (m_cursor > m_text.size()) {
            m_cursor = int(m_text.size());
            internalDeselect();
            separate();
        }
    }

    const LineEditModel& layout_;
    qsizetype limit_;
};

std::string shown(const QString& s) {
    std::string out = "\"";
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\') {
            out += char(u);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", unsigned(u));
            out += hex;
        }
    }
    return out + "\"";
}

std::string shown(const Copies& copies) {
    std::string out;
    for (const auto& [text, primary] : copies)
        out += " " + shown(text) + (primary ? " (primary)" : "");
    return out;
}

// A text of up to 15 pieces, repeated up to 8 times.
QString textOf(fuzzing::Input& in) {
    const std::uint8_t head = in.byte();
    QString piece;
    for (int i = 0; i < (head & 15); ++i) piece += QString::fromUtf16(kPieces[in.byte() % 16]);
    return piece.repeated(1 + (head >> 4) % 8);
}

// The state both sides are to agree on after every command.
struct Seen {
    QString text;
    int cursor, selectionStart, selectionEnd;
    bool hasSelectedText, undo, redo;
    Copies copied;

    template <class Control>
    static Seen of(const Control& c, const Copies& copied) {
        return {c.text(),
                c.cursor(),
                c.selectionStart(),
                c.selectionEnd(),
                c.hasSelectedText(),
                c.isUndoAvailable(),
                c.isRedoAvailable(),
                copied};
    }
    bool operator==(const Seen&) const = default;
    std::string shown() const {
        return ::shown(text) + " caret " + std::to_string(cursor) + " selection " +
               (hasSelectedText ? "" : "(none) ") + std::to_string(selectionStart) + ".." +
               std::to_string(selectionEnd) + (undo ? " undo" : "") + (redo ? " redo" : "") +
               " copied" + ::shown(copied);
    }
};

std::string marked(const char* name, bool mark) {
    return std::string(name) + (mark ? "(mark)" : "(move)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    const qsizetype limit = 16 + in.byte() % 241;

    Copies copied;
    QString clip;
    bool askedPrimary = false;
    const LineEditModel* seen = nullptr;
    LineEditModel::Outside outside;
    outside.copy = [&](const QString& t, bool primary) { copied.emplace_back(t, primary); };
    outside.pasted = [&](bool primary) {
        askedPrimary = primary;
        return clip;
    };
    outside.admits = [&](int from, int to, qsizetype added) {
        return withinLimit(seen->text().size(), from, to, added, limit);
    };
    LineEditModel model(std::move(outside));
    seen = &model;
    LineControl qt(model, limit);
    std::string what;
    // The port first: it asks the model for grapheme and word positions, which hold for the
    // text both have before the command.
    const auto both = [&](std::string name, const auto& command) {
        what = std::move(name);
        command(qt);
        command(model);
    };

    std::vector<std::string> done;
    for (int count = 0; count < kMostCommands && !in.empty(); ++count) {
        if (qt.text().size() > kLongestText) break;
        const std::uint8_t op = in.byte() % 22;
        const int n = int(qt.text().size());
        bool wrongClipboard = false;
        switch (op) {
        case 0: {
            const QString t = textOf(in);
            both("setText(" + shown(t) + ")", [&](auto& c) { c.setText(t); });
            break;
        }
        case 1: {
            const int pos = in.byte() % (n + 1);
            const bool mark = in.byte() & 1;
            both("moveCursor(" + std::to_string(pos) + ", " + (mark ? "mark" : "move") + ")",
                 [&](auto& c) { c.moveCursor(pos, mark); });
            break;
        }
        case 2: {
            // Now and then a start past the end, which both refuse.
            const int start = in.byte() % (n + 2);
            const int length = static_cast<std::int8_t>(in.byte());
            both("setSelection(" + std::to_string(start) + ", " + std::to_string(length) + ")",
                 [&](auto& c) { c.setSelection(start, length); });
            break;
        }
        case 3: both("selectAll()", [](auto& c) { c.selectAll(); }); break;
        case 4: both("deselect()", [](auto& c) { c.deselect(); }); break;
        case 5: {
            const bool mark = in.byte() & 1;
            both(marked("home", mark), [&](auto& c) { c.home(mark); });
            break;
        }
        case 6: {
            const bool mark = in.byte() & 1;
            both(marked("end", mark), [&](auto& c) { c.end(mark); });
            break;
        }
        case 7: {
            const bool mark = in.byte() & 1;
            const int steps = in.byte() % 9 - 4;
            both(marked("cursorForward", mark) + " by " + std::to_string(steps),
                 [&](auto& c) { c.cursorForward(mark, steps); });
            break;
        }
        case 8: {
            const bool mark = in.byte() & 1;
            both(marked("cursorWordForward", mark), [&](auto& c) { c.cursorWordForward(mark); });
            break;
        }
        case 9: {
            const bool mark = in.byte() & 1;
            both(marked("cursorWordBackward", mark), [&](auto& c) { c.cursorWordBackward(mark); });
            break;
        }
        case 10: {
            const int pos = in.byte() % (n + 1);
            both("selectWordAtPos(" + std::to_string(pos) + ")",
                 [&](auto& c) { c.selectWordAtPos(pos); });
            break;
        }
        case 11: {
            const QString t = textOf(in);
            both("insert(" + shown(t) + ")", [&](auto& c) { c.insert(t); });
            break;
        }
        case 12: {
            const QString t = textOf(in);
            both("enter(" + shown(t) + ")", [&](auto& c) { c.enter(t); });
            break;
        }
        case 13: both("backspace()", [](auto& c) { c.backspace(); }); break;
        case 14: both("del()", [](auto& c) { c.del(); }); break;
        case 15: both("deleteSelected()", [](auto& c) { c.deleteSelected(); }); break;
        case 16: both("undo()", [](auto& c) { c.undo(); }); break;
        case 17: both("redo()", [](auto& c) { c.redo(); }); break;
        case 18: {
            const bool primary = in.byte() & 1;
            both(std::string("copy(") + (primary ? "primary" : "") + ")",
                 [&](auto& c) { c.copy(primary); });
            break;
        }
        case 19: both("cut()", [](auto& c) { c.cut(); }); break;
        case 20: {
            const bool primary = in.byte() & 1;
            clip = textOf(in);
            what = std::string("paste(") + (primary ? "primary, " : "") + shown(clip) + ")";
            qt.paste(clip);
            askedPrimary = !primary;
            model.paste(primary);
            if (askedPrimary != primary) {
                what += " asking for the other clipboard";
                wrongClipboard = true;
            }
            break;
        }
        default: {
            const bool on = in.byte() & 1;
            both(on ? "password" : "normal echo", [&](auto& c) { c.setPassword(on); });
            break;
        }
        }
        done.push_back(what);

        const Seen want = Seen::of(qt, qt.copied), got = Seen::of(model, copied);
        if (got != want || wrongClipboard) {
            std::fprintf(stderr, "field: the model and the line control differ (limit %d) after\n",
                         int(limit));
            for (const std::string& d : done) std::fprintf(stderr, "  %s\n", d.c_str());
            std::fprintf(stderr, "line control: %s\nmodel:        %s\n", want.shown().c_str(),
                         got.shown().c_str());
            std::abort();
        }
        qt.copied.clear();
        copied.clear();
    }
    return 0;
}
