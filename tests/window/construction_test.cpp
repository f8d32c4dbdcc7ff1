// The main window as construction leaves it, before it opens: every control registered, placed,
// stacked, wired and in its first state.

#include "support/window.h"
#include "app/resources.h"
#include "framework/services/seams.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <set>

using MW = kestrin::test::Window;

namespace {

// Builds a new main window for each test, with clipboard, speech and sound faked, and reads back
// what construction set up: the control registry, handlers, stacking, positions and first values.
// Tests of that first state do not call open(). The two that click or ask what is visible call it
// first, since both need a window on screen.
class ConstructionTest : public ::testing::Test {
protected:
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    // Declared last, so the window is built after the fakes are in place and destroyed before they
    // go.
    std::unique_ptr<MW> w = std::make_unique<MW>();
};

// Whether a draws above b: a lies inside b, or a's branch comes later in the stacking order
// of their lowest common ancestor.
bool drawsAbove(QWidget* a, QWidget* b) {
    if (b->isAncestorOf(a)) return true;
    if (a->isAncestorOf(b)) return false;
    // Climbs from a until the parent also holds b. That parent is the lowest common ancestor, and
    // ca is the child of it whose branch contains a.
    for (QWidget* ca = a; ca->parentWidget(); ca = ca->parentWidget()) {
        QWidget* parent = ca->parentWidget();
        if (!parent->isAncestorOf(b)) continue;
        QWidget* cb = b;
        while (cb->parentWidget() != parent) cb = cb->parentWidget();
        const QObjectList& kids = parent->children();
        // Qt keeps sibling widgets in stacking order in children(), the topmost last, so the later
        // branch draws over the earlier one.
        return kids.indexOf(ca) > kids.indexOf(cb);
    }
    return false;
}

struct ArrayCount {
    const char* name;
    // The indices themselves and not a count, because an array may have a gap, as ST has at 14.
    std::vector<int> members;
};

// Both ends are included, so range(0, 30) gives 31 indices; from greater than to gives an empty
// list.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST_F(ConstructionTest, RegistersAll187ControlsUnderTheirNames) {
    // The arrays below name 172 controls (ST has 20 of them) and the single names add 15, together
    // 187. A control that is added without being listed here therefore shows up in this total.
    EXPECT_EQ(w->controlCount(), 187u);
    std::vector<int> st = range(0, 13);
    for (int i = 15; i <= 20; ++i) st.push_back(i);
    const ArrayCount arrays[] = {
        {"ST", st},           {"ST1", range(0, 13)}, {"BB", range(0, 30)},   {"SBB", range(0, 19)},
        {"FBB", range(0, 55)}, {"DBB", range(0, 9)},  {"RB", range(0, 1)},    {"RA", range(0, 1)},
        {"RR", {0}},          {"OBB", {0}},          {"CV", {0}},            {"EnCordText", range(0, 1)},
        {"EnCordBB", range(0, 1)}, {"UniCordBB", range(0, 1)}, {"PBB", range(0, 2)},
        {"RCV", range(0, 1)}, {"SystemCV", range(0, 2)},
    };
    for (const ArrayCount& a : arrays)
        for (int i : a.members) EXPECT_NO_THROW(w->controlByNameIndex(a.name, i)) << a.name << " " << i;
    EXPECT_THROW(w->ST(14), fw::ControlNotFound);
    for (const char* single : {"PP", "GB", "EF0", "EF1", "EF2", "EF3", "EF4", "EF5", "EF6", "Canvas1",
                               "DeletePB", "Speaker", "XJS", "TM0", "TM1"})
        EXPECT_NO_THROW(w->controlByName(single)) << single;
    // Lookups are checked to their kind.
    EXPECT_NO_THROW(w->BB(23));
    // BB 0 exists but is a key, so asking for it as a label must report the wrong kind and not a
    // missing control.
    EXPECT_THROW(w->control<fw::Label>("BB", 0), fw::ControlKindMismatch);
}

TEST_F(ConstructionTest, EveryKeyOfAnArrayRaisesItsArraysHandler) {
    // Here the numbers are counts, and the loop takes indices 0 to count - 1, which suits these
    // arrays because they have no gaps.
    const std::map<std::string, int> keyArrays = {{"BB", 31}, {"SBB", 20}, {"FBB", 56}, {"DBB", 10},
                                                  {"EnCordBB", 2}, {"UniCordBB", 2}, {"PBB", 3}, {"OBB", 1}};
    for (const auto& [name, count] : keyArrays)
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(w->control<fw::BevelButton>(name, i).Action.connected()) << name << " " << i;
    EXPECT_TRUE(w->DeletePB().Action.connected());
    EXPECT_TRUE(w->RB(0).Action.connected());
    EXPECT_TRUE(w->PP().Change.connected());
    EXPECT_TRUE(w->EF1().KeyDown.connected());
    EXPECT_TRUE(w->EF1().GotFocus.connected());
    EXPECT_TRUE(w->EF0().MouseEnter.connected());
    EXPECT_TRUE(w->TM0().Action.connected());
    // The encoding page's fields and the labels raise nothing.
    EXPECT_FALSE(w->EnCordText(0).KeyDown.connected());
    EXPECT_FALSE(w->EnCordText(1).TextChange.connected());
}

