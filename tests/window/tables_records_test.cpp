// Records of the middle batches (controls 61-150): the key arrays they complete, the kinds
// their names stand for, and the values they share.

#include "tests/window/tables_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string>

namespace kestrin::records::testing {
namespace {

using fw::layout::Byte;
using Id = std::pair<std::string, std::int64_t>;

// With the earlier batches, these complete the key arrays; nothing is created twice.
TEST(TablesOrder, KeyArraysAreCompleteAfterTheFifthBatchWithoutDuplicates) {
    // The order matters: the check at the end takes the first three entries as the state after the
    // third batch.
    const std::vector<const Batch*> upToFour = {
        &batch0(), &batch1(), &batch2(),
        &batch3(), &batch4()};
    std::set<Id> seen;
    // Hides the helper function of the same name within this test.
    std::map<std::string, std::set<std::int64_t>> members;
    for (const Batch* b : upToFour)
        for (const auto& c : *b) {
            // insert reports false for a pair already present. The test goes on after a failure,
            // so each repeated control is named.
            EXPECT_TRUE(seen.insert({c.name, c.index}).second) << "twice: " << label(c);
            members[c.name].insert(c.index);
        }
    // The number is the array's length, so FBB must have exactly the indices 0 to 55.
    const std::map<std::string, std::int64_t> sizes = {
        {"BB", 31}, {"SBB", 20}, {"FBB", 56}, {"DBB", 10}, {"OBB", 1}, {"RA", 2}, {"CV", 1}};
    for (const auto& [name, count] : sizes) {
        std::set<std::int64_t> expected;
        for (std::int64_t i = 0; i < count; ++i) expected.insert(i);
        // Comparing sets finds a gap as well as an index beyond the end.
        EXPECT_EQ(members[name], expected) << name;
    }

    // After the third batch the page-2 keys 22 to 26 and 48 to 55 are still missing.
    std::set<std::int64_t> fbbAfterBatch2;
    for (const Batch* b : {upToFour[0], upToFour[1], upToFour[2]})
        for (const auto& c : *b)
            if (c.name == "FBB") fbbAfterBatch2.insert(c.index);
    // The first three batches hold 22 + 21 = 43 of the 56 keys; the other 13 come with the fourth
    // and fifth.
    for (std::int64_t i = 0; i < 56; ++i)
        EXPECT_EQ(fbbAfterBatch2.count(i), (i <= 21 || (i >= 27 && i <= 47)) ? 1u : 0u) << i;
}

TEST(TablesOrder, RegisteredNameIndexAndKindMatchTheRecord) {
    // Names that are control arrays, where one kind holds for all members; singles lists the names
    // that stand for one control without an index.
    const std::map<std::string, Kind> arrays = {
        {"BB", Kind::BevelButton}, {"SBB", Kind::BevelButton}, {"FBB", Kind::BevelButton},
        {"DBB", Kind::BevelButton}, {"OBB", Kind::BevelButton}, {"ST", Kind::Label},
        {"ST1", Kind::Label},       {"RA", Kind::Rectangle},    {"CV", Kind::Canvas}};
    const std::map<std::string, Kind> singles = {
        {"EF0", Kind::TextArea},  {"EF3", Kind::TextArea},  {"EF2", Kind::TextField},
        {"EF4", Kind::TextField}, {"EF5", Kind::TextField}, {"EF6", Kind::TextField}};
    for (const ControlDef* c : middleBatches()) {
        // Adds the control's label to each failure below, so the expectations need not print it.
        SCOPED_TRACE(label(*c));
        // Name and index stand both in the definition, by which the helpers look controls up, and
        // in the record, which is what gets encoded. The two must agree.
        EXPECT_EQ(value<std::string>(*c, "Name"), c->name);
        EXPECT_EQ(value<std::int64_t>(*c, "Index"), c->index);
        if (auto a = arrays.find(c->name); a != arrays.end()) {
            EXPECT_EQ(c->kind, a->second);
            EXPECT_GE(c->index, 0);
        } else {
            // A name in neither map stops the test here, before at() would throw.
            ASSERT_TRUE(singles.count(c->name));
            EXPECT_EQ(c->kind, singles.at(c->name));
            EXPECT_EQ(c->index, kNoIndex);
        }
    }
}

TEST(TablesValues, SharedValuesHoldOnEveryRecordOfTheMiddleBatches) {
    for (const ControlDef* c : middleBatches()) {
        SCOPED_TRACE(label(*c));
        // The panel has no index, so its key is the bare name without "$".
        EXPECT_EQ(value<std::string>(*c, "InitialParent"), "PP");
        const auto page = value<std::int64_t>(*c, "TabPanelIndex");
        EXPECT_GE(page, 1);
        EXPECT_LE(page, 3);
        // flag is true for the byte 1 alone and throws when the property is absent, so this also
        // demands that the entry exists.
        EXPECT_TRUE(flag(*c, "Visible"));
        EXPECT_TRUE(flag(*c, "AllowAutoDeactivate"));
        for (const char* lock : {"LockLeft", "LockTop", "LockRight", "LockBottom"})
            EXPECT_FALSE(flag(*c, lock)) << lock;
        // Not every kind has this property, and reading an absent one would throw, so lastEntry is
        // asked first.
        if (lastEntry(*c, "TabStop")) {
            EXPECT_TRUE(flag(*c, "TabStop"));
        }
        if (lastEntry(*c, "FontUnit")) {
            EXPECT_EQ(value<Byte>(*c, "FontUnit").v, 0);
        }
        for (const char* style : {"Italic", "Underline"})
            if (lastEntry(*c, style)) {
                EXPECT_FALSE(flag(*c, style)) << style;
            }

        switch (c->kind) {
            case Kind::BevelButton:
                // Keys never take the focus, so the page's field keeps caret and selection.
                EXPECT_FALSE(flag(*c, "AllowFocus"));
                // Value is a byte on a key but a string on a text field, so it can only be read
                // once the kind is known.
                EXPECT_FALSE(flag(*c, "Value"));
                break;
            case Kind::TextField:
            case Kind::TextArea:
                EXPECT_EQ(value<std::string>(*c, "Value"), "");
                break;
            case Kind::Canvas: {
                // Counted over the raw entries because lastEntry would show only the second of the
                // two.
                int transparent = 0;
                for (const auto& e : c->record)
                    if (e.name == "Transparent") {
                        ++transparent;
                        EXPECT_EQ(std::get<Byte>(e.value).v, 1);
                    }
                EXPECT_EQ(transparent, 2);
                break;
            }
            // Labels and rectangles share nothing beyond the checks above.
            default:
                break;
        }
    }
}

TEST(TablesState, OnlyTheTextFieldsAndTheBracketKeyStartDisabled) {
    std::set<std::string> disabled;
    for (const ControlDef* c : middleBatches())
        if (!flag(*c, "Enabled")) disabled.insert(label(*c));
    // Equality works both ways: a field that starts enabled fails, and so does a further control
    // that starts disabled.
    EXPECT_EQ(disabled,
              (std::set<std::string>{"EF0", "EF2", "EF3", "EF4", "EF5", "EF6", "BB 23"}));
}

TEST(TablesTexts, TheEKeysTooltipShowsTheDigitsOfE) {
    char digits[16];
    // Three decimals give the true leading digits; four would round 2.71828 up to 2.7183.
    std::snprintf(digits, sizeof digits, "%.3f", std::numbers::e);  // 2.718
    for (const ControlDef* c : middleBatches())
        if (c->name == "BB" && c->index == 29) {
            const auto tip = value<std::string>(*c, "Tooltip");
            // Looks for "e(2.718", so further digits may follow in the tooltip.
            EXPECT_NE(tip.find(std::string("e(") + digits), std::string::npos) << tip;
            // Leaves before the FAIL below, which is reached only when no such key was found.
            return;
        }
    FAIL() << "BB 29 is missing";
}

}  // namespace
}  // namespace kestrin::records::testing
