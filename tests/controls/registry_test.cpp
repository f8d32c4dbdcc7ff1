/*
 * Exercises how a window registers its controls under a name plus an optional index and finds them
 * again. Each test builds its own TestWindow, so no registrations carry over between tests.
 * Controls enter through make, which refuses an empty name or a pair already in use, and lookups
 * then return the very same object or throw. Later tests check that applied entries cannot change
 * a control's identity and that creation order sets the stacking.
 */
#include "harness.h"

#include <gtest/gtest.h>

using fw::layout::kNoIndex;
using fwtest::TestWindow;

namespace {

// Only exceptions derived from std::exception are turned into text; others pass through. The
// fallback string lets a call that throws nothing fail the caller's searches with a readable
// message.
template <class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(Registry, FindsSingleControlsAndArrayMembersWhateverTheCreationOrder) {
    TestWindow w;
    auto& bb24 = w.make<fw::BevelButton>("BB", 24);
    auto& pp = w.make<fw::PagePanel>("PP");
    auto& bb23 = w.make<fw::BevelButton>("BB", 23);

    EXPECT_EQ(&w.controlByName("PP"), &pp);
    EXPECT_EQ(&w.controlByNameIndex("BB", 23), &bb23);
    EXPECT_EQ(&w.control<fw::BevelButton>("BB", 24), &bb24);
    EXPECT_EQ(bb23.Index(), 23);
    EXPECT_EQ(bb23.Name(), "BB");
    EXPECT_EQ(pp.Index(), kNoIndex);
    EXPECT_EQ(bb23.window(), &w);
}

TEST(Registry, MissingNamesAndIndexesThrowNamingThem) {
    TestWindow w;
    w.make<fw::Label>("ST", 13);
    w.make<fw::TextField>("EF1");

    struct Case {
        std::string name;
        std::int64_t index;
        std::string expected;
    };
    // ST exists only with index 13, so both index 14 and no index must miss. EF1 has no index,
    // which is distinct from index 0.
    for (const Case& c : {Case{"ST", 14, "\"ST\" index 14"}, Case{"XX", kNoIndex, "\"XX\""},
                          Case{"ST", kNoIndex, "\"ST\""}, Case{"EF1", 0, "\"EF1\" index 0"}}) {
        SCOPED_TRACE(c.name);
        try {
            if (c.index == kNoIndex) w.controlByName(c.name);
            else w.controlByNameIndex(c.name, c.index);
            ADD_FAILURE() << "no exception";
        } catch (const fw::ControlNotFound& e) {
            EXPECT_EQ(e.name(), c.name);
            EXPECT_EQ(e.index(), c.index);
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(Registry, ACheckedLookupOfTheWrongKindNamesBothKinds) {
    TestWindow w;
    w.make<fw::Label>("ST", 2);
    const std::string msg = messageOf([&] { w.control<fw::BevelButton>("ST", 2); });
    EXPECT_NE(msg.find("Label"), std::string::npos) << msg;
    EXPECT_NE(msg.find("BevelButton"), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"ST\" index 2"), std::string::npos) << msg;
    // Looked up again because messageOf keeps only the text and loses the exception's type.
    EXPECT_THROW(w.control<fw::BevelButton>("ST", 2), fw::ControlKindMismatch);
}

TEST(Registry, RefusesASecondControlUnderTheSameNameAndIndex) {
    TestWindow w;
    w.make<fw::BevelButton>("BB", 3);
    w.make<fw::BevelButton>("BB", 4);
    EXPECT_THROW(w.make<fw::BevelButton>("BB", 3), fw::ControlError);
    w.make<fw::TextField>("EF2");
    EXPECT_THROW(w.make<fw::TextField>("EF2"), fw::ControlError);
    EXPECT_THROW(w.make<fw::TextField>(""), fw::ControlError);
    // BB 3, BB 4 and EF2 make three; the refused controls must not be counted.
    EXPECT_EQ(w.controlCount(), 3u);
}

TEST(Registry, ARecordMayNotRenameOrRenumberARegisteredControl) {
    TestWindow w;
    auto& b = w.make<fw::BevelButton>("FBB", 13);
    EXPECT_THROW(w.applyEntries(b, {{"Name", std::string("FBB")}, {"Index", std::int64_t{14}}}), fw::ControlError);
    EXPECT_THROW(w.applyEntries(b, {{"Name", std::string("DBB")}}), fw::ControlError);
    // Restating the current name and index is accepted.
    EXPECT_NO_THROW(w.applyEntries(b, {{"Name", std::string("FBB")}, {"Index", std::int64_t{13}}}));
    EXPECT_EQ(&w.control<fw::BevelButton>("FBB", 13), &b);
}

TEST(Registry, LaterControlsStackAboveEarlierOnes) {
    TestWindow w;
    auto& frame = w.make<fw::Rectangle>("RA", 0);
    fwtest::place(frame, 10, 10, 100, 40);
    auto& field = w.make<fw::TextField>("EF1");
    fwtest::place(field, 20, 20, 80, 20);
    w.show();
    // The point (30, 30) lies inside both rectangles, so the result depends on stacking alone.
    EXPECT_EQ(w.widget()->childAt(30, 30), field.widget());
}

}  // namespace
