// What the window's labels and keys show: every glyph of their text inside their boxes, drawn
// with the fonts the layout names, and the key hints over their keys.

#include "support/window.h"
#include "framework/services/seams.h"
#include "support/label_ink.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using MW = kestrin::test::Window;

namespace {

class LabelTextTest : public ::testing::Test {
protected:
    LabelTextTest() {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        w = std::make_unique<MW>();
    }

    QTemporaryDir home;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    std::unique_ptr<MW> w;
};

using labeltest::drawn;
using labeltest::inkRect;

std::vector<int> inkRows(const QImage& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Runs of ink columns, gaps narrower than minGap joined: the words of a line.
std::vector<std::pair<int, int>> inkWords(const QImage& image, int minGap) {
    std::vector<std::pair<int, int>> words;
    int gap = minGap;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) ink = qAlpha(image.pixel(x, y)) != 0;
        if (!ink) {
            ++gap;
            continue;
        }
        if (gap >= minGap) words.push_back({x, x});
        words.back().second = x;
        gap = 0;
    }
    return words;
}

// The columns from the first to the last where two drawings of a control differ: the ink of
// what one has and the other lacks. {-1, -1} where they agree.
std::pair<int, int> differingColumns(const QImage& a, const QImage& b) {
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (span.first < 0) span.first = x;
                span.second = x;
                break;
            }
    return span;
}

// The ink of a key's caption: the key drawn with its caption against the key drawn without.
std::pair<int, int> captionColumns(fw::BevelButton& key) {
    const std::string caption = key.Caption();
    const auto draw = [&key] {
        QImage image(key.widget()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        key.widget()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage with = draw();
    key.SetCaption("");
    const QImage without = draw();
    key.SetCaption(caption);
    return differingColumns(with, without);
}

struct Shown {
    const char* name;
    std::int64_t index;
    const char* text;  // nullptr: the layout's own text
};

}  // namespace

TEST_F(LabelTextTest, EveryGlyphOfALabelsTextStaysAboveTheLastRowOfItsBox) {
    const Shown shown[] = {
        // Page 1: the display (the layout texts, then what it shows while used), the memory
        // line, signs, row names, angle mode, key hints and mode captions.
        {"ST", 0, nullptr}, {"ST", 0, "989."}, {"ST", 0, "2*(3+4)-1.5e-7"}, {"ST", 0, "Error."},
        {"ST", 1, nullptr}, {"ST", 1, "-0.00001(6)"}, {"ST", 2, nullptr}, {"ST", 2, "(1e+15)"},
        {"ST", 3, nullptr}, {"ST", 3, "-1.5e-7"}, {"ST", 4, nullptr}, {"ST", 4, "÷"},
        {"ST", 5, nullptr}, {"ST", 6, nullptr}, {"ST", 13, nullptr}, {"ST", 12, nullptr},
        {"ST", 12, "( ラジアン )"}, {"ST", 11, nullptr}, {"ST", 19, nullptr}, {"ST", 20, nullptr},
        // Page 2: the result, empty at start, with an error text; the captions.
        {"ST1", 0, "構文エラー (Syntax) gjpqy"}, {"ST1", 1, nullptr}, {"ST1", 2, nullptr},
        {"ST1", 11, nullptr}, {"ST1", 12, nullptr},
        // Page 3: results and key codes, empty at start; captions and the dump header.
        {"ST", 7, "Out of range gjpqy"}, {"ST", 7, "&&h7FFF (0110)"}, {"ST", 8, "106 (&&h6A) gjpqy"},
        {"ST", 9, "122 (&&h7A) gjpqy"}, {"ST1", 5, "gjpqy 計"}, {"ST1", 3, nullptr},
        {"ST1", 4, nullptr}, {"ST1", 6, nullptr}, {"ST1", 8, nullptr}, {"ST1", 9, nullptr},
        {"ST1", 10, nullptr}, {"ST1", 13, nullptr}, {"ST", 10, nullptr},
        // Page 4 and the window.
        {"ST", 16, nullptr}, {"ST", 17, nullptr}, {"ST", 18, nullptr}, {"ST", 15, nullptr},
        {"ST1", 7, nullptr},
    };
    for (const Shown& s : shown) {
        fw::Label& label = w->control<fw::Label>(s.name, s.index);
        if (s.text) label.SetText(s.text);
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.index) + " \"" + label.Text() + "\"");
        ASSERT_FALSE(label.Text().empty());
        EXPECT_EQ(QFontInfo(label.widget()->font()).family(), "Noto Sans CJK JP");
        const QImage image = drawn(label);
        ASSERT_EQ(image.height(), label.Height());
        const std::vector<int> rows = inkRows(image);
        ASSERT_FALSE(rows.empty());
        EXPECT_LT(rows.back(), label.Height() - 1) << "ink rows " << rows.front() << " to " << rows.back();
        if (label.Text().find('\r') != std::string::npos) continue;
        // Nothing is lost above either: a box three times as high (and wider, for a text
        // drawn smaller to fit its width) shows as many rows of ink at the size drawn.
        fw::Label roomy;
        roomy.SetFontName(label.FontName());
        roomy.SetFontSize(label.shown().pixelSize);
        roomy.SetBold(label.Bold());
        roomy.SetWidth(label.Width() + 100);
        roomy.SetHeight(3 * label.Height());
        roomy.SetTextAlignment(label.TextAlignment());
        roomy.SetText(label.Text());
        const std::vector<int> whole = inkRows(drawn(roomy));
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(rows.back() - rows.front(), whole.back() - whole.front());
    }
}

