// JsonValue: what outside JSON reads as, what is refused and why, and that text written back reads the same.
#include "platform/serialization/JsonValue.h"

#include <gtest/gtest.h>

using Platform::JsonValue;

namespace {

TEST(JsonValue, ReadsEveryKindKeepsMemberOrderAndTheLastOfARepeatedName) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(
        JsonValue::Parse(R"( {"b":true,"a":[1,2.5,"x",null],"b":false,"n":-9007199254740993} )", v, error))
        << error;
    ASSERT_TRUE(v.isObject());
    // Four names are written but "b" comes twice: the later value takes the place of the earlier
    // one, so three members remain and "b" stays first.
    ASSERT_EQ(v.members().size(), 3u);
    EXPECT_EQ(v.members()[0].first, "b");
    // The default is true, so false can only come from the parsed text.
    EXPECT_FALSE(v.Find("b")->AsBool(true));
    const JsonValue& a = *v.Find("a");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a.items()[0].AsInteger(), 1);
    EXPECT_DOUBLE_EQ(a.items()[1].AsNumber(), 2.5);
    EXPECT_EQ(a.items()[2].AsString(), "x");
    EXPECT_TRUE(a.items()[3].isNull());
    // One beyond 2^53 in size, which a double cannot hold, so the integer must be kept exactly.
    EXPECT_EQ(v.Find("n")->AsInteger(), -9007199254740993);
    EXPECT_EQ(v.Find("missing"), nullptr);
    EXPECT_EQ(v.Find("a")->AsString(), "");  // another kind reads as the default
    EXPECT_EQ(v.ToJson(), R"({"b":false,"a":[1,2.5,"x",null],"n":-9007199254740993})");

    JsonValue back;
    ASSERT_TRUE(JsonValue::Parse(v.ToJson(2), back, error)) << error;
    EXPECT_EQ(back, v);
}

TEST(JsonValue, RefusesWhatIsNotOneJsonValueAndNestingPastTheLimit) {
    // The brackets balance, so depth is the one thing wrong with this text.
    const std::string deep =
        std::string(JsonValue::kMaxDepth + 1, '[') + std::string(JsonValue::kMaxDepth + 1, ']');
    const std::string justDeepEnough =
        std::string(JsonValue::kMaxDepth, '[') + std::string(JsonValue::kMaxDepth, ']');
    for (const std::string text :
         {"", "{", "{\"a\":}", "[1,]", "true false", "{'a':1}", "NaN", "\"\xff\"", deep.c_str()}) {
        // Starts as true, so that a null afterwards shows that a failed parse resets its output.
        JsonValue v = JsonValue::Bool(true);
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(text, v, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_TRUE(v.isNull()) << text;
    }
    JsonValue v;
    std::string error;
    EXPECT_TRUE(JsonValue::Parse(justDeepEnough, v, error)) << error;
    // The raw character and the escape must both end as the same two UTF-8 bytes, c3 a9.
    EXPECT_TRUE(JsonValue::Parse("\"caf\xc3\xa9 \\u00e9\"", v, error));
    EXPECT_EQ(v.AsString(), "caf\xc3\xa9 \xc3\xa9");
}

}  // namespace
