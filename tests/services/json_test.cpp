/*
 * Checks JSON objects on their way in and out: parsing text and naming the reason for a failure,
 * reading members by name and type, and writing them back in order. A parse result holds either an
 * object or an error with a message. Typed reads give an empty optional when the member is missing
 * or has another type, so callers need no exceptions for that.
 */
#include <gtest/gtest.h>

#include "framework/services/json.h"

namespace {

TEST(JsonParse, TellsWhyATextIsNoObject) {
    struct Case {
        const char* text;
        fw::JsonError error;
    } cases[] = {
        {"", fw::JsonError::Empty},
        {"  \r\n\t ", fw::JsonError::Empty},
        {"{", fw::JsonError::NotJson},
        {"{\"a\":}", fw::JsonError::NotJson},
        {"speaking", fw::JsonError::NotJson},
        {"{'speaking':true}", fw::JsonError::NotJson},
        {"[]", fw::JsonError::NotObject},
        {"[{\"speaking\":true}]", fw::JsonError::NotObject},
        {"{}", fw::JsonError::None},
        {" {\"speaking\":true} \n", fw::JsonError::None},
    };
    for (const auto& c : cases) {
        const fw::JsonParseResult result = fw::JSONItem::parse(c.text);
        EXPECT_EQ(result.error, c.error) << c.text;
        // The object is present exactly when there is no error, and the message is empty in just
        // those cases. "[]" is valid JSON yet still fails, because its top level is an array.
        EXPECT_EQ(result.object.has_value(), c.error == fw::JsonError::None) << c.text;
        EXPECT_EQ(result.message.empty(), c.error == fw::JsonError::None) << c.text;
    }
}

TEST(JsonLookup, ReportsMissingMembersAndWrongTypes) {
    // 9007199254740993 is 2^53 + 1, which a double can't hold: it would round to 9007199254740992.
    // Reading it back exactly shows that integers don't pass through a double.
    const auto parsed = fw::JSONItem::parse(
        R"({"Windowtop":120,"Windowleft":-300,"speaking":true,"half":12.5,"whole":12.0,)"
        R"("text":"true","big":9007199254740993,"none":null,"list":[1],"sub":{"x":1}})");
    ASSERT_TRUE(parsed);
    const fw::JSONItem& o = *parsed.object;

    EXPECT_EQ(o.integer("Windowtop"), 120);
    EXPECT_EQ(o.integer("Windowleft"), -300);
    EXPECT_EQ(o.integer("big"), 9007199254740993) << "64-bit integers stay exact";
    EXPECT_EQ(o.boolean("speaking"), true);
    EXPECT_EQ(o.string("text"), "true");
    EXPECT_EQ(o.number("half"), 12.5);
    EXPECT_EQ(o.integer("whole"), 12) << "JSON has one number type: a whole 12.0 is 12";
    EXPECT_EQ(o.number("Windowtop"), 120.0);

    struct Wrong {
        const char* name;
        fw::JsonType type;
    } wrong[] = {{"half", fw::JsonType::Double},
                 {"text", fw::JsonType::String},   {"speaking", fw::JsonType::Boolean},
                 {"none", fw::JsonType::Null},     {"list", fw::JsonType::Array},
                 {"sub", fw::JsonType::Object},    {"windowtop", fw::JsonType::Missing}};
    // Each row must refuse to read as an integer: 12.5 has a fraction, unlike 12.0 above, and the
    // text "true" isn't converted to a boolean. "windowtop" is missing because names are
    // case-sensitive.
    for (const auto& w : wrong) {
        EXPECT_EQ(o.type(w.name), w.type) << w.name;
        if (w.type != fw::JsonType::Boolean) {
            EXPECT_EQ(o.boolean(w.name), std::nullopt) << w.name;
        }
        EXPECT_EQ(o.integer(w.name), std::nullopt) << w.name;
    }
    EXPECT_EQ(o.string("Windowtop"), std::nullopt);
    ASSERT_TRUE(o.object("sub"));
    EXPECT_EQ(o.object("sub")->integer("x"), 1);
}

TEST(JsonText, IsCompactInTheOrderMembersWereSet) {
    fw::JSONItem o;
    o.set("Windowtop", int64_t{120});
    o.set("Windowleft", int64_t{-300});
    o.set("speaking", true);
    EXPECT_EQ(o.ToString(), R"({"Windowtop":120,"Windowleft":-300,"speaking":true})");
    o.set("Windowtop", int64_t{5});  // replaced in place
    o.set("name", "漢字 \"q\"");
    o.set("big", int64_t{4611686018427387904});
    EXPECT_EQ(o.ToString(),
              R"({"Windowtop":5,"Windowleft":-300,"speaking":true,"name":"漢字 \"q\"","big":4611686018427387904})");
    EXPECT_EQ(fw::JSONItem().ToString(), "{}");

    // What it writes it reads back.
    const auto back = fw::JSONItem::parse(o.ToString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back.object->integer("big"), 4611686018427387904);
    EXPECT_EQ(back.object->string("name"), "漢字 \"q\"");
}

// Removing a member keeps every other one findable by name and in its place, and a name set
// again after its removal goes to the end.
TEST(JsonText, RemovingAMemberKeepsTheOthersInOrder) {
    fw::JSONItem o;
    for (const char* name : {"a", "b", "c", "d"}) o.set(name, std::string(name));
    o.remove("b");
    // Removing a name that isn't there changes nothing.
    o.remove("missing");
    EXPECT_EQ(o.ToString(), R"({"a":"a","c":"c","d":"d"})");
    EXPECT_FALSE(o.has("b"));
    EXPECT_EQ(o.string("c"), "c");
    EXPECT_EQ(o.string("d"), "d");
    // "b" was removed, so it returns after "d"; "c" is still there and keeps its place while its
    // value changes.
    o.set("b", int64_t{2});
    o.set("c", int64_t{3});
    EXPECT_EQ(o.ToString(), R"({"a":"a","c":3,"d":"d","b":2})");
    EXPECT_EQ(o.names(), (std::vector<std::string>{"a", "c", "d", "b"}));
    // Taking out the first member moves "b" from index 3 to 2, so a lookup that kept old positions
    // would miss it.
    o.remove("a");
    EXPECT_EQ(o.integer("b"), 2);
    EXPECT_EQ(o.count(), 3u);
}

}  // namespace
