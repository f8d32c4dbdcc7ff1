// Records of creation batches 2 to 4: byte form, creation order, identity and shared values.

#include <gtest/gtest.h>

#include "window/records.h"

#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using fw::layout::Byte;
using fw::layout::Entry;
using fw::layout::Kind;
using fw::layout::kNoIndex;
using kestrin::records::Batch;
using kestrin::records::ControlDef;
using Id = std::pair<std::string, std::int64_t>;

// Ties a batch to its number, because a creation number is worked out from the batch number and
// the slot in the batch. The pointer does not own the batch.
struct Numbered {
    int batch;
    const Batch* controls;
};

const std::vector<Numbered>& ourBatches() {
    // Built on the first call and kept for the rest of the run. It stores addresses, so what
    // batch2() to batch4() return must be lasting objects, not temporaries.
    static const std::vector<Numbered> all = {{2, &kestrin::records::batch2()},
                                              {3, &kestrin::records::batch3()},
                                              {4, &kestrin::records::batch4()}};
    return all;
}

std::vector<const ControlDef*> ourControls() {
    std::vector<const ControlDef*> out;
    // Batches are walked in number order and each from its front, so the result is in creation
    // order. The pointers hold only while the batches are not changed.
    for (const auto& b : ourBatches())
        for (const auto& c : *b.controls) out.push_back(&c);
    return out;
}

// The entry that decides the property: the last one of that name, as when applied.
const Entry* entry(const ControlDef& c, std::string_view name) {
    // The loop runs to the end on purpose: a Canvas record lists "Transparent" twice, and the
    // second one is the answer. Null means the property is absent, which callers use to test for
    // optional properties.
    const Entry* hit = nullptr;
    for (const auto& e : c.record)
        if (e.name == name) hit = &e;
    return hit;
}

template <class T>
T value(const ControlDef& c, std::string_view name) {
    // A missing property throws with the control's name. A property stored as another type throws
    // from std::get, so the caller must ask for the exact stored type, such as Byte for a flag and
    // std::int64_t for an index.
    const Entry* e = entry(c, name);
    if (!e) throw std::runtime_error(c.name + " has no " + std::string(name));
    return std::get<T>(e->value);
}

// Only the byte 1 counts as true; a missing flag throws rather than reading as false.
bool flag(const ControlDef& c, std::string_view name) { return value<Byte>(c, name).v == 1; }

// Gives "BB 23" for an array member and plain "EF0" for a single control. The expected set of
// disabled controls is written in this form.
std::string label(const ControlDef& c) {
    return c.index == kNoIndex ? c.name : c.name + " " + std::to_string(c.index);
}

TEST(Tables2Records, EveryRecordEncodesInItsKindsOrderAndReadsBackUnchanged) {
    for (const ControlDef* c : ourControls()) {
        SCOPED_TRACE(label(*c));
        std::vector<std::string_view> names;
        // Names are collected with their repeats and in record order, so a missing, extra, doubled
        // or swapped property makes the comparison fail.
        for (const auto& e : c->record) names.push_back(e.name);
        EXPECT_EQ(names, fw::layout::propertyOrder(c->kind));

        std::string bytes;
        // An assertion, because decoding the string left empty by a failed encode would only add
        // misleading failures. The label goes along as the third argument of both calls.
        ASSERT_NO_THROW(bytes = fw::layout::encode(c->kind, c->record, label(*c)));
        const auto back = fw::layout::decode(c->kind, bytes, label(*c));
        // The loop below indexes both records by the same i, so their sizes must agree first.
        ASSERT_EQ(back.size(), c->record.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].name, c->record[i].name);
            EXPECT_TRUE(back[i].value == c->record[i].value) << c->record[i].name;
        }
    }
}

