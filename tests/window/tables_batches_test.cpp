// Structure of the creation tables: order, registration, containment, grids, focus order.

#include "tests/window/tables_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace kestrin::records::testing {
namespace {

using fw::layout::Byte;
using fw::layout::Colour;

// Pins the batch sizes and a set of landmarks, so that inserting, removing or moving a control
// shows up as a shifted creation number. The sizes add up to 6 * 30 + 7 = 187, the number of the
// last landmark.
TEST(TablesOrder, BatchSizesAndCreationNumbers) {
    EXPECT_EQ(batch0().size(), 30u);
    EXPECT_EQ(batch1().size(), 30u);
    EXPECT_EQ(batch2().size(), 30u);
    EXPECT_EQ(batch3().size(), 30u);
    EXPECT_EQ(batch4().size(), 30u);
    EXPECT_EQ(batch5().size(), 30u);
    EXPECT_EQ(batch6().size(), 7u);

    // Landmarks of the creation order: the first and last control of each batch and the
    // places where order carries meaning (containers before contents, EnCordBB 1 before 0,
    // BB 23 last of its batch, after BB 24).
    struct Case {
        // Counted from 1 through all batches: 31 is the first control of batch1(), and 181 the
        // first of batch6().
        int number;
        const char* name;
        std::int64_t index;
    };
    const Case cases[] = {
        {1, "PP", kNoIndex},     {2, "GB", kNoIndex},     {3, "RB", 0},
        {30, "BB", 24},          {31, "SBB", 0},          {60, "FBB", 12},
        {61, "FBB", 13},         {120, "BB", 23},         {150, "ST1", 12},
        {151, "EF1", kNoIndex},  {155, "EnCordBB", 1},    {156, "EnCordBB", 0},
        {164, "RR", 0},          {165, "ST", 0},          {179, "XJS", kNoIndex},
        {180, "TM0", kNoIndex},  {181, "TM1", kNoIndex},  {187, "PBB", 2},
    };
    std::map<int, const ControlDef*> byNumber;
    // allControls() supplies the creation number with each control, so the landmarks can be looked
    // up without knowing their batch.
    for (const auto& n : allControls()) byNumber[n.number] = n.control;
    for (const auto& c : cases) {
        // Must stop the test here, because operator[] below would insert a null pointer for a
        // missing number and then follow it.
        ASSERT_TRUE(byNumber.count(c.number)) << c.number;
        EXPECT_EQ(byNumber[c.number]->name, c.name) << "creation number " << c.number;
        EXPECT_EQ(byNumber[c.number]->index, c.index) << "creation number " << c.number;
    }
}

TEST(TablesOrder, EveryControlIsRegisteredOnceUnderItsRecordsNameAndIndex) {
    std::set<std::pair<std::string, std::int64_t>> seen;
    for (const auto& [number, c] : allControls()) {
        // A repeated name is fine as long as the index differs; only the same pair of name and
        // index counts as created twice.
        EXPECT_TRUE(seen.insert({c->name, c->index}).second)
            << label(*c) << " is created twice (creation number " << number << ")";
        if (!placed(*c)) {
            // Engines and timers are named by registration alone.
            EXPECT_EQ(find(*c, "Name"), nullptr) << label(*c);
            EXPECT_EQ(c->index, kNoIndex) << label(*c);
            continue;
        }
        EXPECT_EQ(text(*c, "Name"), c->name) << "creation number " << number;
        EXPECT_EQ(integer(*c, "Index"), c->index) << label(*c);
    }
}

TEST(TablesOrder, ContainersComeBeforeWhatTheyHoldAndGiveItTheirPage) {
    std::map<std::string, const ControlDef*> containers;
    // One pass in creation order is enough: the map holds only containers met so far, so a parent
    // that comes later is reported as missing.
    for (const auto& [number, c] : allControls()) {
        if (placed(*c)) {
            const std::string parent = text(*c, "InitialParent");
            const std::int64_t page = integer(*c, "TabPanelIndex");
            if (parent.empty()) {
                EXPECT_EQ(page, 0) << label(*c) << " lies on the window itself";
            } else {
                ASSERT_TRUE(containers.count(parent))
                    << label(*c) << " names " << parent << ", not created before it";
                const ControlDef& holder = *containers[parent];
                // A page panel has pages of its own, numbered 1 to PanelCount, and its child picks
                // one. Any other container lies on a single page, so its contents must repeat the
                // container's own page number.
                if (holder.kind == Kind::PagePanel) {
                    EXPECT_GE(page, 1) << label(*c);
                    EXPECT_LE(page, integer(holder, "PanelCount")) << label(*c);
                } else {
                    EXPECT_EQ(page, integer(holder, "TabPanelIndex"))
                        << label(*c) << " inside " << parent;
                }
            }
        }
        // Registered only after its own check, so a container cannot pass by naming itself as
        // parent. The key must be spelled the way InitialParent spells it, as in "RR$0" for an
        // array member.
        if (c->kind == Kind::PagePanel || c->kind == Kind::GroupBox ||
            c->kind == Kind::RoundRectangle)
            containers[containerKey(*c)] = c;
    }
}

TEST(TablesPlace, ControlsLieInsideTheirContainerOrTheWindow) {
    // Positions of contents are compared with this and with the container rectangles without any
    // offset, so all coordinates count from the window's corner, also for nested controls.
    const Rect window{0, 0, 660, 460};
    std::map<std::string, Rect> containers;
    for (const auto& [number, c] : allControls()) {
        if (!placed(*c)) continue;
        const Rect r = rectOf(*c);
        // Checked separately because an empty rectangle could lie inside its container and still
        // show nothing.
        EXPECT_GT(r.width, 0) << label(*c);
        EXPECT_GT(r.height, 0) << label(*c);
        const std::string parent = text(*c, "InitialParent");
        if (c->name == "ST1" && c->index == 7) {
            // The spare caption is placed wholly left of the window, out of sight.
            EXPECT_LE(r.right(), 0) << label(*c);
        } else if (c->name == "ST" && c->index == 11) {
            // The F16-F19 hint is laid out two points past the panel's right edge.
            EXPECT_FALSE(containers[parent].contains(r)) << label(*c);
            // The overhang is pinned to exactly two points, so moving either the hint or the
            // panel's right edge fails here.
            EXPECT_EQ(r.right(), containers[parent].right() + 2) << label(*c);
        } else if (parent.empty()) {
            EXPECT_TRUE(window.contains(r)) << label(*c) << " leaves the window";
        } else if (containers.count(parent)) {
            // Reached only for a container already met. An unknown parent is left to the
            // creation-order test, which reports it.
            EXPECT_TRUE(containers[parent].contains(r))
                << label(*c) << " leaves its container " << parent;
        }
        // Stored after the check above, so later controls are measured against the container's own
        // rectangle. This relies on containers being created before their contents.
        if (c->kind == Kind::PagePanel || c->kind == Kind::GroupBox ||
            c->kind == Kind::RoundRectangle)
            containers[containerKey(*c)] = r;
    }
}

TEST(TablesPlace, KeysOfOnePageNeverOverlap) {
    std::vector<const ControlDef*> keys;
    for (const auto& [number, c] : allControls())
        if (c->kind == Kind::BevelButton) keys.push_back(c);
    // Starting j after i compares each pair once and never a key with itself. Keys that merely
    // touch must count as apart: SBB keys are 45 wide and stand 45 apart.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const auto& a = *keys[i];
            const auto& b = *keys[j];
            // Keys on different pages may share the same place.
            if (integer(a, "TabPanelIndex") != integer(b, "TabPanelIndex")) continue;
            EXPECT_FALSE(rectOf(a).overlaps(rectOf(b))) << label(a) << " and " << label(b);
        }
}

