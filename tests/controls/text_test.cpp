#include "harness.h"

#include "framework/controls/text_units.h"
#include "framework/text/text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using fwtest::TestWindow;
using fwtest::centre;
using fwtest::place;

namespace {

// Counts the paint events a widget receives while it lives.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget& w) : widget(w) { w.installEventFilter(this); }
    ~PaintCounter() override { widget.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
    QWidget& widget;
    int count = 0;
};

QRect handleRect(QScrollBar& bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

TEST(TextField, KeyDownRunsBeforeTheCharacterGoesInAndTrueSwallowsIt) {
    TestWindow w;
    auto& field = w.make<fw::TextField>("EF1");
    place(field, 10, 10, 200, 24);
    std::vector<std::pair<std::string, std::string>> seen;  // key, text at that moment
    field.KeyDown.connect([&](fw::TextField& f, const std::string& key) {
        seen.emplace_back(key, f.Text());
        return key == "x";  // swallow x only
    });
    w.show();
    field.SetFocus();

    QTest::keyClicks(field.widget(), "1x2");
    EXPECT_EQ(field.Text(), "12");
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"1", ""}, {"x", "1"}, {"2", "1"}}));
    EXPECT_TRUE(w.keys.empty());  // the field took every key
}

TEST(TextField, KeyDownGetsTheKeyStringsOfKeysThatTypeNoCharacter) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {Qt::Key_Return, {}, "\r"},        {Qt::Key_Enter, Qt::KeypadModifier, "\x03"},
        {Qt::Key_Backspace, {}, "\b"},     {Qt::Key_Escape, {}, "\x1b"},
        {Qt::Key_Tab, {}, "\t"},           {Qt::Key_Delete, {}, "\x7f"},
        {Qt::Key_Left, {}, "\x1c"},        {Qt::Key_Right, {}, "\x1d"},
        {Qt::Key_Up, {}, "\x1e"},          {Qt::Key_Down, {}, "\x1f"},
        {Qt::Key_5, Qt::KeypadModifier, "5"},
        // The keypad Clear key, and Num Lock standing in for it, type nothing but still come.
        {Qt::Key_Clear, Qt::KeypadModifier, "\xEF\x9C\xB9"}, {Qt::Key_NumLock, {}, "\xEF\x9C\xB9"},
        // The keypad with Num Lock off gives its digits and point, the other keys their moves.
        {Qt::Key_Home, Qt::KeypadModifier, "7"}, {Qt::Key_Insert, Qt::KeypadModifier, "0"},
        {Qt::Key_Delete, Qt::KeypadModifier, "."}, {Qt::Key_PageUp, Qt::KeypadModifier, "9"},
        {Qt::Key_Home, {}, "\x01"},             {Qt::Key_PageUp, {}, "\x0b"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "*"}, {Qt::Key_Equal, Qt::KeypadModifier, "="},
        // The function keys give the private-use characters from U+F704 on.
        {Qt::Key_F1, {}, "\xEF\x9C\x84"}, {Qt::Key_F17, {}, "\xEF\x9C\x94"},
        {Qt::Key_F35, {}, "\xEF\x9C\xA6"},
    };
    // clang-format on
    TestWindow w;
    auto& field = w.make<fw::TextField>("EF2");
    place(field, 10, 10, 200, 24);
    std::string last;
    field.KeyDown.connect([&](fw::TextField&, const std::string& key) {
        last = key;
        return true;
    });
    w.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        field.SetFocus();
        last = "(none)";
        QTest::keyClick(field.widget(), c.key, c.modifiers);
        EXPECT_EQ(last, c.expected);
    }
}

TEST(TextField, TextChangeFiresForCodeAndTypingButNotForTheSameText) {
    TestWindow w;
    auto& field = w.make<fw::TextField>("EF1");
    place(field, 10, 10, 200, 24);
    std::vector<std::string> changes;
    field.TextChange.connect([&](fw::TextField& f) { changes.push_back(f.Text()); });
    w.show();

    field.SetText("12");
    field.SetText("12");
    field.SetFocus();
    QTest::keyClick(field.widget(), '3');
    field.SetSelStart(0);
    field.SetSelLength(1);
    field.SetSelText("9");
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "123", "923"}));
}

