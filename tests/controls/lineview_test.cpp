// A text area in line mode: its lines come from a source and only those in view are made.

#include "harness.h"

#include "framework/controls/line_copy.h"
#include "framework/controls/lineview.h"
#include "framework/services/seams.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>


using fwtest::TestWindow;
using fwtest::place;

namespace {

// Lines held in memory, counting what is asked of them.
class ListSource : public fw::LineSource {
public:
    // Fills starts_ with the position of each line's first character, counting one for the break
    // after a line. The lines "計算機 abc", "" and "Zeile ä" start at 0, 8 and 9. The loop reads the
    // member lines_, since the parameter has already been moved from.
    explicit ListSource(std::vector<std::string> lines) : lines_(std::move(lines)) {
        for (const std::string& l : lines_) {
            starts_.push_back(total_);
            total_ += chars(l) + 1;
        }
        // The last line has no break after it, so the one counted for it is taken off: 17 becomes
        // 16 for the three lines above.
        --total_;
    }
    // Counts of calls, not of distinct lines or texts: asking for the same line twice adds two.
    int linesMade = 0, textsMade = 0;
    std::int64_t longestText = 0;  // characters

    std::int64_t lineCount() const override { return static_cast<std::int64_t>(lines_.size()); }
    // The index is not checked, so callers must stay within 0 and lineCount() - 1.
    std::optional<std::string> line(std::int64_t i) override {
        ++linesMade;
        return lines_[static_cast<std::size_t>(i)];
    }
    fw::LinePos end() const override { return {lineCount() - 1, chars(lines_.back())}; }
    // The column is capped at the line's length, so one too large gives the position of the line's
    // break and never runs into the next line. Column 50 of a seven-character line starting at 0
    // gives 7.
    std::int64_t position(fw::LinePos p) const override {
        return starts_[static_cast<std::size_t>(p.line)] + std::min(p.column, chars(lines_[static_cast<std::size_t>(p.line)]));
    }
    fw::LinePos place(std::int64_t pos) const override {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
        const auto line = static_cast<std::int64_t>(it - starts_.begin()) - 1;
        return {line, pos - starts_[static_cast<std::size_t>(line)]};
    }
    // The size is in UTF-8 bytes, while positions count characters: "計算機" is three characters but
    // nine bytes. The break is one byte whichever character is used, so '\r' serves for measuring.
    std::int64_t textSize(fw::LinePos a, fw::LinePos b) const override { return slice(a, b, '\r').size(); }
    // The caller's buffer must hold textSize(a, b) bytes, as no terminator is written and no
    // length is checked. longestText is kept in characters, so it can be compared with line
    // lengths.
    bool text(fw::LinePos a, fw::LinePos b, char lineBreak, char* out) override {
        ++textsMade;
        longestText = std::max(longestText, position(b) - position(a));
        const std::string s = slice(a, b, lineBreak);
        std::copy(s.begin(), s.end(), out);
        return true;
    }

private:
    // Goes through UTF-32 so that one element is one code point: "ä" counts as 1 though it takes
    // two bytes.
    static std::int64_t chars(const std::string& s) { return QString::fromStdString(s).toStdU32String().size(); }
    // Only the lines from a to b are joined: a whole text per read would make the test slow
    // where every allocation is costly (under the sanitizers).
    std::string slice(fw::LinePos a, fw::LinePos b, char lineBreak) const {
        // Joined as UTF-32 so that the cut below can use character positions without splitting a
        // character.
        std::u32string part;
        for (auto i = static_cast<std::size_t>(a.line); i <= static_cast<std::size_t>(b.line); ++i)
            part += (i > static_cast<std::size_t>(a.line) ? std::u32string(1, static_cast<char32_t>(lineBreak)) : U"") +
                    QString::fromStdString(lines_[i]).toStdU32String();
        // Both ends are made relative to the start of line a, where part begins. From {0, 4} to
        // {1, 0} in the lines "計算機 abc" and "", part is "計算機 abc\r", from is 4 and to is 8, which
        // leaves "abc\r".
        const std::int64_t from = position(a) - starts_[static_cast<std::size_t>(a.line)];
        const std::int64_t to = position(b) - starts_[static_cast<std::size_t>(a.line)];
        return QString::fromStdU32String(part.substr(from, to - from)).toStdString();
    }
    std::vector<std::string> lines_;
    std::vector<std::int64_t> starts_;
    std::int64_t total_ = 0;
};

std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

// Lines of ten characters, "000000007" and its break, as many as asked for: made only when asked.
class CountingSource : public fw::LineSource {
public:
    explicit CountingSource(std::int64_t lines) : lines_(lines) {}
    std::int64_t lineCount() const override { return lines_; }
    // Pads the number to nine digits. A number of ten digits would make 9 - s.size() wrap round,
    // so line numbers must stay below 1,000,000,000.
    std::optional<std::string> line(std::int64_t i) override {
        std::string s = std::to_string(i);
        return std::string(9 - s.size(), '0') + s;
    }
    fw::LinePos end() const override { return {lines_ - 1, 9}; }
    std::int64_t position(fw::LinePos p) const override { return p.line * 10 + std::clamp<std::int64_t>(p.column, 0, 9); }
    fw::LinePos place(std::int64_t pos) const override {
        pos = std::clamp<std::int64_t>(pos, 0, position(end()));
        return {pos / 10, pos % 10};
    }
    // Digits and the break take one byte each, so here the count of characters is also the size in
    // bytes.
    std::int64_t textSize(fw::LinePos a, fw::LinePos b) const override { return position(b) - position(a); }
    bool text(fw::LinePos a, fw::LinePos b, char lineBreak, char* out) override {
        for (std::int64_t p = position(a); p < position(b); ++p) *out++ = p % 10 == 9 ? lineBreak : line(p / 10)->at(p % 10);
        return true;
    }

private:
    std::int64_t lines_;
};

// Looks for the view by type below the area's widget, so it returns null when the area is not in
// line mode. Fetch it again after a change of mode rather than keeping the pointer.
fw::LineView* lineView(fw::TextArea& area) { return area.widget()->findChild<fw::LineView*>(); }
QAccessibleTextInterface* readerText(fw::TextArea& area) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(lineView(area));
    return a ? a->textInterface() : nullptr;
}

