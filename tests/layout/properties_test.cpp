// The property table and the per-kind orders agree with each other and with the records.

#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace layout_test;

namespace {

// Checks the property table, the per-kind orders and the lookups against each other, without
// building a record. The first two tests go over this array, so a kind left out of it would go
// unchecked there without a failure. The last two pin hand-written samples: lengths and positions
// in an order, and the form a name has for a kind. Together they let a table row and an order
// entry change only as a pair.
const Kind kAllKinds[] = {
    Kind::Window, Kind::PagePanel, Kind::GroupBox, Kind::RadioButton, Kind::Label,
    Kind::BevelButton, Kind::Rectangle, Kind::RoundRectangle, Kind::TextField, Kind::TextArea,
    Kind::Canvas, Kind::ScriptEngine, Kind::Timer};

TEST(LayoutProperties, TableNamesAreDistinctButValue) {
    std::set<std::string_view> names;
    for (const Property& p : propertyTable()) {
        // A second row with a name already seen makes insert report false. That is let through for
        // "Value" alone, whose form depends on the kind.
        const bool fresh = names.insert(p.name).second;
        EXPECT_TRUE(fresh || p.name == "Value") << p.name;
        // The boolean flag narrows a one-byte value to 0 or 1, so it has no meaning on a row of
        // another form.
        EXPECT_TRUE(p.form == Form::Byte || !p.boolean) << p.name;
    }
    // The set counts names, not rows, so further "Value" rows do not raise this number. A new
    // property name does.
    EXPECT_EQ(names.size(), 91u);
    // No kind sees two rows of one name.
    for (Kind k : kAllKinds) {
        for (const Property& p : propertyTable()) {
            const auto rows = std::count_if(propertyTable().begin(), propertyTable().end(),
                [&](const Property& q) { return q.name == p.name && q.in(k); });
            // Zero is a normal count here: the outer loop also takes names the kind does not
            // carry, such as "Title" for a label. Two would make a lookup by kind and name
            // ambiguous.
            EXPECT_LE(rows, 1) << kindName(k) << " " << p.name;
        }
    }
}

// The names a kind carries are exactly the names its records list.
TEST(LayoutProperties, OrdersListExactlyTheKindsProperties) {
    for (Kind k : kAllKinds) {
        SCOPED_TRACE(kindName(k));
        const auto& order = propertyOrder(k);
        const std::set<std::string_view> listed(order.begin(), order.end());
        std::set<std::string_view> carried;
        for (const Property& p : propertyTable())
            if (p.in(k)) carried.insert(p.name);
        // Sets drop repeats, so the canvas order passes although it lists "Transparent" twice.
        // Repeats and lengths are checked in the next test.
        EXPECT_EQ(listed, carried);
        for (std::string_view name : order) EXPECT_TRUE(formOf(k, name).has_value()) << name;
    }
}

TEST(LayoutProperties, OrderLengthsAndLandmarks) {
    struct Case { Kind kind; std::size_t entries; std::size_t at; std::string_view name; };
    const Case cases[] = {
        {Kind::Window, 22, 21, "LiveResize"},
        {Kind::PagePanel, 20, 10, "TabPanelIndex"},
        {Kind::GroupBox, 26, 14, "Caption"},
        {Kind::RadioButton, 27, 25, "Value"},
        {Kind::Label, 32, 21, "Value"},
        {Kind::BevelButton, 40, 0, "AllowAutoDeactivate"},
        {Kind::Rectangle, 22, 14, "BottomRightColor"},
        {Kind::RoundRectangle, 23, 18, "CornerHeight"},
        {Kind::TextField, 41, 31, "Value"},
        {Kind::TextArea, 46, 36, "Value"},
        {Kind::Canvas, 24, 22, "Transparent"},
        {Kind::ScriptEngine, 1, 0, "Source"},
        {Kind::Timer, 2, 1, "Period"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        const auto& order = propertyOrder(c.kind);
        // This has to stop the test on a mismatch, because the next line indexes the order without
        // a bounds check.
        ASSERT_EQ(order.size(), c.entries);
        EXPECT_EQ(order[c.at], c.name);
        // Each name stands once, except the canvas's Transparent, which stands twice.
        for (std::string_view name : order) {
            const auto times = std::count(order.begin(), order.end(), name);
            const bool canvasTwice = c.kind == Kind::Canvas && name == "Transparent";
            EXPECT_EQ(times, canvasTwice ? 2 : 1) << name;
        }
    }
    EXPECT_EQ(propertyOrder(Kind::Canvas)[20], "Transparent");
}

TEST(LayoutProperties, FormsOfSampleNames) {
    struct Case { Kind kind; std::string_view name; std::optional<Form> form; bool boolean; };
    const Case cases[] = {
        {Kind::Window, "Title", Form::Text, false},
        {Kind::Label, "Title", std::nullopt, false},
        {Kind::Window, "Name", std::nullopt, false},
        {Kind::Timer, "Period", Form::Integer, false},
        {Kind::TextArea, "LineSpacing", Form::Double, false},
        {Kind::BevelButton, "FontSize", Form::Single, false},
        {Kind::Window, "BackgroundColor", Form::Colour, false},
        {Kind::Label, "BackgroundColor", std::nullopt, false},
        {Kind::TextField, "FontUnit", Form::Byte, false},
        {Kind::Canvas, "TabStop", Form::Byte, true},
        {Kind::Rectangle, "TabStop", std::nullopt, false},
        {Kind::TextArea, "Hint", std::nullopt, false},
        {Kind::Label, "left", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " " + std::string(c.name));
        EXPECT_EQ(formOf(c.kind, c.name), c.form);
        // propertyOf is dereferenced only when a form is expected, since a name the kind lacks has
        // no row to point to.
        if (c.form) {
            EXPECT_EQ(propertyOf(c.kind, c.name)->boolean, c.boolean);
        }
    }
}

}  // namespace