// Runs of blanks place the words of a label over other controls: the function-key hints over
// the memory keys, the key-code headers over their columns. No word is cut at the box's edge.
TEST_F(LabelTextTest, WordsSpacedByBlanksStandOverTheirControls) {
    struct Header {
        fw::Label* label;
        std::vector<fw::RectControl*> under;
    };
    const Header headers[] = {
        {&w->ST(11), {&w->BB(18), &w->BB(19), &w->BB(20), &w->BB(21)}},
        {&w->ST1(4), {&w->ST(8), &w->ST(9)}},
    };
    for (const Header& h : headers) {
        SCOPED_TRACE(h.label->Text());
        const QImage image = drawn(*h.label);
        const auto words = inkWords(image, 6);
        ASSERT_EQ(words.size(), h.under.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(i);
            const double wordCentre = h.label->Left() + (words[i].first + words[i].second + 1) / 2.0;
            const double underCentre = h.under[i]->Left() + h.under[i]->Width() / 2.0;
            EXPECT_NEAR(wordCentre, underCentre, 4.0);
        }
        EXPECT_LT(words.back().second, image.width() - 1);
    }
}

// A caption wider than its key is drawn smaller, never cut at the key's sides. The caption is
// drawn inside the bevel's margin of 4 px and clipped there, so ink on the margin's inner
// edge is a cut glyph.
TEST_F(LabelTextTest, EveryKeysCaptionIsDrawnWholeInsideTheKey) {
    constexpr int kMargin = 4;
    const std::pair<const char*, int> arrays[] = {{"BB", 31}, {"SBB", 20}, {"FBB", 56}, {"DBB", 10},
                                                  {"EnCordBB", 2}, {"UniCordBB", 2}, {"PBB", 3}};
    std::vector<fw::BevelButton*> keys;
    for (const auto& [name, count] : arrays)
        for (int i = 0; i < count; ++i) keys.push_back(&w->control<fw::BevelButton>(name, i));
    keys.push_back(&w->OBB(0));
    keys.push_back(&w->DeletePB());
    w->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->widget()));
    // Both function-key sets and both faces of the keys that change with the mode.
    for (const bool secondSet : {false, true}) {
        if (secondSet) {
            w->RB(0).SetValue(true);
            QTest::mouseClick(w->SBB(0).widget(), Qt::LeftButton);
            ASSERT_EQ(w->SBB(1).Caption(), "Cos-1X");
        }
        for (const bool formula : {false, true}) {
            w->RB(formula ? 1 : 0).SetValue(true);
            for (fw::BevelButton* key : keys) {
                if (key->Caption().empty()) continue;
                SCOPED_TRACE(key->Name() + " " + std::to_string(key->Index()) + " \"" + key->Caption() + "\"");
                const auto [left, right] = captionColumns(*key);
                ASSERT_GE(left, 0);
                EXPECT_GT(left, kMargin);
                EXPECT_LT(right, key->Width() - 1 - kMargin);
            }
        }
    }
}

