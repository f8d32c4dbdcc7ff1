// The window as a screen reader sees it, through Qt's accessibility interfaces: every control
// a user acts on or reads has a name, the right role and its state; every accessible action
// does what a click does; what lies outside the window is not showing.

#include "app/app.h"
#include "app/resources.h"
#include "framework/controls/lineview.h"
#include "framework/services/seams.h"
#include "support/kept_records.h"
#include "support/window.h"
#include "window/records.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using MW = kestrin::test::Window;

namespace {

// Fixture for a test with its own data directory, fakes for sound, speech and clipboard, and one
// open window. The window can be replaced during a test through freshWindow(), which leaves the
// directory and the fakes as they are.
class Accessibility : public ::testing::Test {
protected:
    // The variable has to be set before the window is made, because a window takes its saved state
    // from the directory it names. The new directory is empty, so nothing saved by another test
    // shows up here.
    Accessibility() {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        freshWindow();
    }

    // Resets first so that the old window is gone before the new one is built; plain assignment
    // would build the new one while the old still lives. References and accessible interfaces
    // taken from the old window are dead after this call.
    void freshWindow() {
        w.reset();
        w = std::make_unique<MW>();
        w->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w->widget()));
    }

    // Looks up by name alone when the index is kSingle, otherwise by name and index. The cast to a
    // reference throws std::bad_cast if the control is not a RectControl, so a wrong entry in a
    // test's table fails loudly.
    fw::RectControl& control(const std::string& name, std::int64_t index) {
        fw::Control& c = index == fw::layout::kNoIndex ? w->controlByName(name) : w->controlByNameIndex(name, index);
        return dynamic_cast<fw::RectControl&>(c);
    }
    // What a screen reader meets of a control: a text area that shows lines, in its lines.
    static QAccessibleInterface* seen(fw::RectControl& c) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
        // Direct children alone are searched, so a LineView nested deeper does not stand in for
        // the control. Without one, the control's own widget answers.
        if (auto* lines =
                c.widget()->findChild<fw::LineView*>(QString(), Qt::FindDirectChildrenOnly))
            return QAccessible::queryAccessibleInterface(lines);
        return a;
    }

    // Members are destroyed in reverse order, so the window goes first, then the fakes, and the
    // directory last. Keep this one at the top and the window at the bottom.
    QTemporaryDir home;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    std::unique_ptr<MW> w;
};

constexpr std::int64_t kSingle = fw::layout::kNoIndex;

}  // namespace

TEST_F(Accessibility, ControlsHaveTheirRoleNameAndState) {
    // Plain stands for a control that cannot be checked at all; the other two are checkable and
    // differ in their present state.
    enum Check { Plain, Unchecked, Checked };
    struct Case {
        const char* control;
        std::int64_t index;
        QAccessible::Role role;
        const char* name;
        Check check;
    };
    // The expected states are those of a window just opened with nothing saved. The name "&h"
    // keeps its ampersand: Qt's own name for a button drops a single one as a shortcut mark, which
    // would leave "h".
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
        // Both flags come from the one Check value: Plain gives false and false, Unchecked true
        // and false, Checked true and true.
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
    // Walks the records the controls are defined by, not a list kept in the test, so a control
    // added to one of these batches is covered without a change here.
    for (const Batch* b : {&batch0(), &batch1(), &batch2(), &batch3(), &batch4(), &batch5(), &batch6()})
        for (const ControlDef& d : *b) {
            fw::Control& c = d.index == kSingle ? w->controlByName(d.name) : w->controlByNameIndex(d.name, d.index);
            auto* rc = dynamic_cast<fw::RectControl*>(&c);
            auto* canvas = dynamic_cast<fw::Canvas*>(&c);
            // A canvas counts when it has an accessible role other than Picture; buttons, radio
            // buttons, text fields and text areas count by their type. What is left over is
            // skipped and may be nameless.
            const bool acts = dynamic_cast<fw::BevelButton*>(&c) || dynamic_cast<fw::RadioButton*>(&c) ||
                              dynamic_cast<fw::TextField*>(&c) || dynamic_cast<fw::TextArea*>(&c) ||
                              (canvas && canvas->accessibleRole() != fw::Canvas::AccessibleRole::Picture);
            if (!rc || !acts) continue;
            SCOPED_TRACE(d.name + " " + std::to_string(d.index));
            // Trimmed first, so a name made of blanks counts as missing.
            EXPECT_FALSE(seen(*rc)->text(QAccessible::Name).trimmed().isEmpty());
        }
}