// What a screen reader gets asking for the piece of text at an offset: its text and its range.
struct Piece {
    std::string text;
    int start, end;
    bool operator==(const Piece&) const = default;
};
// GoogleTest uses this to print a piece in a failed comparison as its text and range.
std::ostream& operator<<(std::ostream& o, const Piece& p) { return o << '"' << p.text << "\" " << p.start << ".." << p.end; }
enum class Ask { At, Before, After };
Piece pieceAt(QAccessibleTextInterface* t, int offset, QAccessible::TextBoundaryType type, Ask ask = Ask::At) {
    // Starting at -1 makes a call that leaves the range unset show up as a mismatch, since the
    // expected offsets are never negative.
    int start = -1, end = -1;
    const QString s = ask == Ask::At       ? t->textAtOffset(offset, type, &start, &end)
                      : ask == Ask::Before ? t->textBeforeOffset(offset, type, &start, &end)
                                           : t->textAfterOffset(offset, type, &start, &end);
    return {s.toStdString(), start, end};
}

TEST(LineMode, ShowingTheLinesMakesOnlyThoseInViewAndNoText) {
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF3");
    place(area, 10, 10, 300, 120);
    int changes = 0;
    area.TextChange.connect([&](fw::TextArea&) { ++changes; });
    w.show();
    auto source = std::make_shared<ListSource>(numberedLines(100000));
    area.SetLineSource(source);
    // An ASSERT, because the lines below dereference the view.
    ASSERT_NE(lineView(area), nullptr);
    // repaint() paints at once rather than queuing, so the source's counters are up to date when
    // they are read.
    lineView(area)->viewport()->repaint();
    lineView(area)->setTopLine(50000);
    lineView(area)->viewport()->repaint();
    EXPECT_GT(source->linesMade, 0);
    EXPECT_LT(source->linesMade, 40) << "only the lines in view";
    EXPECT_EQ(source->textsMade, 0) << "no text is made to show the lines";
    // The handler was connected before the source was set, so the one change is the switch to line
    // mode; scrolling and painting add none.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(area.ScrollPosition(), 50000);

    const std::vector<std::string> lines = numberedLines(100000);
    std::string whole = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) whole += "\r" + lines[i];
    // EXPECT_TRUE on the comparison keeps a failure from printing two texts of over a million
    // characters each. The second call must be answered without another text() on the source.
    EXPECT_TRUE(area.Text() == whole);
    EXPECT_TRUE(area.Text() == whole);
    EXPECT_EQ(source->textsMade, 1) << "made once when asked for, then kept";

    // A larger font shows fewer lines, and the bar still ends at the last one.
    const std::int64_t page = lineView(area)->pageLines();
    area.SetFontSize(30);
    const std::int64_t larger = lineView(area)->pageLines();
    EXPECT_LT(larger, page);
    // The bar counts top lines, so its largest value is the one that puts the last line at the
    // bottom of the page: with a page of 5 that is 99995.
    EXPECT_EQ(lineView(area)->verticalScrollBar()->maximum(), 100000 - larger);

    // Ends line mode: the view is gone, the text comes from the area's own editor, and a second
    // change is raised.
    area.SetText("own text");
    EXPECT_EQ(lineView(area), nullptr);
    EXPECT_EQ(area.Text(), "own text");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(area.widget())->toPlainText(), "own text");
    EXPECT_EQ(changes, 2);
}

