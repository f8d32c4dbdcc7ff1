// Keys typed into the expression field: the click, the key that shows pressed, the refusal of
// characters above code 255, and Return or Enter evaluating and speaking.

#include "keys_support.h"

#include "expression/compiler_messages.h"
#include "framework/services/application.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <QTimerEvent>

#include <functional>

namespace {

using Lit = std::vector<std::int64_t>;

}  // namespace

TEST_F(KeysTest, ATypedCharacterClicksGoesInAndLightsItsKey) {
    struct Row {
        QString typed;
        // The keys expected to show pressed afterwards; the whole list is compared, so a second
        // lit key fails the row too.
        Lit lit;
    };
    // Case matters: "e" lights key 18 and "p" key 19, while "E" and "P" go in as plain characters.
    const Row rows[] = {
        {"0", {0}}, {"1", {1}}, {"2", {2}}, {"3", {3}}, {"4", {4}}, {"5", {5}}, {"6", {6}},
        {"7", {7}}, {"8", {8}}, {"9", {9}}, {".", {10}}, {"+", {12}}, {"-", {13}}, {"/", {16}},
        {"*", {17}}, {"e", {18}}, {"p", {19}}, {"%", {20}}, {QString::fromUtf8("¥"), {21}},
        {",", {22}}, {"^", {51}},
        // No key of this page stands for these: they go in without a light.
        {"(", {}}, {")", {}}, {"a", {}}, {"E", {}}, {"P", {}}, {" ", {}},
        {QString::fromUtf8("ÿ"), {}},
    };
    for (bool formulaMode : {false, true}) {
        // The two mode buttons are set to opposite values by hand, so that one of them is on in
        // either pass.
        win().RB(1).SetValue(formulaMode);
        win().RB(0).SetValue(!formulaMode);
        for (const Row& r : rows) {
            setField("", 0);
            // Keys stay lit and sounds stay recorded from row to row, so both are reset before
            // typing or the exact comparisons below would see the previous row.
            releaseAll();
            sound->clear();
            typeText(r.typed);
            const std::string label = r.typed.toStdString() + (formulaMode ? " (formula)" : "");
            EXPECT_EQ(field().Text(), r.typed.toStdString()) << label;
            EXPECT_EQ(litKeys(), r.lit) << label;
            // One click for each character, also for those that light no key.
            EXPECT_EQ(sound->played(), std::vector<std::string>{"Num"}) << label;
        }
    }
}

TEST_F(KeysTest, EditingKeysLightTheirKeyAndTheFieldDoesTheEditing) {
    struct Row {
        Qt::Key key;
        std::string result;
        Lit lit;
    };
    // The caret stands at 2 in "123", so Backspace takes the "2" and leaves "13". Escape lights
    // key 15 but, unlike a click on that key, clears nothing.
    const Row rows[] = {
        {Qt::Key_Escape, "123", {15}},
        {Qt::Key_Backspace, "13", {14}},
        {Qt::Key_Left, "123", {}},
    };
    for (const Row& r : rows) {
        setField("123", 2);
        // The "6" is a marker: were the result label cleared or evaluated again, the check below
        // would see it change.
        win().ST1(0).SetText("6");
        releaseAll();
        sound->clear();
        typeNamed(r.key);
        EXPECT_EQ(field().Text(), r.result) << r.key;
        EXPECT_EQ(win().ST1(0).Text(), "6") << r.key;
        EXPECT_EQ(litKeys(), r.lit) << r.key;
        EXPECT_EQ(sound->played(), std::vector<std::string>{"Num"}) << r.key;
    }
}

TEST_F(KeysTest, CharactersAboveCode255AreSwallowedSilently) {
    // In "aあ" the "a" alone would be accepted; the row shows that one character above 255 refuses
    // the whole text of the key press.
    for (const char* typed : {"あ", "漢", "€", "😀", "ｱ", "aあ"}) {
        setField("1+", 2);
        sound->clear();
        // The key code says nothing here, so the text alone has to decide the refusal.
        typeKey(Qt::Key_unknown, QString::fromUtf8(typed));
        EXPECT_EQ(field().Text(), "1+") << typed;
        EXPECT_EQ(field().SelStart(), 2) << typed;
        EXPECT_TRUE(sound->played().empty()) << typed;
        EXPECT_TRUE(litKeys().empty()) << typed;
    }
}