TEST(TablesPlace, DisplayLinesInsideTheFrameNeverOverlap) {
    std::vector<const ControlDef*> lines;
    for (const auto& [number, c] : allControls())
        if (placed(*c) && text(*c, "InitialParent") == "RR$0") lines.push_back(c);
    // Guards against an empty or short list, for which the pair loop below would pass without
    // testing anything.
    ASSERT_EQ(lines.size(), 8u);
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_FALSE(rectOf(*lines[i]).overlaps(rectOf(*lines[j])))
                << label(*lines[i]) << " and " << label(*lines[j]);
}

TEST(TablesPlace, FunctionKeysFollowTheirGrid) {
    // SBB i stands in row i div 4 and column i mod 4 of a grid of 45 x 27 keys at 229, 269;
    // SBB 11, 15 and 19 stand one point lower than their rows.
    std::set<std::int64_t> indexes;
    for (const auto& [number, c] : allControls()) {
        if (c->name != "SBB") continue;
        indexes.insert(c->index);
        const Rect r = rectOf(*c);
        EXPECT_EQ(r.width, 45) << label(*c);
        EXPECT_EQ(r.height, 27) << label(*c);
        const std::int64_t column = c->index % 4, row = c->index / 4;
        // For example, SBB 15 has column 3 and row 3, so its left is 229 + 135 = 364 and its top
        // 269 + 81 + 1 = 351.
        const std::int64_t lower = (c->index == 11 || c->index == 15 || c->index == 19) ? 1 : 0;
        EXPECT_EQ(r.left, 229 + 45 * column) << label(*c);
        EXPECT_EQ(r.top, 269 + 27 * row + lower) << label(*c);
    }
    // The loop alone would accept a partly filled grid. Twenty distinct indexes with 19 as the
    // highest leave no gap, given that none is negative.
    EXPECT_EQ(indexes.size(), 20u);
    EXPECT_EQ(*indexes.rbegin(), 19);
}

