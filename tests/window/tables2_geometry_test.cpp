// Geometry of creation batches 2 to 4: keys apart, controls inside the page panel, the key
// grids, focus order and the frames around what they frame.

#include <gtest/gtest.h>

#include "window/records.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using fw::layout::Kind;
using fw::layout::kNoIndex;
using kestrin::records::Batch;
using kestrin::records::ControlDef;

struct Rect {
    std::int64_t left, top, width, height;
    std::int64_t right() const { return left + width; }
    std::int64_t bottom() const { return top + height; }
    bool overlaps(const Rect& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    bool inside(const Rect& o) const {
        return left >= o.left && top >= o.top && right() <= o.right() && bottom() <= o.bottom();
    }
};

template <class T>
T value(const ControlDef& c, std::string_view name) {
    for (const auto& e : c.record)
        if (e.name == name) return std::get<T>(e.value);
    throw std::runtime_error(c.name + " has no " + std::string(name));
}

std::int64_t integer(const ControlDef& c, std::string_view name) {
    return value<std::int64_t>(c, name);
}

Rect rectOf(const ControlDef& c) {
    return {integer(c, "Left"), integer(c, "Top"), integer(c, "Width"), integer(c, "Height")};
}

std::string label(const ControlDef& c) {
    return c.index == kNoIndex ? c.name : c.name + " " + std::to_string(c.index);
}

std::vector<const ControlDef*> controlsOf(std::initializer_list<const Batch*> batches) {
    std::vector<const ControlDef*> out;
    for (const Batch* b : batches)
        for (const auto& c : *b) out.push_back(&c);
    return out;
}

std::vector<const ControlDef*> ours() {
    return controlsOf({&kestrin::records::batch2(), &kestrin::records::batch3(),
                       &kestrin::records::batch4()});
}

// Every batch that holds keys of the pages: the earlier two and ours.
std::vector<const ControlDef*> throughBatch4() {
    return controlsOf({&kestrin::records::batch0(), &kestrin::records::batch1(),
                       &kestrin::records::batch2(), &kestrin::records::batch3(),
                       &kestrin::records::batch4()});
}

std::map<std::int64_t, const ControlDef*> members(const std::vector<const ControlDef*>& all,
                                                    const std::string& name) {
    std::map<std::int64_t, const ControlDef*> out;
    for (const ControlDef* c : all)
        if (c->name == name) out[c->index] = c;
    return out;
}

const ControlDef& find(const std::vector<const ControlDef*>& all, const std::string& name,
                        std::int64_t index = kNoIndex) {
    for (const ControlDef* c : all)
        if (c->name == name && c->index == index) return *c;
    throw std::runtime_error("missing " + name);
}

TEST(Tables2Geometry, KeysOfOnePageNeverOverlap) {
    std::map<std::int64_t, std::vector<const ControlDef*>> keysByPage;
    for (const ControlDef* c : throughBatch4())
        if (c->kind == Kind::BevelButton && value<std::string>(*c, "InitialParent") == "PP")
            keysByPage[integer(*c, "TabPanelIndex")].push_back(c);
    for (const auto& [page, keys] : keysByPage)
        for (std::size_t i = 0; i < keys.size(); ++i)
            for (std::size_t j = i + 1; j < keys.size(); ++j)
                EXPECT_FALSE(rectOf(*keys[i]).overlaps(rectOf(*keys[j])))
                    << "page " << page << ": " << label(*keys[i]) << " and " << label(*keys[j]);
}

TEST(Tables2Geometry, ControlsLieInsideThePagePanelButTheKeyHint) {
    const auto earlier = controlsOf({&kestrin::records::batch0()});
    const Rect panel = rectOf(find(earlier, "PP"));
    // The F16-F19 hint is laid out two points past the panel's right edge.
    const std::set<std::string> outside = {"ST 11"};
    for (const ControlDef* c : ours()) {
        const Rect r = rectOf(*c);
        EXPECT_EQ(r.inside(panel), outside.count(label(*c)) == 0) << label(*c);
    }
}

// Index 4 × row + column; SBB 11, 15 and 19 stand one point lower than their rows.
TEST(Tables2Geometry, FunctionKeysFollowTheirGrid) {
    const auto sbb = members(throughBatch4(), "SBB");
    ASSERT_EQ(sbb.size(), 20u);
    for (const auto& [i, c] : sbb) {
        const std::int64_t row = i / 4, col = i % 4;
        const std::int64_t lower = (i == 11 || i == 15 || i == 19) ? 1 : 0;
        const Rect r = rectOf(*c);
        EXPECT_EQ(r.left, 229 + 45 * col) << "SBB " << i;
        EXPECT_EQ(r.top, 269 + 27 * row + lower) << "SBB " << i;
        EXPECT_EQ(r.width, 45) << "SBB " << i;
        EXPECT_EQ(r.height, 27) << "SBB " << i;
    }
}

// The left block of the page-1 keypad above the function keys: four columns 45 wide.
TEST(Tables2Geometry, PageOneKeypadKeysOfOurBatchesSitOnTheLeftBlock) {
    for (std::int64_t i : {23, 28, 29, 30}) {
        const Rect r = rectOf(find(ours(), "BB", i));
        EXPECT_EQ(r.width, 45) << "BB " << i;
        EXPECT_EQ((r.left - 229) % 45, 0) << "BB " << i;
        EXPECT_TRUE((r.top == 198 && r.height == 35) || (r.top == 233 && r.height == 34))
            << "BB " << i;
        // The block ends where the function-key grid begins.
        EXPECT_LE(r.bottom(), 269) << "BB " << i;
    }
}

// 23 + 4 × row + column in rows 0 to 6, one more in row 7, which passes over the "^" key.
TEST(Tables2Geometry, InsertKeysOfPageTwoFollowTheirGrid) {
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
TEST(Tables2Geometry, KeypadKeysOfPageTwoFollowTheirColumnsAndRows) {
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
TEST(Tables2Geometry, ConversionKeysTileTheirRows) {
    const auto dbb = members(ours(), "DBB");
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

// Checked together with the earlier batches, whose controls share our pages.
TEST(Tables2Geometry, TabIndexesAreUniqueWithinAContainerAndPage) {
    std::map<std::pair<std::string, std::int64_t>, std::map<std::int64_t, std::string>> seen;
    for (const ControlDef* c : throughBatch4()) {
        const auto key = std::make_pair(value<std::string>(*c, "InitialParent"),
                                        integer(*c, "TabPanelIndex"));
        const auto tab = integer(*c, "TabIndex");
        EXPECT_GE(tab, 0) << label(*c);
        const auto [it, fresh] = seen[key].emplace(tab, label(*c));
        EXPECT_TRUE(fresh) << label(*c) << " shares TabIndex " << tab << " with "
                           << it->second;
    }
}

// A frame is created before what it frames, so the framed control draws above it.
TEST(Tables2Geometry, FramesComeBeforeAndAroundWhatTheyFrame) {
    const auto all = ours();
    auto position = [&](const std::string& name, std::int64_t index) {
        for (std::size_t p = 0; p < all.size(); ++p)
            if (all[p]->name == name && all[p]->index == index) return p;
        return all.size();
    };
    EXPECT_LT(position("RA", 1), position("ST", 7));
    EXPECT_TRUE(rectOf(find(all, "ST", 7)).inside(rectOf(find(all, "RA", 1))));

    // The picture strip heads the memo: same column, touching its top edge.
    const Rect strip = rectOf(find(all, "CV", 0));
    const Rect memo = rectOf(find(all, "EF0"));
    EXPECT_EQ(strip.left, memo.left);
    EXPECT_EQ(strip.width, memo.width);
    EXPECT_EQ(strip.bottom(), memo.top);
}

}  // namespace
