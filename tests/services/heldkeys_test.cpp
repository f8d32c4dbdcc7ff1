/*
 * Checks how a key is turned into a Mac virtual key code and how the real held-keys service tracks
 * which codes are down. The first tests call the mapping directly with a Qt key, a keypad flag and
 * a scan code. The rest send key, focus and window events to a widget and then ask the service by
 * Mac code. That service is shared between tests, so the fixture ends each one by sending a
 * deactivation, which empties the held set.
 */
#include <gtest/gtest.h>

#include "framework/services/realservices.h"
#include "framework/services/seams.h"
#include "support/modal_tap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

// One row of the mapping table. An xkb of 0 means no scan code is known, so the Qt key and the
// keypad flag decide; a mac of -1 means no code is expected.
struct MapCase {
    const char* what;
    int qtKey;
    bool keypad;
    uint32_t xkb;
    int mac;
};

TEST(MacVirtualKeyCode, MapsQtKeysAndScanCodesToMacCodes) {
    // The keypad flag separates keys that Qt names alike: Key_8 gives 28 on the main row and 91 on
    // the keypad, and Key_Home gives 115 without the flag and 89 with it. Where a scan code is
    // given it decides first, so 71 + 8 = 79 gives 89 whatever the Qt key says.
    const MapCase cases[] = {
        {"letter a", Qt::Key_A, false, 0, 0},
        {"letter d", Qt::Key_D, false, 0, 2},
        {"letter p", Qt::Key_P, false, 0, 35},
        {"main-row 5", Qt::Key_5, false, 0, 23},
        {"main-row 8", Qt::Key_8, false, 0, 28},
        {"keypad 0", Qt::Key_0, true, 0, 82},
        {"keypad 7", Qt::Key_7, true, 0, 89},
        {"keypad 8", Qt::Key_8, true, 0, 91},
        {"keypad point", Qt::Key_Period, true, 0, 65},
        {"keypad plus", Qt::Key_Plus, true, 0, 69},
        {"keypad minus", Qt::Key_Minus, true, 0, 78},
        {"keypad times", Qt::Key_Asterisk, true, 0, 67},
        {"keypad divide", Qt::Key_Slash, true, 0, 75},
        {"keypad equals", Qt::Key_Equal, true, 0, 81},
        {"main-row equals", Qt::Key_Equal, false, 0, 24},
        {"keypad Enter", Qt::Key_Enter, true, 0, 76},
        {"keypad Clear", Qt::Key_Clear, true, 0, 71},
        {"Num Lock as Clear", Qt::Key_NumLock, false, 0, 71},
        {"Return", Qt::Key_Return, false, 0, 36},
        {"Backspace", Qt::Key_Backspace, false, 0, 51},
        {"yen", Qt::Key_yen, false, 0, 93},
        {"F13", Qt::Key_F13, false, 0, 105},
        {"F16", Qt::Key_F16, false, 0, 106},
        {"F17", Qt::Key_F17, false, 0, 64},
        {"F18", Qt::Key_F18, false, 0, 79},
        {"F19", Qt::Key_F19, false, 0, 80},
        {"Shift", Qt::Key_Shift, false, 0, 56},
        {"unknown key", Qt::Key_Launch0, false, 0, -1},
        // XKB key codes (evdev + 8) name the position and win over the Qt key.
        {"scan code of keypad 7 with Num Lock off", Qt::Key_Home, true, 71 + 8, 89},
        {"scan code of the yen key", Qt::Key_Backslash, false, 124 + 8, 93},
        {"scan code of main-row 8 shifted", Qt::Key_ParenLeft, false, 9 + 8, 28},
        {"scan code of right Shift", Qt::Key_Shift, false, 54 + 8, 60},
        {"scan code of F16", Qt::Key_F16, false, 186 + 8, 106},
        {"unknown scan code falls back to the Qt key", Qt::Key_A, false, 250 + 8, 0},
        // Num Lock sits where a Mac keypad has its Clear key.
        {"scan code of Num Lock", Qt::Key_NumLock, false, 69 + 8, 71},
        {"scan code of keypad 5 with Num Lock off", Qt::Key_Clear, true, 76 + 8, 87},
        // Without scan codes, the keypad with Num Lock off by its moves.
        {"keypad 0 with Num Lock off", Qt::Key_Insert, true, 0, 82},
        {"keypad 1 with Num Lock off", Qt::Key_End, true, 0, 83},
        {"keypad 2 with Num Lock off", Qt::Key_Down, true, 0, 84},
        {"keypad 3 with Num Lock off", Qt::Key_PageDown, true, 0, 85},
        {"keypad 4 with Num Lock off", Qt::Key_Left, true, 0, 86},
        {"keypad 6 with Num Lock off", Qt::Key_Right, true, 0, 88},
        {"keypad 7 with Num Lock off", Qt::Key_Home, true, 0, 89},
        {"keypad 8 with Num Lock off", Qt::Key_Up, true, 0, 91},
        {"keypad 9 with Num Lock off", Qt::Key_PageUp, true, 0, 92},
        {"keypad point with Num Lock off", Qt::Key_Delete, true, 0, 65},
        {"Insert", Qt::Key_Insert, false, 0, 114},
        {"Home", Qt::Key_Home, false, 0, 115},
        {"forward Delete", Qt::Key_Delete, false, 0, 117},
        {"Up", Qt::Key_Up, false, 0, 126},
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(fw::macVirtualKeyCode(c.qtKey, c.keypad, c.xkb), c.mac) << c.what;
    }
}