TEST_F(ConstructionTest, FrameControlsActOnRealClicks) {
    w->open();
    EXPECT_FALSE(w->speaking);
    // Click points count from the control's own top left corner, not the window's. The click turns
    // speaking on and changes the backdrop from Speaker1 to Speaker0.
    QTest::mouseClick(w->Speaker().widget(), Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_TRUE(w->speaking);
    EXPECT_EQ(w->Speaker().Backdrop(), kestrin::Speaker0());
    QTest::mouseClick(w->SystemCV(1).widget(), Qt::LeftButton, {}, QPoint(9, 12));
    EXPECT_TRUE(w->widget()->isMinimized());
}

TEST_F(ConstructionTest, ContainersAndFramesLieBeneathWhatTheyHold) {
    for (int i : {0, 1, 2, 3, 4, 5, 6, 13})
        EXPECT_TRUE(drawsAbove(w->ST(i).widget(), w->RR(0).widget())) << "ST " << i;
    EXPECT_TRUE(drawsAbove(w->EF1().widget(), w->RA(0).widget()));
    EXPECT_TRUE(drawsAbove(w->ST(7).widget(), w->RA(1).widget()));
    EXPECT_TRUE(drawsAbove(w->RB(0).widget(), w->GB().widget()));
    EXPECT_TRUE(drawsAbove(w->PBB(2).widget(), w->PP().widget()));
}

TEST_F(ConstructionTest, WidgetsStandAtTheirWindowCoordinates) {
    auto check = [&](fw::RectControl& c, const std::string& what) {
        // A widget's own position is relative to its parent, which may be a page or frame, while
        // Left and Top count from the window. Mapping the corner to the window makes the two
        // comparable at any depth of nesting.
        const QPoint atWindow = c.widget()->mapTo(w->widget(), QPoint(0, 0));
        EXPECT_EQ(atWindow, QPoint(static_cast<int>(c.Left()), static_cast<int>(c.Top()))) << what;
        EXPECT_EQ(c.widget()->size(), QSize(static_cast<int>(c.Width()), static_cast<int>(c.Height()))) << what;
    };
    for (int i = 0; i <= 30; ++i) check(w->BB(i), "BB " + std::to_string(i));
    for (int i = 0; i <= 55; ++i) check(w->FBB(i), "FBB " + std::to_string(i));
    for (int i = 0; i <= 9; ++i) check(w->DBB(i), "DBB " + std::to_string(i));
    for (int i : {0, 1, 2, 3, 4, 5, 6, 13}) check(w->ST(i), "ST " + std::to_string(i));
    check(w->EF1(), "EF1");
    check(w->EF0(), "EF0");
    check(w->RB(1), "RB 1");
    check(w->Speaker(), "Speaker");
}

TEST_F(ConstructionTest, FirstStateBeforeTheWindowOpens) {
    EXPECT_EQ(w->PP().Value(), 0);
    EXPECT_TRUE(w->RB(0).Value());
    EXPECT_FALSE(w->RB(1).Value());
    // These start disabled and are enabled later; turning to page 3, for example, enables EF2 to
    // EF6.
    for (fw::RectControl* c : std::initializer_list<fw::RectControl*>{
             &w->EF0(), &w->EF1(), &w->EF2(), &w->EF3(), &w->EF4(), &w->EF5(), &w->EF6(), &w->BB(23),
             &w->BB(24), &w->BB(25)})
        EXPECT_FALSE(c->Enabled()) << c->Name() << " " << c->Index();
    EXPECT_TRUE(w->BB(22).Enabled());
    EXPECT_TRUE(w->EnCordText(0).Enabled());
    EXPECT_EQ(w->SBB(0).Icon(), kestrin::First());
    EXPECT_EQ(w->Speaker().Backdrop(), kestrin::Speaker1());
    // Each comparison adds 0 or 1 over the 107 keys of the three arrays. A total of 1, with the
    // icon of SBB 0 checked above, means that none of the others has one.
    int icons = 0;
    for (int i = 0; i <= 30; ++i) icons += w->BB(i).Icon() != nullptr;
    for (int i = 0; i <= 19; ++i) icons += w->SBB(i).Icon() != nullptr;
    for (int i = 0; i <= 55; ++i) icons += w->FBB(i).Icon() != nullptr;
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(w->TM0().Mode(), 2);
    EXPECT_EQ(w->TM1().Mode(), 2);
    EXPECT_EQ(w->TM0().Period(), 100);
    EXPECT_EQ(w->TM1().Period(), 200);
    EXPECT_EQ(w->ST(0).Text(), "number0");
    EXPECT_EQ(w->ST(13).Text(), "X\rY\rZ");
    EXPECT_EQ(w->ST(15).Text(), "Kestrin");
    EXPECT_EQ(w->BB(29).HelpTag(), "e(2.718...)を入力");
    EXPECT_EQ(w->Width(), 660);
    EXPECT_EQ(w->Height(), 460);
    EXPECT_EQ(w->Title(), "Kestrin");
}

TEST_F(ConstructionTest, EachPageShowsOnlyItsOwnControls) {
    // isVisible() is false for every child of a window that is not shown, so without this call the
    // checks for hidden keys would pass for the wrong reason.
    w->open();
    // Page 1 is shown first; the page-2 keys stand on a hidden page.
    EXPECT_TRUE(w->BB(7).widget()->isVisible());
    EXPECT_FALSE(w->FBB(7).widget()->isVisible());
    // The value counts from 0, so this turns to page 2. One key from each page, BB 7 and FBB 7,
    // stands for the rest.
    w->PP().SetValue(1);
    EXPECT_FALSE(w->BB(7).widget()->isVisible());
    EXPECT_TRUE(w->FBB(7).widget()->isVisible());
    // Window-level controls stay on every page.
    EXPECT_TRUE(w->PBB(2).widget()->isVisible());
    EXPECT_TRUE(w->SystemCV(0).widget()->isVisible());
}
