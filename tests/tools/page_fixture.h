#pragma once
// The real main window with pages 3 and 4 usable: the page-3 fields enabled and EF2 focused
// as the page switch leaves them, and fakes for the clipboard, the open dialog and held keys.

#include "support/window.h"
#include "framework/services/seams.h"
#include "tools/file_types.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <memory>
#include <string>

namespace toolstest {

class PageTest : public ::testing::Test {
protected:
    PageTest() {
        kestrin::FileTypes::initialize();
        w = std::make_unique<kestrin::test::Window>();
        w->widget()->show();
    }

    void showConversionPage() {
        w->PP().SetValue(2);
        w->EF2().SetEnabled(true);
        w->EF3().SetEnabled(true);
        w->EF4().SetEnabled(true);
        w->EF5().SetEnabled(true);
        w->EF6().SetEnabled(true);
        w->EF2().SetFocus();
    }

    void showEncodingPage() { w->PP().SetValue(3); }

    static void click(fw::RectControl& key) {
        QTest::mouseClick(key.widget(), Qt::LeftButton, {}, key.widget()->rect().center());
    }

    // Types the text key by key; characters beyond ASCII arrive as a key with that text, as
    // an input method hands them over.
    static void type(QWidget* widget, const std::string& text) {
        for (char32_t cp : QString::fromStdString(text).toUcs4()) {
            if (cp < 0x80) {
                QTest::keyClick(widget, static_cast<char>(cp));
            } else {
                const QString s = QString::fromUcs4(&cp, 1);
                QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, s, {});
                QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, s, {});
            }
        }
    }

    // Types into EF2 from empty, as the user would.
    void typeIntoEF2(const std::string& text) {
        w->EF2().SetText("");
        type(w->EF2().widget(), text);
    }

    // Pastes the text over the field's whole text with Ctrl+V, as copied from elsewhere.
    void paste(fw::TextField& field, const std::string& text) {
        field.SetText("");
        clipboard->setText(text);
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(field.widget(), Qt::Key_V, Qt::ControlModifier);
    }

    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeOpenDialog> dialog;
    fw::ScopedFake<fw::FakeHeldKeys> held;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    std::unique_ptr<kestrin::test::Window> w;
};

}  // namespace toolstest