TEST(TextField, SelectionCountsCharactersNotUtf16Units) {
    // "あい😀うえ": the emoji is two UTF-16 units but one character.
    const std::string text = "あい😀うえ";
    struct Case {
        std::int64_t start, length;
        std::string selected;
        QString widgetSelected;
    };
    for (const Case& c : {Case{2, 1, "😀", "😀"}, Case{2, 2, "😀う", "😀う"}, Case{3, 5, "うえ", "うえ"},
                          Case{0, 5, text, QString::fromStdString(text)}}) {
        SCOPED_TRACE(c.selected);
        fw::TextField field;
        field.SetText(text);
        field.SetSelStart(c.start);
        field.SetSelLength(c.length);
        EXPECT_EQ(field.SelStart(), c.start);
        EXPECT_EQ(field.SelText(), c.selected);
        EXPECT_EQ(static_cast<QLineEdit*>(field.widget())->selectedText(), c.widgetSelected);
    }
}

TEST(TextField, SelTextReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    fw::TextField field;
    field.SetText("😀12😀");
    field.SetSelStart(1);
    field.SetSelLength(2);
    field.SetSelText("Hex()");
    EXPECT_EQ(field.Text(), "😀Hex()😀");
    EXPECT_EQ(field.SelStart(), 6);
    EXPECT_EQ(field.SelLength(), 0);
    field.SetSelStart(5);  // into the parentheses
    field.SetSelText("ア");
    EXPECT_EQ(field.Text(), "😀Hex(ア)😀");
    EXPECT_EQ(field.SelStart(), 6);
    EXPECT_EQ(static_cast<QLineEdit*>(field.widget())->cursorPosition(), 7);  // UTF-16 units
}

TEST(TextField, TheModelFollowsTheUsersSelection) {
    TestWindow w;
    auto& field = w.make<fw::TextField>("EF4");
    place(field, 10, 10, 200, 24);
    w.show();
    field.SetText("😀abc");
    field.SetFocus();
    field.SetSelStart(0);
    QTest::keyClick(field.widget(), Qt::Key_Right);
    QTest::keyClick(field.widget(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(field.SelStart(), 1);
    EXPECT_EQ(field.SelLength(), 1);
    EXPECT_EQ(field.SelText(), "a");
}

// A text longer than the view holds at once is edited as a QLineEdit edits it whole: the same
// keys leave the same text and selection, whether they act inside the part in view, across
// its ends, or on the whole text (Home, End, select all, cut and paste).
TEST(TextField, ALongTextEditsAsAWholeLineWould) {
    TestWindow w;
    auto& field = w.make<fw::TextField>("EF4");
    place(field, 10, 10, 200, 24);
    w.show();
    QLineEdit whole;  // the reference: one view holding all of the text
    whole.setMaxLength(INT_MAX);
    whole.resize(200, 24);
    std::string text;
    while (fw::detail::charCount(text) < 5 * fw::TextField::kStretch) text += "日本語 text😀 ";
    field.SetText(text);
    whole.setText(QString::fromStdString(text));
    field.SetFocus();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int times;
    } const steps[] = {
        {Qt::Key_Home, {}, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 30},
        {Qt::Key_X, {}, 1},
        {Qt::Key_Right, Qt::ControlModifier, 900},
        {Qt::Key_Backspace, {}, 40},
        {Qt::Key_End, Qt::ShiftModifier, 1},
        {Qt::Key_Left, Qt::ShiftModifier, 3},
        {Qt::Key_C, Qt::ControlModifier, 1},
        {Qt::Key_Home, Qt::ShiftModifier, 1},
        {Qt::Key_X, Qt::ControlModifier, 1},
        {Qt::Key_V, Qt::ControlModifier, 2},
        {Qt::Key_Left, {}, 2'500},
        {Qt::Key_Delete, {}, 20},
        {Qt::Key_Y, {}, 3},
        {Qt::Key_A, Qt::ControlModifier, 1},
        {Qt::Key_Left, Qt::ShiftModifier, 2},
        {Qt::Key_Z, {}, 1},
        {Qt::Key_End, {}, 1},
        {Qt::Key_A, Qt::ControlModifier, 1},
        {Qt::Key_Backspace, {}, 1},
    };
    auto chars = [](const QString& q, int units) { return fw::detail::toChars(q, units); };
    int n = 0;
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) {
            QTest::keyClick(field.widget(), s.key, s.modifiers);
            QTest::keyClick(&whole, s.key, s.modifiers);
        }
        SCOPED_TRACE("step " + std::to_string(++n));
        const QString t = whole.text();
        const int start = whole.hasSelectedText() ? whole.selectionStart() : whole.cursorPosition();
        ASSERT_TRUE(field.Text() == t.toStdString())
            << fw::detail::charCount(field.Text()) << " characters";
        EXPECT_EQ(field.SelStart(), chars(t, start));
        EXPECT_EQ(
            field.SelLength(),
            chars(t, start + static_cast<int>(whole.selectedText().size())) - chars(t, start));
        EXPECT_EQ(field.SelText(), whole.selectedText().toStdString());
    }
}