TEST(Tables2Records, BatchesHoldThirtyControlsNumberedOnFromTheEarlierBatches) {
    std::map<int, Id> byNumber;
    for (const auto& b : ourBatches()) {
        // The numbering below counts on full batches of 30. With another size, numbers would leave
        // gaps or run into the next batch.
        ASSERT_EQ(b.controls->size(), 30u) << "batch " << b.batch;
        for (std::size_t p = 0; p < b.controls->size(); ++p) {
            const auto& c = (*b.controls)[p];
            // Numbers start at 1 over all batches: batch 2, slot 0 gives 30 * 2 + 0 + 1 = 61, and
            // batch 4, slot 29 gives 120 + 29 + 1 = 150.
            byNumber[30 * b.batch + int(p) + 1] = {c.name, c.index};
        }
    }
    EXPECT_EQ(byNumber.begin()->first, 61);
    EXPECT_EQ(byNumber.rbegin()->first, 150);
    EXPECT_EQ(byNumber.at(61), Id("FBB", 13));
    EXPECT_EQ(byNumber.at(120), Id("BB", 23));  // the last of its batch, after BB 24
    EXPECT_EQ(byNumber.at(150), Id("ST1", 12));
}

// With the earlier batches, these complete the key arrays; nothing is created twice.
TEST(Tables2Records, KeyArraysAreCompleteAfterTheFifthBatchWithoutDuplicates) {
    const std::vector<const Batch*> upToFour = {
        &kestrin::records::batch0(), &kestrin::records::batch1(), &kestrin::records::batch2(),
        &kestrin::records::batch3(), &kestrin::records::batch4()};
    std::set<Id> seen;
    std::map<std::string, std::set<std::int64_t>> members;
    for (const Batch* b : upToFour)
        for (const auto& c : *b) {
            // Identity is the name and index together, so BB 0 and SBB 0 are different controls,
            // while a second BB 0 fails.
            EXPECT_TRUE(seen.insert({c.name, c.index}).second) << "twice: " << label(c);
            members[c.name].insert(c.index);
        }
    // Each size stands for the full index range from 0: 31 for "BB" means 0 to 30 with no gap and
    // nothing beyond. An array that is wholly absent compares as an empty set and fails too.
    const std::map<std::string, std::int64_t> sizes = {
        {"BB", 31}, {"SBB", 20}, {"FBB", 56}, {"DBB", 10}, {"OBB", 1}, {"RA", 2}, {"CV", 1}};
    for (const auto& [name, count] : sizes) {
        std::set<std::int64_t> expected;
        for (std::int64_t i = 0; i < count; ++i) expected.insert(i);
        EXPECT_EQ(members[name], expected) << name;
    }

    // After the third batch the page-2 keys 22 to 26 and 48 to 55 are still missing.
    std::set<std::int64_t> fbbAfterBatch2;
    // Positions in upToFour equal batch numbers, so these three cover creation numbers 1 to 90.
    for (const Batch* b : {upToFour[0], upToFour[1], upToFour[2]})
        for (const auto& c : *b)
            if (c.name == "FBB") fbbAfterBatch2.insert(c.index);
    for (std::int64_t i = 0; i < 56; ++i)
        EXPECT_EQ(fbbAfterBatch2.count(i), (i <= 21 || (i >= 27 && i <= 47)) ? 1u : 0u) << i;
}

TEST(Tables2Records, RegisteredNameIndexAndKindMatchTheRecord) {
    const std::map<std::string, Kind> arrays = {
        {"BB", Kind::BevelButton}, {"SBB", Kind::BevelButton}, {"FBB", Kind::BevelButton},
        {"DBB", Kind::BevelButton}, {"OBB", Kind::BevelButton}, {"ST", Kind::Label},
        {"ST1", Kind::Label},       {"RA", Kind::Rectangle},    {"CV", Kind::Canvas}};
    const std::map<std::string, Kind> singles = {
        {"EF0", Kind::TextArea},  {"EF3", Kind::TextArea},  {"EF2", Kind::TextField},
        {"EF4", Kind::TextField}, {"EF5", Kind::TextField}, {"EF6", Kind::TextField}};
    for (const ControlDef* c : ourControls()) {
        SCOPED_TRACE(label(*c));
        EXPECT_EQ(value<std::string>(*c, "Name"), c->name);
        EXPECT_EQ(value<std::int64_t>(*c, "Index"), c->index);
        // A name found here belongs to a control array and needs an index of 0 or more. Any other
        // name must be one of the singles, which carry kNoIndex; a name in neither map ends the
        // test.
        if (auto a = arrays.find(c->name); a != arrays.end()) {
            EXPECT_EQ(c->kind, a->second);
            EXPECT_GE(c->index, 0);
        } else {
            ASSERT_TRUE(singles.count(c->name));
            EXPECT_EQ(c->kind, singles.at(c->name));
            EXPECT_EQ(c->index, kNoIndex);
        }
    }
}

