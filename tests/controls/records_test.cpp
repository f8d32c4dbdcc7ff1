/*
 * Feeds layout records to controls in a test window and compares two views of the result: the
 * properties the control reports and the state of the Qt widget behind it. Small helpers build
 * typed values and entry lists, `encode` turns a list into the bytes of a record for one kind, and
 * `applyRecord` hands those to a control that was made beforehand. A container has to be in the
 * window before a record names it, so the tests build from the outside in. Refusals are checked as
 * closely as successes: what was thrown, and that the control's earlier state survived.
 */
#include "harness.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using fw::layout::Byte;
using fw::layout::Colour;
using fw::layout::Entry;
using fw::layout::Kind;
using fw::layout::kNoIndex;
using fw::layout::Value;
using fwtest::TestWindow;

namespace {

Value text(const char* s) { return Value{std::string(s)}; }
Value integer(std::int64_t v) { return Value{v}; }
// Booleans travel as a Byte holding 1 or 0, a form of its own beside the 64-bit integer. A
// property such as Visible refuses a Byte of 2, so the bool is mapped explicitly.
Value flag(bool v) { return Value{Byte{std::uint8_t(v ? 1 : 0)}}; }

// The page panel of the window's layout: pages at window (18, 35).
fw::PagePanel& pagePanel(TestWindow& w) {
    // The Left and Top given here are the 18 and 35 that the geometry checks subtract for controls
    // placed directly on a page. The four panels also set the valid TabPanelIndex range to 1
    // through 4.
    auto& pp = w.make<fw::PagePanel>("PP");
    w.applyRecord(pp, fw::layout::encode(Kind::PagePanel, {{"Name", text("PP")}, {"Index", integer(kNoIndex)},
                                                           {"Left", integer(18)}, {"Top", integer(35)},
                                                           {"Width", integer(630)}, {"Height", integer(380)},
                                                           {"PanelCount", integer(4)},
                                                           {"SelectedPanelIndex", integer(0)},
                                                           {"InitialParent", text("")}}));
    return pp;
}

std::vector<Entry> placed(const char* name, std::int64_t index, std::int64_t left, std::int64_t top,
                          std::int64_t width, std::int64_t height, std::int64_t page,
                          const char* parent) {
    // The order matters to the refusal tests: InitialParent is the eighth entry, so an error about
    // it is expected at zero-based position 7. `page` counts from 1, and 0 goes with an empty
    // parent, meaning the control sits directly on the window.
    return {{"Name", text(name)},          {"Index", integer(index)},  {"Left", integer(left)},
            {"Top", integer(top)},         {"Width", integer(width)},  {"Height", integer(height)},
            {"TabPanelIndex", integer(page)}, {"InitialParent", text(parent)}};
}

// Appends without merging, so a name present in both lists stays in the record twice, with the one
// from `b` later. `a` is taken by value and serves as the result.
std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Records, WindowCoordinatesBecomeCoordinatesOfThePageThatHoldsTheControl) {
    TestWindow w;
    auto& pp = pagePanel(w);
    auto& key = w.make<fw::BevelButton>("BB", 7);
    // Page 1 is the panel's `page(0)`. The position becomes 411 - 18 = 393 across and 339 - 35 =
    // 304 down, while the size passes through unchanged.
    w.applyRecord(key, fw::layout::encode(Kind::BevelButton, placed("BB", 7, 411, 339, 57, 35, 1, "PP")));
    auto& field = w.make<fw::TextField>("EF2");
    w.applyRecord(field, fw::layout::encode(Kind::TextField, placed("EF2", kNoIndex, 60, 80, 300, 22, 3, "PP")));
    auto& arrow = w.make<fw::BevelButton>("PBB", 0);
    // With no container and page 0 nothing is subtracted, so window and widget coordinates are the
    // same.
    w.applyRecord(arrow, fw::layout::encode(Kind::BevelButton, placed("PBB", 0, 539, 420, 21, 16, 0, "")));

    EXPECT_EQ(key.widget()->parentWidget(), pp.page(0));
    EXPECT_EQ(key.widget()->geometry(), QRect(411 - 18, 339 - 35, 57, 35));
    EXPECT_EQ(field.widget()->parentWidget(), pp.page(2));
    EXPECT_EQ(field.widget()->geometry(), QRect(60 - 18, 80 - 35, 300, 22));
    EXPECT_EQ(arrow.widget()->parentWidget(), w.widget());
    EXPECT_EQ(arrow.widget()->geometry(), QRect(539, 420, 21, 16));
    // The model keeps window coordinates.
    EXPECT_EQ(key.Left(), 411);
    // The property keeps the record's one-based 3 even though the widget lives in `page(2)`.
    EXPECT_EQ(field.TabPanelIndex(), 3);
    EXPECT_EQ(field.InitialParent(), "PP");
}