namespace {

// The label's text drawn at its own size in a box with room for it.
QRect wholeInk(const fw::Label& label) {
    fw::Label roomy;
    roomy.SetFontName(label.FontName());
    roomy.SetFontSize(label.FontSize());
    roomy.SetBold(label.Bold());
    roomy.SetWidth(2000);
    roomy.SetHeight(3 * label.Height());
    roomy.SetText(label.Text());
    return inkRect(drawn(roomy));
}

// A text wider than its box: drawn smaller than at the label's own size, nothing of it at the
// box's outer columns (a glyph cut there) or its last row.
void expectFitted(fw::Label& label) {
    const QImage image = drawn(label);
    const QRect ink = inkRect(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.left(), 0);
    EXPECT_LT(ink.right(), label.Width() - 1);
    EXPECT_LT(ink.bottom(), label.Height() - 1);
    int lineBottom = ink.top();  // the first line's ink ends at the first row without any
    while (lineBottom < ink.bottom() && !inkRect(image, QRect(0, lineBottom + 1, image.width(), 1)).isEmpty())
        ++lineBottom;
    EXPECT_LT(lineBottom - ink.top() + 1, wholeInk(label).height());
    EXPECT_LT(label.shown().pixelSize, label.FontSize());
}

// The first glyph drawn is an ellipsis: its first dot is low and lies on the line's bottom,
// well below the top of the text after it.
void expectEllipsisFirst(fw::Label& label) {
    const QImage image = drawn(label);
    const QRect ink = inkRect(image);
    int x = ink.left();
    while (x <= ink.right() && !inkRect(image, QRect(x, 0, 1, image.height())).isEmpty()) ++x;
    const QRect dot = inkRect(image, QRect(ink.left(), 0, x - ink.left(), image.height()));
    EXPECT_LE(3 * dot.height(), ink.height()) << "first glyph rows " << dot.top() << " to " << dot.bottom();
    EXPECT_GE(dot.top(), ink.top() + ink.height() / 3) << "text from row " << ink.top();
}

// The drawn line is the end of text after an ellipsis.
void expectEndShown(const fw::Label& label) {
    const std::vector<std::string> lines = label.shown().lines;
    ASSERT_EQ(lines.size(), 1u);
    const std::string ellipsis = "…";
    ASSERT_EQ(lines[0].rfind(ellipsis, 0), 0u) << lines[0];
    const std::string end = lines[0].substr(ellipsis.size());
    ASSERT_GT(end.size(), 20u);
    EXPECT_TRUE(label.Text().ends_with(end)) << end;
}

class FittedTextTest : public LabelTextTest {
protected:
    FittedTextTest() {
        w->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w->widget()));
    }
    static void click(fw::RectControl& c) {
        QTest::mouseClick(c.widget(), Qt::LeftButton, {}, c.widget()->rect().center());
    }
};

}  // namespace