TEST(TextField, GotFocusFiresWhenTheFieldTakesTheFocus) {
    TestWindow w;
    auto& a = w.make<fw::TextField>("EF5");
    place(a, 10, 10, 100, 24);
    auto& b = w.make<fw::TextField>("EF6");
    place(b, 10, 40, 100, 24);
    int got = 0;
    b.GotFocus.connect([&](fw::TextField&) { ++got; });
    w.show();
    a.SetFocus();
    QTest::mouseClick(b.widget(), Qt::LeftButton, {}, centre(b));
    EXPECT_EQ(got, 1);
    EXPECT_TRUE(b.HasFocus());
}

TEST(TextArea, MouseEnterAndExitArriveAlsoWhileDisabled) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        TestWindow w;
        auto& memo = w.make<fw::TextArea>("EF0");
        place(memo, 50, 50, 100, 100);
        memo.SetEnabled(enabled);
        std::vector<std::string> seen;
        memo.MouseEnter.connect([&](fw::TextArea& m) {
            seen.push_back("enter");
            m.SetEnabled(true);  // what the memo's handler does
        });
        memo.MouseExit.connect([&](fw::TextArea& m) {
            seen.push_back("exit");
            m.SetEnabled(false);
        });
        w.show();

        QTest::mouseMove(w.widget(), QPoint(10, 10));
        QTest::mouseMove(w.widget(), QPoint(100, 100));
        EXPECT_TRUE(memo.Enabled());
        QTest::mouseMove(w.widget(), QPoint(300, 300));
        QTest::mouseMove(w.widget(), QPoint(90, 90));
        EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit", "enter"}));
    }
}

TEST(TextArea, MouseDownTrueTakesThePressFromTheArea) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take);
        TestWindow w;
        auto& area = w.make<fw::TextArea>("EF3");
        place(area, 10, 10, 200, 100);
        area.SetText("abc\rdef");
        std::vector<fwtest::Press> downs;
        area.MouseDown.connect([&](fw::TextArea&, std::int64_t x, std::int64_t y) {
            downs.push_back({x, y});
            return take;
        });
        w.show();
        area.SetSelStart(7);
        auto* viewport = static_cast<QPlainTextEdit*>(area.widget())->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_EQ(downs.size(), 1u);
        const QPoint inArea = viewport->mapTo(area.widget(), QPoint(2, 2));
        EXPECT_EQ(downs[0], (fwtest::Press{inArea.x(), inArea.y()}));
        EXPECT_EQ(area.SelStart(), take ? 7 : 0);  // only a press the area got moves its caret
        EXPECT_TRUE(w.presses.empty());
    }
}

TEST(TextArea, TextChangeFiresWhenCodeSetsOrAppendsText) {
    fw::TextArea area;
    int changes = 0;
    area.TextChange.connect([&](fw::TextArea&) { ++changes; });
    area.SetText("1 + 2\r");
    area.AppendText("= 3\r");
    area.SetText(area.Text());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(area.Text(), "1 + 2\r= 3\r");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(area.widget())->toPlainText(), "1 + 2\n= 3\n");
}

TEST(TextArea, ScrollPositionPastTheEndShowsTheLastLine) {
    TestWindow w;
    auto& memo = w.make<fw::TextArea>("EF0");
    place(memo, 10, 10, 150, 80);
    memo.TextChange.connect([](fw::TextArea& m) { m.SetScrollPosition(1000000); });
    w.show();
    for (int i = 0; i < 60; ++i) memo.AppendText("line " + std::to_string(i) + "\r");
    memo.AppendText("last");
    fw::Window::processEvents();

    auto* edit = static_cast<QPlainTextEdit*>(memo.widget());
    QScrollBar* bar = edit->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(memo.ScrollPosition(), bar->value());
    const QTextBlock last = edit->document()->lastBlock();
    const QRectF shown = edit->viewport()->rect();
    EXPECT_TRUE(shown.intersects(edit->cursorRect(QTextCursor(last)))) << "last line not in view";
}