TEST(Records, AContainerThatIsAnArrayMemberIsNamedByNameDollarIndex) {
    TestWindow w;
    pagePanel(w);
    auto& rr = w.make<fw::RoundRectangle>("RR", 0);
    // The frame is placed before the label below, because a container name that matches no control
    // in the window makes the record fail.
    w.applyRecord(rr, fw::layout::encode(Kind::RoundRectangle, placed("RR", 0, 225, 36, 420, 120, 1, "PP")));
    auto& st = w.make<fw::Label>("ST", 0);
    w.applyRecord(st, fw::layout::encode(Kind::Label, placed("ST", 0, 238, 58, 380, 24, 1, "RR$0")));
    EXPECT_EQ(st.widget()->parentWidget(), rr.widget());
    // Only the direct container's window position counts: 238 - 225 = 13 and 58 - 36 = 22.
    // Subtracting the page panel's 18 and 35 as well would shift the label.
    EXPECT_EQ(st.widget()->geometry(), QRect(238 - 225, 58 - 36, 380, 24));
    // On screen: the label's window position is the one the record gave.
    EXPECT_EQ(st.widget()->mapTo(w.widget(), QPoint(0, 0)), QPoint(238, 58));
}

TEST(Records, AnUnknownContainerOrPageFailsTheRecordClearly) {
    TestWindow w;
    pagePanel(w);
    struct Case {
        const char* parent;
        std::int64_t page;
    };
    // No RR exists in this window, so the first case fails on the name alone. PP is real but has
    // pages 1 to 4, which puts 5 just above the range and 0 just below it. The last case has a
    // suffix after the dollar sign that is no number.
    for (const Case& c : {Case{"RR$0", 1}, Case{"PP", 5}, Case{"PP", 0}, Case{"RR$x", 1}}) {
        SCOPED_TRACE(c.parent);
        // A label from a failed round stays in the window, so the growing control count gives the
        // next one an index of its own.
        auto& label = w.make<fw::Label>("ST", static_cast<std::int64_t>(w.controlCount()));
        EXPECT_ANY_THROW(w.applyEntries(label, {{"TabPanelIndex", integer(c.page)},
                                                {"InitialParent", text(c.parent)}}));
    }
}

