#pragma once
// The real main window, opened, with fake clipboard, speech, sound, held keys, ticks and random
// numbers; keys are clicked and typed through Qt's own events. RealKeysWindowTest leaves the
// held keys to the real service, which follows the key events the tests send.

#include "app/resources.h"
#include "framework/controls/lineview.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace keypadtest {

inline const double kPi = 3.141592653589793;
inline const double kE = 2.718281828459045;

class RealKeysWindowTest : public ::testing::Test {
protected:
    RealKeysWindowTest() {
        // Preferences are read on opening: keep the user's own file out of it.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        w = std::make_unique<kestrin::test::Window>();
        w->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w->widget()));
    }

    // Keys by their layout captions; "kN" names key N whatever it shows.
    static int keyIndex(const std::string& name) {
        static const std::map<std::string, int> names = {
            {"0", 0},   {"1", 1},   {"2", 2},   {"3", 3},  {"4", 4},    {"5", 5},   {"6", 6},
            {"7", 7},   {"8", 8},   {"9", 9},   {".", 10}, {"=", 11},   {"+", 12},  {"-", 13},
            {"AC", 14}, {"±", 15},  {"÷", 16},  {"×", 17}, {"MC", 18},  {"M+", 19}, {"M-", 20},
            {"MR", 21}, {"%", 22},  {"(", 23},  {")", 24}, {"^", 25},   {"π", 26},  {"D/R", 27},
            {"Rnd", 28}, {"e", 29}, {"Del", 30}};
        if (name.size() > 1 && name[0] == 'k') return std::stoi(name.substr(1));
        auto it = names.find(name);
        if (it == names.end()) throw std::invalid_argument("no key " + name);
        return it->second;
    }

    void click(fw::RectControl& c) {
        QTest::mouseClick(c.widget(), Qt::LeftButton, {}, c.widget()->rect().center());
    }
    void clickKey(int i) { click(w->BB(i)); }
    void clickFunction(int i) { click(w->SBB(i)); }

    // Clicks keypad keys named by blank-separated captions.
    void keys(const std::string& sequence) {
        std::istringstream in(sequence);
        std::string k;
        while (in >> k) clickKey(keyIndex(k));
    }

    // A radio button takes clicks on its indicator (the button has no caption).
    void chooseMode(int index) {
        auto* rb = static_cast<QRadioButton*>(w->RB(index).widget());
        QStyleOptionButton opt;
        opt.initFrom(rb);
        const QPoint p = rb->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, rb).center();
        QTest::mouseClick(rb, Qt::LeftButton, {}, p);
    }

    // Types into the window, no field having taken the key. Characters as they are; in braces
    // the named keys {ret} {ent} {bs} {esc}.
    void type(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '{') {
                const std::size_t end = text.find('}', i);
                const std::string name = text.substr(i + 1, end - i - 1);
                static const std::map<std::string, Qt::Key> named = {
                    {"ret", Qt::Key_Return}, {"ent", Qt::Key_Enter}, {"bs", Qt::Key_Backspace},
                    {"esc", Qt::Key_Escape}};
                QTest::keyClick(w->widget(), named.at(name),
                                name == "ent" ? Qt::KeypadModifier : Qt::NoModifier);
                i = end;
            } else {
                QTest::keyClick(w->widget(), text[i]);
            }
        }
    }

    // A key with a given text, for keys QTest cannot name by a character.
    void typeKey(Qt::Key key, const QString& text) {
        QTest::sendKeyEvent(QTest::Click, w->widget(), key, text, Qt::NoModifier);
    }

    void enter(QWidget* target) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(target, &e);
    }
    void leave(QWidget* target) {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(target, &e);
    }

    std::string st(int i) { return w->ST(i).Text(); }
    // The page-1 keys that show pressed.
    std::vector<int> pressedKeys() const {
        std::vector<int> keys;
        for (int i = 0; i <= 30; ++i)
            if (w->BB(i).Value()) keys.push_back(i);
        return keys;
    }
    std::string memo() { return w->EF0().Text(); }
    // What shows the memo's lines, with their scroll bar.
    fw::LineView& memoView() { return *w->EF0().widget()->findChild<fw::LineView*>(); }

    // A fresh calculation: the memory at 0, nothing copied, the memo empty.
    void freshCalculation() {
        keys("MC AC");
        clipboard->setText("");
        w->EF0().SetText("");
    }
    // What a row of entry_rows.h expects to see.
    std::vector<std::string> shownEntry() {
        return {st(0), st(1), st(2), st(4), clipboard->text(), memo()};
    }

    QTemporaryDir home;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeTicks> ticks;
    fw::ScopedFake<fw::FakeRandom> random{std::vector<double>{0.25}};
    std::unique_ptr<kestrin::test::Window> w;
};

class WindowTest : public RealKeysWindowTest {
protected:
    // A special key held while its own key event arrives.
    void typeHeld(int code, Qt::Key key, const QString& text = {}) {
        heldKeys->press(code);
        typeKey(key, text);
        heldKeys->release(code);
    }

    fw::ScopedFake<fw::FakeHeldKeys> heldKeys;
};

}  // namespace keypadtest
