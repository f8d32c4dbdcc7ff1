// A text area in line mode: its lines come from a source and only those in view are made.

#include "harness.h"

#include "framework/controls/lineview.h"
#include "framework/services/seams.h"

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
    explicit ListSource(std::vector<std::string> lines) : lines_(std::move(lines)) {
        for (const std::string& l : lines_) {
            starts_.push_back(total_);
            total_ += chars(l) + 1;
        }
        --total_;
    }
    int linesMade = 0, textsMade = 0;

    std::int64_t lineCount() const override { return static_cast<std::int64_t>(lines_.size()); }
    std::optional<std::string> line(std::int64_t i) override {
        ++linesMade;
        return lines_[static_cast<std::size_t>(i)];
    }
    fw::LinePos end() const override { return {lineCount() - 1, chars(lines_.back())}; }
    std::int64_t position(fw::LinePos p) const override {
        return starts_[static_cast<std::size_t>(p.line)] + std::min(p.column, chars(lines_[static_cast<std::size_t>(p.line)]));
    }
    fw::LinePos place(std::int64_t pos) const override {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
        const auto line = static_cast<std::int64_t>(it - starts_.begin()) - 1;
        return {line, pos - starts_[static_cast<std::size_t>(line)]};
    }
    std::int64_t textSize(fw::LinePos a, fw::LinePos b) const override { return slice(a, b, '\r').size(); }
    bool text(fw::LinePos a, fw::LinePos b, char lineBreak, char* out) override {
        ++textsMade;
        const std::string s = slice(a, b, lineBreak);
        std::copy(s.begin(), s.end(), out);
        return true;
    }

private:
    static std::int64_t chars(const std::string& s) { return QString::fromStdString(s).toStdU32String().size(); }
    std::string slice(fw::LinePos a, fw::LinePos b, char lineBreak) const {
        std::u32string all;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            all += (i ? std::u32string(1, static_cast<char32_t>(lineBreak)) : U"") + QString::fromStdString(lines_[i]).toStdU32String();
        const std::int64_t from = position(a), to = position(b);
        return QString::fromStdU32String(all.substr(from, to - from)).toStdString();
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

fw::LineView* lineView(fw::TextArea& area) { return area.widget()->findChild<fw::LineView*>(); }

TEST(LineMode, ShowingTheLinesMakesOnlyThoseInViewAndNoText) {
    TestWindow w;
    auto& area = w.make<fw::TextArea>("EF3");
    place(area, 10, 10, 300, 120);
    int changes = 0;
    area.TextChange.connect([&](fw::TextArea&) { ++changes; });
    w.show();
    auto source = std::make_shared<ListSource>(numberedLines(100000));
    area.SetLineSource(source);
    ASSERT_NE(lineView(area), nullptr);
    lineView(area)->viewport()->repaint();
    lineView(area)->setTopLine(50000);
    lineView(area)->viewport()->repaint();
    EXPECT_GT(source->linesMade, 0);
    EXPECT_LT(source->linesMade, 40) << "only the lines in view";
    EXPECT_EQ(source->textsMade, 0) << "no text is made to show the lines";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(area.ScrollPosition(), 50000);

    const std::vector<std::string> lines = numberedLines(100000);
    std::string whole = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) whole += "\r" + lines[i];
    EXPECT_TRUE(area.Text() == whole);
    EXPECT_TRUE(area.Text() == whole);
    EXPECT_EQ(source->textsMade, 1) << "made once when asked for, then kept";

    // A larger font shows fewer lines, and the bar still ends at the last one.
    const std::int64_t page = lineView(area)->pageLines();
    area.SetFontSize(30);
    const std::int64_t larger = lineView(area)->pageLines();
    EXPECT_LT(larger, page);
    EXPECT_EQ(lineView(area)->verticalScrollBar()->maximum(), 100000 - larger);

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
    area.KeyDown.connect([&](fw::TextArea&, const std::string& key) {
        keys.push_back(key);
        return key == "x";
    });
    int downs = 0;
    area.MouseDown.connect([&](fw::TextArea&, std::int64_t, std::int64_t) { return ++downs, false; });
    w.show();
    area.SetLineSource(std::make_shared<ListSource>(std::vector<std::string>{"計算機 abc", "", "Zeile ä"}));
    area.SetFocus();
    EXPECT_TRUE(area.HasFocus());

    struct Case {
        std::int64_t start, length;
        std::string text;
    };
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
    QTest::mouseMove(port, QPoint(20, port->height() + 30));
    for (int i = 0; i < 200 && area.ScrollPosition() < 6; ++i) QTest::qWait(10);
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(20, port->height() + 30));
    const std::int64_t top = area.ScrollPosition();
    EXPECT_GE(top, 6);
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_GT(area.SelLength(), top * 6) << "the selection runs to the lines scrolled into view";
    QTest::qWait(100);
    EXPECT_EQ(area.ScrollPosition(), top) << "the release ends it";
}

TEST(LineMode, TabMovesTheFocusOnAndBackAndSetTextEndsTheMode) {
    TestWindow w;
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(after.HasFocus());
    QTest::keyClick(after.widget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(area.HasFocus());
    EXPECT_EQ(gained, 2);
    EXPECT_EQ(lost, 1);

    // Leaving line mode keeps the focus in the area.
    area.SetText("abc");
    EXPECT_TRUE(area.HasFocus());
    EXPECT_EQ(QApplication::focusWidget(), area.widget());
}

TEST(LineMode, ATextTooLargeForTheClipboardIsNotOffered) {
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    clipboard->setText("kept");
    bool made = false;
    EXPECT_FALSE(fw::offerTextLazily(fw::Clipboard::kLargestText + 1, [&](char*) { return made = true; }));
    EXPECT_EQ(clipboard->text(), "kept");
    EXPECT_TRUE(fw::offerTextLazily(3, [&](char* out) {
        std::copy_n("abc", 3, out);
        return made = true;
    }));
    EXPECT_FALSE(made) << "offered, not made";
    EXPECT_EQ(clipboard->text(), "abc");
}

}  // namespace
