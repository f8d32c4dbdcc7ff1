// Edits of the started program's fields that once went wrong, each step against a plain
// QLineEdit and the end against what it must show: select all after deleting, End after an
// edit, the field's own menu and the deleting keys and undo over a long text.

#include "editing/oracle.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <optional>
#include <vector>

namespace {

using editing::Command;
using editing::Item;

// The value a row names picks both the control that fieldOf() returns and the page that pageOf()
// gives, so a new value needs a place in both: pageOf() answers 3 for a value it does not name.
enum class Field { Expression, Conversion, Encoded, Plain };  // EF1, EF2, EnCordText 0 and 1

// Rows are filled by position, so the order of the members matters, and a row that gives
// hexadecimal has to write std::nullopt for copied first.
struct Row {
    const char* name;
    Field field;
    QString start;
    std::vector<std::optional<Command>> steps;  // nothing: a key this platform does not bind
    QString text;                               // what the field holds at the end
    // Nothing here means the clipboard is not compared.
    std::optional<QString> copied = std::nullopt;
    std::optional<std::string> hexadecimal = std::nullopt;  // page 3's 10→16 key then shows
};

// Makes one step per QChar, so the oracle runs every character as an edit of its own. A character
// outside the BMP would be split into its two surrogates; the row with an emoji pastes it instead.
std::vector<std::optional<Command>> typed(const QString& text) {
    std::vector<std::optional<Command>> keys;
    for (QChar c : text) keys.push_back(editing::typing(QString(c)));
    return keys;
}

// Both sides must be vectors of optionals: std::vector{kEnd} deduces that from the constant's
// type, while a menu command is wrapped in std::optional first.
std::vector<std::optional<Command>> operator+(std::vector<std::optional<Command>> a,
                                              const std::vector<std::optional<Command>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// n must not be negative, as it becomes the vector's unsigned size.
std::vector<std::optional<Command>> times(int n, const std::optional<Command>& c) {
    return std::vector<std::optional<Command>>(n, c);
}

const std::optional<Command> kBackspace = editing::pressing(Qt::Key_Backspace, "Backspace");
const std::optional<Command> kHome = editing::pressing(Qt::Key_Home, "Home");
const std::optional<Command> kEnd = editing::pressing(Qt::Key_End, "End");
const std::optional<Command> kSelectAll = editing::pressing(Qt::CTRL | Qt::Key_A, "SelectAll");
const std::optional<Command> kCopy = editing::pressing(Qt::CTRL | Qt::Key_C, "Copy");
const std::optional<Command> kUndo = editing::pressing(Qt::CTRL | Qt::Key_Z, "Undo");

// The character at index i is i mod 10, so digits(12) is "012345678901" and text lost or shifted
// shows up in a comparison, unless it moved by a multiple of ten.
QString digits(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(u'0' + i % 10);
    return s;
}

fw::TextField& fieldOf(kestrin::MW& window, Field f) {
    const kestrin::test::Controls c(window);
    // With no default label, a compiler that checks switches over enums can point out a Field
    // value added without a case.
    switch (f) {
    case Field::Expression: return c.EF1();
    case Field::Conversion: return c.EF2();
    case Field::Encoded: return c.EnCordText(0);
    case Field::Plain: break;
    }
    return c.EnCordText(1);
}

// Pages count from 0 here: the 10→16 key's page, called page 3 in Row, is 2. Both EnCordText
// fields are on page 3.
std::int64_t pageOf(Field f) { return f == Field::Expression ? 1 : f == Field::Conversion ? 2 : 3; }

// Runs one row in a window it shares with the test's other rows, so it turns to its own page and
// sets its own start text instead of relying on what the last row left.
void check(kestrin::MW& window, const Row& r) {
    SCOPED_TRACE(r.name);
    // The steps are all unwrapped before the window is touched, so a row with an unbound key does
    // nothing at all. Returning leaves the rows after it to run, where GTEST_SKIP would mark the
    // whole test as skipped.
    std::vector<Command> steps;
    for (const auto& s : r.steps) {
        if (!s) {
            std::printf("[ SKIPPED  ] %s: a key this platform does not bind\n", r.name);
            return;
        }
        steps.push_back(*s);
    }
    editing::turnTo(window, pageOf(r.field));
    fw::TextField& field = fieldOf(window, r.field);
    editing::Oracle oracle(field);
    oracle.start(r.start);
    // A known text goes in first, so a Cut or Copy that does nothing fails. Otherwise it could
    // pass on what the row before left, as neighbouring rows expect the same text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The failure is not fatal, so the end state below is still compared after a step has
    // differed.
    if (const auto apart = oracle.runAll(steps)) ADD_FAILURE() << *apart;
    // An empty result means the texts are equal. The expected text is written out in the row, so
    // this does not depend on the reference line edit.
    EXPECT_EQ(editing::firstDifference(QString::fromStdString(field.Text()), r.text), "");
    if (r.copied) {
        EXPECT_EQ(editing::firstDifference(QGuiApplication::clipboard()->text(), *r.copied), "");
    }
    // This comes after the text and clipboard are compared, so the click cannot affect them.
    if (r.hexadecimal) {
        QWidget* key = kestrin::test::Controls(window).DBB(3).widget();  // 10→16
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        EXPECT_EQ(kestrin::test::Controls(window).ST(7).Text(), *r.hexadecimal);
    }
}

}  // namespace

// "1+2+3+4" less three characters is "1+2+", and 9 typed over the selection must leave "9";
// anything the selection missed would remain beside it. In the EF2 row, 2555 becomes 255 and then
// 7. Were the 7 appended instead, the field would hold 2557, which is 9FD in hexadecimal.
TEST(Faults, SelectAllAfterDeletingSelectsTheWholeText) {
    const QString long45k = digits(45'000);
    const Row rows[] = {
        {"EF1, Ctrl+A", Field::Expression, "",
         typed("1+2+3+4") + times(3, kBackspace) + std::vector{kSelectAll} + typed("9"), "9"},
        {"EF1, the Edit menu", Field::Expression, "",
         typed("1+2+3+4") + times(3, kBackspace) +
             std::vector{std::optional(editing::fromEditMenu(Item::SelectAll))} + typed("9"),
         "9"},
        {"EF2, then 10→16", Field::Conversion, "",
         typed("2555") + std::vector{kBackspace, kSelectAll} + typed("7"), "7", std::nullopt, "7"},
        {"EnCordText 1, short", Field::Plain, "",
         typed("1+2+3+4") + times(3, kBackspace) + std::vector{kSelectAll} + typed("9"), "9"},
        {"EnCordText 1, 45,000 characters", Field::Plain, long45k,
         times(3, kBackspace) + std::vector{kSelectAll} + typed("9"), "9"},
        {"EnCordText 0, 45,000 characters", Field::Encoded, long45k,
         times(3, kBackspace) + std::vector{kSelectAll} + typed("9"), "9"},
        {"EF1, what is copied", Field::Expression, "",
         typed("12345") + std::vector{kBackspace, kSelectAll} + typed("x") +
             std::vector{kSelectAll, kCopy},
         "x", "x"},
    };
    editing::inStartedProgram([&](kestrin::MW& window) {
        for (const Row& r : rows) check(window, r);
    });
}

// The text goes 12345, 1234 after Backspace, 12346 after the second End and the 6, then 012346
// after Home and the 0. An End that stopped short would put the 6 before the 4.
TEST(Faults, EndAfterAnEditGoesToTheEnd) {
    const Row rows[] = {
        {"EF1", Field::Expression, "",
         typed("12345") + std::vector{kEnd, kBackspace, kEnd} + typed("6") + std::vector{kHome} +
             typed("0"),
         "012346"},
        {"EnCordText 1", Field::Plain, "",
         typed("12345") + std::vector{kEnd, kBackspace, kEnd} + typed("6") + std::vector{kHome} +
             typed("0"),
         "012346"},
    };
    editing::inStartedProgram([&](kestrin::MW& window) {
        for (const Row& r : rows) check(window, r);
    });
}

// Cut must empty the field and Copy must leave it whole, while both put all 10,000 digits on the
// clipboard.
TEST(Faults, TheFieldsOwnMenuCutsAndCopiesTheWholeText) {
    const QString text = digits(10'000);
    const auto cut = std::optional(editing::fromFieldMenu(Item::Cut));
    const auto copy = std::optional(editing::fromFieldMenu(Item::Copy));
    const Row rows[] = {
        {"EnCordText 1, Cut", Field::Plain, text, {kSelectAll, cut}, "", text},
        {"EnCordText 1, Copy", Field::Plain, text, {kSelectAll, copy}, text, text},
        {"EF1, Cut", Field::Expression, text, {kSelectAll, cut}, "", text},
        {"EF1, Copy", Field::Expression, text, {kSelectAll, copy}, text, text},
    };
    editing::inStartedProgram([&](kestrin::MW& window) {
        for (const Row& r : rows) check(window, r);
    });
}

// From the start of the text both deleting keys must empty the field and also leave the removed
// text on the clipboard. Where the platform binds no key to them, check() skips those rows.
TEST(Faults, DeletingKeysAndUndoActOnTheWholeText) {
    using K = QKeySequence;
    const QString text = digits(10'000);
    // A single undo has to take out all 30,000 characters and leave "abc".
    const QString pasted = digits(30'000);
    const auto cut = std::optional(editing::fromFieldMenu(Item::Cut));
    const Row rows[] = {
        {"DeleteEndOfLine at the start",
         Field::Plain,
         text,
         {kHome, editing::pressing(K::DeleteEndOfLine)},
         "",
         text},
        {"DeleteCompleteLine at the start",
         Field::Plain,
         text,
         {kHome, editing::pressing(K::DeleteCompleteLine)},
         "",
         text},
        {"EF1, DeleteEndOfLine at the start",
         Field::Expression,
         text,
         {kHome, editing::pressing(K::DeleteEndOfLine)},
         "",
         text},
        {"undo after the menu's Cut", Field::Plain, text, {kSelectAll, cut, kUndo}, text, text},
        {"EF1, undo after the menu's Cut",
         Field::Expression,
         text,
         {kSelectAll, cut, kUndo},
         text,
         text},
        {"undo after a long paste", Field::Plain, "abc", {editing::pasting(pasted), kUndo}, "abc"},
        {"EF1, undo after a long paste",
         Field::Expression,
         "abc",
         {editing::pasting(pasted), kUndo},
         "abc"},
    };
    editing::inStartedProgram([&](kestrin::MW& window) {
        for (const Row& r : rows) check(window, r);
    });
}

// Undo and redo stop where a line edit's do. Where a line edit's redo leaves the caret past the
// end of the text (after a cut, a paste and two undos), so that what is typed next comes after
// a blank it makes up, the field's caret is at the end and the typing is all there is.
TEST(Faults, UndoAndRedoAfterACutAndAPasteEndWhereALineEditsDo) {
    // Redo's key differs between platforms, so the standard key is asked for, not a fixed
    // combination.
    const auto redo = editing::pressing(QKeySequence::Redo);
    // In the first row the undos bring back the empty text and then "日本 a"; redo repeats the cut,
    // so x stands alone. In the second, two redos restore what two undos took, giving 01234 again.
    const Row rows[] = {
        {"cut, paste, move, undo twice, redo",
         Field::Plain,
         QStringLiteral("日本 a"),
         {kSelectAll, editing::pressing(Qt::CTRL | Qt::Key_X, "Cut"),
          editing::pasting(QStringLiteral("a😀")), kHome, kUndo, kUndo, redo, editing::typing("x")},
         "x"},
        {"typed, moved, typed, undo, redo", Field::Expression, QStringLiteral("12"),
         typed("34") + std::vector<std::optional<Command>>{kHome} + typed("0") +
             std::vector<std::optional<Command>>{kUndo, kUndo, redo, redo},
         QStringLiteral("01234")},
    };
    editing::inStartedProgram([&](kestrin::MW& window) {
        for (const Row& r : rows) check(window, r);
    });
}
