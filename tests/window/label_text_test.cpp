// What the window's labels and keys show: every glyph of their text inside their boxes, drawn
// with the fonts the layout names, and the key hints over their keys.

#include "support/window.h"
#include "framework/services/seams.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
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

// The label drawn alone, at 1x, on a transparent ground: what has alpha is ink.
QImage drawn(fw::Label& label) {
    QImage image(label.widget()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.widget()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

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
        // Nothing is lost above either: a box three times as high shows as many rows of ink.
        fw::Label roomy;
        roomy.SetFontName(label.FontName());
        roomy.SetFontSize(label.FontSize());
        roomy.SetBold(label.Bold());
        roomy.SetWidth(label.Width());
        roomy.SetHeight(3 * label.Height());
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
