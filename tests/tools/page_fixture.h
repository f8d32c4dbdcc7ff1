#pragma once
// The real main window turned to page 3 or 4 with the page key, as the user turns it, checked
// for what the turn leaves (page 3's fields enabled, the page's first field focused), and fakes
// for the clipboard, the open dialog and held keys.

#include "support/window.h"
#include "framework/services/seams.h"
#include "tools/file_types.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace toolstest {

class PageTest : public ::testing::Test {
protected:
    PageTest() {
        kestrin::FileTypes::initialize();
        w = std::make_unique<kestrin::test::Window>();
        w->widget()->show();
    }

    void showConversionPage() {
        turnTo(2);
        expectPageThreeFieldsEnabled();
        EXPECT_EQ(w->widget()->focusWidget(), w->EF2().widget()) << "the turn focuses EF2";
    }

    // Page 4 keeps the fields page 3 left; only the focus moves.
    void showEncodingPage() {
        turnTo(3);
        expectPageThreeFieldsEnabled();
        EXPECT_EQ(w->widget()->focusWidget(), w->EnCordText(0).widget())
            << "the turn focuses EnCordText 0";
    }

    // Clicks the next-page key (PBB 1) from page 1 until `page` (0 to 3) is shown.
    void turnTo(std::int64_t page) {
        for (int turns = 0; w->PP().Value() != page && turns < 4; ++turns) click(w->PBB(1));
        ASSERT_EQ(w->PP().Value(), page);
    }

    void expectPageThreeFieldsEnabled() {
        const std::pair<const char*, fw::RectControl*> fields[] = {{"EF2", &w->EF2()},
                                                                   {"EF3", &w->EF3()},
                                                                   {"EF4", &w->EF4()},
                                                                   {"EF5", &w->EF5()},
                                                                   {"EF6", &w->EF6()}};
        for (const auto& [name, field] : fields)
            EXPECT_TRUE(field->Enabled()) << name << " is enabled by the turn";
    }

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