// The memo's own pattern: each change scrolls to the end, so appends that grow the scroll
// range run the range handler in the middle of the append. The model must stay exactly what
// was appended (CR LF included, which the view shows as one break) with one TextChange each.
TEST(TextArea, AppendsThatGrowTheScrollRangeKeepTheModelAsWritten) {
    TestWindow w;
    auto& memo = w.make<fw::TextArea>("EF0");
    place(memo, 10, 10, 150, 80);
    int changes = 0;
    memo.TextChange.connect([&](fw::TextArea& m) {
        ++changes;
        m.SetScrollPosition(1000000);
    });
    w.show();
    auto* edit = static_cast<QPlainTextEdit*>(memo.widget());
    const std::vector<std::string> pieces = {"  12\r\n", "× 3\r", "= 36\r\n", "----------\r", "\r\n",
                                             "a\r", "\n", "計算\r\n", "😀\r"};
    std::string expected;
    int appends = 0;
    for (int round = 0; round < 8; ++round) {
        for (const std::string& piece : pieces) {
            memo.AppendText(piece);
            expected += piece;
            ++appends;
            ASSERT_EQ(memo.Text(), expected) << "after " << appends << " appends";
            ASSERT_EQ(changes, appends);
            EXPECT_EQ(memo.SelStart(), fw::detail::charCount(expected));
            EXPECT_EQ(memo.SelLength(), 0);
        }
    }
    fw::Window::processEvents();
    EXPECT_GT(edit->verticalScrollBar()->maximum(), 0) << "the range never grew";
    EXPECT_EQ(memo.ScrollPosition(), edit->verticalScrollBar()->maximum());
}