// Function names longer than the operator sign's box are drawn whole, smaller, on their line.
// (Which names are too long depends on the font's widths: here XmodY fits.)
TEST_F(FittedTextTest, LongFunctionNamesAreDrawnWholeInTheSignsBox) {
    const std::vector<std::string> names = {"Lg10X", "XmodY", "Sin-1X", "Tan-1X", "Coh-1X"};
    fw::Label& sign = w->ST(4);
    std::set<std::string> seen;
    for (const bool secondSet : {false, true}) {
        if (secondSet) click(w->SBB(0));
        for (int i = 1; i < 20; ++i) {
            fw::BevelButton& key = w->SBB(i);
            if (std::find(names.begin(), names.end(), key.Caption()) == names.end()) continue;
            seen.insert(key.Caption());
            click(w->BB(14));  // AC
            click(w->BB(1));
            click(key);
            SCOPED_TRACE(key.Caption() + ": \"" + sign.Text() + "\"");
            ASSERT_GE(sign.Text().size(), 5u);
            EXPECT_EQ(sign.shown().lines, std::vector<std::string>{sign.Text()});
            // A name that fits at the sign's own size is drawn whole there, the others smaller.
            if (sign.shown().pixelSize == sign.FontSize()) {
                EXPECT_EQ(inkRect(drawn(sign)).width(), wholeInk(sign).width());
            } else {
                expectFitted(sign);
            }
        }
    }
    EXPECT_EQ(seen.size(), names.size());
}

// A long entry is drawn smaller as far as it stays readable, then shows its end after an
// ellipsis: the digits typed last in calculator mode, the characters typed last in a formula.
TEST_F(FittedTextTest, LongEntriesShowTheirEnd) {
    fw::Label& entry = w->ST(0);
    const int readable = static_cast<int>(std::lround(entry.FontSize() * 2 / 3));
    for (int i = 0; i < 30; ++i) click(w->BB(2));
    {
        SCOPED_TRACE("thirty digits");
        EXPECT_EQ(entry.Text(), std::string(30, '2') + ".");
        EXPECT_EQ(entry.shown().lines, std::vector<std::string>{entry.Text()});
        EXPECT_GE(entry.shown().pixelSize, readable);
        expectFitted(entry);
    }
    for (int i = 0; i < 30; ++i) click(w->BB(i % 10));
    {
        SCOPED_TRACE("sixty digits");
        ASSERT_EQ(entry.Text().size(), 61u);
        EXPECT_EQ(entry.shown().pixelSize, readable);
        expectEndShown(entry);
        expectFitted(entry);
        expectEllipsisFirst(entry);
    }
    w->RB(1).SetValue(true);
    ASSERT_EQ(entry.TextAlignment(), 0);
    const std::string formula = "12+34*(56-78)/9+1.5-2*3+4*5-6/7+8*9-10+11*12-(13+14)*15/16+17";
    for (char c : formula) QTest::keyClick(w->widget(), c);
    {
        SCOPED_TRACE("formula");
        EXPECT_EQ(entry.Text(), formula);
        expectEndShown(entry);
        expectFitted(entry);
        expectEllipsisFirst(entry);
    }
}

// Page 2's long results and messages are drawn whole inside the result's box: smaller, and on
// two lines where one line would be too small to read.
TEST_F(FittedTextTest, LongResultsStayInsideTheirBox) {
    struct Case {
        std::string expression, result;
        std::size_t lines;  // 0: one or two
    };
    const std::vector<Case> cases = {
        {std::string(100000, '-') + "1", "Errors: The parser's internal stack has overflowed.", 0},
        {"Hex(1,2)", "Errors: Too many parameters for this function.", 0},
        {"Bin(-1)", std::string(64, '1'), 2},
    };
    fw::Label& result = w->ST1(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        w->EF1().SetText(c.expression);
        w->expressionPage().XJSRun();
        ASSERT_EQ(result.Text(), c.result);
        const std::vector<std::string> lines = result.shown().lines;
        if (c.lines) {
            EXPECT_EQ(lines.size(), c.lines);
        }
        // The whole text, broken at most at a blank.
        const auto unspaced = [](std::string t) { return std::erase(t, ' '), t; };
        std::string joined;
        for (const std::string& line : lines) joined += line;
        EXPECT_EQ(unspaced(joined), unspaced(c.result));
        expectFitted(result);
        if (lines.size() == 2) {
            // Two lines of ink, one above the other.
            const QImage image = drawn(result);
            const QRect ink = inkRect(image);
            int blank = 0;
            for (int y = ink.top(); y <= ink.bottom(); ++y)
                if (inkRect(image, QRect(0, y, image.width(), 1)).isEmpty()) ++blank;
            EXPECT_GT(blank, 0);
        }
    }
}
