// Values that hold across every record of the tables, and texts the program relies on.

#include "tests/window/tables_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>

namespace kestrin::records::testing {
namespace {

using fw::layout::Byte;
using fw::layout::Colour;

TEST(TablesValues, SharedSettingsHoldInEveryRecord) {
    // Properties that no control of the window sets otherwise, wherever its kind has them.
    struct Rule {
        const char* name;
        std::uint8_t value;
    };
    // Each of these is stored as a byte; an entry of another type makes std::get throw and ends
    // the test.
    const Rule rules[] = {
        {"Visible", 1},  {"AllowAutoDeactivate", 1}, {"TabStop", 1},   {"Italic", 0},
        {"Underline", 0}, {"FontUnit", 0},           {"LockRight", 0}, {"LockBottom", 0},
        {"DoubleBuffer", 0}, {"Selectable", 0},      {"Password", 0},  {"AllowTabs", 0},
    };
    for (const auto& [number, c] : allControls()) {
        // A kind without the property is passed over. That no record omits one its kind has is
        // checked by the record order test in the encoding tests.
        for (const Rule& r : rules)
            if (const auto* v = find(*c, r.name)) {
                EXPECT_EQ(std::get<Byte>(*v).v, r.value) << label(*c) << " " << r.name;
            }
        // These are 64-bit integers and not bytes, so they cannot join the table above.
        for (const char* zero : {"CaptionDelta", "IconDeltaX", "IconDeltaY", "MenuStyle",
                                 "MaximumCharactersAllowed"})
            if (find(*c, zero)) {
                EXPECT_EQ(integer(*c, zero), 0) << label(*c) << " " << zero;
            }
        // Both lookups are dereferenced directly, so every placed control must have both locks;
        // the engine and the timers are kept out. With LockRight and LockBottom at 0, a control is
        // held at its top left corner or not at all.
        if (placed(*c)) {
            EXPECT_EQ(std::get<Byte>(*find(*c, "LockLeft")).v,
                      std::get<Byte>(*find(*c, "LockTop")).v)
                << label(*c) << " is locked on one side only";
        }
    }
}

TEST(TablesValues, TransparentOnlyOnCanvasesAndTwiceThere) {
    for (const auto& [number, c] : allControls()) {
        int seen = 0;
        // Walks the entries itself, as find would stop at the first of a canvas's two.
        for (const auto& e : c->record) {
            if (e.name != "Transparent") continue;
            ++seen;
            EXPECT_EQ(std::get<Byte>(e.value).v, c->kind == Kind::Canvas ? 1 : 0) << label(*c);
        }
        if (placed(*c)) {
            // Other placed kinds have the entry once, with the value 0.
            EXPECT_EQ(seen, c->kind == Kind::Canvas ? 2 : 1) << label(*c);
        }
    }
}

TEST(TablesValues, KeysStartReleasedAndOnlyPageFourKeysTakeFocus) {
    for (const auto& [number, c] : allControls()) {
        if (c->kind != Kind::BevelButton) continue;
        // get returns an empty optional for a missing or differently typed value, which equals no
        // Byte, so that case fails here without throwing.
        EXPECT_EQ(get<Byte>(*c, "Value"), Byte{0}) << label(*c) << " starts pressed";
        // A missing page is reported by integer and then counts as 0, so not as page four.
        const bool pageFour = integer(*c, "TabPanelIndex") == 4;
        EXPECT_EQ(get<Byte>(*c, "AllowFocus"), Byte{std::uint8_t(pageFour ? 1 : 0)}) << label(*c);
    }
}

TEST(TablesValues, FontsColoursAndAlignmentsAreFromTheirSets) {
    const std::set<std::string> fonts = {"Osaka", "System"};
    for (const auto& [number, c] : allControls()) {
        if (find(*c, "FontName")) {
            EXPECT_TRUE(fonts.count(text(*c, "FontName"))) << label(*c);
        }
        // Skips records without a float of this name. Zero is allowed, and otherwise only whole
        // sizes.
        if (auto size = get<float>(*c, "FontSize")) {
            EXPECT_GE(*size, 0.0f) << label(*c);
            EXPECT_EQ(*size, std::floor(*size)) << label(*c);
        }
        if (find(*c, "TextAlignment")) {
            const auto a = integer(*c, "TextAlignment");
            EXPECT_TRUE(a == 0 || a == 2 || a == 3) << label(*c) << " alignment " << a;
        }
        // Finds colours by the type of the value and not by name, so every property that holds a
        // colour is covered. The fourth byte must stay 0.
        for (const auto& e : c->record)
            if (const auto* colour = std::get_if<Colour>(&e.value)) {
                EXPECT_EQ(colour->b[3], 0) << label(*c) << " " << e.name;
            }
    }
}

TEST(TablesValues, ValueIsAByteExactlyWhereACaptionStands) {
    for (const auto& [number, c] : allControls()) {
        const auto* value = find(*c, "Value");
        // Records without the property, whatever their kind, are left out of the rule.
        if (!value) continue;
        if (find(*c, "Caption")) {
            EXPECT_TRUE(std::holds_alternative<Byte>(*value)) << label(*c);
        } else {
            EXPECT_TRUE(std::holds_alternative<std::string>(*value)) << label(*c);
        }
    }
}

TEST(TablesTexts, ConstantsQuotedInTooltipsHaveTheirTrueDigits) {
    // A tooltip such as "円周率(3.14...)を入力" quotes the leading digits of a constant.
    const std::string pi = "3.14159265358979", e = "2.71828182845904";
    // Matches a number with a point, followed by three dots, inside parentheses. The group leaves
    // out the dots, so "(3.14...)" yields "3.14".
    const std::regex quoted(R"(\((\d+\.\d+)\.\.\.\))");
    int quotes = 0;
    for (const auto& [number, c] : allControls()) {
        if (!placed(*c)) continue;
        // Kept in a variable because the regex iterator refers to the string for as long as the
        // loop runs.
        const std::string tip = text(*c, "Tooltip");
        for (std::sregex_iterator it(tip.begin(), tip.end(), quoted), end; it != end; ++it) {
            ++quotes;
            const std::string digits = (*it)[1];
            // rfind from position 0 tests for a prefix, so rounded digits fail: 3.142 is not how
            // 3.14159 begins.
            EXPECT_TRUE(pi.rfind(digits, 0) == 0 || e.rfind(digits, 0) == 0)
                << label(*c) << " quotes " << digits;
        }
    }
    // Without this the test would pass if no tooltip matched the pattern at all.
    EXPECT_GE(quotes, 1);
}

TEST(TablesTexts, TitleLabelShowsTheWindowTitle) {
    std::string title;
    // The window's record is a plain list of entries, which the control helpers do not take, so it
    // is searched here.
    for (const auto& e : windowRecord())
        if (e.name == "Title") title = std::get<std::string>(e.value);
    int labels = 0;
    for (const auto& [number, c] : allControls())
        if (c->name == "ST" && c->index == 15) {
            ++labels;
            EXPECT_EQ(text(*c, "Value"), title);
        }
    // Shows that the comparison in the loop ran, and for one label only.
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(title, "Kestrin");
}

TEST(TablesTexts, RowNamesStandOnThreeLines) {
    for (const auto& [number, c] : allControls())
        if (c->name == "ST" && c->index == 13) {
            // Carriage returns alone part the lines, and Multiline must be on together with them.
            EXPECT_EQ(text(*c, "Value"), "X\rY\rZ");
            EXPECT_EQ(get<Byte>(*c, "Multiline"), Byte{1});
        }
}

TEST(TablesState, OneModeButtonStartsSelected) {
    int selected = 0, buttons = 0;
    for (const auto& [number, c] : allControls())
        if (c->kind == Kind::RadioButton) {
            ++buttons;
            // A button whose Value is 0 or absent counts as not selected.
            if (get<Byte>(*c, "Value") == Byte{1}) {
                ++selected;
                EXPECT_EQ(c->index, 0) << "calculator mode is the mode at start";
            }
        }
    // Pins the number of buttons too, so one selected means the other one is not.
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(selected, 1);
}

}  // namespace
}  // namespace kestrin::records::testing