TEST(LineMode, PositionsCountCharactersAndTheMouseSelects) {
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF3");
    place(area, 10, 10, 300, 120);
    std::vector<std::string> keys;
    // Only "x" is reported as handled, yet the window must see neither key, so the handler's
    // answer does not decide whether a key goes on to it.
    area.KeyDown.connect([&](fw::TextArea&, const std::string& key) {
        keys.push_back(key);
        return key == "x";
    });
    int downs = 0;
    // The comma counts the press and then returns false; the presses below must still select after
    // that answer.
    area.MouseDown.connect([&](fw::TextArea&, std::int64_t, std::int64_t) { return ++downs, false; });
    w.show();
    area.SetLineSource(std::make_shared<ListSource>(std::vector<std::string>{"計算機 abc", "", "Zeile ä"}));
    area.SetFocus();
    EXPECT_TRUE(area.HasFocus());

    struct Case {
        std::int64_t start, length;
        std::string text;
    };
    // The positions are 0 to 6 for "計算機 abc", 7 for its break, 8 for the empty line's break, and 9
    // to 15 for "Zeile ä". So {6, 3} takes the "c" and both breaks, and {2, 100} is cut off at the
    // end, 16.
    const std::vector<Case> cases = {
        {0, 3, "計算機"}, {4, 4, "abc\r"}, {6, 3, "c\r\r"}, {9, 7, "Zeile ä"}, {2, 100, "機 abc\r\rZeile ä"},
    };
    for (const Case& c : cases) {
        area.SetSelStart(c.start);
        area.SetSelLength(c.length);
        EXPECT_EQ(area.SelText(), c.text) << c.start;
        EXPECT_EQ(area.SelStart(), c.start);
    }

    // A press at the very left of the third line, a shift-press past its end.
    fw::LineView& view = *lineView(area);
    const QRect third = view.lineRect(2);
    // The first press sets the anchor at position 9, and the shift-press extends to 16, the end of
    // the line, giving a length of 7.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(0, third.center().y()));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(third.right(), third.center().y()));
    EXPECT_EQ(area.SelStart(), 9);
    EXPECT_EQ(area.SelLength(), 7);
    EXPECT_EQ(downs, 2);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(2, view.lineRect(0).center().y()));
    EXPECT_EQ(area.SelText(), "計算機") << "a double click selects the word";
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "計算機");

    // Typed keys reach KeyDown first, as in the area's own view.
    QTest::keyClicks(&view, "ax");
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "x"}));
    EXPECT_TRUE(w.keys.empty()) << "the area takes every key";
}

TEST(LineMode, ADragPastTheBottomScrollsAndSelectsOn) {
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF3");
    place(area, 10, 10, 300, 120);
    w.show();
    area.SetLineSource(std::make_shared<ListSource>(numberedLines(1000)));
    fw::LineView& view = *lineView(area);
    QWidget* port = view.viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(0, view.lineRect(0).center().y()));
    // The only move sent, 30 pixels below the viewport. Scrolling has to go on by itself from here
    // while the events are pumped.
    QTest::mouseMove(port, QPoint(20, port->height() + 30));
    // Waits at most about two seconds, 200 turns of 10 ms, and stops early once six lines have
    // scrolled by.
    for (int i = 0; i < 200 && area.ScrollPosition() < 6; ++i) QTest::qWait(10);
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(20, port->height() + 30));
    const std::int64_t top = area.ScrollPosition();
    EXPECT_GE(top, 6);
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_GT(area.SelLength(), top * 6) << "the selection runs to the lines scrolled into view";
    // Gives a scroll that was still running time to move the top line again.
    QTest::qWait(100);
    EXPECT_EQ(area.ScrollPosition(), top) << "the release ends it";
}

