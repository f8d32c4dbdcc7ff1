// The window as a screen reader sees it, through Qt's accessibility interfaces: every control
// a user acts on or reads has a name, the right role and its state; the canvases that act as
// buttons can be pressed.

#include "support/window.h"
#include "app/resources.h"
#include "framework/services/seams.h"
#include "support/kept_records.h"
#include "window/records.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using MW = kestrin::test::Window;

namespace {

class Accessibility : public ::testing::Test {
protected:
    Accessibility() {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        w = std::make_unique<MW>();
        w->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w->widget()));
    }

    fw::RectControl& control(const std::string& name, std::int64_t index) {
        fw::Control& c = index == fw::layout::kNoIndex ? w->controlByName(name) : w->controlByNameIndex(name, index);
        return dynamic_cast<fw::RectControl&>(c);
    }
    static QAccessibleInterface* seen(fw::RectControl& c) { return QAccessible::queryAccessibleInterface(c.widget()); }

    QTemporaryDir home;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    std::unique_ptr<MW> w;
};

constexpr std::int64_t kSingle = fw::layout::kNoIndex;

}  // namespace

TEST_F(Accessibility, ControlsHaveTheirRoleNameAndState) {
    enum Check { Plain, Unchecked, Checked };
    struct Case {
        const char* control;
        std::int64_t index;
        QAccessible::Role role;
        const char* name;
        Check check;
    };
    const Case cases[] = {
        {"BB", 7, QAccessible::Button, "7", Plain},
        {"BB", 14, QAccessible::Button, "AC", Plain},
        {"SBB", 0, QAccessible::Button, "関数の切り替え", Plain},
        {"SBB", 5, QAccessible::Button, "√X", Plain},
        {"FBB", 23, QAccessible::Button, "&h", Plain},
        {"PBB", 0, QAccessible::Button, "前のページ", Plain},
        {"PBB", 1, QAccessible::Button, "次のページ", Plain},
        {"OBB", 0, QAccessible::Button, "バイナリファイルを開く", Plain},
        {"RB", 0, QAccessible::RadioButton, "計算機", Checked},
        {"RB", 1, QAccessible::RadioButton, "計算式", Unchecked},
        {"SystemCV", 0, QAccessible::Button, "終了", Plain},
        {"SystemCV", 1, QAccessible::Button, "最小化", Plain},
        {"SystemCV", 2, QAccessible::Button, "緑のボタン", Plain},
        {"Speaker", kSingle, QAccessible::CheckBox, "読み上げ", Unchecked},
        {"EF0", kSingle, QAccessible::EditableText, "メモ", Plain},
        {"EF1", kSingle, QAccessible::EditableText, "式", Plain},
        {"EF2", kSingle, QAccessible::EditableText, "変換する値", Plain},
        {"EF3", kSingle, QAccessible::EditableText, "ファイルの内容", Plain},
        {"EF4", kSingle, QAccessible::EditableText, "FileName", Plain},
        {"EF5", kSingle, QAccessible::EditableText, "Creator", Plain},
        {"EF6", kSingle, QAccessible::EditableText, "Type", Plain},
        {"EnCordText", 0, QAccessible::EditableText, "エンコードされた文字列", Plain},
        {"EnCordText", 1, QAccessible::EditableText, "文字列", Plain},
        {"ST", 0, QAccessible::StaticText, "0.", Plain},
        {"ST", 3, QAccessible::StaticText, "0", Plain},
        {"ST1", 11, QAccessible::StaticText, "結果", Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.index));
        QAccessibleInterface* a = seen(control(c.control, c.index));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(a->state().checkable, c.check != Plain);
        EXPECT_EQ(a->state().checked, c.check == Checked);
    }
}

TEST_F(Accessibility, TheWindowIsAWindowNamedAfterTheProgram) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->widget());
    EXPECT_EQ(a->role(), QAccessible::Window);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Kestrin"));
}

TEST_F(Accessibility, EveryControlAUserActsOnOrReadsIsNamed) {
    using namespace kestrin::records;
    for (const Batch* b : {&batch0(), &batch1(), &batch2(), &batch3(), &batch4(), &batch5(), &batch6()})
        for (const ControlDef& d : *b) {
            fw::Control& c = d.index == kSingle ? w->controlByName(d.name) : w->controlByNameIndex(d.name, d.index);
            auto* rc = dynamic_cast<fw::RectControl*>(&c);
            auto* canvas = dynamic_cast<fw::Canvas*>(&c);
            const bool acts = dynamic_cast<fw::BevelButton*>(&c) || dynamic_cast<fw::RadioButton*>(&c) ||
                              dynamic_cast<fw::TextField*>(&c) || dynamic_cast<fw::TextArea*>(&c) ||
                              (canvas && canvas->accessibleRole() != fw::Canvas::AccessibleRole::Picture);
            if (!rc || !acts) continue;
            SCOPED_TRACE(d.name + " " + std::to_string(d.index));
            EXPECT_FALSE(seen(*rc)->text(QAccessible::Name).trimmed().isEmpty());
        }
}

TEST_F(Accessibility, TheSpeakerSwitchIsPressedLikeAClickAndShowsItsState) {
    QAccessibleInterface* a = seen(w->Speaker());
    ASSERT_NE(a->actionInterface(), nullptr);
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    for (bool expected : {true, false}) {
        SCOPED_TRACE(expected);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(w->speaking, expected);
        EXPECT_EQ(a->state().checked, expected);
        EXPECT_EQ(w->Speaker().Backdrop(), expected ? kestrin::Speaker0() : kestrin::Speaker1());
    }
}

TEST_F(Accessibility, TheYellowButtonsPressMinimisesAndPicturesHaveNoAction) {
    QAccessibleInterface* yellow = seen(w->SystemCV(1));
    yellow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(w->widget()->isMinimized());
    EXPECT_EQ(w->SystemCV(1).Backdrop(), kestrin::ButtonY()) << "released again after the press";
    QAccessibleInterface* ruler = seen(w->RCV(0));
    EXPECT_EQ(ruler->role(), QAccessible::Graphic);
    EXPECT_FALSE(ruler->actionInterface() && ruler->actionInterface()->actionNames().contains(
                                                 QAccessibleActionInterface::pressAction()));
}

TEST_F(Accessibility, TheSavedSwitchStateIsShownFromTheStart) {
    QTemporaryDir other;
    qputenv("XDG_DATA_HOME", other.path().toUtf8());
    QDir().mkpath(other.path() + "/Kestrin");
    QFile f(other.path() + "/Kestrin/Kestrin.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"speaking":true})");
    f.close();
    MW m;
    m.open();
    EXPECT_TRUE(seen(m.Speaker())->state().checked);
}
