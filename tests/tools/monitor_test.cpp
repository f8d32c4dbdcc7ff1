// The key-code monitor of page 3: keys typed into its fields and keys held at a tick of TM1.

#include "framework/services/realservices.h"
#include "framework/text/text.h"
#include "page_fixture.h"
#include "support/label_ink.h"
#include "tools/conversions.h"

#include <functional>
#include <set>
#include <vector>

namespace {

using toolstest::PageTest;

// Drives the key monitor by two routes and reads the labels it writes. A key event sent to one of
// the fields EF2, EF4, EF5 or EF6 shows its character code in ST 8 and its name in ST1 5 at once.
// A direct call of TM1_Action reads the held keys and shows the lowest key code in ST 9, and for
// some keys a name in ST1 5. Both routes share ST1 5, so the tests put a known text there before
// they compare it.
class MonitorTest : public PageTest {
protected:
    // Turning the page here gives each test page 3 with EF2 to EF6 enabled and the focus in EF2.
    MonitorTest() { showConversionPage(); }
};

TEST_F(MonitorTest, TypedKeysShowTheirCodeAndName) {
    struct Case {
        std::string field;
        std::string text;           // typed as text, or
        Qt::Key key = Qt::Key_unknown;  // pressed as a key
        Qt::KeyboardModifiers modifiers = {};
        std::string code;           // ST 8
        std::string name;           // ST1 5
    };
    // Names depend on the field: Tab reads "Tab" in EF2 but stays a raw "\t" in EF4, and a blank
    // reads "Space" in EF2 but " " in EF6. The hex part has no leading zero here (9 gives &&h9),
    // while the key codes of a tick are padded to two digits (0 gives &&h00).
    const std::vector<Case> cases = {
        {"EF2", "a", {}, {}, "97 (&&h61)", "a"},
        {"EF2", " ", {}, {}, "32 (&&h20)", "Space"},
        {"EF2", {}, Qt::Key_Tab, {}, "9 (&&h9)", "Tab"},
        {"EF2", {}, Qt::Key_Enter, Qt::KeypadModifier, "3 (&&h3)", "Enter"},
        {"EF2", {}, Qt::Key_Return, {}, "13 (&&hD)", "Return"},
        {"EF2", {}, Qt::Key_Left, {}, "28 (&&h1C)", "←"},
        {"EF2", {}, Qt::Key_Delete, {}, "127 (&&h7F)", "Delete→"},
        {"EF2", "あ", {}, {}, "12354 (&&h3042)", "あ"},
        {"EF4", {}, Qt::Key_Tab, {}, "9 (&&h9)", "\t"},
        {"EF5", "A", {}, {}, "65 (&&h41)", "A"},
        {"EF6", " ", {}, {}, "32 (&&h20)", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + c.code);
        fw::TextField& field = c.field == "EF2" ? w->EF2() : c.field == "EF4" ? w->EF4()
                             : c.field == "EF5" ? w->EF5() : w->EF6();
        w->ST(8).SetText("");
        w->ST1(5).SetText("");
        field.SetFocus();
        // Text wins over the key, so rows with text can leave the key as {}. The other rows need a
        // real key event, because Left or Delete has no text to type.
        if (!c.text.empty()) type(field.widget(), c.text);
        else QTest::keyClick(field.widget(), c.key, c.modifiers);
        EXPECT_EQ(w->ST(8).Text(), c.code);
        EXPECT_EQ(w->ST1(5).Text(), c.name);
    }
}

// Keys that type no printable character show nothing in the key label (no missing-glyph box),
// though the label keeps the key; the code columns still give their codes.
TEST_F(MonitorTest, KeysWithoutACharacterShowNoGlyph) {
    struct Case {
        std::string field;
        Qt::Key key;
        int virtualCode;
    };
    const std::vector<Case> cases = {
        {"EF2", Qt::Key_Escape, 53}, {"EF2", Qt::Key_F1, 122}, {"EF2", Qt::Key_F5, 96},
        {"EF2", Qt::Key_F12, 111},   {"EF4", Qt::Key_Escape, 53}, {"EF4", Qt::Key_Left, 123},
        {"EF5", Qt::Key_Up, 126},    {"EF6", Qt::Key_F3, 99},
    };
    fw::Label& name = w->ST1(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + QKeySequence(c.key).toString().toStdString());
        fw::TextField& field = c.field == "EF2" ? w->EF2() : c.field == "EF4" ? w->EF4()
                             : c.field == "EF5" ? w->EF5() : w->EF6();
        // A visible marker: if the key wrote nothing, the label would still hold x, whose code 120
        // fails the range check below, and its ink would fail the next one.
        name.SetText("x");
        field.SetFocus();
        QTest::keyClick(field.widget(), c.key);
        // The label keeps the key: a control or private-use character.
        const std::string typed = name.Text();
        const std::int64_t code = fw::Asc(typed);
        EXPECT_TRUE(code < 32 || (code >= 0xE000 && code <= 0xF8FF)) << code;
        EXPECT_TRUE(labeltest::inkRect(labeltest::drawn(name)).isEmpty());
        EXPECT_EQ(w->ST(8).Text(), kestrin::tools::characterCodeText(fw::Asc(typed)));
        // Without the release, Escape (53) from the first row would stay held and hide F1 (122) in
        // the second, since a tick shows the lowest code.
        held->releaseAll();
        held->press(c.virtualCode);
        w->TM1_Action(w->TM1());
        EXPECT_EQ(w->ST(9).Text(), kestrin::tools::keyCodeText(c.virtualCode));
        // The same drawing helper must find ink here, so an empty result for the name label means
        // a blank label and not a failed drawing.
        EXPECT_FALSE(labeltest::inkRect(labeltest::drawn(w->ST(9))).isEmpty());
    }
}