TEST(Tables2Records, SharedValuesHoldOnEveryRecord) {
    for (const ControlDef* c : ourControls()) {
        SCOPED_TRACE(label(*c));
        EXPECT_EQ(value<std::string>(*c, "InitialParent"), "PP");
        // Pages of the panel count from 1.
        const auto page = value<std::int64_t>(*c, "TabPanelIndex");
        EXPECT_GE(page, 1);
        EXPECT_LE(page, 3);
        EXPECT_TRUE(flag(*c, "Visible"));
        EXPECT_TRUE(flag(*c, "AllowAutoDeactivate"));
        for (const char* lock : {"LockLeft", "LockTop", "LockRight", "LockBottom"})
            EXPECT_FALSE(flag(*c, lock)) << lock;
        // Not every kind has this property, and reading an absent one throws, so its presence is
        // tested first. The font properties below are handled the same way.
        if (entry(*c, "TabStop")) {
            EXPECT_TRUE(flag(*c, "TabStop"));
        }
        if (entry(*c, "FontUnit")) {
            EXPECT_EQ(value<Byte>(*c, "FontUnit").v, 0);
        }
        for (const char* style : {"Italic", "Underline"})
            if (entry(*c, style)) {
                EXPECT_FALSE(flag(*c, style)) << style;
            }

        switch (c->kind) {
            case Kind::BevelButton:
                // Keys never take the focus, so the page's field keeps caret and selection.
                EXPECT_FALSE(flag(*c, "AllowFocus"));
                EXPECT_FALSE(flag(*c, "Value"));
                break;
            case Kind::TextField:
            case Kind::TextArea:
                EXPECT_EQ(value<std::string>(*c, "Value"), "");
                break;
            case Kind::Canvas: {
                int transparent = 0;
                // The record is walked directly because entry() would show only the last
                // "Transparent"; both must be present and both must be 1.
                for (const auto& e : c->record)
                    if (e.name == "Transparent") {
                        ++transparent;
                        EXPECT_EQ(std::get<Byte>(e.value).v, 1);
                    }
                EXPECT_EQ(transparent, 2);
                break;
            }
            default:
                break;
        }
    }
}

TEST(Tables2Records, OnlyTheTextFieldsAndTheBracketKeyStartDisabled) {
    std::set<std::string> disabled;
    for (const ControlDef* c : ourControls())
        if (!flag(*c, "Enabled")) disabled.insert(label(*c));
    EXPECT_EQ(disabled,
              (std::set<std::string>{"EF0", "EF2", "EF3", "EF4", "EF5", "EF6", "BB 23"}));
}

TEST(Tables2Records, OnlyTheMemoStripGetsAPicture) {
    // One comparison covers both sides: CV 0 must name "note", and all other controls here must
    // have an empty picture name.
    for (const ControlDef* c : ourControls())
        EXPECT_EQ(c->picture, (c->name == "CV" && c->index == 0) ? "note" : "") << label(*c);
}

TEST(Tables2Records, TheEKeysTooltipShowsTheDigitsOfE) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.3f", std::numbers::e);  // 2.718
    for (const ControlDef* c : ourControls())
        if (c->name == "BB" && c->index == 29) {
            const auto tip = value<std::string>(*c, "Tooltip");
            // The closing bracket is left out of the search, so a tooltip may show further digits
            // after "e(2.718".
            EXPECT_NE(tip.find(std::string("e(") + digits), std::string::npos) << tip;
            // The search ends at the key, so the failure below is reached only when no BB 29
            // exists.
            return;
        }
    FAIL() << "BB 29 is missing";
}

}  // namespace