TEST(LineMode, TabMovesTheFocusOnAndBackAndSetTextEndsTheMode) {
    TestWindow w;
    // The three controls are made in the order in which Tab is expected to visit them.
    auto& before = w.make<fw::TextField>("EF1");
    auto& area = w.make<fw::TextArea>("EF3");
    auto& after = w.make<fw::TextField>("EF2");
    place(before, 10, 10, 100, 24);
    place(area, 10, 40, 300, 120);
    place(after, 10, 170, 100, 24);
    int gained = 0, lost = 0;
    area.GotFocus.connect([&](fw::TextArea&) { ++gained; });
    area.LostFocus.connect([&](fw::TextArea&) { ++lost; });
    w.show();
    area.SetLineSource(std::make_shared<ListSource>(numberedLines(50)));
    before.SetFocus();
    QTest::keyClick(before.widget(), Qt::Key_Tab);
    EXPECT_TRUE(area.HasFocus());
    // The key goes to whichever widget holds the focus, as in line mode that need not be
    // area.widget().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(after.HasFocus());
    QTest::keyClick(after.widget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(area.HasFocus());
    // Gained by Tab from the first field and by Backtab from the last, and lost once in between.
    EXPECT_EQ(gained, 2);
    EXPECT_EQ(lost, 1);

    // Leaving line mode keeps the focus in the area.
    area.SetText("abc");
    EXPECT_TRUE(area.HasFocus());
    EXPECT_EQ(QApplication::focusWidget(), area.widget());
}

TEST(LineMode, AScreenReaderReadsTheLinesInViewAndAtTheCaretOneByOne) {
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF3");
    place(area, 10, 10, 300, 120);
    area.SetAccessibleName("行");
    w.show();
    auto source = std::make_shared<ListSource>(numberedLines(100000));
    area.SetLineSource(source);
    fw::LineView& view = *lineView(area);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(reader, nullptr);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("行"));
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_TRUE(reader->state().multiLine);
    // The end position is also the count, since no break follows the last line.
    EXPECT_EQ(text->characterCount(), source->position(source->end()));

    view.setTopLine(50000);
    // Taken after the scroll, so that only the lines made from here on are counted.
    const int madeBefore = source->linesMade;
    for (std::int64_t line = view.topLine(); line < view.topLine() + view.pageLines(); ++line) {
        SCOPED_TRACE(line);
        const int start = static_cast<int>(source->position({line, 0}));
        const std::string shown = "line " + std::to_string(line);
        const int end = start + static_cast<int>(shown.size()) + 1;
        EXPECT_EQ(pieceAt(text, start + 2, QAccessible::LineBoundary), (Piece{shown + "\n", start, end}));
        // The next line's length is taken from this one, which holds because the line numbers here
        // all have five digits.
        EXPECT_EQ(pieceAt(text, start, QAccessible::LineBoundary, Ask::After),
                  (Piece{"line " + std::to_string(line + 1) + "\n", end, end + static_cast<int>(shown.size()) + 1}));
        EXPECT_EQ(pieceAt(text, start + 1, QAccessible::WordBoundary), (Piece{"line", start, start + 4}));
        EXPECT_EQ(pieceAt(text, start + 1, QAccessible::CharBoundary), (Piece{"i", start + 1, start + 2}));
        EXPECT_EQ(text->text(start, end), QString::fromStdString(shown + "\n"));
        EXPECT_FALSE(text->characterRect(start).isEmpty()) << "a line in view has its place on the screen";
        // A round trip: the centre of a character's rectangle must lead back to that character's
        // offset.
        EXPECT_EQ(text->offsetAtPoint(text->characterRect(start + 1).center()), start + 1);
    }
    // The loop asks several things of a line, so a line may be made more than once; the bound
    // allows 40 per line in view, far below the 100000 there are.
    EXPECT_LT(source->linesMade - madeBefore, 40 * view.pageLines()) << "only the lines read are made";
    EXPECT_LT(source->longestText, 20) << "no text longer than a line";
    EXPECT_TRUE(text->characterRect(0).isEmpty()) << "the first line is not in view";

    // The caret and the selection, both ways.
    view.select({50001, 2}, {50001, 2});
    const int caret = static_cast<int>(source->position({50001, 2}));
    EXPECT_EQ(text->cursorPosition(), caret);
    EXPECT_EQ(pieceAt(text, caret, QAccessible::LineBoundary).text, "line 50001\n");
    EXPECT_EQ(pieceAt(text, caret, QAccessible::LineBoundary, Ask::Before).text, "line 50000\n");
    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, caret, caret + 4);
    EXPECT_EQ(area.SelStart(), caret);
    EXPECT_EQ(area.SelLength(), 4);
    int a = -1, b = -1;
    text->selection(0, &a, &b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(caret, caret + 4));
    text->setCursorPosition(0);
    EXPECT_EQ(area.SelLength(), 0);
    EXPECT_EQ(view.topLine(), 0) << "the caret is brought into view";
}

