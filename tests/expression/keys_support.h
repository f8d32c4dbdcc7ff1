#pragma once
// A real main window on page 2 with fake speech, sound, clipboard and chance, and the user's
// two ways in: clicks on the page-2 keys and keys typed into the expression field.

#include "support/window.h"
#include "framework/services/seams.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class KeysTest : public ::testing::Test {
protected:
    KeysTest() {
        w->PP().SetValue(1);
        w->EF1().SetEnabled(true);  // the page switch enables it; here it is not under test
        sound->clear();
    }

    kestrin::test::Window& win() { return *w; }
    fw::TextField& field() { return w->EF1(); }

    void click(std::int64_t key) {
        QWidget* b = w->FBB(key).widget();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void click(const std::vector<int>& keys) {
        for (int k : keys) click(k);
    }

    // Text, then caret or selection, in characters.
    void setField(const std::string& text, std::int64_t start, std::int64_t length = 0) {
        field().SetText(text);
        field().SetSelStart(start);
        field().SetSelLength(length);
    }

    // One key press and release on the field carrying `text`, as the keyboard sends it.
    void typeKey(Qt::Key key, const QString& text) {
        QWidget* f = field().widget();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(f, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(f, &release);
    }
    // Plain characters, one key each.
    void typeText(const QString& text) {
        for (QChar c : text) {
            const char16_t u = c.toUpper().unicode();
            typeKey(u >= 0x20 && u < 0x7F ? static_cast<Qt::Key>(u) : Qt::Key_unknown, QString(c));
        }
    }
    void typeNamed(Qt::Key key) { QTest::keyClick(field().widget(), key); }

    std::vector<std::int64_t> litKeys() {
        std::vector<std::int64_t> lit;
        for (std::int64_t i = 0; i <= 55; ++i)
            if (w->FBB(i).Value()) lit.push_back(i);
        return lit;
    }
    void releaseAll() {
        for (std::int64_t i = 0; i <= 55; ++i) w->FBB(i).SetValue(false);
    }

    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeRandom> random{std::vector<double>{0.25}};
    std::unique_ptr<kestrin::test::Window> w = std::make_unique<kestrin::test::Window>();
};