TEST_F(KeysTest, ReturnAndEnterEvaluateAndSpeak) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (bool speaking : {false, true}) {
            win().speaking = speaking;
            speech->clear();
            releaseAll();
            // The caret is put inside the text, not at its end, and the text is set anew for each
            // pass.
            setField("1+2", 1);
            typeNamed(key);
            EXPECT_EQ(win().ST1(0).Text(), "3") << key;
            EXPECT_EQ(field().Text(), "1+2") << key;  // nothing of the key goes in
            EXPECT_EQ(litKeys(), Lit{11}) << key;
            EXPECT_EQ(speech->spoken(), speaking ? std::vector<std::string>{"3"} : std::vector<std::string>{})
                << key;
        }
    }
    // The last pass of the loop left speaking on, so the error text for the empty field is
    // expected to be spoken as well.
    speech->clear();
    setField("", 0);
    typeNamed(Qt::Key_Return);
    EXPECT_EQ(win().ST1(0).Text().rfind("Errors: ", 0), 0u);
    EXPECT_EQ(speech->spoken(), std::vector<std::string>{win().ST1(0).Text()});
}

TEST_F(KeysTest, TypedAndClickedKeysBuildOneExpression) {
    typeText("12");
    // Key 17 puts in "*" and leaves the caret behind it, so the "3" typed next lands at the end:
    // 12*3 gives 36.
    click(17);
    typeText("3");
    typeNamed(Qt::Key_Return);
    EXPECT_EQ(field().Text(), "12*3");
    EXPECT_EQ(win().ST1(0).Text(), "36");
}

TEST_F(KeysTest, TheHatKeyLetsGoOfItsPressedLookItself) {
    // The page's periodic timer releases keys 0 to 22; "^" lies beyond them.
    auto releaseTimer = [&](std::int64_t key) {
        // An empty name matches a child of any name, so this finds a timer directly under the
        // key's widget, or null if it has none.
        return win().FBB(key).widget()->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    };
    typeText("5");
    EXPECT_EQ(releaseTimer(5), nullptr);
    typeText("^");
    ASSERT_TRUE(win().FBB(51).Value());
    QTimer* timer = releaseTimer(51);
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    // The event carries the timer's own id, because QTimer ignores a timer event with another id.
    // Sending it makes the timer fire at once, without waiting for its interval.
    QTimerEvent due(timer->timerId());
    QApplication::sendEvent(timer, &due);
    EXPECT_FALSE(win().FBB(51).Value());
    // Key 5 has no timer of its own and must not be released along with key 51.
    EXPECT_TRUE(win().FBB(5).Value());
}