TEST(LineMode, AScreenReaderCountsCharactersNotBytesAndLinesHoldTheirBreak) {
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF3");
    place(area, 10, 10, 300, 120);
    w.show();
    area.SetLineSource(std::make_shared<ListSource>(std::vector<std::string>{"計算機 abc", "", "Zeile ä"}));
    QAccessibleTextInterface* text = readerText(area);
    ASSERT_NE(text, nullptr);
    // Seven characters, a break, an empty line, a break and seven more: 7 + 1 + 0 + 1 + 7 = 16.
    EXPECT_EQ(text->characterCount(), 16);
    // An end of -1 means up to the end. Readers get "\n" for a break, whereas SelText() gives
    // "\r".
    EXPECT_EQ(text->text(0, -1), QStringLiteral("計算機 abc\n\nZeile ä"));
    struct Case {
        int offset;
        QAccessible::TextBoundaryType type;
        Ask ask;
        Piece piece;
    };
    // Offset 8 is the empty line, whose piece is just its break. Offset 16, past the last
    // character, still belongs to the last line. Asking beyond either end of the text gives an
    // empty piece, at 16 after the last line and at 0 before the first.
    const Case cases[] = {
        {4, QAccessible::LineBoundary, Ask::At, {"計算機 abc\n", 0, 8}},
        {8, QAccessible::LineBoundary, Ask::At, {"\n", 8, 9}},
        {9, QAccessible::LineBoundary, Ask::At, {"Zeile ä", 9, 16}},
        {16, QAccessible::LineBoundary, Ask::At, {"Zeile ä", 9, 16}},
        {16, QAccessible::LineBoundary, Ask::After, {"", 16, 16}},
        {2, QAccessible::LineBoundary, Ask::Before, {"", 0, 0}},
        {9, QAccessible::LineBoundary, Ask::Before, {"\n", 8, 9}},
        {2, QAccessible::CharBoundary, Ask::At, {"機", 2, 3}},
        {15, QAccessible::CharBoundary, Ask::At, {"ä", 15, 16}},
        {15, QAccessible::WordBoundary, Ask::At, {"ä", 15, 16}},
        {10, QAccessible::WordBoundary, Ask::At, {"Zeile", 9, 14}},
        {5, QAccessible::NoBoundary, Ask::At, {"計算機 abc\n\nZeile ä", 0, 16}},
    };
    for (const Case& c : cases) EXPECT_EQ(pieceAt(text, c.offset, c.type, c.ask), c.piece) << c.offset;
}

TEST(LineMode, AScreenReaderReachesTheWholeLinesThatFitItsCount) {
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF3");
    place(area, 10, 10, 300, 120);
    w.show();
    // Three thousand million characters: beyond an int.
    area.SetLineSource(std::make_shared<CountingSource>(300'000'000));
    QAccessibleTextInterface* text = readerText(area);
    ASSERT_NE(text, nullptr);
    // Line 214748364 starts at 2147483640 and would end past the count.
    EXPECT_EQ(text->characterCount(), 2147483639);
    // The last line within the count comes without "\n", since its break would be the character at
    // 2147483639, where the count stops.
    EXPECT_EQ(pieceAt(text, 2147483639, QAccessible::LineBoundary), (Piece{"214748363", 2147483630, 2147483639}));
    EXPECT_EQ(pieceAt(text, 2147483630, QAccessible::LineBoundary, Ask::After), (Piece{"", 2147483639, 2147483639}));
    // The bound is 1,048,576 characters, however much more the range asks for.
    EXPECT_EQ(text->text(0, -1).size(), 1 << 20) << "one answer holds a bounded part";
    lineView(area)->setTopLine(299'999'990);
    // Leaves the caret at the real end, 2,999,999,999, which an int cannot hold.
    lineView(area)->selectAll();
    EXPECT_EQ(text->cursorPosition(), 2147483639) << "a caret beyond the count is at its end";
}

TEST(LineMode, ATextTooLargeForTheClipboardIsNotOffered) {
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    clipboard->setText("kept");
    bool made = false;
    // One more than the largest size allowed: the offer is refused and the earlier clipboard text
    // stays.
    EXPECT_FALSE(fw::offerTextLazily(fw::Clipboard::kLargestText + 1, [&](char*) { return made = true; }));
    EXPECT_EQ(clipboard->text(), "kept");
    // The callback fills a buffer of the three characters announced. It captures made by
    // reference, so it must not be called after this test has ended.
    EXPECT_TRUE(fw::offerTextLazily(3, [&](char* out) {
        std::copy_n("abc", 3, out);
        return made = true;
    }));
    // Must come before the text is read, as reading it is what calls the callback and sets made.
    EXPECT_FALSE(made) << "offered, not made";
    EXPECT_EQ(clipboard->text(), "abc");
}

}  // namespace
