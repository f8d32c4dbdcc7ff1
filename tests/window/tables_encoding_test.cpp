// The tables as the bytes the window applies: record order, encodability and exact sizes.

#include "tests/window/tables_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kestrin::records::testing {
namespace {


// Takes ints so that bytes above 127, such as 0x94, can be listed, and keeps zero bytes, at which
// a string built from a plain literal would end.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += char(b);
    return s;
}

std::string recordName(const ControlDef& c) { return label(c); }

TEST(TablesEncoding, EveryRecordFollowsItsKindsOrderAndEncodes) {
    for (const auto& [number, c] : allControls()) {
        const auto& order = fw::layout::propertyOrder(c->kind);
        // Comparing whole lists in order catches a missing, extra or swapped entry. A name that
        // stands twice in a record, as Transparent does on a canvas, must stand twice in the
        // kind's order too.
        std::vector<std::string> names, expected(order.begin(), order.end());
        for (const auto& e : c->record) names.push_back(e.name);
        EXPECT_EQ(names, expected) << label(*c);

        // Declared outside the macro, whose statement runs in a scope of its own, because decode
        // needs the bytes afterwards.
        std::string encoded;
        ASSERT_NO_THROW(encoded = fw::layout::encode(c->kind, c->record, recordName(*c)))
            << label(*c);
        // Reading the bytes back gives the very entries, so every value has its kind's form.
        const auto decoded = fw::layout::decode(c->kind, encoded, recordName(*c));
        // Must end the test on a mismatch, since the loop indexes the record by positions in
        // decoded.
        ASSERT_EQ(decoded.size(), c->record.size()) << label(*c);
        for (size_t i = 0; i < decoded.size(); ++i) {
            EXPECT_EQ(decoded[i].name, c->record[i].name) << label(*c);
            // Values are variants, so the same number read back as another type also fails.
            EXPECT_EQ(decoded[i].value, c->record[i].value) << label(*c) << " " << decoded[i].name;
        }
    }
}

TEST(TablesEncoding, WindowRecordBytes) {
    const auto& entries = windowRecord();
    std::vector<std::string> names, expected;
    for (const auto& e : entries) names.push_back(e.name);
    for (auto n : fw::layout::propertyOrder(Kind::Window)) expected.emplace_back(n);
    EXPECT_EQ(names, expected);

    const std::string record = fw::layout::encode(Kind::Window, entries, "window");
    EXPECT_EQ(record.size(), 374u);
    // Integers are eight bytes, low byte first: 0x94 0x02 is 660 and 0xCC 0x01 is 460. "Width "
    // with its value takes 14 bytes and "Height " 15, together 29.
    EXPECT_EQ(record.substr(0, 29),
              bytes({'W', 'i', 'd', 't', 'h', ' ', 0x94, 0x02, 0, 0, 0, 0, 0, 0,
                     'H', 'e', 'i', 'g', 'h', 't', ' ', 0xCC, 0x01, 0, 0, 0, 0, 0, 0}));
    // The last entry ends the record exactly.
    EXPECT_EQ(record.substr(record.size() - 12), std::string("LiveResize ") + '\0');
    // 374 bytes are too many for a one-byte length, which the stored form marks with a leading
    // 255. Without the cast a signed char would compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(fw::layout::storedForm(record)[0]), 255);
}

TEST(TablesEncoding, RecordsWithoutNamesAreShort) {
    std::map<std::string, std::string> record;
    for (const auto& [number, c] : allControls())
        if (!placed(*c)) record[c->name] = fw::layout::encode(c->kind, c->record, c->name);
    ASSERT_EQ(record.size(), 3u);
    // An empty text is its four-byte length of zero and nothing more, so this record has 7 + 4 =
    // 11 bytes.
    EXPECT_EQ(record["XJS"], std::string("Source ") + std::string(4, '\0'));
    EXPECT_EQ(record["TM0"].size(), 31u);
    EXPECT_EQ(record["TM1"].size(), 31u);
    // The eight bytes from offset 23 end the 31-byte record and hold one integer, 100 here and 200
    // in TM1.
    EXPECT_EQ(record["TM0"].substr(23), bytes({100, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record["TM1"].substr(23), bytes({200, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TablesEncoding, PagePanelRecordBeginsWithItsNameAndNoIndex) {
    // Relies on the page panel being the first control created.
    const ControlDef& pp = batch0().front();
    const std::string record = fw::layout::encode(pp.kind, pp.record, "PP");
    // A text is a four-byte length and its characters, here 2 and "PP". The index bytes are -2^31
    // in two's complement, the stored form of having no index.
    EXPECT_EQ(record.substr(0, 25),
              bytes({'N', 'a', 'm', 'e', ' ', 2, 0, 0, 0, 'P', 'P',
                     'I', 'n', 'd', 'e', 'x', ' ', 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(TablesEncoding, RecordSizesPinTheTextsOfTheEncodingPageStretch) {
    // Known byte counts of these records: a mistyped or missing character in a caption or
    // text, or a value of the wrong form, changes them.
    struct Case {
        const char* name;
        std::int64_t index;
        size_t bytes;
    };
    const Case cases[] = {
        {"EF1", kNoIndex, 565},  {"EnCordText", 0, 573}, {"EnCordText", 1, 573},
        {"ST", 16, 441},         {"EnCordBB", 1, 618},   {"EnCordBB", 0, 624},
        {"Canvas1", kNoIndex, 324}, {"UniCordBB", 0, 618}, {"UniCordBB", 1, 630},
        {"ST", 17, 435},         {"ST", 18, 441},        {"ST", 12, 424},
        {"ST1", 13, 424},
    };
    // Keyed by name and index together, because names such as EnCordText belong to several
    // controls.
    std::map<std::pair<std::string, std::int64_t>, size_t> size;
    for (const auto& [number, c] : allControls())
        size[{c->name, c->index}] = fw::layout::encode(c->kind, c->record, label(*c)).size();
    for (const Case& c : cases) {
        const auto key = std::make_pair(std::string(c.name), c.index);
        // A control that is not in the tables reads as size 0 here and fails with its name.
        EXPECT_EQ(size[key], c.bytes) << c.name << " " << c.index;
    }
}

TEST(TablesEncoding, LastTwoBatchesSpanElevenTo692Bytes) {
    size_t shortest = SIZE_MAX, longest = 0, overLengthByte = 0, all = 0;
    for (const Batch* b : {&batch5(), &batch6()})
        for (const auto& c : *b) {
            const size_t n = fw::layout::encode(c.kind, c.record, label(c)).size();
            shortest = std::min(shortest, n);
            longest = std::max(longest, n);
            // Adds 1 for a record of 255 bytes or more; 254 is the longest that a single length
            // byte can state.
            overLengthByte += n >= 255;
            ++all;
        }
    EXPECT_EQ(shortest, 11u);
    EXPECT_EQ(longest, 692u);
    EXPECT_EQ(all - overLengthByte, 3u) << "only the engine and the timers fit a length byte";
}

}  // namespace
}  // namespace kestrin::records::testing