TEST(MacVirtualKeyCode, EveryCodeTheProgramPollsHasAKey) {
    // The keypad highlight, the window's key handler and the key-code monitor ask for these.
    const int polled[] = {71, 81, 75, 67, 89, 91, 92, 78, 86, 87, 88, 69, 83, 84, 85, 76, 82, 65,
                          106, 64, 79, 80, 35, 28, 25, 24, 14, 2, 93, 23, 51, 55, 56, 57, 58,
                          59, 102, 104, 105, 107, 113};
    for (int code : polled) {
        bool found = false;
        // With 0 as the Qt key, the match has to come from the scan code. XKB codes are evdev
        // codes plus 8, so the search starts at 9, which is evdev code 1, and stops at the first
        // key that gives the polled code.
        for (uint32_t xkb = 9; xkb < 256 && !found; ++xkb) found = fw::macVirtualKeyCode(0, false, xkb) == code;
        EXPECT_TRUE(found) << "no key gives " << code;
    }
}

// A widget that notes, while it handles a key, whether that key already counts as held.
class KeyWidget : public QWidget {
public:
    // The Mac code to ask about during a press; -1 asks nothing and leaves heldDuringPress as it
    // was.
    int asked = -1;
    bool heldDuringPress = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Asked before the base class handles the event, so the answer is true only if the service
        // noted the press before the widget received it.
        if (asked >= 0) heldDuringPress = fw::services().heldKeys().AsyncKeyDown(asked);
        QWidget::keyPressEvent(event);
    }
};

class RealHeldKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cast is made on a pointer, so another implementation gives null and a failed
        // assertion instead of an exception. A fatal failure in SetUp also keeps the test body
        // from running.
        ASSERT_NE(dynamic_cast<fw::RealHeldKeys*>(&keys()), nullptr);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    void TearDown() override {
        QEvent deactivate(QEvent::ApplicationDeactivate);  // leaves nothing held for the next test
        QCoreApplication::sendEvent(qApp, &deactivate);
    }
    static fw::HeldKeys& keys() { return fw::services().heldKeys(); }
    KeyWidget widget;
};

TEST_F(RealHeldKeysTest, FollowsPressAndRelease) {
    // The keypad modifier makes this code 89; the same Qt key without it would be main-row 7, code
    // 26.
    QTest::keyPress(&widget, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_TRUE(keys().AsyncKeyDown(89));
    EXPECT_FALSE(keys().AsyncKeyDown(26)) << "main-row 7 is another key";
    QTest::keyPress(&widget, Qt::Key_F16);
    EXPECT_TRUE(keys().AsyncKeyDown(89));
    EXPECT_TRUE(keys().AsyncKeyDown(106));
    // The release repeats the keypad modifier so that it resolves to 89 again. F16 has to stay
    // held, which shows that keys are tracked one by one.
    QTest::keyRelease(&widget, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_FALSE(keys().AsyncKeyDown(89));
    EXPECT_TRUE(keys().AsyncKeyDown(106));
    QTest::keyRelease(&widget, Qt::Key_F16);
    EXPECT_FALSE(keys().AsyncKeyDown(106));
}

TEST_F(RealHeldKeysTest, ReadsKeysByTheirScanCodes) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        quint32 xkb;
        int held;
        // A code that must stay up although the Qt key might suggest it, or -1 for no such check.
        // Keypad 5 is reported as Key_Clear, which without a scan code would map to 71, but its
        // position makes it 87.
        int notHeld;
    };
    const Case cases[] = {
        {"Num Lock", Qt::Key_NumLock, Qt::NoModifier, 69 + 8, 71, -1},
        {"keypad 5 with Num Lock off", Qt::Key_Clear, Qt::KeypadModifier, 76 + 8, 87, 71},
        {"keypad 7 with Num Lock off", Qt::Key_Home, Qt::KeypadModifier, 71 + 8, 89, 115},
        {"main-row 9 shifted", Qt::Key_ParenRight, Qt::ShiftModifier, 10 + 8, 25, -1},
    };
    for (const Case& c : cases) {
        // Built by hand because the scan code has to be passed in, which QTest::keyPress offers no
        // argument for. sendEvent returns after delivery, so the state can be checked at once.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.xkb, 0, 0, QString());
        QCoreApplication::sendEvent(&widget, &press);
        EXPECT_TRUE(keys().AsyncKeyDown(c.held)) << c.what;
        if (c.notHeld >= 0) {
            EXPECT_FALSE(keys().AsyncKeyDown(c.notHeld)) << c.what;
        }
        // The release finds its press by the key's position, whatever Qt key it reports.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c.xkb, 0, 0, QString());
        QCoreApplication::sendEvent(&widget, &release);
        EXPECT_FALSE(keys().AsyncKeyDown(c.held)) << c.what;
    }
}