// The text area's own scroll bars are linked to the text edit's paging by the name of its
// handler; a toolkit that no longer has it says so when the area is made.
TEST(TextArea, ItsScrollBarsAreLinkedToTheEditsPaging) {
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type != QtDebugMsg && type != QtInfoMsg) warnings << m;
    });
    {
        TestWindow w;
        auto& memo = w.make<fw::TextArea>("EF0");
        place(memo, 10, 10, 150, 200);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// The memo's scroll bar is painted again only when it would look different: appending to a long
// memo held at its end leaves the handle at its smallest at the bottom, so the bar (and, in a
// translucent window, everything beneath it) is not painted for it; a move of the handle is.
TEST(TextArea, TheScrollBarIsPaintedAgainOnlyWhenItsHandleMoves) {
    struct Case {
        const char* what;
        int lines;                                  // in the memo before the step
        std::function<void(fw::TextArea&)> step;
        bool painted;
    };
    const auto append = [](fw::TextArea& m) { m.AppendText("  1\r+ 2\r= 3\r----------\r"); };
    const std::vector<Case> cases = {
        {"append to a long memo at its end", 3000, append, false},
        {"append to a memo whose handle still shrinks", 16, append, true},
        {"scroll a long memo to its start", 3000, [](fw::TextArea& m) { m.SetScrollPosition(0); }, true},
    };
    for (const Case& c : cases) {
        TestWindow w;
        auto& memo = w.make<fw::TextArea>("EF0");
        place(memo, 10, 10, 150, 200);
        memo.TextChange.connect([](fw::TextArea& m) { m.SetScrollPosition(1000000); });
        w.show();
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += "line " + std::to_string(i) + "\r";
        QScrollBar* bar = static_cast<QPlainTextEdit*>(memo.widget())->verticalScrollBar();
        {
            // The bar is shown, laid out and painted, however slow the build: a paint, then a
            // quiet spell.
            PaintCounter settling(*bar);
            memo.SetText(text);
            for (int tries = 0, seen = 0; tries < 100; ++tries) {
                const int before = settling.count;
                QTest::qWait(50);
                if (settling.count > 0 && settling.count == before && ++seen == 2) break;
            }
        }
        ASSERT_TRUE(bar->isVisible()) << c.what;
        const QRect handleBefore = handleRect(*bar);
        PaintCounter paints(*bar);
        c.step(memo);
        fw::Window::processEvents();
        EXPECT_EQ(paints.count > 0, c.painted) << c.what << ": " << paints.count << " paints";
        EXPECT_EQ(handleRect(*bar) != handleBefore, c.painted)
            << c.what << ": handle " << handleBefore.y() << "+" << handleBefore.height() << " to "
            << handleRect(*bar).y() << "+" << handleRect(*bar).height();
    }
}

// A caret or selection the user left inside the memo stays where it was while lines are
// appended after it; one that reaches the end follows the end.
TEST(TextArea, AppendingKeepsAnEarlierSelection) {
    struct Case {
        const char* text;
        std::int64_t start, length;
        std::int64_t startAfter, lengthAfter;  // after appending "xy\r"
    };
    const Case cases[] = {
        {"ab\r\ncd\r", 1, 0, 1, 0},   // caret inside
        {"ab\r\ncd\r", 1, 3, 1, 3},   // selection inside, across CR LF
        {"😀b\rcd", 2, 1, 2, 1},       // after a character of two units
        {"ab\rcd", 5, 0, 8, 0},       // caret at the end follows it
    };
    for (const Case& c : cases) {
        fw::TextArea area;
        area.SetText(c.text);
        area.SetSelStart(c.start);
        area.SetSelLength(c.length);
        area.AppendText("xy\r");
        EXPECT_EQ(area.Text(), std::string(c.text) + "xy\r") << c.text;
        EXPECT_EQ(area.SelStart(), c.startAfter) << c.text;
        EXPECT_EQ(area.SelLength(), c.lengthAfter) << c.text;
    }
}

TEST(TextArea, SelectionCountsCharactersAcrossLineBreaks) {
    fw::TextArea area;
    area.SetText("a😀\r\nb\rc");
    area.SetSelStart(4);  // after CR LF: the start of "b"
    area.SetSelLength(3);
    EXPECT_EQ(area.SelText(), "b\rc");
    auto* edit = static_cast<QPlainTextEdit*>(area.widget());
    EXPECT_EQ(edit->textCursor().selectedText(), QString("b") + QChar(QChar::ParagraphSeparator) + "c");
}

// A text held as lines takes a replaced selection as a whole new text and stays held: its line
// breaks still read back as carriage returns, the caret after the new text.
TEST(TextArea, ReplacingTheSelectionOfATextHeldAsLinesKeepsItHeld) {
    fw::TextArea area;
    area.HoldTextAsLines();
    area.SetText("ab\r\ncd");
    area.SetSelStart(1);
    area.SetSelLength(2);
    EXPECT_EQ(area.SelText(), "b\r");
    area.SetSelText("日本");
    EXPECT_EQ(area.Text(), "a日本cd");
    EXPECT_EQ(area.SelStart(), 3);
    EXPECT_EQ(area.SelLength(), 0);
    area.AppendText("\r\nz");
    EXPECT_EQ(area.Text(), "a日本cd\rz");
}

// A byte that starts no well-formed UTF-8 sequence is one character, as the text functions
// count it, and the view shows it as one U+FFFD: positions agree with Mid and with the view.
TEST(TextArea, AStrayByteIsOneCharacterAsTheTextFunctionsCountIt) {
    struct Row {
        std::string text;
        std::int64_t start, length;
        std::string selected;
        QString shown;
    };
    const QString stray(QChar(0xFFFD));
    const std::vector<Row> rows = {
        {"a\x80"
         "b",
         1, 1, "\x80", stray},
        {"a\x80"
         "b",
         2, 1, "b", "b"},
        {"\xE3"
         "ab",
         1, 1, "a", "a"},  // a lead byte without its continuation
        {"\xE3\x81"
         "ab",
         0, 2, "\xE3\x81", stray + stray},
        {"x\xF0\x9F\x98\x80y", 1, 1, "\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"\xC3", 0, 1, "\xC3", stray},
    };
    fw::TextArea area;
    auto* edit = static_cast<QPlainTextEdit*>(area.widget());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        area.SetText(r.text);
        area.SetSelStart(r.start);
        area.SetSelLength(r.length);
        EXPECT_EQ(area.SelLength(), r.length);
        EXPECT_EQ(area.SelText(), r.selected);
        EXPECT_EQ(area.SelText(), fw::Mid(r.text, r.start + 1, r.length));
        EXPECT_EQ(edit->textCursor().selectedText(), r.shown);
    }
    area.SetText(
        "a\x80"
        "b");
    area.SetSelStart(1);
    area.SetSelLength(1);
    area.SetSelText("Z");
    EXPECT_EQ(area.Text(), "aZb");
}

// The messages Qt writes while it lives.
class QtMessages {
public:
    QtMessages() { previous_ = qInstallMessageHandler(&QtMessages::record); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    static std::vector<std::string>& seen() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) {
        seen().push_back(message.toStdString());
    }
    QtMessageHandler previous_;
};

TEST(TextArea, ASelectionInATextTheViewShowsShorterStopsAtTheViewsEnd) {
    // Texts the area shows with fewer units than they have characters: Qt drops a leading
    // byte-order mark.
    const std::string texts[] = {
        "\xEF\xBB\xBF" "1 + 2\r= 3\r",  // a leading byte-order mark is not shown
        "\xEF\xBB\xBF" "😀",
    };
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF0");
    place(area, 10, 10, 200, 100);
    w.show();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        area.SetText(text);
        const std::int64_t length = fw::detail::charCount(text);
        QtMessages::seen().clear();
        {
            QtMessages messages;
            area.SetSelStart(length);
            area.SetSelStart(length + 50);
            area.SetSelStart(0);
            area.SetSelLength(length + 120);
            area.SetSelStart(length - 1);
            area.SetSelLength(5);
        }
        EXPECT_EQ(QtMessages::seen(), std::vector<std::string>{});
        EXPECT_EQ(area.SelStart(), length - 1);
        EXPECT_EQ(area.SelLength(), 1);
        EXPECT_EQ(area.Text(), text);  // the text itself is kept as it was set
    }
}

