/*
 * Drives bevel buttons, captions and radio buttons and checks both the model's values and the Qt
 * widget behind them. The tests that click place their controls in a fresh TestWindow, connect
 * handlers to Action, and show the window before sending mouse events to a control's centre. The
 * handlers capture locals by reference, so the expectations can read how often and in what order
 * they ran. Tests that only set properties skip showing the window, or make the control without
 * one.
 */
#include "harness.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using fwtest::TestWindow;
using fwtest::centre;
using fwtest::place;

namespace {

TEST(BevelButton, AClickOnOneArrayMemberReachesTheArraysHandlerWithThatMember) {
    TestWindow w;
    std::vector<fw::BevelButton*> keys;
    // A step of 40 with a width of 35 leaves gaps of 5, so a click at one key's centre cannot land
    // on its neighbour.
    for (int i = 0; i < 4; ++i) {
        auto& b = w.make<fw::BevelButton>("BB", i);
        place(b, 10 + 40 * i, 10, 35, 30);
        keys.push_back(&b);
    }
    std::vector<std::int64_t> got;
    std::vector<fw::BevelButton*> senders;
    auto handler = [&](fw::BevelButton& b) {
        got.push_back(b.Index());
        senders.push_back(&b);
    };
    for (auto* b : keys) b->Action.connect(handler);
    w.show();

    // Member 2 is clicked before member 0, so a handler that reported members in creation order
    // would not pass.
    QTest::mouseClick(keys[2]->widget(), Qt::LeftButton, {}, centre(*keys[2]));
    QTest::mouseClick(keys[0]->widget(), Qt::LeftButton, {}, centre(*keys[0]));
    EXPECT_EQ(got, (std::vector<std::int64_t>{2, 0}));
    EXPECT_EQ(senders, (std::vector<fw::BevelButton*>{keys[2], keys[0]}));
}

TEST(BevelButton, TogglingThePressedLookDuringAPressDoesNotCancelTheClick) {
    TestWindow w;
    auto& key = w.make<fw::BevelButton>("BB", 7);
    place(key, 10, 10, 50, 30);
    int actions = 0;
    key.Action.connect([&](fw::BevelButton&) { ++actions; });
    w.show();

    QTest::mousePress(key.widget(), Qt::LeftButton, {}, centre(key));
    // A highlight timer keeps setting and clearing the look while the button is held.
    int ticks = 0;
    QTimer highlight;
    // A zero interval fires whenever the event loop has no other events waiting, so pumping events
    // is enough to advance ticks.
    highlight.setInterval(0);
    // Odd ticks set the look and even ones clear it: tick 1 sets it, tick 6 clears it.
    QObject::connect(&highlight, &QTimer::timeout, [&] { key.SetValue(++ticks % 2 == 1); });
    highlight.start();
    while (ticks < 6) fw::Window::processEvents();
    highlight.stop();
    // Qt raises a click on release only if the button is still down, so its own press state must
    // survive the ticks.
    EXPECT_TRUE(static_cast<QAbstractButton*>(key.widget())->isDown());
    EXPECT_EQ(actions, 0);
    QTest::mouseRelease(key.widget(), Qt::LeftButton, {}, centre(key));

    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(key.Value());  // the look is the model's: the last tick cleared it
}

TEST(BevelButton, ValueIsOnlyThePressedLook) {
    TestWindow w;
    auto& key = w.make<fw::BevelButton>("BB", 1);
    int actions = 0;
    key.Action.connect([&](fw::BevelButton&) { ++actions; });
    key.SetValue(true);
    EXPECT_TRUE(key.Value());
    EXPECT_FALSE(static_cast<QAbstractButton*>(key.widget())->isDown());
    EXPECT_FALSE(static_cast<QAbstractButton*>(key.widget())->isChecked());
    EXPECT_EQ(actions, 0);
}

TEST(BevelButton, ADisabledButtonRaisesNoActionAndLetsNoPressThrough) {
    TestWindow w;
    auto& key = w.make<fw::BevelButton>("BB", 23);
    place(key, 10, 10, 50, 30);
    int actions = 0;
    key.Action.connect([&](fw::BevelButton&) { ++actions; });
    key.SetEnabled(false);
    w.show();

    QTest::mouseClick(key.widget(), Qt::LeftButton, {}, centre(key));
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(w.presses.empty());  // not a press on the background either

    // The same button and connection now deliver one action, which shows that the zero above came
    // from the disabled state and not from a bad position.
    key.SetEnabled(true);
    QTest::mouseClick(key.widget(), Qt::LeftButton, {}, centre(key));
    EXPECT_EQ(actions, 1);
}

TEST(BevelButton, WithoutAllowFocusAClickLeavesTheFieldsFocusAndSelection) {
    struct Case {
        bool allowFocus;
        bool fieldKeepsFocus;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.allowFocus);
        TestWindow w;
        auto& field = w.make<fw::TextField>("EF1");
        place(field, 10, 10, 200, 24);
        auto& key = w.make<fw::BevelButton>("FBB", 0);
        place(key, 10, 50, 40, 30);
        key.SetAllowFocus(c.allowFocus);
        int actions = 0;
        key.Action.connect([&](fw::BevelButton&) { ++actions; });
        w.show();
        field.SetText("12+345");
        field.SetFocus();
        // In "12+345" offset 3 is just after "12+", so two characters from there are "34".
        field.SetSelStart(3);
        field.SetSelLength(2);

        QTest::mouseClick(key.widget(), Qt::LeftButton, {}, centre(key));
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(field.HasFocus(), c.fieldKeepsFocus);
        if (c.fieldKeepsFocus) {
            EXPECT_EQ(field.SelStart(), 3);
            EXPECT_EQ(field.SelLength(), 2);
            EXPECT_EQ(static_cast<QLineEdit*>(field.widget())->selectedText(), "34");
        } else {
            // Qt drops a field's selection with its focus, and the model follows the view.
            EXPECT_EQ(field.SelLength(), 0);
        }
    }
}

