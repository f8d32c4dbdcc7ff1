/*
 * Checks the table of numbered compiler messages from three sides: which numbers exist, what the
 * texts say and how they are formed. The tests go through the number list, the lookup by number
 * and the variant that puts a prefix before the text. The last test links the table to the script
 * engine by casting its error enumerators to message numbers, so the two numberings have to agree.
 */
#include "expression/compiler_messages.h"
#include "framework/script/engine.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using kestrin::compilerErrorText;
using kestrin::compilerMessage;

// Comparing whole vectors also fixes ascending order and rules out duplicates. The count follows
// from 171 numbers less the three gaps.
TEST(CompilerMessages, NumbersOneToOneSeventyOneWithoutThreeFourAndEightySeven) {
    std::vector<int> numbers = kestrin::compilerMessageNumbers();
    std::vector<int> expected;
    for (int n = 1; n <= 171; ++n)
        if (n != 3 && n != 4 && n != 87) expected.push_back(n);
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(numbers.size(), 168u);
    for (int n : numbers) EXPECT_FALSE(compilerMessage(n).empty()) << n;
}

TEST(CompilerMessages, NumbersWithoutMessageShowThePrefixAlone) {
    // The values cover both neighbours of the range, 0 and 172, the three gaps inside it and
    // numbers far outside.
    for (std::int64_t n : {0, 3, 4, 87, 172, -1, 1000000}) {
        EXPECT_EQ(compilerMessage(n), "") << n;
        EXPECT_EQ(compilerErrorText(n), "Errors: ") << n;
    }
}

TEST(CompilerMessages, VerbatimTexts) {
    struct Case {
        int number;
        std::string text;
    };
    // Placeholders such as %1 and %2 are expected unfilled, since the lookup receives just a
    // number.
    const Case cases[] = {
        {1, "Syntax does not make sense."},
        {2, "Type mismatch."},
        {11, "Undefined identifier."},
        {68, "End quote missing."},
        {101, "Too few parentheses."},
        {102, "Too many parentheses."},
        {104, "There is no (%1) block to (%2) here."},
        {155, "Pair creation via the \":\" operator is not allowed in Ostrel."},
        {165, "Declares directly into the runtime via Lib \"\" are no longer allowed."},
        {169, "'#pragma warning' requires a warning message."},
        {171, "Duplicate label."},
        {47, "The variable specified after the Next statement does not match the loop's counter "
             "variable. For example, if you declare the For loop as using \"i\" as its counter, "
             "the loop must end in \"Next\" or \"Next i\"."},
    };
    for (const Case& c : cases) EXPECT_EQ(compilerMessage(c.number), c.text) << c.number;
    EXPECT_EQ(compilerErrorText(1), "Errors: Syntax does not make sense.");
}

TEST(CompilerMessages, ShapeOfTheTable) {
    std::set<std::string_view> distinct;
    std::size_t longest = 0;
    for (int n : kestrin::compilerMessageNumbers()) {
        std::string_view m = compilerMessage(n);
        distinct.insert(m);
        longest = std::max(longest, m.size());
        EXPECT_NE(m.front(), ' ') << n;
        EXPECT_NE(m.back(), ' ') << n;
        bool fullStop = m.back() == '.';
        // Equality tests both directions: 91, 160 and 162 must lack the full stop, and the other
        // messages must have it.
        EXPECT_EQ(fullStop, n != 91 && n != 160 && n != 162) << n;
        for (char c : m) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << n;
    }
    EXPECT_EQ(distinct.size(), 167u);  // 45 and 46 share their text
    EXPECT_EQ(compilerMessage(45), compilerMessage(46));
    EXPECT_EQ(compilerMessage(2).size(), 14u);
    EXPECT_EQ(compilerMessage(47).size(), 202u);
    EXPECT_EQ(longest, 202u);
    EXPECT_EQ(compilerMessage(38).size(), 186u);
    EXPECT_EQ(compilerMessage(92).size(), 150u);
}

// Every number the engine can report has a message in the program's table.
TEST(CompilerMessages, EveryEngineErrorHasAMessage) {
    using E = fw::script::Errors;
    // The enumerators are listed by hand because C++ cannot walk an enum. A new one is checked
    // once it is added here.
    for (E e : {E::Syntax, E::TypeMismatch, E::ParserStackOverflow, E::TooManyParameters,
                E::NotEnoughParameters, E::IncompatibleParameters, E::IncompatibleAssignment,
                E::UndefinedIdentifier, E::NotAFunction, E::DuplicateIdentifier, E::UnknownType,
                E::EndQuoteMissing, E::IfWithoutCondition, E::ThenExpected, E::NotConstant,
                E::IfWithoutEndIf, E::TooFewParentheses, E::TooManyParentheses, E::NoBlockHere,
                E::ConstantAssignment})
        EXPECT_FALSE(compilerMessage(static_cast<int>(e)).empty()) << static_cast<int>(e);
}

}  // namespace
