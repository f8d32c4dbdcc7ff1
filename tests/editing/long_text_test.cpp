// Texts of 100,000 and 1,000,000 characters in a field of the started program, each command's
// result over the whole text against what the command means, worked out on a plain string: a
// plain QLineEdit lays out such a text too slowly to be asked.

#include "editing/oracle.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <optional>
#include <vector>

namespace {

using editing::Command;
using editing::Item;
using K = QKeySequence;

// What the field must hold after the commands, from the text it started with; positions in
// UTF-16 units. A field of nothing is not checked.
struct Expected {
    // Compared in every row, so an empty text here means that the field must be empty.
    QString text;
    std::optional<int> caret = std::nullopt, selStart = std::nullopt, selLength = std::nullopt;
    // Left unset, this is still compared: checkRows then expects the clipboard to hold the word it
    // put there before the row, which shows that the commands copied nothing.
    std::optional<QString> copied = std::nullopt;
};

// One sequence of commands and its outcome. The outcome is a function of the start text, so one
// table serves texts of different lengths.
struct Row {
    const char* name;
    std::vector<std::optional<Command>> commands;  // nothing: a key this platform does not bind
    std::function<Expected(const QString&)> expected;
};

// Ten characters of four kinds, emoji of two units among them.
QString longText(int characters) {
    // This piece is ten UTF-16 units long, the emoji taking two of them, so 100'000 gives 10,000
    // repeats and a text of 100,000 units. A length that is not a multiple of ten is rounded down.
    const QString ten = QString::fromUtf8("ab あ😀 12漢");
    QString s;
    s.reserve(characters / 10 * ten.size());
    for (int i = 0; i < characters / 10; ++i) s += ten;
    return s;
}

// Gives a key named by its code the type that editing::pressing has for a standard key, so both
// can stand in one row. The result here is always filled.
std::optional<Command> key(QKeyCombination k, const char* name) {
    return editing::pressing(k, name);
}

// Only fixed key codes are made here, before main runs. Keys that depend on the platform's
// bindings are looked up in rows(), which checkRows calls once the program is running.
const auto kHome = key(Qt::Key_Home, "Home");
const auto kEnd = key(Qt::Key_End, "End");
const auto kShiftHome = key(Qt::SHIFT | Qt::Key_Home, "SelectStartOfLine");
const auto kShiftEnd = key(Qt::SHIFT | Qt::Key_End, "SelectEndOfLine");
const auto kSelectAll = key(Qt::CTRL | Qt::Key_A, "SelectAll");
const auto kCut = key(Qt::CTRL | Qt::Key_X, "Cut");
const auto kCopy = key(Qt::CTRL | Qt::Key_C, "Copy");
const auto kUndo = key(Qt::CTRL | Qt::Key_Z, "Undo");
const auto kBackspace = key(Qt::Key_Backspace, "Backspace");
const auto kDelete = key(Qt::Key_Delete, "Delete");

std::vector<Row> rows() {
    // The lambdas that use this text outlive the function inside the rows, so they capture it by
    // value.
    const QString pasted = longText(30'000);
    // A selection of everything has its caret at the end: for 100,000 units, caret 100,000, start
    // 0, length 100,000.
    auto all = [](const QString& t) { return Expected{t, t.size(), 0, t.size()}; };
    // clang-format off
    return {
        {"select all, cut", {kSelectAll, kCut},
         [](const QString& t) { return Expected{"", 0, 0, 0, t}; }},
        {"select all, the field menu's cut", {kSelectAll, editing::fromFieldMenu(Item::Cut)},
         [](const QString& t) { return Expected{"", 0, 0, 0, t}; }},
        {"select all, the Edit menu's cut", {kSelectAll, editing::fromEditMenu(Item::Cut)},
         [](const QString& t) { return Expected{"", 0, 0, 0, t}; }},
        {"cut, undo", {kSelectAll, kCut, kUndo},
         [](const QString& t) { return Expected{t, std::nullopt, std::nullopt, std::nullopt, t}; }},
        {"the field menu's cut, its undo",
         {kSelectAll, editing::fromFieldMenu(Item::Cut), editing::fromFieldMenu(Item::Undo)},
         [](const QString& t) { return Expected{t, std::nullopt, std::nullopt, std::nullopt, t}; }},
        {"DeleteEndOfLine at the start", {kHome, editing::pressing(K::DeleteEndOfLine)},
         [](const QString& t) { return Expected{"", 0, 0, 0, t}; }},
        {"DeleteCompleteLine in the middle", {kHome, key(Qt::CTRL | Qt::Key_Right, "MoveToNextWord"),
                                              editing::pressing(K::DeleteCompleteLine)},
         [](const QString& t) { return Expected{"", 0, 0, 0, t}; }},
        {"a paste over all, its undo", {kSelectAll, editing::pasting(pasted), kUndo},
         [=](const QString& t) { return Expected{t, std::nullopt, std::nullopt, std::nullopt, pasted}; }},
        {"a paste at the end, its undo", {kEnd, kBackspace, kBackspace, editing::pasting(pasted.left(10)), kUndo},
         [=](const QString& t) {
             // The text ends in a digit and a kanji of one unit each, so the two Backspaces bring
             // 100,000 units to 99,998. The undo must take back the paste alone and leave those
             // two removed; the ten units pasted stay on the clipboard.
             return Expected{t.left(t.size() - 2), std::nullopt, std::nullopt, std::nullopt, pasted.left(10)};
         }},
        {"Home", {kHome}, [](const QString& t) { return Expected{t, 0, 0, 0}; }},
        {"Home, End", {kHome, kEnd}, [](const QString& t) { return Expected{t, t.size(), t.size(), 0}; }},
        {"Home, Shift+End, copy", {kHome, kShiftEnd, kCopy},
         [](const QString& t) { return Expected{t, t.size(), 0, t.size(), t}; }},
        {"Shift+Home, typing", {kShiftHome, editing::typing("x")},
         [](const QString&) { return Expected{"x", 1, 1, 0}; }},
        {"select all", {kSelectAll}, all},
        {"the Edit menu's select all", {editing::fromEditMenu(Item::SelectAll)}, all},
        {"the field menu's select all", {kHome, editing::fromFieldMenu(Item::SelectAll)}, all},
        {"select all, the field menu's copy", {kSelectAll, editing::fromFieldMenu(Item::Copy)},
         [](const QString& t) { return Expected{t, t.size(), 0, t.size(), t}; }},
        {"select all, the Edit menu's copy", {kSelectAll, editing::fromEditMenu(Item::Copy)},
         [](const QString& t) { return Expected{t, t.size(), 0, t.size(), t}; }},
        {"select all, Delete", {kSelectAll, kDelete}, [](const QString&) { return Expected{"", 0, 0, 0}; }},
        {"select all, typing, undo", {kSelectAll, editing::typing("x"), kUndo},
         [](const QString& t) { return Expected{t}; }},
        {"End, Backspace", {kEnd, kBackspace},
         [](const QString& t) { return Expected{t.left(t.size() - 1), t.size() - 1, t.size() - 1, 0}; }},
        {"Home, Delete", {kHome, kDelete}, [](const QString& t) { return Expected{t.mid(1), 0, 0, 0}; }},
        {"Home, Shift+End, Backspace", {kHome, kShiftEnd, kBackspace},
         [](const QString&) { return Expected{"", 0, 0, 0}; }},
    };
    // clang-format on
}

// The rows share one start of the program and one oracle, so each sets the text and the clipboard
// anew.
void checkRows(int characters) {
    const QString text = longText(characters);
    editing::inStartedProgram([&](kestrin::MW& window) {
        editing::turnTo(window, 3);
        editing::Oracle oracle(kestrin::test::Controls(window).EnCordText(1));
        for (const Row& r : rows()) {
            SCOPED_TRACE(r.name);
            // One unbound key drops the whole row, since the remaining commands would lead to
            // another result than the row expects.
            bool bound = true;
            for (const auto& c : r.commands) bound = bound && c.has_value();
            if (!bound) {
                std::printf("[ SKIPPED  ] %s: a key this platform does not bind\n", r.name);
                continue;
            }
            oracle.start(text);
            // A marker to notice a command that copies when it must not; it also wipes what the
            // row before left on the clipboard.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            editing::State s;
            // Each pass overwrites the state, so only the result of the last command is checked.
            for (const auto& c : r.commands) s = oracle.runProgram(*c);
            const Expected e = r.expected(text);
            // The report is empty for equal texts. On a difference it quotes only the
            // surroundings, not a text of up to a million characters.
            EXPECT_EQ(editing::firstDifference(s.text, e.text), "");
            // An unset expectation falls back to the actual value, which is then compared with
            // itself and passes.
            EXPECT_EQ(s.caret, e.caret.value_or(s.caret)) << "caret";
            EXPECT_EQ(s.selStart, e.selStart.value_or(s.selStart)) << "selStart";
            EXPECT_EQ(s.selLength, e.selLength.value_or(s.selLength)) << "selLength";
            EXPECT_EQ(editing::firstDifference(s.copied, e.copied.value_or("before")), "")
                << "what the clipboard holds";
        }
    });
}

}  // namespace

TEST(LongTexts, EachCommandActsOnAllOfAHundredThousandCharacters) { checkRows(100'000); }

TEST(LongTexts, EachCommandActsOnAllOfAMillionCharacters) { checkRows(1'000'000); }