// The monitor only watches the keys: EF2 still takes its text, and a key that EF4 refuses is shown
// in ST1 5 all the same.
TEST_F(MonitorTest, TypedKeysStillReachTheField) {
    typeIntoEF2("a b");
    EXPECT_EQ(w->EF2().Text(), "a b");
    type(w->EF4().widget(), "x");
    EXPECT_EQ(w->EF4().Text(), "");  // read-only
    EXPECT_EQ(w->ST1(5).Text(), "x");
}

TEST_F(MonitorTest, ATickShowsTheLowestHeldKey) {
    struct Case {
        std::set<int> held;
        std::string code;  // ST 9
        std::string name;  // ST1 5
    };
    // Key 0 is a real key, so it cannot stand for "none held": {0, 56} shows 0, not Shift. It has
    // no name, so ST1 5 keeps "before". Code 127 still shows, while 128 and 200, like an empty
    // set, leave both labels alone.
    const std::vector<Case> cases = {
        {{0}, "0 (&&h00)", "before"},
        {{56}, "56 (&&h38)", "Shift"},
        {{0, 56}, "0 (&&h00)", "before"},
        {{55, 56}, "55 (&&h37)", "Command"},
        {{105}, "105 (&&h69)", "F13"},
        {{102}, "102 (&&h66)", "英数"},
        {{127}, "127 (&&h7F)", "before"},
        {{128, 200}, "before", "before"},
        {{}, "before", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + c.name);
        held->releaseAll();
        for (int k : c.held) held->press(k);
        w->ST(9).SetText("before");
        w->ST1(5).SetText("before");
        w->TM1_Action(w->TM1());
        EXPECT_EQ(w->ST(9).Text(), c.code);
        EXPECT_EQ(w->ST1(5).Text(), c.name);
    }
}

// Keys typed on the window as the user types them, followed by the real held-key service, with
// ticks of TM1 in between: a tap shorter than the period shows at the next tick, as a held key.
TEST_F(MonitorTest, AKeyTappedSinceTheLastTickShowsAsHeldForThatTick) {
    // Takes the place of the fixture's FakeHeldKeys for this test, so the key events sent below
    // set the held state instead of calls to press(). The alias names the interface it stands in
    // for.
    struct RealHeldKeys : fw::RealHeldKeys {
        using Interface = fw::HeldKeys;
    };
    fw::ScopedFake<RealHeldKeys> keys;
    QWidget* field = w->EF2().widget();
    // Returns an action instead of sending the key at once, so building the table types nothing
    // and each step's keys fall between two ticks. The inner lambda copies field and key because
    // it outlives this call.
    const auto tap = [field](Qt::Key key) { return [field, key] { QTest::keyClick(field, key); }; };
    const auto press = [field](Qt::Key key) {
        return [field, key] { QTest::keyPress(field, key); };
    };
    const auto release = [field](Qt::Key key) {
        return [field, key] { QTest::keyRelease(field, key); };
    };
    const std::function<void()> nothing = [] {};
    struct Step {
        const char* what;
        std::function<void()> keys;  // between the last tick and this one
        std::string code;            // ST 9
        // Left empty where the name is not checked.
        std::string name = {};       // ST1 5, when the tick names the key
    };
    // The held state runs on from row to row, so the order matters. A tap lasts for one tick:
    // after 9 shows 25, a tick without new keys shows nothing. While Shift (56) is held, a tapped
    // 7 (26) is lower and hides it for that tick.
    const std::vector<Step> steps = {
        {"← held", press(Qt::Key_Left), "123 (&&h7B)"},
        {"← released", release(Qt::Key_Left), "before"},
        {"7 tapped", tap(Qt::Key_7), "26 (&&h1A)"},
        {"8 tapped", tap(Qt::Key_8), "28 (&&h1C)"},
        {"9 tapped", tap(Qt::Key_9), "25 (&&h19)"},
        {"nothing since", nothing, "before"},
        {"7 and 9 tapped: the lower code",
         [&] {
             tap(Qt::Key_7)();
             tap(Qt::Key_9)();
         },
         "25 (&&h19)"},
        {"F13 tapped", tap(Qt::Key_F13), "105 (&&h69)", "F13"},
        {"Shift held", press(Qt::Key_Shift), "56 (&&h38)", "Shift"},
        {"Shift still held", nothing, "56 (&&h38)", "Shift"},
        {"7 tapped while Shift is held", tap(Qt::Key_7), "26 (&&h1A)"},
        {"Shift released", release(Qt::Key_Shift), "before", "before"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        w->ST(9).SetText("before");
        w->ST1(5).SetText("before");
        s.keys();
        w->TM1_Action(w->TM1());
        EXPECT_EQ(w->ST(9).Text(), s.code);
        if (!s.name.empty()) {
            EXPECT_EQ(w->ST1(5).Text(), s.name);
        }
    }
    // PP counts from 0, so 2 is page 3.
    EXPECT_EQ(w->PP().Value(), 2) << "the keys stayed on page 3";
}

// Every key starts pressed, so both halves are tested: 0 to 22 must come up, and 23 to 55 must
// stay down.
TEST_F(MonitorTest, ATickReleasesTheFirst23PageTwoKeys) {
    for (int i = 0; i < 56; ++i) w->FBB(i).SetValue(true);
    w->TM1_Action(w->TM1());
    for (int i = 0; i < 56; ++i) EXPECT_EQ(w->FBB(i).Value(), i > 22) << i;
}

}  // namespace
