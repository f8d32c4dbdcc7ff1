// Byte layout of records, parsing, and application to a target.

#include "support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace layout_test;

namespace {

// Tests the record codec in both directions: entries go through encode to bytes, and the bytes
// come back through decode or are applied to a RecordingTarget that keeps what it was given. A
// record is a run of entries with nothing between them, each a name, one blank and a value whose
// length follows from its form. storedForm wraps a record in a length byte and a closing NUL, and
// recordOfStoredForm unwraps it with a count supplied by the caller. checkOrder is a separate
// step, so encode and decode also take partial records. Failures are LayoutErrors that carry the
// record's name and a zero-based entry index.
std::vector<Entry> windowEntries() {
    return {
        {"Width", I(660)}, {"Height", I(460)}, {"MinimumWidth", I(64)}, {"MinimumHeight", I(64)},
        {"MaximumWidth", I(32000)}, {"MaximumHeight", I(32000)}, {"Type", I(4)},
        {"Title", T("Kestrin")}, {"HasCloseButton", B(1)}, {"HasMaximizeButton", B(0)},
        {"HasMinimizeButton", B(0)}, {"HasFullScreenButton", B(0)}, {"Resizeable", B(0)},
        {"Composite", B(1)}, {"MacProcID", I(0)}, {"FullScreen", B(0)},
        {"DefaultLocation", I(0)}, {"Visible", B(1)}, {"HasBackgroundColor", B(1)},
        {"BackgroundColor", Colour{{0xFF, 0xFF, 0xFF, 0x00}}}, {"MenuBarVisible", B(1)},
        {"LiveResize", B(0)},
    };
}

// A complete page panel record in its required order. TabPanelIndex comes before TabIndex here,
// the reverse of the canvas, and the order test below swaps these two by position, so an entry
// inserted before them would shift its indexes.
std::vector<Entry> pagePanelEntries() {
    return {
        {"Name", T("PP")}, {"Index", I(kNoIndex)}, {"Left", I(0)}, {"Top", I(0)},
        {"Width", I(660)}, {"Height", I(460)}, {"LockLeft", B(0)}, {"LockTop", B(0)},
        {"LockRight", B(0)}, {"LockBottom", B(0)}, {"TabPanelIndex", I(0)}, {"TabIndex", I(0)},
        {"AllowAutoDeactivate", B(1)}, {"Enabled", B(1)}, {"Tooltip", T("")},
        {"PanelCount", I(4)}, {"Transparent", B(0)}, {"SelectedPanelIndex", I(0)},
        {"Visible", B(1)}, {"InitialParent", T("")},
    };
}

// A canvas whose first Transparent is 0, so that the later entry visibly decides.
std::vector<Entry> canvasEntries() {
    // The two Transparent entries stand at indexes 20 and 22 with DoubleBuffer between them. Tests
    // below use those positions directly. The Japanese tooltip puts multi-byte text into the
    // records that are later cut and damaged.
    return {
        {"Name", T("SystemCV")}, {"Index", I(0)}, {"Left", I(8)}, {"Top", I(6)},
        {"Width", I(14)}, {"Height", I(14)}, {"LockLeft", B(1)}, {"LockTop", B(1)},
        {"LockRight", B(0)}, {"LockBottom", B(0)}, {"TabIndex", I(3)}, {"TabPanelIndex", I(0)},
        {"TabStop", B(1)}, {"AllowAutoDeactivate", B(1)}, {"Enabled", B(1)},
        {"Tooltip", T("終了")}, {"AllowFocusRing", B(0)}, {"Visible", B(1)},
        {"AllowFocus", B(0)}, {"AllowTabs", B(0)}, {"Transparent", B(0)},
        {"DoubleBuffer", B(0)}, {"Transparent", B(1)}, {"InitialParent", T("")},
    };
}

TEST(LayoutRecord, WindowRecordBytes) {
    const auto entries = windowEntries();
    ASSERT_NO_THROW(checkOrder(Kind::Window, entries, "Window"));
    const std::string rec = encode(Kind::Window, entries, "Window");
    // The 374 bytes are 254 for the names, 22 blanks and 98 for the values: nine integers of 8
    // bytes, eleven single bytes, a 4-byte colour, and a title of a 4-byte count plus 7
    // characters.
    EXPECT_EQ(rec.size(), 374u);
    // "Width " and 8 bytes make 14, "Height " and 8 bytes make 15, together 29. Integers are
    // little-endian: 660 is 0x294, stored as 94 02, and 460 is 0x1CC, stored as CC 01.
    EXPECT_EQ(hex(rec.substr(0, 29)),
              "57 69 64 74 68 20 94 02 00 00 00 00 00 00 "
              "48 65 69 67 68 74 20 CC 01 00 00 00 00 00 00");
    // The last entry, LiveResize 0, closes the record.
    EXPECT_EQ(rec.substr(rec.size() - 12), std::string("LiveResize \0", 12));
    EXPECT_NE(rec.find(bytes("42 61 63 6B 67 72 6F 75 6E 64 43 6F 6C 6F 72 20 FF FF FF 00")),
              std::string::npos);

    const std::string stored = storedForm(rec);
    // A count of 374 does not fit in one byte, so the length byte stays at 255. The reader
    // therefore needs the real count from outside, as in the call below.
    EXPECT_EQ(static_cast<unsigned char>(stored[0]), 255u);
    EXPECT_EQ(stored.size(), 376u);
    EXPECT_EQ(stored.back(), '\0');
    EXPECT_EQ(recordOfStoredForm(stored, 374, "Window"), rec);

    EXPECT_EQ(decode(Kind::Window, rec, "Window"), entries);
}

TEST(LayoutRecord, PagePanelRecordStartsWithNameAndNoIndex) {
    const auto entries = pagePanelEntries();
    ASSERT_NO_THROW(checkOrder(Kind::PagePanel, entries));
    const std::string rec = encode(Kind::PagePanel, entries, "PP");
    // Name takes 5 + 4 + 2 = 11 bytes and Index 6 + 8 = 14, which gives the 25 compared. Read as a
    // little-endian 64-bit integer, the index is -2147483648, the lowest 32-bit value widened with
    // its sign.
    EXPECT_EQ(hex(rec.substr(0, 25)),
              "4E 61 6D 65 20 02 00 00 00 50 50 "
              "49 6E 64 65 78 20 00 00 00 80 FF FF FF FF");
    EXPECT_GT(rec.size(), 255u);
    EXPECT_EQ(static_cast<unsigned char>(storedForm(rec)[0]), 255u);
}

// Each value form, byte for byte, both ways.
TEST(LayoutRecord, ValueForms) {
    struct Case { const char* what; Kind kind; Entry entry; std::string bytes; };
    // The expected bytes follow from the forms. -224 in two's complement ends in 0x20 (256 - 224 =
    // 32) with FF above it, 12.5f is 0x41480000 stored low byte first, and the three Japanese
    // characters count as 9 because the text length is in UTF-8 bytes.
    const Case cases[] = {
        {"no index", Kind::Label, {"Index", I(kNoIndex)}, bytes("496E64657820 00000080FFFFFFFF")},
        {"member 0", Kind::Label, {"Index", I(0)}, bytes("496E64657820 0000000000000000")},
        {"negative left", Kind::Label, {"Left", I(-224)}, bytes("4C65667420 20FFFFFFFFFFFFFF")},
        {"empty text", Kind::Label, {"Value", T("")}, bytes("56616C756520 00000000")},
        {"Japanese counted in bytes", Kind::Label, {"Value", T("計算機")},
         bytes("56616C756520 09000000") + "計算機"},
        {"carriage returns", Kind::Label, {"Value", T("X\rY\rZ")},
         bytes("56616C756520 05000000 580D590D5A")},
        {"leading blanks", Kind::BevelButton, {"Caption", T("     0")},
         bytes("43617074696F6E20 06000000 202020202030")},
        {"double", Kind::RoundRectangle, {"CornerWidth", Value(16.0)},
         bytes("436F726E6572576964746820 0000000000003040")},
        {"single zero", Kind::Label, {"FontSize", Value(0.0f)}, bytes("466F6E7453697A6520 00000000")},
        {"single", Kind::Label, {"FontSize", Value(12.5f)}, bytes("466F6E7453697A6520 00004841")},
        {"colour as stored", Kind::Label, {"TextColor", Colour{{0x66, 0xFF, 0x10, 0x00}}},
         bytes("54657874436F6C6F7220 66FF1000")},
        {"enumeration byte", Kind::Label, {"FontUnit", B(3)}, bytes("466F6E74556E697420 03")},
        {"Boolean byte", Kind::BevelButton, {"Value", B(1)}, bytes("56616C756520 01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(encode(c.kind, {c.entry})), hex(c.bytes));
        RecordingTarget t(c.kind);
        fw::layout::apply(t, c.bytes, c.what);
        ASSERT_EQ(t.got.size(), 1u);
        EXPECT_EQ(t.got[0], c.entry);
    }
    const Colour stored{{0x66, 0xFF, 0x10, 0x00}};
    // The stored bytes run blue, green, red and a last zero, so 66 FF 10 00 is red 0x10 and blue
    // 0x66. Reading them as red first would swap the two channels without any error.
    EXPECT_EQ(stored, Colour::rgb(0x10, 0xFF, 0x66));
    EXPECT_EQ(stored.red(), 0x10);
    EXPECT_EQ(stored.blue(), 0x66);
}

TEST(LayoutRecord, ShortRecords) {
    struct Case { const char* name; Kind kind; std::vector<Entry> entries; std::string bytes; };
    // The explicit length 11 is needed because the literal holds NULs: 7 bytes of "Source " plus a
    // 4-byte count of zero. Without it the string would end at the first NUL and lose the count.
    const Case cases[] = {
        {"XJS", Kind::ScriptEngine, {{"Source", T("")}}, std::string("Source \0\0\0\0", 11)},
        {"TM0", Kind::Timer, {{"RunMode", I(2)}, {"Period", I(100)}},
         bytes("52756E4D6F646520 0200000000000000 506572696F6420 6400000000000000")},
        {"TM1", Kind::Timer, {{"RunMode", I(2)}, {"Period", I(200)}},
         bytes("52756E4D6F646520 0200000000000000 506572696F6420 C800000000000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkOrder(c.kind, c.entries, c.name);
        const std::string rec = encode(c.kind, c.entries, c.name);
        EXPECT_EQ(hex(rec), hex(c.bytes));
        const std::string stored = storedForm(rec);
        // These records have 11 and 31 bytes, below the cap of 255, so here the length byte is the
        // true size.
        EXPECT_EQ(static_cast<unsigned char>(stored[0]), rec.size());
        EXPECT_EQ(recordOfStoredForm(stored, std::uint32_t(rec.size()), c.name), rec);
        RecordingTarget t(c.kind);
        fw::layout::apply(t, recordOfStoredForm(stored, std::uint32_t(rec.size()), c.name), c.name);
        EXPECT_EQ(t.got, c.entries);
    }
}

TEST(LayoutRecord, CanvasAppliesBothTransparentEntriesInOrder) {
    const auto entries = canvasEntries();
    ASSERT_NO_THROW(checkOrder(Kind::Canvas, entries));
    RecordingTarget t(Kind::Canvas);
    fw::layout::apply(t, encode(Kind::Canvas, entries), "SystemCV");
    // The reader must hand over both entries and not merge them by name. The size is settled here
    // too, before indexes 20 and 22 are read.
    ASSERT_EQ(t.got, entries);
    EXPECT_EQ(t.got[20], (Entry{"Transparent", B(0)}));
    EXPECT_EQ(t.got[22], (Entry{"Transparent", B(1)}));
    EXPECT_EQ(*t.last("Transparent"), B(1));
}

// Value is one byte for the captioned kinds and a text for the text kinds; the group box has none.
TEST(LayoutRecord, ValueFormFollowsTheKind) {
    const std::string asByte = bytes("56616C756520 01");
    const std::string asText = bytes("56616C756520 02000000") + "ab";
    struct Case { Kind kind; std::optional<Form> form; };
    const Case cases[] = {
        {Kind::RadioButton, Form::Byte}, {Kind::BevelButton, Form::Byte},
        {Kind::Label, Form::Text}, {Kind::TextField, Form::Text}, {Kind::TextArea, Form::Text},
        {Kind::GroupBox, std::nullopt}, {Kind::Canvas, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        EXPECT_EQ(formOf(c.kind, "Value"), c.form);
        if (c.form == Form::Byte) {
            EXPECT_EQ(decode(c.kind, asByte), (std::vector<Entry>{{"Value", B(1)}}));
            // Read as a byte, the value would be 02 and the next name would have to start at a
            // zero byte of the count, so the text record cannot pass for a byte record.
            EXPECT_THROW(decode(c.kind, asText), LayoutError);
        } else if (c.form == Form::Text) {
            EXPECT_EQ(decode(c.kind, asText), (std::vector<Entry>{{"Value", T("ab")}}));
            EXPECT_THROW(decode(c.kind, asByte), LayoutError);  // one byte cannot hold a count
        } else {
            EXPECT_THROW(decode(c.kind, asByte), LayoutError);
            EXPECT_THROW(encode(c.kind, {{"Value", B(0)}}), LayoutError);
        }
    }
}

TEST(LayoutRecord, MalformedRecordsAreRefusedAndChangeNothing) {
    // Each bad tail follows these two valid entries, so its entry index is 2, or 3 where a valid
    // Width comes first. The cases that expect 0 break at the very start of the record.
    const std::string good = bytes("4C65667420 0800000000000000") + bytes("456E61626C656420 01");  // Left 8, Enabled 1
    struct Case { const char* what; std::string record; int entry; const char* message; };
    const Case cases[] = {
        {"truncated text count", good + bytes("546F6F6C74697020 0300"), 2, "runs past the end"},
        {"text longer than the rest", good + bytes("546F6F6C74697020 05000000") + "abc", 2, "counts 5 bytes"},
        {"truncated integer", good + bytes("546F7020 01000000"), 2, "runs past the end"},
        {"unknown name", good + bytes("576964746820 0100000000000000") + bytes("50616E656C436F756E7420 0400000000000000"),
         3, "unknown name \"PanelCount\""},
        {"Boolean byte 2", good + bytes("56697369626C6520 02"), 2, "not 0 or 1"},
        {"missing blank", good + bytes("546F70 0800000000000000"), 2, "missing blank"},
        {"name runs to the end", good + "Visible", 2, "before its blank"},
        {"empty name", good + bytes("20 01"), 2, "empty name"},
        {"non-letter where a name starts", bytes("01") + good, 0, "expected a name"},
        {"blank missing, value follows name", bytes("4C656674 0800000000000000"), 0, "missing blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingTarget t(Kind::Label);
        try {
            fw::layout::apply(t, c.record, "ST");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.record(), "ST");
            EXPECT_EQ(e.entry(), c.entry);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"ST\""), std::string::npos) << e.what();
        }
        // Left and Enabled were readable before the bad entry, yet neither may reach the target.
        // The whole record has to be checked before the first value is handed over, or a refused
        // record would leave a control half changed.
        EXPECT_TRUE(t.got.empty());
    }
}

// The reader is the public way to apply a record, so numbers that would make a target allocate
// without end, reach undefined behaviour or overflow Qt's int geometry are refused like any other
// malformed entry, with the record and the entry named.
TEST(LayoutRecord, NumbersOutsideTheirRangesAreRefused) {
    constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* what;
        Kind kind;
        std::vector<Entry> entries;
        int entry;          // the entry named, -1 when the record is accepted
        const char* message;
    };
    // A limit between two entries is reported at the one that completes the pair, whichever comes
    // first. With MinimumWidth 500 at index 1 and MaximumWidth 400 at index 2 the error names 2;
    // with MaximumHeight first, it names MinimumHeight. Pages count from 0, so 63 is valid for 64
    // pages and 4 is not for 4. The no-index value is an exception to the index range, while -1 is
    // refused.
    const Case cases[] = {
        {"a billion pages", Kind::PagePanel, {{"Name", T("PP")}, {"PanelCount", I(1'000'000'000)}}, 1, "PanelCount"},
        {"no page", Kind::PagePanel, {{"PanelCount", I(0)}}, 0, "outside 1 to 64"},
        {"64 pages", Kind::PagePanel, {{"PanelCount", I(64)}, {"SelectedPanelIndex", I(63)}}, -1, ""},
        {"selected page past the count", Kind::PagePanel, {{"PanelCount", I(4)}, {"SelectedPanelIndex", I(4)}}, 1,
         "not a page of 4"},
        {"minimum width above maximum", Kind::Window,
         {{"Width", I(660)}, {"MinimumWidth", I(500)}, {"MaximumWidth", I(400)}}, 2, "MinimumWidth 500 is above"},
        {"minimum height above maximum", Kind::Window, {{"MaximumHeight", I(10)}, {"MinimumHeight", I(11)}}, 1,
         "MinimumHeight 11 is above MaximumHeight 10"},
        {"equal minimum and maximum", Kind::Window, {{"MinimumWidth", I(660)}, {"MaximumWidth", I(660)}}, -1, ""},
        {"width 2^31-1", Kind::Label, {{"Left", I(0)}, {"Width", I(2147483647)}}, 1, "\"Width\" 2147483647 is outside 0 to 32767"},
        {"negative height", Kind::Label, {{"Height", I(-1)}}, 0, "outside 0 to 32767"},
        {"window width 2^31-1", Kind::Window, {{"Width", I(2147483647)}}, 0, "outside 0 to 32767"},
        {"left INT64_MIN", Kind::Label, {{"Left", I(kInt64Min)}}, 0, "outside -32768 to 32767"},
        {"top INT64_MAX", Kind::Canvas, {{"Top", I(std::numeric_limits<std::int64_t>::max())}}, 0, "\"Top\""},
        {"extreme corners", Kind::Label,
         {{"Left", I(-32768)}, {"Top", I(32767)}, {"Width", I(32767)}, {"Height", I(0)}}, -1, ""},
        {"index past the range", Kind::BevelButton, {{"Index", I(32768)}}, 0, "\"Index\""},
        {"negative index other than none", Kind::BevelButton, {{"Index", I(-1)}}, 0, "\"Index\""},
        {"no index", Kind::BevelButton, {{"Index", I(kNoIndex)}}, -1, ""},
        {"page of a billion", Kind::Label, {{"TabPanelIndex", I(1'000'000'000)}}, 0, "TabPanelIndex"},
        {"huge alignment", Kind::Label, {{"TextAlignment", I(1LL << 40)}}, 0, "TextAlignment"},
        {"longest field", Kind::TextField, {{"MaximumCharactersAllowed", I(2147483647)}}, -1, ""},
        {"field past int", Kind::TextField, {{"MaximumCharactersAllowed", I(2147483648LL)}}, 0, "MaximumCharacters"},
        {"period past int", Kind::Timer, {{"Period", I(1LL << 31)}}, 0, "Period"},
        {"NaN corner", Kind::RoundRectangle, {{"CornerWidth", Value(std::nan(""))}}, 0, "CornerWidth"},
        {"infinite border", Kind::Rectangle, {{"BorderThickness", Value(HUGE_VAL)}}, 0, "BorderThickness"},
        {"huge line height", Kind::TextArea, {{"LineHeight", Value(1e300)}}, 0, "LineHeight"},
        {"NaN font size", Kind::Label, {{"FontSize", Value(std::nanf(""))}}, 0, "FontSize"},
        {"font of a million points", Kind::Label, {{"FontSize", Value(1e6f)}}, 0, "outside 0 to 1000"},
        {"negative font size", Kind::Label, {{"FontSize", Value(-1.0f)}}, 0, "FontSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // encode checks names, forms and Boolean bytes but not ranges. This test depends on that:
        // it needs well-formed bytes with bad numbers so that the refusal comes from the reader.
        const std::string record = encode(c.kind, c.entries);
        RecordingTarget t(c.kind);
        if (c.entry < 0) {
            EXPECT_NO_THROW(fw::layout::apply(t, record, "R"));
            EXPECT_EQ(t.got, c.entries);
            continue;
        }
        try {
            fw::layout::apply(t, record, "R");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.record(), "R");
            EXPECT_EQ(e.entry(), c.entry) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(t.got.empty());
        // decode keeps the same ranges as apply, so a record cannot be inspected as valid and then
        // be refused when it is applied.
        EXPECT_THROW(decode(c.kind, record, "R"), LayoutError);
    }
}

TEST(LayoutRecord, FontUnitTakesAnyByte) {
    RecordingTarget t(Kind::Label);
    // FontUnit has the byte form without the boolean flag, so 7 passes here, while a 2 in a
    // Boolean property such as Visible is refused.
    fw::layout::apply(t, bytes("466F6E74556E697420 07"));
    ASSERT_EQ(t.got.size(), 1u);
    EXPECT_EQ(t.got[0].value, B(7));
}

TEST(LayoutRecord, EncodeRefusesBadEntries) {
    struct Case { const char* what; Kind kind; Entry bad; const char* message; };
    // The shape of a name is checked before the kind is asked about it: "Le" is no label property
    // either, but the message is the one about letters. "MaximumCharactersAllowedX" has 25
    // letters, one over the limit. Numbers are not converted, so a single is refused where a
    // double is expected.
    const Case cases[] = {
        {"name the kind lacks", Kind::Label, {"Caption", T("x")}, "Label has no property"},
        {"name no kind has", Kind::Label, {"Colour", T("x")}, "has no property"},
        {"integer given as text", Kind::Label, {"Left", T("8")}, "takes a Integer value, not a Text"},
        {"double given as single", Kind::Rectangle, {"BorderThickness", Value(2.0f)}, "not a Single"},
        {"Boolean byte 2", Kind::Label, {"Enabled", B(2)}, "not 0 or 1"},
        {"name too short", Kind::Label, {"Le", I(0)}, "3 to 24 ASCII letters"},
        {"name too long", Kind::Label, {"MaximumCharactersAllowedX", I(0)}, "3 to 24 ASCII letters"},
        {"name with a blank", Kind::Label, {"Le ft", I(0)}, "3 to 24 ASCII letters"},
        {"empty name", Kind::Label, {"", I(0)}, "3 to 24 ASCII letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // A valid Top goes first so that the bad entry has index 1. An error that always
            // reported 0 would not pass.
            encode(c.kind, {{"Top", I(1)}, c.bad}, "ST$3");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.record(), "ST$3");
            EXPECT_EQ(e.entry(), 1);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(LayoutRecord, CheckOrderFindsTheFirstDeviation) {
    auto swapped = pagePanelEntries();
    std::swap(swapped[10], swapped[11]);  // TabIndex before TabPanelIndex, as other kinds have it
    auto shortened = pagePanelEntries();
    shortened.pop_back();
    auto lengthened = pagePanelEntries();
    lengthened.push_back({"Visible", B(1)});
    auto onceTransparent = canvasEntries();
    // With the second Transparent gone, InitialParent moves up to index 22, where the order still
    // expects Transparent.
    onceTransparent.erase(onceTransparent.begin() + 22);

    struct Case { const char* what; Kind kind; std::vector<Entry> entries; int entry; };
    // When one list is a prefix of the other, the deviation is the first index past the shorter
    // one: 19 entries against 20 give 19, and 21 against 20 give 20.
    const Case cases[] = {
        {"swapped", Kind::PagePanel, swapped, 10},
        {"missing last", Kind::PagePanel, shortened, 19},
        {"one too many", Kind::PagePanel, lengthened, 20},
        {"canvas with one Transparent", Kind::Canvas, onceTransparent, 22},
        {"window entries for a page panel", Kind::PagePanel, windowEntries(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            checkOrder(c.kind, c.entries, "PP");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.entry(), c.entry) << e.what();
        }
    }
}

TEST(LayoutRecord, StoredFormLengthByte) {
    struct Case { std::size_t count; unsigned lengthByte; };
    // A length byte of 255 stands for 255 bytes or for more, as the last two cases show, while
    // smaller values are exact. The text of repeated letters is no valid record, which shows that
    // wrapping and unwrapping do not parse the content.
    for (const Case c : {Case{0, 0}, Case{11, 11}, Case{254, 254}, Case{255, 255}, Case{692, 255}}) {
        SCOPED_TRACE(c.count);
        const std::string rec(c.count, 'a');
        const std::string stored = storedForm(rec);
        ASSERT_EQ(stored.size(), c.count + 2);
        EXPECT_EQ(static_cast<unsigned char>(stored[0]), c.lengthByte);
        EXPECT_EQ(stored.back(), '\0');
        EXPECT_EQ(recordOfStoredForm(stored, std::uint32_t(c.count)), rec);
    }
}

TEST(LayoutRecord, StoredFormReaderTrustsOnlyAnAgreeingCount) {
    const std::string rec = encode(Kind::Window, windowEntries());
    const std::string stored = storedForm(rec);
    std::string noNul = stored;
    noNul.back() = 'x';
    std::string wrongLengthByte = storedForm(rec.substr(0, 11));
    // The wrapped record has 11 bytes and the caller's count agrees, so only the length byte is
    // wrong. Below 255 the two must match.
    wrongLengthByte[0] = 12;
    struct Case { const char* what; std::string stored; std::uint32_t count; };
    // The stored size must be the count plus 2. For 376 stored bytes only 374 fits, and both
    // neighbours are refused. Even an empty record takes two bytes, so nothing stored fails with a
    // count of 0.
    const Case cases[] = {
        {"count past the stored bytes", stored, 375},
        {"count short of the stored bytes", stored, 373},
        {"length byte disagrees", wrongLengthByte, 11},
        {"no closing NUL", noNul, 374},
        {"nothing stored", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            recordOfStoredForm(c.stored, c.count, "Window");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.record(), "Window");
            // The wrapper is checked before any entry is read, so there is no index to report.
            EXPECT_EQ(e.entry(), LayoutError::kNoEntry);
        }
    }
}

// Every prefix of a record either ends on an entry boundary and parses to those entries, or is
// refused; random byte damage is refused or parses to entries that encode back to the same bytes.
TEST(LayoutRecord, DamagedRecordsNeverCrash) {
    const auto entries = canvasEntries();
    const std::string rec = encode(Kind::Canvas, entries);
    // boundaries[k] is the record's size after its first k entries. It starts with 0 because an
    // empty record is valid and decodes to no entries.
    std::vector<std::size_t> boundaries{0};
    for (std::size_t i = 0; i < entries.size(); ++i)
        boundaries.push_back(encode(Kind::Canvas, {entries.begin(), entries.begin() + i + 1}).size());

    for (std::size_t n = 0; n < rec.size(); ++n) {
        // A fresh copy so that a read past the prefix would touch memory the sanitizers watch.
        const std::string prefix = rec.substr(0, n);
        const auto b = std::find(boundaries.begin(), boundaries.end(), n);
        if (b != boundaries.end()) {
            // The position in boundaries is also the number of whole entries in the prefix, so the
            // decoded result is compared with exactly that many.
            const auto k = std::size_t(b - boundaries.begin());
            EXPECT_EQ(decode(Kind::Canvas, prefix), std::vector<Entry>(entries.begin(), entries.begin() + k));
        } else {
            EXPECT_THROW(decode(Kind::Canvas, prefix), LayoutError) << "prefix " << n;
        }
    }

    // The fixed seed gives the same sequence on every run, so a failing round can be reproduced.
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = rec;
        const int flips = 1 + int(rng() % 4);
        for (int f = 0; f < flips; ++f)
            damaged[rng() % damaged.size()] = char(rng() % 256);
        // About one round in three is also cut to a random shorter length, possibly to nothing, so
        // that damage inside the entries meets a missing end.
        if (rng() % 3 == 0) damaged.resize(rng() % damaged.size());
        try {
            const auto parsed = decode(Kind::Canvas, damaged);
            // Damage can leave a readable record, for instance when it only changes a digit of an
            // integer or a letter of a text. Then the entries must account for every byte:
            // encoding them again would expose anything the reader skipped or altered. A
            // LayoutError is an equally good outcome, but another exception type fails the test.
            EXPECT_EQ(encode(Kind::Canvas, parsed), damaged);
        } catch (const LayoutError&) {
        }
    }
}

}  // namespace