// A control cannot be its own container, nor go into a control it holds: Qt's reparenting
// would never return. Such a record is refused whole, naming the record and the entry.
TEST(Records, AContainerThatIsTheControlOrLiesInsideItIsRefused) {
    using Make = std::function<fw::RectControl&(TestWindow&)>;
    // The page is 1 in these records whether the parent is a panel or a plain control such as
    // ST$1, so the container is what differs between the cases.
    const auto label = [](const char* parent) {
        return fw::layout::encode(Kind::Label, placed("ST", 3, 40, 50, 100, 20, 1, parent));
    };
    const auto frame = [](const char* parent) {
        return fw::layout::encode(Kind::RoundRectangle, placed("RR", 0, 225, 36, 420, 120, 1, parent));
    };
    // These run inside the loop, once the window and its nested controls exist. The first two make
    // a new control, while the last two look up one that is already placed and, for the frame,
    // already holds others.
    const Make canvasC = [](TestWindow& w) -> fw::RectControl& { return w.make<fw::Canvas>("C"); };
    const Make label3 = [](TestWindow& w) -> fw::RectControl& { return w.make<fw::Label>("ST", 3); };
    const Make pp = [](TestWindow& w) -> fw::RectControl& { return w.control<fw::PagePanel>("PP"); };
    const Make rr = [](TestWindow& w) -> fw::RectControl& { return w.control<fw::RoundRectangle>("RR", 0); };
    struct Case {
        const char* what;
        Make target;
        std::string record;
        // Zero-based position of the entry the error must point to.
        int entry;
        const char* message;
        const char* container;  // the same container, set directly
    };
    // The canvas record is written as raw bytes with an explicit length of 19: fourteen characters
    // up to and including the space, four bytes, and the C. Without the length the string would
    // end at the first zero byte. The C is a separate literal because the hex escape before it
    // would otherwise take it in as another hex digit.
    const Case cases[] = {
        // Found by fuzzing: the only entry of a canvas "C" names "C".
        {"a canvas naming itself", canvasC, std::string("InitialParent \x01\x00\x00\x00" "C", 19), 0,
         "is the control itself", "C"},
        {"a label naming itself after its place", label3, label("ST$3"), 7, "is the control itself", "ST$3"},
        {"the page panel naming itself", pp,
         fw::layout::encode(Kind::PagePanel, {{"TabPanelIndex", integer(1)}, {"InitialParent", text("PP")}}), 1,
         "is the control itself", "PP"},
        {"a frame naming the label inside it", rr, frame("ST$1"), 7, "lies inside the control", "ST$1"},
        {"a frame naming a label two levels inside it", rr, frame("ST$2"), 7, "lies inside the control", "ST$2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWindow w;
        pagePanel(w);
        // RR 0 on page 1 holds ST 1, which holds ST 2.
        auto& outer = w.make<fw::RoundRectangle>("RR", 0);
        w.applyRecord(outer, frame("PP"));
        auto& inner = w.make<fw::Label>("ST", 1);
        w.applyRecord(inner, fw::layout::encode(Kind::Label, placed("ST", 1, 238, 58, 380, 24, 1, "RR$0")));
        auto& innermost = w.make<fw::Label>("ST", 2);
        w.applyRecord(innermost, fw::layout::encode(Kind::Label, placed("ST", 2, 240, 60, 30, 20, 1, "ST$1")));
        // An assertion rather than an expectation, since the cases about a container lying inside
        // the control mean nothing if this nesting was not built.
        ASSERT_EQ(innermost.widget()->parentWidget(), inner.widget());

        fw::RectControl& target = c.target(w);
        // Taken after the target is obtained, because a newly made canvas or label has its own
        // starting parent and place, unlike the panel and frame that records have already
        // positioned.
        QWidget* const parentBefore = target.widget()->parentWidget();
        const std::string containerBefore = target.InitialParent();
        const QRect placeBefore = target.widget()->geometry();
        // Caught by hand so the error's fields can be examined. The "R" passed in is the record
        // name that must come back from `record()`, and any other exception type escapes and fails
        // the test.
        try {
            w.applyRecord(target, c.record, "R");
            ADD_FAILURE() << "accepted";
        } catch (const fw::layout::LayoutError& e) {
            EXPECT_EQ(e.record(), "R");
            EXPECT_EQ(e.entry(), c.entry) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("InitialParent"), std::string::npos) << e.what();
        }
        // Set directly, or as typed entries, the same container is refused as well.
        EXPECT_THROW(target.SetInitialParent(c.container), fw::ControlError);
        // Left comes before the bad entry on purpose: if entries took effect as they were read,
        // the geometry check below would see the control moved to 1.
        EXPECT_THROW(w.applyEntries(target, {{"Left", integer(1)}, {"InitialParent", text(c.container)}}),
                     fw::layout::LayoutError);
        // Nothing was set, and the controls inside stay where they were.
        EXPECT_EQ(target.widget()->parentWidget(), parentBefore);
        EXPECT_EQ(target.InitialParent(), containerBefore);
        EXPECT_EQ(target.widget()->geometry(), placeBefore);
        EXPECT_EQ(innermost.widget()->parentWidget(), inner.widget());
        EXPECT_EQ(inner.widget()->parentWidget(), outer.widget());
    }
}

