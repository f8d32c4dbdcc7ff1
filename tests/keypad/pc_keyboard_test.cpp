// A PC keyboard on the real window, with the held keys followed by the real service from the
// key events sent: Num Lock as the keypad Clear key, the keypad entering its digits whatever
// Num Lock says, and no key left held by a dialog closed with a tap.

#include "entry_rows.h"
#include "fixture.h"
#include "support/modal_tap.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using keypadtest::RealKeysWindowTest;

// A keypad key as X11 reports it: XKB key code, the Qt key with Num Lock on and off, and the
// on-screen key it lights.
struct PadKey {
    char c;
    Qt::Key on;
    Qt::Key off;
    quint32 xkb;
    int lit;
};
constexpr PadKey kPad[] = {
    {'0', Qt::Key_0, Qt::Key_Insert, 90, 0},       {'1', Qt::Key_1, Qt::Key_End, 87, 1},
    {'2', Qt::Key_2, Qt::Key_Down, 88, 2},         {'3', Qt::Key_3, Qt::Key_PageDown, 89, 3},
    {'4', Qt::Key_4, Qt::Key_Left, 83, 4},         {'5', Qt::Key_5, Qt::Key_Clear, 84, 5},
    {'6', Qt::Key_6, Qt::Key_Right, 85, 6},        {'7', Qt::Key_7, Qt::Key_Home, 79, 7},
    {'8', Qt::Key_8, Qt::Key_Up, 80, 8},           {'9', Qt::Key_9, Qt::Key_PageUp, 81, 9},
    {'.', Qt::Key_Period, Qt::Key_Delete, 91, 10}, {'+', Qt::Key_Plus, Qt::Key_Plus, 86, 12},
    {'-', Qt::Key_Minus, Qt::Key_Minus, 82, 13},   {'*', Qt::Key_Asterisk, Qt::Key_Asterisk, 63, 17},
    {'/', Qt::Key_Slash, Qt::Key_Slash, 106, 16},  {'=', Qt::Key_Equal, Qt::Key_Equal, 125, 15},
    {'E', Qt::Key_Enter, Qt::Key_Enter, 104, 11},
};
constexpr quint32 kNumLockXkb = 77;

enum class Keyboard { NumLockOn, NumLockOff, NumLockOffWithoutScanCodes };

class PcKeyboardTest : public RealKeysWindowTest {
protected:
    ~PcKeyboardTest() override { forgetHeldKeys(); }

    static void forgetHeldKeys() {
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
    }

    void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 xkb,
              const QString& text) {
        QKeyEvent e(type, key, modifiers, xkb, 0, 0, text);
        QCoreApplication::sendEvent(w->widget(), &e);
    }

    // Press and release of a keypad key: "E" is Enter.
    void pad(char c, Keyboard k) {
        for (const PadKey& p : kPad) {
            if (p.c != c) continue;
            const bool on = k == Keyboard::NumLockOn;
            const Qt::Key key = on ? p.on : p.off;
            const quint32 xkb = k == Keyboard::NumLockOffWithoutScanCodes ? 0 : p.xkb;
            const QString text = c == 'E' ? QStringLiteral("\r") : on ? QString(QChar(c)) : QString();
            send(QEvent::KeyPress, key, Qt::KeypadModifier, xkb, text);
            send(QEvent::KeyRelease, key, Qt::KeypadModifier, xkb, text);
            return;
        }
        FAIL() << "no keypad key " << c;
    }
    void pads(const std::string& keys, Keyboard k) {
        for (char c : keys) pad(c, k);
    }

    bool lit(int key) { return w->BB(key).Value(); }
    void tick() { w->calculatorPage().TM0_Action(w->TM0()); }
};

TEST_F(PcKeyboardTest, OnePressOfNumLockOrOfTheKeypadClearKeyClears) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        quint32 xkb;
    };
    const Case cases[] = {
        {"Num Lock", Qt::Key_NumLock, Qt::NoModifier, kNumLockXkb},
        {"Num Lock without a scan code", Qt::Key_NumLock, Qt::NoModifier, 0},
        {"keypad Clear", Qt::Key_Clear, Qt::KeypadModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type("7+8");
        send(QEvent::KeyPress, c.key, c.modifiers, c.xkb, {});
        EXPECT_EQ(st(0), "0.");
        EXPECT_EQ(st(1), "");
        EXPECT_EQ(st(4), "");
        // While it is held the timer lights "AC"; once it is up, all go dark.
        tick();
        EXPECT_TRUE(lit(14));
        send(QEvent::KeyRelease, c.key, c.modifiers, c.xkb, {});
        tick();
        EXPECT_FALSE(lit(14));
        type("2");  // the keys that follow are keys again
        EXPECT_EQ(st(0), "2.");
        clickKey(14);
    }
}