TEST_F(KeysTest, GainingTheFocusTurnsTheInputMethodOff) {
    win().widget()->show();
    QApplication::setActiveWindow(win().widget());
    // A widget can hold the application's focus only in an active window, so the test stops here
    // if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(win().widget()));
    field().widget()->clearFocus();  // activation may have given it the focus already
    ASSERT_NE(QApplication::focusWidget(), field().widget());
    // The attribute is switched on first, so finding it off afterwards can only come from the
    // field gaining the focus. The focus was cleared above because SetFocus on a widget that
    // already has it would bring no focus event.
    field().widget()->setAttribute(Qt::WA_InputMethodEnabled, true);
    field().SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), field().widget());
    EXPECT_FALSE(field().widget()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(KeysTest, ALineFeedLightsHexOnlyInCalculatorMode) {
    for (bool formulaMode : {false, true}) {
        win().RB(1).SetValue(formulaMode);
        win().RB(0).SetValue(!formulaMode);
        setField("12", 2);
        // The first pass lights key 27 and the second expects no key at all, so the release
        // between them is needed.
        releaseAll();
        sound->clear();
        typeKey(Qt::Key_unknown, QStringLiteral("\n"));
        const std::string label = formulaMode ? "formula mode" : "calculator mode";
        EXPECT_EQ(litKeys(), formulaMode ? Lit{} : Lit{27}) << label;
        // The line feed itself does not go in, in either mode, though the click is heard in both.
        EXPECT_EQ(field().Text(), "12") << label;
        EXPECT_EQ(sound->played(), std::vector<std::string>{"Num"}) << label;
    }
}

TEST_F(KeysTest, TheKeypadTypesItsDigitsWhateverNumLockSays) {
    // With Num Lock off the keypad's keys report the moves printed under their digits.
    struct Row {
        Qt::Key key;
        const char* typed;
        std::int64_t lit;
    };
    const Row rows[] = {
        {Qt::Key_Insert, "0", 0}, {Qt::Key_End, "1", 1},   {Qt::Key_Down, "2", 2},
        {Qt::Key_PageDown, "3", 3}, {Qt::Key_Left, "4", 4}, {Qt::Key_Right, "6", 6},
        {Qt::Key_Home, "7", 7},   {Qt::Key_Up, "8", 8},    {Qt::Key_PageUp, "9", 9},
        {Qt::Key_Delete, ".", 10},
    };
    for (const Row& r : rows) {
        setField("1+", 2);
        releaseAll();
        // The keypad modifier is what tells these from the ordinary editing keys: Key_Left with it
        // types "4", without it the caret moves and no key lights.
        QTest::keyClick(field().widget(), r.key, Qt::KeypadModifier);
        EXPECT_EQ(field().Text(), std::string("1+") + r.typed) << r.typed;
        EXPECT_EQ(litKeys(), Lit{r.lit}) << r.typed;
    }
}

// A column copied from a terminal, an editor or a spreadsheet cell ends its lines in LF, CR LF
// or CR: pasted into the field, each line break counts as a blank, so the sum still evaluates.
TEST_F(KeysTest, LineBreaksPastedIntoTheFieldCountAsBlanks) {
    auto* view = qobject_cast<QLineEdit*>(field().widget());
    ASSERT_NE(view, nullptr);
    // These are std::function and not auto because the pairs in the loops below must share one
    // type, and each lambda has a type of its own.
    const std::function<void()> ctrlV = [&] {
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    };
    const std::function<void()> menu = [&] { fw::runEditCommand(fw::EditCommand::Paste, view); };
    const std::function<void()> ret = [&] { click(11); };
    const std::function<void()> returnKey = [&] { typeNamed(Qt::Key_Return); };
    // A break becomes a blank inside quotes too, so "a", LF, "b" shows as "a b". In the row with
    // Hex, the ¥ within quotes stays a character while the one outside divides: Hex(7¥2) is 3.
    struct Row {
        std::string pasted, shown;
    };
    // clang-format off
    const Row rows[] = {
        {"12+3\n", "15"},   {"12+3\r\n", "15"},       {"12+3\r", "15"},
        {"1\n+\n2", "3"},   {"1\r\n+\r\n2", "3"},     {"\n7\r\n", "7"},
        {"\"a\nb\"", "a b"}, {"\"¥\n\"+Hex(7¥2)", "¥ 3"},
        // Blanks between two numbers are no operator, whatever their kind.
        {"1\n2", kestrin::compilerErrorText(1)},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Every row runs four times, for each way to paste with each way to evaluate.
        for (const auto& [how, paste] :
             {std::pair{"Ctrl+V", ctrlV}, std::pair{"the Edit menu", menu}}) {
            for (const auto& [key, evaluate] :
                 {std::pair{"Ret", ret}, std::pair{"Return", returnKey}}) {
                SCOPED_TRACE(std::string(how) + ", " + key + ": " + r.pasted);
                setField("", 0);
                // Without this a label left by the row before could pass for the new result; the
                // first three rows all show 15.
                win().ST1(0).SetText("");
                // The text goes to Qt's clipboard and to the fake one, so either paste finds it
                // whichever of the two it reads.
                QGuiApplication::clipboard()->setText(QString::fromStdString(r.pasted));
                clipboard->setText(r.pasted);
                paste();
                QApplication::processEvents();
                EXPECT_EQ(field().Text(), r.pasted) << "the field keeps what was pasted";
                evaluate();
                EXPECT_EQ(win().ST1(0).Text(), r.shown);
            }
        }
    }
}

// Whatever lands in the field (a paste is not bounded), Return ends in a result or an error
// within the run's budgets; the field itself is left as it was.
TEST_F(KeysTest, ReturnOnAHugeFieldTextStaysWithinTheBudgets) {
    // Builds a quoted literal, so the text is two characters longer than n.
    const auto literal = [](std::size_t n) { return "\"" + std::string(n, 'a') + "\""; };
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"a 900 KB literal measured", "Len(" + literal(900'000) + ")", "900000"},
        {"a 2 MB literal measured", "Len(" + literal(2'000'000) + ")", "RuntimeError:"},
        {"many long literals past the source bound", "Max(" + [&] {
             std::string s = "1";
             // Twelve literals of 100,000 characters make over 1.2 million in all: each is well
             // below the 900,000 accepted above, but their sum is not.
             for (int i = 0; i < 12; ++i) s += ",Len(" + literal(100'000) + ")";
             return s;
         }() + ")", "RuntimeError:"},
        {"a 900 KB result shown", literal(900'000), std::string(900'000, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setField(c.text, 0);
        typeNamed(Qt::Key_Return);
        // Compared with == inside EXPECT_TRUE, so a failure prints 40 characters of the label and
        // not two texts of up to megabytes.
        EXPECT_TRUE(win().ST1(0).Text() == c.shown) << win().ST1(0).Text().substr(0, 40);
        EXPECT_TRUE(field().Text() == c.text);
    }
}