TEST_F(Accessibility, TheSpeakerSwitchIsPressedLikeAClickAndShowsItsState) {
    QAccessibleInterface* a = seen(w->Speaker());
    ASSERT_NE(a->actionInterface(), nullptr);
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The switch starts off, so the first press turns it on and the second turns it off again. The
    // order of the two values matters.
    for (bool expected : {true, false}) {
        SCOPED_TRACE(expected);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(w->speaking, expected);
        // Read from the same interface after the press, so the state has to follow the control and
        // not be fixed when the interface was first asked for.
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
    // Passes both when the picture has no action interface and when it has one that offers no
    // press; the first half keeps the second from using a null pointer.
    EXPECT_FALSE(ruler->actionInterface() && ruler->actionInterface()->actionNames().contains(
                                                 QAccessibleActionInterface::pressAction()));
}

TEST_F(Accessibility, TheSavedSwitchStateIsShownFromTheStart) {
    // Declared before the second window, so the directory is still there while that window is
    // being destroyed. The fixture's own window was opened earlier, from the other directory.
    QTemporaryDir other;
    qputenv("XDG_DATA_HOME", other.path().toUtf8());
    QDir().mkpath(other.path() + "/Kestrin");
    QFile f(other.path() + "/Kestrin/Kestrin.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"speaking":true})");
    // Closing writes out what is still buffered; the window made next reads the file by its path
    // and could otherwise find it empty.
    f.close();
    MW m;
    m.open();
    EXPECT_TRUE(seen(m.Speaker())->state().checked);
}

namespace {

// Controls by name and member, "RB 1"; a bare name for a single control.
fw::RectControl& named(MW& w, const std::string& nameAndMember) {
    std::istringstream in(nameAndMember);
    std::string name;
    // For "RB 1" this becomes 1. For a bare "Speaker" the stream is already at its end, so the
    // read fails before it touches the number and kSingle stays.
    std::int64_t index = kSingle;
    in >> name >> index;
    fw::Control& c = index == kSingle ? w.controlByName(name) : w.controlByNameIndex(name, index);
    return dynamic_cast<fw::RectControl&>(c);
}

// Sends a press and a release at the middle of the widget, the way a user's mouse would reach it.
void click(fw::RectControl& c) { QTest::mouseClick(c.widget(), Qt::LeftButton, {}, c.widget()->rect().center()); }

void clickAll(MW& w, const std::string& controls) {
    // Words are taken in twos, a name and a number: "BB 1 BB 12" clicks two controls in that
    // order, and an empty string clicks none.
    std::istringstream in(controls);
    std::string name, index;
    while (in >> name >> index) click(named(w, name + " " + index));
}

// What the user sees and the program keeps of the page-1 keypad, the page and the frame.
std::vector<std::string> windowState(MW& w) {
    // One line of text per fact, with the control's name in front, so that two states compare with
    // == and a failed comparison prints what differs.
    std::vector<std::string> s;
    for (std::int64_t i = 0; i <= 30; ++i)
        s.push_back("BB " + std::to_string(i) + " " + w.BB(i).Caption() + (w.BB(i).Enabled() ? "" : " disabled"));
    for (std::int64_t i = 0; i <= 19; ++i)
        s.push_back("SBB " + std::to_string(i) + " " + w.SBB(i).Caption() + (w.SBB(i).Enabled() ? "" : " disabled"));
    for (std::int64_t i : {0, 1, 2, 3, 4, 5, 13})
        s.push_back("ST " + std::to_string(i) + " " + w.ST(i).Text() + (w.ST(i).Visible() ? "" : " hidden") +
                    " align " + std::to_string(w.ST(i).TextAlignment()));
    // Both buttons are written, not just the selected one: if both were on the line would read
    // "mode calculatorformula", and if neither, just "mode ", so a broken exclusion shows up as a
    // difference.
    s.push_back(std::string("mode ") + (w.RB(0).Value() ? "calculator" : "") + (w.RB(1).Value() ? "formula" : ""));
    s.push_back("memo " + w.EF0().Text());
    s.push_back("page " + std::to_string(w.PP().Value()));
    s.push_back(std::string("speaking ") + (w.speaking ? "yes" : "no"));
    s.push_back(std::string("minimised ") + (w.widget()->isMinimized() ? "yes" : "no"));
    return s;
}

}  // namespace

// Each case is played once by mouse to get two reference states, right after the click and after
// the further keys. It is then replayed from a new window for each action name, and both states
// must match.
TEST_F(Accessibility, EveryActionOfAControlDoesWhatItsClickDoes) {
    struct Case {
        const char* before;     // clicked first, in both windows
        const char* control;    // clicked in one window, its actions done in the other
        const char* afterwards; // clicked next in both, to see that the keys work in the new state
    };
    // Some cases start from the same control in a different state: "RB 0" is pressed after "RB 1"
    // and also while it is already selected, since a press on a selected button has an effect of
    // its own.
    const Case cases[] = {
        {"", "RB 1", "BB 1 BB 23 BB 12 BB 2 BB 24 BB 11"},
        {"BB 1 BB 12 BB 2", "RB 1", "BB 3 BB 11"},
        {"RB 1 BB 1", "RB 0", "BB 1 BB 12 BB 2 BB 11"},
        {"BB 5 BB 12 BB 2", "RB 0", "BB 11"},  // the selected button: the display is reset again
        {"RB 1", "RB 1", "BB 4"},
        {"BB 1 BB 12", "BB 7", "BB 11"},
        {"BB 9", "BB 14", ""},
        {"", "SBB 0", "BB 9 SBB 5"},
        {"BB 9", "SBB 5", ""},
        {"", "PBB 1", ""},
        {"PBB 1", "PBB 0", ""},
        {"", "Speaker", "BB 3"},
        {"Speaker", "Speaker", ""},
        {"", "SystemCV 1", ""},
        {"", "SystemCV 2", "BB 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.control);
        freshWindow();
        clickAll(*w, c.before);
        click(named(*w, c.control));
        const std::vector<std::string> clicked = windowState(*w);
        clickAll(*w, c.afterwards);
        const std::vector<std::string> clickedThen = windowState(*w);

        // This window serves just to read the action names. The list is a copy and outlives it,
        // whereas the interface it came from does not, so it is fetched again below.
        freshWindow();
        QAccessibleActionInterface* actions = seen(named(*w, c.control))->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QStringList names = actions->actionNames();
        // Without this an empty list would skip the inner loop and the case would pass with
        // nothing compared.
        ASSERT_FALSE(names.isEmpty());
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            // Starting over keeps one action's effect out of the next; on a switch, a second
            // action would otherwise undo the first.
            freshWindow();
            clickAll(*w, c.before);
            QWidget* view = named(*w, c.control).widget();
            seen(named(*w, c.control))->actionInterface()->doAction(name);
            // A key's press shows the key down a moment before it acts.
            auto* button = qobject_cast<QAbstractButton*>(view);
            // Comparing at once would catch the state from before the key acted. Controls that are
            // not Qt buttons give a null pointer and go straight on.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !button || !button->isDown(); }));
            EXPECT_EQ(windowState(*w), clicked);
            clickAll(*w, c.afterwards);
            EXPECT_EQ(windowState(*w), clickedThen);
        }
    }
}

// Stands outside the fixture because runMain() brings up the program's own window, so the fakes
// and the data directory are set up here by hand.
TEST(AccessibleActions, TheRedButtonsPressQuitsAsItsClickDoes) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeSpeech> speech;
    for (bool byAction : {false, true}) {
        SCOPED_TRACE(byAction ? "action" : "click");
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        // runMain() does not return until the program quits, so the press is queued beforehand and
        // runs once the event loop turns. Capturing locals by reference works because they live
        // until runMain() is back.
        QTimer::singleShot(0, [&] {
            kestrin::MW* m = kestrin::mainWindow();
            ASSERT_NE(m, nullptr);
            fw::Canvas& redButton = kestrin::test::Controls(*m).SystemCV(0);
            QAccessibleInterface* red = QAccessible::queryAccessibleInterface(redButton.widget());
            if (byAction) red->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            else click(redButton);
        });
        EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
        // The directory is new in each round, so the file can only come from this run.
        EXPECT_TRUE(QFile::exists(home.path() + "/Kestrin/Kestrin.json")) << "quit by way of the window's close";
    }
}