TEST_F(PcKeyboardTest, TheKeypadEntersItsDigitsAndOperatorsWhateverNumLockSays) {
    struct Case {
        const char* keys;
        const char* st0;
        const char* st2;
    };
    const Case cases[] = {
        {"12.2*4E", "12.2", "48.8"},
        {"987-604E", "987.", "383."},
        {"3/8E", "3.", "0.375"},
        {"0.2+6E", "0.2", "6.2"},
        {"6=", "-6.", ""},  // the keypad's "=" changes the sign
        {"1..9", "1.9", ""},
        {".7+1E", "0.7", "1.7"},  // a point that starts an entry starts "0."
        {"1+.2E", "1.", "1.2"},
        {"2+3E.4", "0.4", ""},
    };
    for (Keyboard k : {Keyboard::NumLockOn, Keyboard::NumLockOff, Keyboard::NumLockOffWithoutScanCodes}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + " keyboard " + std::to_string(static_cast<int>(k)));
            clickKey(14);
            pads(c.keys, k);
            EXPECT_EQ(st(0), c.st0);
            EXPECT_EQ(st(2), c.st2);
        }
    }
    // Keypad 5 with Num Lock off is told from the Clear key by its position.
    clickKey(14);
    pads("5", Keyboard::NumLockOff);
    EXPECT_EQ(st(0), "5.");
}

// The rows' digits, points, operators, "=" and "±" from the numeric keypad, the other keys
// clicked.
TEST_F(PcKeyboardTest, NewEntriesByTheKeypad) {
    const std::map<std::string, char> onPad = {{"×", '*'}, {"÷", '/'}, {"=", 'E'}, {"±", '='}};
    for (Keyboard kb : {Keyboard::NumLockOn, Keyboard::NumLockOff}) {
        for (const keypadtest::EntryRow& r : keypadtest::kEntryRows) {
            SCOPED_TRACE(std::string(r.keys) + " keyboard " + std::to_string(static_cast<int>(kb)));
            freshCalculation();
            std::istringstream in(r.keys);
            std::string k;
            while (in >> k) {
                if (onPad.count(k)) pad(onPad.at(k), kb);
                else if (k.size() == 1 && std::string("0123456789.+-").find(k) != std::string::npos)
                    pad(k[0], kb);
                else keys(k);
            }
            EXPECT_EQ(shownEntry(), r.shown());
        }
    }
}

TEST_F(PcKeyboardTest, TheKeypadLightsItsKeysWhateverNumLockSays) {
    for (Keyboard k : {Keyboard::NumLockOn, Keyboard::NumLockOff}) {
        for (const PadKey& p : kPad) {
            SCOPED_TRACE(std::string(1, p.c) + (k == Keyboard::NumLockOn ? " on" : " off"));
            const Qt::Key key = k == Keyboard::NumLockOn ? p.on : p.off;
            send(QEvent::KeyPress, key, Qt::KeypadModifier, p.xkb, {});
            tick();
            EXPECT_EQ(pressedKeys(), std::vector<int>{p.lit});
            send(QEvent::KeyRelease, key, Qt::KeypadModifier, p.xkb, {});
            tick();
            EXPECT_EQ(pressedKeys(), std::vector<int>{});
        }
    }
}

TEST_F(PcKeyboardTest, TheMonitorShowsTheKeyReallyHeldAfterADialogClosedWithATap) {
    struct Tap {
        Qt::Key key;
        const char* code;
    };
    for (const Tap tap : {Tap{Qt::Key_Return, "36 (&&h24)"}, Tap{Qt::Key_Escape, "53 (&&h35)"}}) {
        EXPECT_TRUE(testsupport::tapToCloseAModalDialog(w->widget(), tap.key));
        // The tap shows at the next tick, as any tap does, and at that tick only.
        w->TM1_Action(w->TM1());
        EXPECT_EQ(w->ST(9).Text(), tap.code);
        w->ST(9).SetText("");
        send(QEvent::KeyPress, Qt::Key_F13, Qt::NoModifier, 0, {});
        for (int tick = 0; tick < 2; ++tick) {
            w->TM1_Action(w->TM1());
            EXPECT_EQ(w->ST(9).Text(), "105 (&&h69)") << tap.code;
            EXPECT_EQ(w->ST1(5).Text(), "F13") << tap.code;
        }
        send(QEvent::KeyRelease, Qt::Key_F13, Qt::NoModifier, 0, {});
    }
}

}  // namespace
