// The page-2 keypad through real clicks: what each key puts into the expression field, where
// the caret lands, the edit keys, and Ret's evaluation and speech.

#include "keys_support.h"

#include "framework/controls/text_units.h"
#include "framework/text/text.h"

namespace {

// The expected texts come from the same number formatting the library offers, so they do not fix a
// count of digits here.
const std::string kE = fw::Str(2.718281828459045);
const std::string kPi = fw::Str(3.141592653589793);

// The caret is the number of characters in front of it. For a template it falls where the first
// argument goes: 4 in "Hex()" is between the brackets, 4 in "Pow(,)" is before the comma. Keys 11,
// 14 and 15 have no row, since they evaluate, delete and clear instead of inserting.
struct Insertion {
    int key;
    std::string text;
    std::int64_t caret;
};

// Every inserting key on an empty field.
const std::vector<Insertion> kEveryKey = {
    {0, "0", 1}, {1, "1", 1}, {2, "2", 1}, {3, "3", 1}, {4, "4", 1}, {5, "5", 1},
    {6, "6", 1}, {7, "7", 1}, {8, "8", 1}, {9, "9", 1}, {10, ".", 1}, {12, "+", 1},
    {13, "-", 1}, {16, "/", 1}, {17, "*", 1},
    {18, kE, fw::Len(kE)}, {19, kPi, fw::Len(kPi)},
    {20, "( Mod )", 1}, {21, "\\", 1}, {22, ",", 1},
    {23, "&h", 2}, {24, "&o", 2}, {25, "&b", 2}, {26, "(Rnd*)", 5},
    {27, "Hex()", 4}, {28, "Oct()", 4}, {29, "Bin()", 4}, {30, "Abs()", 4}, {31, "Val()", 4},
    {32, "CDbl()", 5}, {33, "Min()", 4}, {34, "Max()", 4}, {35, "Round()", 6}, {36, "Ceil()", 5},
    {37, "Floor()", 6}, {38, "Exp()", 4}, {39, "Sqrt()", 5}, {40, "Pow(,)", 4}, {41, "Log()", 4},
    {42, "Log()/Log()", 4}, {43, "Sin()", 4}, {44, "Cos()", 4}, {45, "Tan()", 4}, {46, "Len()", 4},
    {47, "aSin()", 5}, {48, "aCos()", 5}, {49, "aTan()", 5}, {50, "aTan2(,)", 6}, {51, "^", 1},
    {52, "Asc(\" \")", 5}, {53, "Chr()", 4}, {54, "Format( ,\"\\$###,##0.00\")", 8},
    {55, "Mid(\"\", , )", 5},
};

}  // namespace

TEST_F(KeysTest, EveryKeyInsertsItsTextWithTheCaretInPlace) {
    for (const Insertion& r : kEveryKey) {
        // Each key starts from an empty field, so the row's text is the whole content and its
        // caret needs no offset.
        setField("", 0);
        click(r.key);
        EXPECT_EQ(field().Text(), r.text) << "key " << r.key;
        EXPECT_EQ(field().SelStart(), r.caret) << "key " << r.key;
        EXPECT_EQ(field().SelLength(), 0) << "key " << r.key;
    }
}

TEST_F(KeysTest, AKeyShowingItsTextInsertsExactlyThat) {
    // Only the number keys and the templates that need more than their caption differ.
    const std::vector<int> differ = {18, 19, 20, 26, 42, 52, 54, 55};
    for (const Insertion& r : kEveryKey) {
        if (std::find(differ.begin(), differ.end(), r.key) != differ.end()) continue;
        // Captions pass through shownAmpersands before the comparison because keys 23 to 25 insert
        // an ampersand, which a caption may write differently from how it is shown.
        EXPECT_EQ(fw::detail::shownAmpersands(win().FBB(r.key).Caption()), r.text) << "key " << r.key;
    }
}