TEST_F(Accessibility, AControlOutsideTheWindowIsNotShowingOnAnyPage) {
    fw::RectControl& outside = control("ST1", 7);
    // Kept to show later that the control was not moved in order to make it count as offscreen.
    const QPoint at = outside.widget()->pos();
    for (std::int64_t page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        w->PP().SetValue(page);
        // Taken before any state is asked for and compared at the end of the round, so a query
        // that changed the picture would be noticed.
        const QImage before = w->widget()->grab().toImage();
        const QAccessible::State state = seen(outside)->state();
        EXPECT_TRUE(state.offscreen);
        EXPECT_FALSE(state.invisible) << "it is not hidden, only out of sight";
        // The controls in the window are showing as before.
        for (fw::RectControl* c : {&control("ST", 0), &control("Speaker", kSingle), &control("RB", 1), &control("ST1", 8)}) {
            SCOPED_TRACE(c->widget()->accessibleName().toStdString());
            EXPECT_FALSE(seen(*c)->state().offscreen);
            // A page may hide some of these controls, so the expected value comes from the widget
            // itself and not from a fixed table.
            EXPECT_EQ(seen(*c)->state().invisible, !c->widget()->isVisible());
        }
        EXPECT_TRUE(outside.widget()->isVisible());
        EXPECT_EQ(outside.widget()->pos(), at);
        EXPECT_EQ(w->widget()->grab().toImage(), before) << "the window looks as it did";
    }
    // Being out of sight does not cost the control its name.
    EXPECT_EQ(seen(outside)->text(QAccessible::Name), QStringLiteral("Creator"));
}