TEST(Records, EachKindSetsWhatItsRecordNames) {
    TestWindow w;
    pagePanel(w);
    const Colour yellow{{0x00, 0xFF, 0xFF, 0x00}};  // stored blue, green, red

    auto& label = w.make<fw::Label>("ST", 13);
    w.applyRecord(label, fw::layout::encode(Kind::Label,
        placed("ST", 13, 625, 58, 16, 85, 1, "PP") +
        std::vector<Entry>{{"Value", text("X\rY\rZ")}, {"Multiline", flag(true)},
                           {"TextAlignment", integer(3)}, {"TextColor", Value{yellow}},
                           {"FontName", text("Osaka")}, {"FontSize", Value{22.0f}},
                           {"Bold", flag(true)}, {"Tooltip", text("計算結果")}}));
    auto* ql = static_cast<QLabel*>(label.widget());
    EXPECT_EQ(label.Text(), "X\rY\rZ");
    // The model keeps carriage returns as line ends, while the QLabel gets line feeds.
    EXPECT_EQ(ql->text(), "X\nY\nZ");
    // Tested with a mask because a Qt alignment also carries vertical flags, so comparing for
    // equality could fail on a label that is correctly right-aligned.
    EXPECT_TRUE(ql->alignment() & Qt::AlignRight);
    // The bytes 00, FF, FF read as blue 0, green 255 and red 255, which QColor takes in the
    // opposite order as (255, 255, 0).
    EXPECT_EQ(ql->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    // A font size from a record is in pixels, not points; a point size would vary with the
    // screen's resolution.
    EXPECT_EQ(ql->font().pixelSize(), 22);
    EXPECT_TRUE(ql->font().bold());
    EXPECT_EQ(label.HelpTag(), "計算結果");
    EXPECT_EQ(ql->toolTip(), "計算結果");

    auto& key = w.make<fw::BevelButton>("SBB", 0);
    w.applyRecord(key, fw::layout::encode(Kind::BevelButton,
        std::vector<Entry>{{"Caption", text("x&&y")}, {"Enabled", flag(false)}, {"Value", flag(false)},
                           {"HasBackgroundColor", flag(true)}, {"BackgroundColor", Value{yellow}},
                           {"AllowFocus", flag(true)}, {"FontSize", Value{0.0f}}}));
    EXPECT_EQ(key.Caption(), "x&&y");
    EXPECT_FALSE(key.Enabled());
    EXPECT_FALSE(key.widget()->isEnabled());
    EXPECT_EQ(key.BackgroundColor(), yellow);
    EXPECT_EQ(key.widget()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(key.widget()->font().pointSizeF(), QApplication::font().pointSizeF());  // size 0: default

    auto& field = w.make<fw::TextField>("EF1");
    // A MaximumCharactersAllowed of 0 must not act as a limit of zero characters: the three
    // characters of "1+2" have to survive, although the limit comes later in the record than the
    // text.
    w.applyRecord(field, fw::layout::encode(Kind::TextField,
        std::vector<Entry>{{"Value", text("1+2")}, {"ReadOnly", flag(true)}, {"TextAlignment", integer(2)},
                           {"Password", flag(false)}, {"MaximumCharactersAllowed", integer(0)}}));
    auto* qf = static_cast<QLineEdit*>(field.widget());
    EXPECT_EQ(field.Text(), "1+2");
    EXPECT_EQ(qf->text(), "1+2");
    EXPECT_TRUE(qf->isReadOnly());
    EXPECT_TRUE(qf->alignment() & Qt::AlignHCenter);

    auto& area = w.make<fw::TextArea>("EF3");
    w.applyRecord(area, fw::layout::encode(Kind::TextArea,
        std::vector<Entry>{{"Value", text("")}, {"LineSpacing", Value{1.0}}, {"Enabled", flag(false)}}));
    EXPECT_FALSE(area.Enabled());
    EXPECT_EQ(area.LineSpacing(), 1.0);

    auto& gb = w.make<fw::GroupBox>("GB");
    w.applyRecord(gb, fw::layout::encode(Kind::GroupBox, {{"Caption", text("モード")}}));
    EXPECT_EQ(static_cast<QGroupBox*>(gb.widget())->title(), "モード");

    auto& rect = w.make<fw::Rectangle>("RA", 1);
    w.applyRecord(rect, fw::layout::encode(Kind::Rectangle, {{"BorderThickness", Value{3.0}},
                                                             {"FillColor", Value{yellow}}}));
    EXPECT_EQ(rect.BorderThickness(), 3.0);
    EXPECT_EQ(rect.FillColor(), yellow);

    // A canvas record sets Transparent twice; the later entry stays.
    auto& canvas = w.make<fw::Canvas>("RCV", 0);
    w.applyRecord(canvas, fw::layout::encode(Kind::Canvas, {{"Transparent", flag(false)}, {"AllowFocus", flag(false)},
                                                            {"Transparent", flag(true)}}));
    EXPECT_TRUE(canvas.Transparent());
    EXPECT_EQ(canvas.widget()->focusPolicy(), Qt::NoFocus);

    // A timer has no widget to place, so it is handed over through `add`, which takes ownership
    // and returns a reference of the timer's own type. The RunMode entry is read back as `Mode()`.
    auto& timer = w.add("TM0", std::make_unique<fw::Timer>());
    w.applyRecord(timer, fw::layout::encode(Kind::Timer, {{"RunMode", integer(2)}, {"Period", integer(100)}}));
    EXPECT_EQ(timer.Mode(), 2);
    EXPECT_EQ(timer.Period(), 100);
}

TEST(Records, NoEventFiresWhileARecordIsApplied) {
    TestWindow w;
    auto& pp = w.make<fw::PagePanel>("PP");
    auto& rb = w.make<fw::RadioButton>("RB", 0);
    auto& field = w.make<fw::TextField>("EF1");
    auto& area = w.make<fw::TextArea>("EF0");
    int events = 0;
    // The handlers are connected before the records are applied and share one counter, so a single
    // stray event from any of the four controls shows up.
    pp.Change.connect([&](fw::PagePanel&) { ++events; });
    rb.Action.connect([&](fw::RadioButton&) { ++events; });
    field.TextChange.connect([&](fw::TextField&) { ++events; });
    area.TextChange.connect([&](fw::TextArea&) { ++events; });

    w.applyRecord(pp, fw::layout::encode(Kind::PagePanel, {{"SelectedPanelIndex", integer(2)}}));
    w.applyRecord(rb, fw::layout::encode(Kind::RadioButton, {{"Value", flag(true)}}));
    w.applyRecord(field, fw::layout::encode(Kind::TextField, {{"Value", text("0")}}));
    w.applyRecord(area, fw::layout::encode(Kind::TextArea, {{"Value", text("memo")}}));
    EXPECT_EQ(events, 0);
    // SelectedPanelIndex counts from 0, unlike TabPanelIndex, and is the same number that
    // `Value()` reports.
    EXPECT_EQ(pp.Value(), 2);
    EXPECT_TRUE(rb.Value());

    // Outside a record the same changes are raised.
    pp.SetValue(1);
    // Both calls make a real change, the page from 2 to 1 and the text from "0" to "1", so exactly
    // two events are due. Setting the text the field already holds would raise none.
    field.SetText("1");
    EXPECT_EQ(events, 2);
}

TEST(Records, EveryPropertyOfEveryKindHasASetter) {
    // Kept by hand: a new kind is covered only once it is added both here and to the switch below.
    const std::vector<Kind> kinds = {Kind::Window,      Kind::PagePanel, Kind::GroupBox, Kind::RadioButton,
                                     Kind::Label,       Kind::BevelButton, Kind::Rectangle,
                                     Kind::RoundRectangle, Kind::TextField, Kind::TextArea, Kind::Canvas,
                                     Kind::Timer};
    for (Kind kind : kinds) {
        SCOPED_TRACE(fw::layout::kindName(kind));
        TestWindow w;
        std::unique_ptr<fw::Control> made;
        switch (kind) {
            case Kind::PagePanel: made = std::make_unique<fw::PagePanel>(); break;
            case Kind::GroupBox: made = std::make_unique<fw::GroupBox>(); break;
            case Kind::RadioButton: made = std::make_unique<fw::RadioButton>(); break;
            case Kind::Label: made = std::make_unique<fw::Label>(); break;
            case Kind::BevelButton: made = std::make_unique<fw::BevelButton>(); break;
            case Kind::Rectangle: made = std::make_unique<fw::Rectangle>(); break;
            case Kind::RoundRectangle: made = std::make_unique<fw::RoundRectangle>(); break;
            case Kind::TextField: made = std::make_unique<fw::TextField>(); break;
            case Kind::TextArea: made = std::make_unique<fw::TextArea>(); break;
            case Kind::Canvas: made = std::make_unique<fw::Canvas>(); break;
            case Kind::Timer: made = std::make_unique<fw::Timer>(); break;
            default: break;
        }
        // The window is the target for Kind::Window, which the switch leaves to its default branch
        // with nothing made. A kind listed above but absent from the switch would therefore be
        // tried on the window by mistake.
        fw::layout::Target* target = &w;
        if (made) target = &w.addControl("C", std::move(made));
        std::vector<Entry> entries;
        for (std::string_view name : fw::layout::propertyOrder(kind)) {
            Value v;
            // The dereference relies on `formOf` knowing a form for each name that `propertyOrder`
            // lists for the same kind.
            switch (*fw::layout::formOf(kind, name)) {
                // The name matches the "C" the control was added under. The other texts stay
                // empty, InitialParent among them, so no container is looked up.
                case fw::layout::Form::Text: v = std::string(name == "Name" ? "C" : ""); break;
                case fw::layout::Form::Integer:
                    // Values are chosen to be valid together, since one bad entry fails the
                    // record: no index, page 0 to go with the empty parent, four panels. The
                    // remaining integers are all 100, so a minimum size never exceeds its maximum.
                    v = std::int64_t{name == "Index" ? kNoIndex : name == "TabPanelIndex" ? 0
                                     : name == "PanelCount" ? 4 : name == "RunMode" ? 2 : 100};
                    break;
                case fw::layout::Form::Double: v = 2.0; break;
                case fw::layout::Form::Single: v = 12.0f; break;
                case fw::layout::Form::Colour: v = Colour{{1, 2, 3, 0}}; break;
                case fw::layout::Form::Byte: v = Byte{name == "Visible" || name == "Enabled" ? std::uint8_t(1) : std::uint8_t(0)}; break;
            }
            // Replaces the general 100, which would be no page of a four-panel control.
            if (name == "SelectedPanelIndex") v = std::int64_t{0};
            entries.push_back({std::string(name), v});
        }
        EXPECT_NO_THROW(w.applyRecord(*target, fw::layout::encode(kind, entries)));
    }
}

TEST(Records, ANameTheKindLacksOrAValueOfTheWrongFormIsRefused) {
    TestWindow w;
    auto& label = w.make<fw::Label>("ST", 1);
    // Called directly, a property setter reports a refusal as `std::invalid_argument`; the
    // `LayoutError` that carries record and entry appears when a whole record or entry list is
    // applied.
    EXPECT_THROW(label.setLayoutProperty("Caption", text("x")), std::invalid_argument);
    EXPECT_THROW(label.setLayoutProperty("Value", flag(true)), std::invalid_argument);
    // The form is right here but the value is not: a boolean Byte may only be 0 or 1.
    EXPECT_THROW(label.setLayoutProperty("Visible", Value{Byte{2}}), std::invalid_argument);
    auto& pp = w.make<fw::PagePanel>("PP");
    EXPECT_THROW(pp.setLayoutProperty("TabStop", flag(true)), std::invalid_argument);
    EXPECT_THROW(w.setLayoutProperty("Caption", text("x")), std::invalid_argument);
    auto& timer = w.add("TM1", std::make_unique<fw::Timer>());
    EXPECT_THROW(timer.setLayoutProperty("Left", integer(1)), std::invalid_argument);
}

// Hostile numbers reach no control: the record is refused whole and the control keeps its state.
TEST(Records, HostileNumbersLeaveTheControlAsItWas) {
    TestWindow w;
    auto& pp = pagePanel(w);
    auto& label = w.make<fw::Label>("ST", 0);
    w.applyRecord(label, fw::layout::encode(Kind::Label, placed("ST", 0, 40, 50, 100, 20, 0, "")));
    const QRect before = label.widget()->geometry();
    const std::int64_t minimumWidth = w.MinimumWidth(), maximumWidth = w.MaximumWidth();

    const std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    // The count has to be refused before any page is made for it, as a billion widgets would
    // exhaust memory.
    EXPECT_THROW(w.applyRecord(pp, fw::layout::encode(Kind::PagePanel, {{"PanelCount", integer(1'000'000'000)}})),
                 fw::layout::LayoutError);
    EXPECT_THROW(w.applyRecord(label, fw::layout::encode(Kind::Label, {{"Left", integer(int64Min)}})),
                 fw::layout::LayoutError);
    // Left 8 is harmless alone, and the width is the largest 32-bit int, so the right edge would
    // overflow. The label must still report Left 40 afterwards, which shows the good entry was not
    // kept either.
    EXPECT_THROW(w.applyRecord(label, fw::layout::encode(Kind::Label, {{"Left", integer(8)}, {"Width", integer(2147483647)}})),
                 fw::layout::LayoutError);
    // Either limit would do by itself; the pair is refused because 700 as a minimum lies above 600
    // as a maximum.
    EXPECT_THROW(w.applyRecord(w, fw::layout::encode(Kind::Window, {{"MinimumWidth", integer(700)}, {"MaximumWidth", integer(600)}})),
                 fw::layout::LayoutError);

    EXPECT_EQ(pp.PanelCount(), 4);
    EXPECT_EQ(label.Left(), 40);
    EXPECT_EQ(label.widget()->geometry(), before);
    EXPECT_EQ(w.MinimumWidth(), minimumWidth);
    EXPECT_EQ(w.MaximumWidth(), maximumWidth);

    // A minimum set above the maximum one entry at a time still leaves the width a sound value.
    w.SetMaximumWidth(600);
    // The direct setters accept the crossed limits that a record may not bring. The minimum then
    // wins: 100 is within the maximum of 600 but is raised to 700. Applying the maximum last would
    // give 600, and `std::clamp` is undefined when its lower bound exceeds the upper.
    w.SetMinimumWidth(700);
    w.SetWidth(100);
    EXPECT_EQ(w.Width(), 700);
}

}  // namespace