TEST(TablesPlace, DigitKeysFollowTheirGrids) {
    // Digits 1-9 stand three to a row, "7 8 9" on top, "1 2 3" at the bottom; 0 and the
    // point share the row below.
    struct Grid {
        // left0 is the left edge of the column of 1, 4 and 7, and top1 the top edge of the row of
        // 1, 2 and 3. dx and dy are the steps from key to key; they may exceed the key size, as 51
        // against a width of 50 leaves a gap of one point.
        const char* name;
        std::int64_t left0, top1, dx, dy, width, height;
    };
    for (const Grid& g : {Grid{"BB", 411, 339, 57, 35, 57, 35}, Grid{"FBB", 365, 333, 51, 36, 50, 35}}) {
        std::map<std::int64_t, Rect> key;
        // Indexes 0 to 9 are the digits themselves and 10 is the point; higher indexes of the same
        // array are other keys.
        for (const auto& [number, c] : allControls())
            if (c->name == g.name && c->index <= 10) key[c->index] = rectOf(*c);
        ASSERT_EQ(key.size(), 11u) << g.name;
        for (std::int64_t d = 1; d <= 9; ++d) {
            // Subtracting 1 makes the digits count from 0, and rows go upwards from top1. BB 8
            // gives column 7 % 3 = 1 and row 7 / 3 = 2, so left 411 + 57 = 468 and top 339 - 70 =
            // 269.
            EXPECT_EQ(key[d].left, g.left0 + g.dx * ((d - 1) % 3)) << g.name << " " << d;
            EXPECT_EQ(key[d].top, g.top1 - g.dy * ((d - 1) / 3)) << g.name << " " << d;
            EXPECT_EQ(key[d].width, g.width) << g.name << " " << d;
            EXPECT_EQ(key[d].height, g.height) << g.name << " " << d;
        }
        const std::int64_t bottomRow = g.top1 + g.dy;
        EXPECT_EQ(key[0].left, key[1].left) << g.name;
        EXPECT_EQ(key[0].top, bottomRow) << g.name;
        EXPECT_EQ(key[10].top, bottomRow) << g.name;
        // The point may stand in any column, as long as it starts on a column edge. The next check
        // lets the 0 key be wider than one column, but not reach into the point.
        EXPECT_EQ((key[10].left - g.left0) % g.dx, 0) << g.name << ": the point is off the grid";
        EXPECT_LE(key[0].right(), key[10].left) << g.name;
    }
}

TEST(TablesPlace, WindowButtonsTouchInARow) {
    std::map<std::int64_t, Rect> button;
    for (const auto& [number, c] : allControls())
        if (c->name == "SystemCV") button[c->index] = rectOf(*c);
    // Without all three, operator[] below would supply zero rectangles, and comparing those could
    // pass by accident.
    ASSERT_EQ(button.size(), 3u);
    // Equal edges mean neither gap nor overlap, and they fix the order from left to right by
    // index.
    EXPECT_EQ(button[0].right(), button[1].left);
    EXPECT_EQ(button[1].right(), button[2].left);
    EXPECT_EQ(button[0].top, button[2].top);
}

TEST(TablesFocus, TabIndexUniqueWithinContainerAndPage) {
    std::map<std::tuple<std::string, std::int64_t, std::int64_t>, std::string> owner;
    for (const auto& [number, c] : allControls()) {
        if (!placed(*c)) continue;
        // Container and page are part of the key, so the same TabIndex may return on another page
        // or in another container.
        const auto key = std::make_tuple(text(*c, "InitialParent"), integer(*c, "TabPanelIndex"),
                                         integer(*c, "TabIndex"));
        EXPECT_GE(std::get<2>(key), 0) << label(*c);
        // emplace keeps the earlier entry when the key is taken, so the message can name the
        // control that already holds the TabIndex.
        auto [it, fresh] = owner.emplace(key, label(*c));
        EXPECT_TRUE(fresh) << label(*c) << " shares its TabIndex with " << it->second;
    }
}

TEST(TablesPictures, OnlyThePictureControlsCarryOne) {
    const std::map<std::string, std::string> expected = {
        {"SBB 0", "First"},      {"Canvas1", "Translate"}, {"RCV 0", "Ruler0"},
        {"RCV 1", "Ruler1"},     {"SystemCV 0", "ButtonR"}, {"SystemCV 1", "ButtonY"},
        {"SystemCV 2", "ButtonG"}, {"Speaker", "Speaker1"}, {"CV 0", "note"},
    };
    std::map<std::string, std::string> actual;
    for (const auto& [number, c] : allControls())
        if (!c->picture.empty()) actual[label(*c)] = c->picture;
    // Comparing whole maps catches a missing picture, a wrong name and a picture on an unexpected
    // control alike.
    EXPECT_EQ(actual, expected);

    // Only the key with a picture places an icon.
    for (const auto& [number, c] : allControls())
        if (c->kind == Kind::BevelButton) {
            EXPECT_EQ(integer(*c, "IconAlignment"), c->picture.empty() ? 0 : 1) << label(*c);
        }
}

}  // namespace
}  // namespace kestrin::records::testing