TEST_F(KeysTest, KeysGoInPlaceOfTheSelectionWhereverItStands) {
    struct Row {
        std::string text;
        // Both are counted in characters and may run past the end: start 1 with length 99 on "12"
        // selects just the "2", so key 7 gives "17".
        std::int64_t start, length;
        std::vector<int> keys;
        std::string result;
        std::int64_t caret;
    };
    // The new caret is the start of the selection plus the key's own offset. Cos() at 2 in "1+2"
    // ends at 2 + 4 = 6, and a second Abs() goes inside the first, at 4 + 4 = 8. The emoji counts
    // as one position, so "^" after it leaves the caret at 2.
    const Row rows[] = {
        {"", 0, 0, {1, 10, 5}, "1.5", 3},
        {"12", 1, 0, {9}, "192", 2},
        {"12", 0, 2, {0}, "0", 1},
        {"3.5", 3, 0, {10}, "3.5.", 4},
        {"12", 2, 0, {13, 17, 51}, "12-*^", 5},
        {"123", 1, 1, {16}, "1/3", 2},
        {"ab", 1, 0, {20}, "a( Mod )b", 2},
        {"abcd", 2, 0, {20}, "ab( Mod )cd", 3},
        {"1", 1, 0, {26}, "1(Rnd*)", 6},
        {"1+2", 1, 0, {39}, "1Sqrt()+2", 6},
        {"1+2", 2, 0, {44}, "1+Cos()2", 6},
        {"1+2", 2, 1, {23}, "1+&h", 4},
        {"1+23", 2, 2, {46}, "1+Len()", 6},
        {"", 0, 0, {30, 30}, "Abs(Abs())", 8},
        {"", 0, 0, {43, 44}, "Sin(Cos())", 8},
        // Positions are characters, whatever the text around them.
        {"あいう", 1, 1, {30}, "あAbs()う", 5},
        {"数式", 2, 0, {12}, "数式+", 3},
        {"😀1", 1, 0, {51}, "😀^1", 2},
        {"ｘ＝", 0, 2, {42}, "Log()/Log()", 4},
        // A caret asked for past the end stands at the end.
        {"12", 99, 0, {3}, "123", 3},
        {"12", 1, 99, {7}, "17", 2},
    };
    for (const Row& r : rows) {
        setField(r.text, r.start, r.length);
        click(std::vector<int>(r.keys));
        EXPECT_EQ(field().Text(), r.result) << r.text << " / " << r.keys.front();
        EXPECT_EQ(field().SelStart(), r.caret) << r.text << " / " << r.keys.front();
        // The selection is used up by the insertion; were it kept, the next key would overwrite
        // what this one put in.
        EXPECT_EQ(field().SelLength(), 0) << r.text << " / " << r.keys.front();
    }
}

TEST_F(KeysTest, DelRemovesTheSelectionOrTheCharacterBeforeTheCaret) {
    struct Row {
        std::string text;
        std::int64_t start, length;
        std::string result;
        std::int64_t caret;
    };
    // With a selection the caret ends at its start; without one it steps back by one, from 3 to 2
    // in "12345". At 0 there is nothing before it and the text stays. A start of 50 on "x" counts
    // as the end, so the "x" goes.
    const Row rows[] = {
        {"12345", 3, 0, "1245", 2},
        {"123", 3, 0, "12", 2},
        {"12345", 1, 3, "15", 1},
        {"123", 0, 2, "3", 0},
        {"123", 0, 0, "123", 0},
        {"", 0, 0, "", 0},
        {"あいう", 2, 0, "あう", 1},
        {"😀x", 1, 0, "x", 0},
        {"x", 50, 0, "", 0},
    };
    for (const Row& r : rows) {
        setField(r.text, r.start, r.length);
        click(14);
        EXPECT_EQ(field().Text(), r.result) << r.text << " at " << r.start;
        EXPECT_EQ(field().SelStart(), r.caret) << r.text << " at " << r.start;
        EXPECT_EQ(field().SelLength(), 0) << r.text << " at " << r.start;
    }
}

