// Geometry of the pages' keys: the key grids of pages 1 to 3 and the frames around what they
// frame.

#include "tests/window/tables_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace kestrin::records::testing {
namespace {

// The left block of the page-1 keypad above the function keys: four columns 45 wide.
TEST(TablesPlace, PageOneKeypadKeysOfTheMiddleBatchesSitOnTheLeftBlock) {
    for (std::int64_t i : {23, 28, 29, 30}) {
        const Rect r = rectOf(controlNamed(middleBatches(), "BB", i));
        EXPECT_EQ(r.width, 45) << "BB " << i;
        EXPECT_EQ((r.left - 229) % 45, 0) << "BB " << i;
        EXPECT_TRUE((r.top == 198 && r.height == 35) || (r.top == 233 && r.height == 34))
            << "BB " << i;
        // The block ends where the function-key grid begins.
        EXPECT_LE(r.bottom(), 269) << "BB " << i;
    }
}

// 23 + 4 × row + column in rows 0 to 6, one more in row 7, which passes over the "^" key.
TEST(TablesPlace, InsertKeysOfPageTwoFollowTheirGrid) {
    const auto fbb = members(throughBatch4(), "FBB");
    const std::int64_t rowTops[] = {189, 215, 242, 269, 296, 323, 350, 377};
    int seen = 0;
    for (std::int64_t row = 0; row < 8; ++row)
        for (std::int64_t col = 0; col < 4; ++col) {
            const std::int64_t i = (row < 7 ? 23 : 24) + 4 * row + col;
            ASSERT_TRUE(fbb.count(i)) << "FBB " << i;
            const Rect r = rectOf(*fbb.at(i));
            EXPECT_EQ(r.left, 109 + 62 * col) << "FBB " << i;
            EXPECT_EQ(r.top, rowTops[row]) << "FBB " << i;
            EXPECT_EQ(r.width, 60) << "FBB " << i;
            EXPECT_EQ(r.height, 24) << "FBB " << i;
            EXPECT_EQ(integer(*fbb.at(i), "BevelStyle"), 2) << "FBB " << i;
            ++seen;
        }
    EXPECT_EQ(seen, 32);
}

// Keypad columns 51 apart from 365, rows 36 apart from 225; "/" stands one point right.
// The narrow row above follows every 40 points from 366, "\" one point right, and ends one
// point above the grid.
TEST(TablesPlace, KeypadKeysOfPageTwoFollowTheirColumnsAndRows) {
    const auto fbb = members(throughBatch4(), "FBB");
    const std::set<std::int64_t> narrow = {18, 19, 20, 21, 51};
    std::set<std::int64_t> narrowLefts;
    for (std::int64_t i = 0; i <= 22; ++i) {
        if (narrow.count(i)) continue;
        const Rect r = rectOf(*fbb.at(i));
        const std::int64_t off = (i == 16) ? 1 : 0;
        EXPECT_EQ(r.width, 50) << "FBB " << i;
        EXPECT_EQ((r.left - off - 365) % 51, 0) << "FBB " << i;
        EXPECT_GE(r.left, 365) << "FBB " << i;
        EXPECT_EQ((r.top - 225) % 36, 0) << "FBB " << i;
        EXPECT_GE(r.top, 225) << "FBB " << i;
        EXPECT_EQ(integer(*fbb.at(i), "BevelStyle"), 3) << "FBB " << i;
    }
    for (std::int64_t i : narrow) {
        const Rect r = rectOf(*fbb.at(i));
        EXPECT_EQ(r.top, 189) << "FBB " << i;
        EXPECT_EQ(r.bottom(), 225 - 1) << "FBB " << i;
        EXPECT_EQ(r.width, 39) << "FBB " << i;
        EXPECT_EQ(integer(*fbb.at(i), "BevelStyle"), 3) << "FBB " << i;
        narrowLefts.insert(r.left - (i == 21 ? 1 : 0));
    }
    EXPECT_EQ(narrowLefts, (std::set<std::int64_t>{366, 406, 446, 486, 526}));
}

// Six keys 81 wide, 2 points apart, in one row; the four below are as wide as two of them
// with their gap and start under a key of the row.
TEST(TablesPlace, ConversionKeysTileTheirRows) {
    const auto dbb = members(middleBatches(), "DBB");
    ASSERT_EQ(dbb.size(), 10u);
    const std::int64_t rowTop = 162, narrowWidth = 81, pitch = narrowWidth + 2;
    std::set<std::int64_t> slots;
    std::set<std::tuple<std::int64_t, std::int64_t>> widePlaces;
    for (const auto& [i, c] : dbb) {
        const Rect r = rectOf(*c);
        EXPECT_EQ(r.height, 27) << "DBB " << i;
        EXPECT_EQ((r.left - 93) % pitch, 0) << "DBB " << i;
        if (r.top == rowTop) {
            EXPECT_EQ(r.width, narrowWidth) << "DBB " << i;
            slots.insert((r.left - 93) / pitch);
        } else {
            EXPECT_EQ(r.width, 2 * narrowWidth + 2) << "DBB " << i;
            EXPECT_TRUE(r.top == rowTop + 29 || r.top == rowTop + 58) << "DBB " << i;
            widePlaces.insert({r.left, r.top});
        }
    }
    EXPECT_EQ(slots, (std::set<std::int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(widePlaces.size(), 4u);
}

// A frame is created before what it frames, so the framed control draws above it.
TEST(TablesPlace, FramesComeBeforeAndAroundWhatTheyFrame) {
    const auto all = middleBatches();
    auto position = [&](const std::string& name, std::int64_t index) {
        for (std::size_t p = 0; p < all.size(); ++p)
            if (all[p]->name == name && all[p]->index == index) return p;
        return all.size();
    };
    EXPECT_LT(position("RA", 1), position("ST", 7));
    EXPECT_TRUE(rectOf(controlNamed(all, "ST", 7)).inside(rectOf(controlNamed(all, "RA", 1))));

    // The picture strip heads the memo: same column, touching its top edge.
    const Rect strip = rectOf(controlNamed(all, "CV", 0));
    const Rect memo = rectOf(controlNamed(all, "EF0"));
    EXPECT_EQ(strip.left, memo.left);
    EXPECT_EQ(strip.width, memo.width);
    EXPECT_EQ(strip.bottom(), memo.top);
}

}  // namespace
}  // namespace kestrin::records::testing