TEST(BevelButton, IconIsTheVeryPictureSet) {
    fw::BevelButton key;
    auto first = std::make_shared<fw::Picture>(QPixmap(8, 8));
    // Same size and content type as first but a separate object, so the comparison below is by
    // identity.
    auto twin = std::make_shared<fw::Picture>(QPixmap(8, 8));
    key.SetIcon(first);
    EXPECT_EQ(key.Icon(), first);
    EXPECT_NE(key.Icon(), twin);
    key.SetIcon(nullptr);
    EXPECT_EQ(key.Icon(), nullptr);
}

TEST(Captions, DoubleAmpersandShowsOneAndNoneBecomesAMnemonic) {
    struct Case {
        std::string caption;
        QString shownAsQtText;  // Qt's button text, where "&&" draws one "&"
    };
    // A lone "&" would become a mnemonic in Qt, so "&x" is passed on as "&&x", while an existing
    // "&&" goes through unchanged. Caption() still returns what was set.
    for (const Case& c : {Case{"&&", "&&"}, Case{"A&&B", "A&&B"}, Case{"&x", "&&x"}, Case{"+/-", "+/-"}}) {
        SCOPED_TRACE(c.caption);
        fw::BevelButton key;
        key.SetCaption(c.caption);
        EXPECT_EQ(key.Caption(), c.caption);
        EXPECT_EQ(static_cast<QAbstractButton*>(key.widget())->text(), c.shownAsQtText);
    }
}

TEST(RadioButton, ClickingOneInAGroupBoxClearsTheOtherInTheModel) {
    TestWindow w;
    auto& gb = w.make<fw::GroupBox>("GB");
    place(gb, 10, 10, 200, 40);
    auto& rb0 = w.make<fw::RadioButton>("RB", 0);
    auto& rb1 = w.make<fw::RadioButton>("RB", 1);
    std::vector<std::int64_t> actions;
    // Connected before rb0 is set below, so that change from code is recorded as 0 and the click
    // as 1. Clearing rb0 through the click adds no entry.
    for (auto* rb : {&rb0, &rb1}) {
        rb->SetInitialParent("GB");
        rb->Action.connect([&](fw::RadioButton& r) { actions.push_back(r.Index()); });
    }
    place(rb0, 15, 20, 20, 20);
    place(rb1, 60, 20, 20, 20);
    rb0.SetValue(true);
    w.show();

    QTest::mouseClick(rb1.widget(), Qt::LeftButton, {}, centre(rb1));
    EXPECT_FALSE(rb0.Value());
    EXPECT_TRUE(rb1.Value());
    EXPECT_EQ(actions, (std::vector<std::int64_t>{0, 1}));

    rb0.SetValue(true);  // from code: the other follows as well
    EXPECT_FALSE(rb1.Value());
    // Qt refuses to uncheck the checked button of an exclusive group, so the widget is checked as
    // well as the model to show that the group can end up with nothing chosen.
    rb0.SetValue(false);
    EXPECT_FALSE(rb0.Value());
    EXPECT_FALSE(static_cast<QRadioButton*>(rb0.widget())->isChecked());
}

}  // namespace