TEST_F(KeysTest, ClearEmptiesFieldAndResultOnly) {
    win().calculator().AllClear();
    // The text is written straight to the label, so its survival does not depend on page 1
    // calculating anything.
    win().ST(0).SetText("42.");
    setField("1+2", 1);
    win().ST1(0).SetText("3");
    click(15);
    EXPECT_EQ(field().Text(), "");
    EXPECT_EQ(win().ST1(0).Text(), "");
    EXPECT_EQ(win().ST(0).Text(), "42.");  // the page-1 display is another page's
    // Clearing a field that is already empty must do nothing, and a key after it must still
    // insert.
    click(15);
    EXPECT_EQ(field().Text(), "");
    click(4);
    EXPECT_EQ(field().Text(), "4");
}

TEST_F(KeysTest, RetEvaluatesSpeaksAndLeavesTheFieldAlone) {
    // The "*" is selected, so any text put in by Ret would replace it; the selection must also
    // survive the runs.
    setField("6*7", 1, 1);
    click(11);
    EXPECT_EQ(win().ST1(0).Text(), "42");
    EXPECT_TRUE(speech->spoken().empty());  // reading aloud is off

    win().speaking = true;
    click(11);
    click(11);
    // Two clicks speak twice, even though the result has not changed in between.
    EXPECT_EQ(speech->spoken(), (std::vector<std::string>{"42", "42"}));
    EXPECT_EQ(field().Text(), "6*7");
    EXPECT_EQ(field().SelStart(), 1);
    EXPECT_EQ(field().SelLength(), 1);

    speech->clear();
    setField("", 0);
    click(11);  // an empty field is still handed to the engine
    EXPECT_EQ(win().ST1(0).Text().rfind("Errors: ", 0), 0u);
    EXPECT_EQ(speech->spoken(), std::vector<std::string>{win().ST1(0).Text()});
}

TEST_F(KeysTest, ComposedExpressionsEvaluate) {
    struct Row {
        std::vector<int> keys;
        // A "\r" in this text stands for pressing Return; the other characters are typed one by
        // one.
        QString typed;  // typed into the field after the clicks
        std::string shown;
    };
    // Typed text goes where the template left the caret: key 39 and "16" make Sqrt(16), shown as
    // 4. Key 52 leaves its blank behind the typed "A", and Asc still gives 65, the code of the
    // first character. Key 26 with "8" expects 2, which takes a Rnd of 0.25. 9-4*2 gives 1 as the
    // product goes first.
    const Row rows[] = {
        {{1, 12, 2, 11}, "", "3"},
        {{7, 21, 2, 11}, "", "3"},
        {{9, 13, 4, 17, 2, 11}, "", "1"},
        {{2, 51, 1, 0, 11}, "", "1024"},
        {{27}, "255\r", "FF"},
        {{39}, "16\r", "4"},
        {{23}, "10\r", "16"},
        {{26}, "8\r", "2"},
        {{37, 2, 10, 7, 11}, "", "2"},
        {{52}, "A\r", "65"},
        {{41, 18, 11}, "", "1"},
    };
    for (const Row& r : rows) {
        // The rows share one window, so the field is cleared before each.
        click(15);
        click(std::vector<int>(r.keys));
        for (QChar c : r.typed) {
            if (c == QLatin1Char('\r')) typeNamed(Qt::Key_Return);
            else typeText(QString(c));
        }
        EXPECT_EQ(win().ST1(0).Text(), r.shown) << field().Text();
    }
}

TEST_F(KeysTest, AClickTakesNoFocusPlaysNothingAndLightsNothing) {
    win().widget()->show();
    QApplication::setActiveWindow(win().widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(win().widget()));
    field().SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), field().widget());
    setField("", 0);
    // Keys 11 and 15 are left out because they evaluate and clear. Key 14 stays in: it takes away
    // one character of what has been built so far.
    for (int k = 0; k <= 55; ++k)
        if (k != 11 && k != 15) click(k);
    EXPECT_EQ(QApplication::focusWidget(), field().widget());
    EXPECT_TRUE(sound->played().empty());
    EXPECT_TRUE(litKeys().empty());
    typeText("7");  // a typed character goes in where the last key left the caret
    const std::int64_t caret = field().SelStart();
    // Mid counts from 1 while the caret is the number of characters before it, so the same number
    // names the character just typed.
    EXPECT_EQ(fw::Mid(field().Text(), caret, 1), "7");
}
