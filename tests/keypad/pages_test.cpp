// Page stepping and activation, the key-highlight timer and the calculation memo.

#include "fixture.h"
#include "support/real_clipboard.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <functional>

using keypadtest::WindowTest;

namespace {

TEST_F(WindowTest, PagesStepForwardAndBackWithWrap) {
    struct Step {
        int key;  // PBB index
        std::int64_t page;
    };
    const Step forward[] = {{1, 1}, {1, 2}, {1, 3}, {1, 0}};
    const Step back[] = {{0, 3}, {0, 2}, {2, 1}, {2, 0}, {2, 3}, {0, 2}, {1, 3}, {1, 0}};
    for (const auto& steps : {std::vector<Step>(std::begin(forward), std::end(forward)),
                              std::vector<Step>(std::begin(back), std::end(back))}) {
        for (const Step& s : steps) {
            click(w->PBB(s.key));
            EXPECT_EQ(w->PP().Value(), s.page) << s.key;
            EXPECT_EQ(w->PBB(2).Caption(), fw::Str(s.page + 1));
            EXPECT_EQ(w->DeletePB().Visible(), s.page == 0);
        }
    }
}

TEST_F(WindowTest, ArrivingAtAPagePreparesItsFieldsFocusAndTimers) {
    EXPECT_EQ(w->TM0().Mode(), 2);
    EXPECT_EQ(w->TM1().Mode(), 2);
    const auto enabled = [&] {
        std::vector<bool> e;
        e.push_back(w->EF0().Enabled());
        for (fw::RectControl* f : std::initializer_list<fw::RectControl*>{
                 &w->EF1(), &w->EF2(), &w->EF3(), &w->EF4(), &w->EF5(), &w->EF6()})
            e.push_back(f->Enabled());
        return e;
    };
    using V = std::vector<bool>;

    click(w->PBB(1));  // page 2
    EXPECT_EQ(enabled(), (V{false, true, false, false, false, false, false}));
    EXPECT_TRUE(w->EF1().HasFocus());
    EXPECT_EQ(w->TM0().Mode(), 0);
    EXPECT_EQ(w->TM1().Mode(), 2);

    click(w->PBB(1));  // page 3
    EXPECT_EQ(enabled(), (V{false, false, true, true, true, true, true}));
    EXPECT_TRUE(w->EF2().HasFocus());
    EXPECT_EQ(w->TM0().Mode(), 0);
    EXPECT_EQ(w->TM1().Mode(), 2);

    click(w->PBB(1));  // page 4 keeps what page 3 left but the focus
    EXPECT_EQ(enabled(), (V{false, false, true, true, true, true, true}));
    EXPECT_TRUE(w->EnCordText(0).HasFocus());
    EXPECT_EQ(w->TM0().Mode(), 0);
    EXPECT_EQ(w->TM1().Mode(), 2);

    click(w->PBB(0));  // back to page 3: its field takes the focus again
    EXPECT_TRUE(w->EF2().HasFocus());
    click(w->PBB(1));
    click(w->PBB(1));  // page 1
    EXPECT_EQ(enabled(), (V{false, false, false, false, false, false, false}));
    EXPECT_EQ(w->TM0().Mode(), 2);
    EXPECT_EQ(w->TM1().Mode(), 0);
}

// Typed as a user types, to whatever has the focus, whichever page came before.
TEST_F(WindowTest, KeysTypedOnPageFourLandInItsFirstField) {
    w->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    const std::vector<int> routes[] = {{1, 1, 1}, {0}, {1, 0, 0}};  // from pages 3, 1 and 1 after 2
    for (const std::vector<int>& route : routes) {
        SCOPED_TRACE(route.size());
        while (w->PP().Value() != 0) click(w->PBB(1));
        w->EnCordText(0).SetText("");
        for (int key : route) click(w->PBB(key));
        ASSERT_EQ(w->PP().Value(), 3);
        for (char c : std::string("ab1")) QTest::keyClick(w->widget()->windowHandle(), c);
        EXPECT_EQ(w->EnCordText(0).Text(), "ab1");
        EXPECT_EQ(w->EF1().Text(), "");
        EXPECT_EQ(w->EF2().Text(), "");
        EXPECT_EQ(st(0), "0.");  // nor did the keys reach the calculator
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(!focus || focus->isVisible());
    }
}

TEST_F(WindowTest, AFirstStepBackKeepsBothTimers) {
    click(w->PBB(0));
    EXPECT_EQ(w->PP().Value(), 3);
    EXPECT_EQ(w->TM0().Mode(), 2);
    EXPECT_EQ(w->TM1().Mode(), 2);
}

TEST_F(WindowTest, PageOneDisablesTheMemoUnderThePointer) {
    enter(w->EF0().widget());
    ASSERT_TRUE(w->EF0().Enabled());
    click(w->PBB(1));
    click(w->PBB(0));
    EXPECT_FALSE(w->EF0().Enabled());
}

// ---- Key highlight ---------------------------------------------------------------------------

TEST_F(WindowTest, HeldKeysShowTheirKeysPressed) {
    using V = std::vector<int>;
    const auto tick = [&] { w->calculatorPage().TM0_Action(w->TM0()); };
    struct Step {
        std::vector<int> held;
        V lit;
    };
    // Keypad 7 and 8 (codes 89, 91): the first in the table lights; keys stay lit until none
    // of the table is held.
    const Step steps[] = {
        {{89}, V{7}},
        {{89, 91}, V{7}},
        {{91}, V{7, 8}},
        {{}, V{}},
        {{76}, V{11}},    // keypad Enter lights "="
        {{}, V{}},
        {{36}, V{}},      // Return is not in the table
        {{106}, V{18}},   // F16 lights MC in calculator mode
        {{}, V{}},
        {{2}, V{27}},     // D
        {{}, V{}},
        {{35, 14}, V{22}},  // P before E
        {{14}, V{22, 26}},
        {{28}, V{22, 26}},  // main-row 8: gated to formula mode, holds off the release
        {{}, V{}},
    };
    for (const Step& s : steps) {
        heldKeys->releaseAll();
        for (int code : s.held) heldKeys->press(code);
        tick();
        EXPECT_EQ(pressedKeys(), s.lit) << "held " << s.held.size();
    }

    chooseMode(1);
    heldKeys->releaseAll();
    heldKeys->press(106);
    tick();
    EXPECT_EQ(pressedKeys(), V{});
    w->BB(30).SetValue(true);
    tick();  // F16 still down: nothing lights and nothing is released
    EXPECT_EQ(pressedKeys(), V{30});
    heldKeys->releaseAll();
    heldKeys->press(28);
    tick();
    EXPECT_EQ(pressedKeys(), (V{23, 30}));
    heldKeys->releaseAll();
    heldKeys->press(81);  // keypad equals lights the disabled "±"
    tick();
    EXPECT_EQ(pressedKeys(), (V{15, 23, 30}));
}

TEST_F(WindowTest, NoHighlightWhileThePointerIsOverTheMemo) {
    heldKeys->press(89);
    w->calculatorPage().TM0_Action(w->TM0());
    enter(w->EF0().widget());
    heldKeys->releaseAll();
    heldKeys->press(91);
    w->calculatorPage().TM0_Action(w->TM0());
    EXPECT_EQ(pressedKeys(), std::vector<int>{7});
    heldKeys->releaseAll();
    w->calculatorPage().TM0_Action(w->TM0());
    EXPECT_EQ(pressedKeys(), std::vector<int>{7});  // not even released
    leave(w->EF0().widget());
    w->calculatorPage().TM0_Action(w->TM0());
    EXPECT_EQ(pressedKeys(), std::vector<int>{});
}

TEST_F(WindowTest, TheHighlightLeavesTheCalculatorAlone) {
    heldKeys->press(89);
    w->calculatorPage().TM0_Action(w->TM0());
    EXPECT_EQ(st(0), "0.");
    EXPECT_TRUE(sound->played().empty());
}

// ---- Memo ------------------------------------------------------------------------------------

TEST_F(WindowTest, MemoTakesThePointerAndScrollsToItsEnd) {
    EXPECT_FALSE(w->EF0().Enabled());
    enter(w->EF0().widget());
    EXPECT_TRUE(w->EF0().Enabled());
    QTest::mouseClick(memoView().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->EF0().HasFocus());
    leave(w->EF0().widget());
    EXPECT_FALSE(w->EF0().Enabled());

    for (int i = 0; i < 30; ++i) keys("1 + 2 =");
    fw::Window::processEvents();
    QScrollBar* bar = memoView().verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// The memo looks as a plain read-only text area of its place, font and colours that holds its
// text, scrolled to its end: short blocks, and lines too long for its width, which wrap.
TEST_F(WindowTest, MemoLooksAsATextAreaHoldingItsText) {
    struct Case {
        const char* name;
        const char* entry;  // keypad keys
        int times;
        bool wraps;
    };
    const Case cases[] = {
        {"a few blocks", "1 + 2 =", 3, false},
        {"more blocks than fit", "1 + 2 =", 40, false},
        {"lines that wrap", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 + 1 =", 12, true},
        {"wrapped lines in a short memo", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 + 1 =", 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(w->DeletePB());
        for (int i = 0; i < c.times; ++i) keys(c.entry);
        fw::Window::processEvents();
        QWidget* shown = w->EF0().widget();
        QPlainTextEdit reference;
        reference.setFrameShape(QFrame::NoFrame);
        reference.setReadOnly(true);
        reference.setFont(shown->font());
        reference.setPalette(shown->palette());
        reference.setPlainText(QString::fromStdString(memo()).replace('\r', '\n'));
        reference.resize(shown->size());
        reference.setEnabled(false);
        reference.show();
        fw::Window::processEvents();
        reference.verticalScrollBar()->setValue(reference.verticalScrollBar()->maximum());
        fw::Window::processEvents();
        // The text, and (where no line wraps: the area's bar counts wrapped lines its own way) the
        // scroll bar.
        const auto image = [&](QWidget* v) {
            const QImage all = v->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return c.wraps ? all.copy(0, 0, reference.viewport()->width(), all.height()) : all;
        };
        EXPECT_EQ(image(shown), image(&reference));
    }
}

// After many evaluations the memo selects and copies all its text, a screen reader reads the
// same text (a line break being a line feed), and the clear key empties all three.
TEST_F(WindowTest, MemoSelectsCopiesAndReadsItsWholeText) {
    for (int i = 0; i < 300; ++i) keys(i % 2 ? "1 + 2 =" : "7 × 6 =");
    const std::string text = memo();
    ASSERT_EQ(text.size(), 150 * (std::string("  1\r+ 2\r= 3\r----------\r").size() +
                                  std::string("  7\r× 6\r= 42\r----------\r").size()));
    std::string copied = text;
    std::replace(copied.begin(), copied.end(), '\r', '\n');

    enter(w->EF0().widget());
    QTest::mouseClick(memoView().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(memoView().viewport(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->EF0().SelText(), text);
    QTest::keyClick(memoView().viewport(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), copied);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&memoView());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), "メモ");
    ASSERT_NE(reader->textInterface(), nullptr);
    EXPECT_EQ(reader->textInterface()->text(0, -1).toStdString(), copied);
    keys("2 + 2 =");
    EXPECT_EQ(reader->textInterface()->text(0, -1).toStdString(),
              copied + "  2\n+ 2\n= 4\n----------\n");
    EXPECT_EQ(w->EF0().ScrollPosition(), memoView().verticalScrollBar()->maximum());

    leave(w->EF0().widget());
    click(w->DeletePB());
    EXPECT_EQ(memo(), "");
    EXPECT_EQ(reader->textInterface()->text(0, -1).toStdString(), "");
    EXPECT_EQ(w->EF0().ScrollPosition(), 0);
    EXPECT_EQ(memoView().verticalScrollBar()->maximum(), 0);
}

// What the memo copied stays on the clipboard as it was selected, read by another program only
// after the memo was cleared or had grown: the copy holds its own text, not the memo's. (An
// evaluation puts its result on the clipboard, so the memo grows here as an evaluation adds to
// it, without one.)
TEST_F(WindowTest, AMemoCopyStaysWhatWasSelectedWhateverTheMemoDoesNext) {
    const std::string block = "  7\r× 6\r= 42\r----------\r";
    const auto clear = [this] { click(w->DeletePB()); };
    const auto grow = [this] { w->EF0().AppendText("  2\r+ 2\r= 4\r----------\r"); };
    struct Row {
        const char* what;
        bool all;  // Select All, or the second block's first three lines only
        std::function<void()> after;
    };
    const Row rows[] = {
        {"all, then cleared", true, clear},
        {"all, then grown", true, grow},
        {"all, then cleared and grown", true, [&] { clear(), grow(); }},
        {"a part, then cleared", false, clear},
        {"a part, then grown", false, grow},
    };
    testsupport::ScopedRealClipboard realClipboard;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        freshCalculation();
        for (int i = 0; i < 40; ++i) keys(i % 2 ? "1 + 2 =" : "7 × 6 =");
        enter(w->EF0().widget());
        QTest::mouseClick(memoView().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        if (row.all) {
            QTest::keyClick(memoView().viewport(), Qt::Key_A, Qt::ControlModifier);
        } else {
            w->EF0().SetSelStart(fw::Len(block));
            w->EF0().SetSelLength(fw::Len("  1\r+ 2\r= 3\r"));
        }
        std::string selected = w->EF0().SelText();
        ASSERT_FALSE(selected.empty());
        std::replace(selected.begin(), selected.end(), '\r', '\n');
        QTest::keyClick(memoView().viewport(), Qt::Key_C, Qt::ControlModifier);
        leave(w->EF0().widget());
        row.after();
        EXPECT_EQ(testsupport::pastedElsewhere(), selected);
    }
}

TEST_F(WindowTest, MemoClearEmptiesTheMemoOnly) {
    keys("MC 4 M+ 1 + 2 = 3 +");
    const std::string shown[] = {st(0), st(1), st(2), st(3), st(4), st(5)};
    const std::string op = w->calculator().operator_;
    ASSERT_FALSE(memo().empty());
    sound->clear();
    click(w->DeletePB());
    EXPECT_EQ(memo(), "");
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(st(i), shown[i]) << i;
    EXPECT_EQ(w->calculator().operator_, op);
    EXPECT_TRUE(sound->played().empty());
    click(w->DeletePB());
    EXPECT_EQ(memo(), "");
    keys("5 =");
    EXPECT_EQ(memo().rfind("  3\r+ 5\r", 0), 0u);  // the next block starts at the top
}

}  // namespace