TEST(Window, KeysNoFieldTookReachTheWindowAsKeyStrings) {
    TestWindow w;
    w.show();
    QTest::keyClick(w.widget(), '7');
    QTest::keyClick(w.widget(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w.widget(), Qt::Key_Backspace);
    QTest::keyClick(w.widget(), Qt::Key_Escape);
    QTest::keyClick(w.widget(), Qt::Key_C, Qt::ControlModifier);  // a shortcut, not a key
    QTest::sendKeyEvent(QTest::Click, w.widget(), Qt::Key_unknown, QStringLiteral("\n"), {});  // line feed
    QTest::keyClick(w.widget(), Qt::Key_J, Qt::ControlModifier);  // a shortcut too
    EXPECT_EQ(w.keys, (std::vector<std::string>{"7", "\x03", "\b", "\x1b", "\n"}));
}

}  // namespace

namespace {

TEST(Focus, TabFollowsTabIndexWithinAPageNotCreationOrder) {
    TestWindow w;
    auto& pp = w.make<fw::PagePanel>("PP");
    place(pp, 0, 0, 400, 300);
    pp.SetValue(2);
    std::vector<fw::TextField*> fields;
    for (std::int64_t tab : {0, 2, 1}) {
        auto& f = w.make<fw::TextField>("EF" + std::to_string(tab));
        f.SetTabPanelIndex(3);
        f.SetInitialParent("PP");
        place(f, 10, 10 + 30 * static_cast<int>(tab), 100, 24);
        f.SetTabIndex(tab);
        fields.push_back(&f);
    }
    w.show();
    fields[0]->SetFocus();  // TabIndex 0
    QTest::keyClick(fields[0]->widget(), Qt::Key_Tab);
    EXPECT_TRUE(fields[2]->HasFocus());  // TabIndex 1, created last
    QTest::keyClick(fields[2]->widget(), Qt::Key_Tab);
    EXPECT_TRUE(fields[1]->HasFocus());  // TabIndex 2
}

}  // namespace

namespace {

// Typed as a user types: to whatever has the focus.
TEST(Focus, KeysNeverReachAFieldOfAPageNoLongerShown) {
    TestWindow w;
    auto& pp = w.make<fw::PagePanel>("PP");
    place(pp, 0, 0, 400, 300);
    auto& field = w.make<fw::TextField>("EF");
    field.SetTabPanelIndex(1);
    field.SetInitialParent("PP");
    place(field, 10, 10, 100, 24);
    w.show();
    field.SetFocus();
    ASSERT_TRUE(field.HasFocus());

    pp.SetValue(1);  // a page with nothing to take the focus
    QTest::keyClick(w.widget()->windowHandle(), 'x');
    EXPECT_EQ(field.Text(), "");
    EXPECT_EQ(w.keys, (std::vector<std::string>{"x"}));

    pp.SetValue(0);  // shown again, it takes keys once given the focus
    field.SetFocus();
    QTest::keyClick(w.widget()->windowHandle(), 'y');
    EXPECT_EQ(field.Text(), "y");
}

}  // namespace