TEST_F(RealHeldKeysTest, AKeyCountsAsHeldWhileItsOwnPressIsHandled) {
    // 71 is the code of the keypad Clear key pressed next, so the widget asks about the very key
    // it is handling.
    widget.asked = 71;
    QTest::keyPress(&widget, Qt::Key_Clear, Qt::KeypadModifier);
    EXPECT_TRUE(widget.heldDuringPress);
    QTest::keyRelease(&widget, Qt::Key_Clear, Qt::KeypadModifier);
    EXPECT_FALSE(keys().AsyncKeyDown(71));
}

TEST_F(RealHeldKeysTest, AutoRepeatReleaseKeepsTheKeyHeld) {
    QTest::keyPress(&widget, Qt::Key_yen);
    // The last argument marks the event as an auto-repeat. Some platforms send such releases while
    // a key stays down, so only the unmarked release below may end the hold.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_yen, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&widget, &repeatRelease);
    EXPECT_TRUE(keys().AsyncKeyDown(93));
    QTest::keyRelease(&widget, Qt::Key_yen);
    EXPECT_FALSE(keys().AsyncKeyDown(93));
}

TEST_F(RealHeldKeysTest, LosingTheFocusForgetsEveryKey) {
    QTest::keyPress(&widget, Qt::Key_F17);
    QTest::keyPress(&widget, Qt::Key_P);
    // Sent straight to the application object, as no real window change is needed. Once another
    // program has the keyboard, the releases of F17 and P may not arrive here, so waiting for them
    // could leave both held.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(keys().AsyncKeyDown(64));
    EXPECT_FALSE(keys().AsyncKeyDown(35));
}

// ---- The held set never outlives the key --------------------------------------------------

TEST_F(RealHeldKeysTest, TheFocusMovingOnForgetsEveryKey) {
    // Both fields are destroyed before their parent, the fixture's widget, and leave its child
    // list as they go, so they aren't deleted twice.
    QLineEdit first(&widget), second(&widget);
    widget.activateWindow();
    // The window must be active first: in an inactive one, setFocus only records which child gets
    // the focus later, and no focus change would reach the service.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    first.setFocus();
    QTest::keyPress(&first, Qt::Key_F17);
    QTest::keyPress(&first, Qt::Key_Shift);
    // Asserted so that the checks after the focus change can't pass merely because the press was
    // missed.
    ASSERT_TRUE(keys().AsyncKeyDown(64));
    second.setFocus();
    EXPECT_FALSE(keys().AsyncKeyDown(64));
    EXPECT_FALSE(keys().AsyncKeyDown(56));
    QTest::keyPress(&second, Qt::Key_F18);  // what is pressed afterwards counts again
    EXPECT_TRUE(keys().AsyncKeyDown(79));
}

TEST_F(RealHeldKeysTest, AnotherWindowTakingOrGivingBackTheKeyboardForgetsEveryKey) {
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    QTest::keyPress(&widget, Qt::Key_F16);
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation is up to the window system and may come later than the call, so the test waits
    // for it before reading the held set.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(keys().AsyncKeyDown(106)) << "taken";

    QTest::keyPress(&other, Qt::Key_F19);
    // The new window's press must count first, or the check after the switch back would prove
    // nothing.
    ASSERT_TRUE(keys().AsyncKeyDown(80));
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_FALSE(keys().AsyncKeyDown(80)) << "given back";
}

TEST_F(RealHeldKeysTest, AKeyTappedToCloseAModalDialogIsNotHeldAfterwards) {
    // Return and Escape close the dialog on their press; the release goes astray.
    struct Tap {
        Qt::Key key;
        int code;
    };
    // Both taps run within one fixture, with no TearDown between them, so Escape starts from
    // whatever Return left behind.
    for (const Tap tap : {Tap{Qt::Key_Return, 36}, Tap{Qt::Key_Escape, 53}}) {
        EXPECT_TRUE(testsupport::tapToCloseAModalDialog(&widget, tap.key)) << tap.code;
        EXPECT_FALSE(keys().AsyncKeyDown(tap.code)) << tap.code;
    }
}

}  // namespace
