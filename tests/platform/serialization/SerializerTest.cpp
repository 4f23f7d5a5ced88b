/*
 * Takes BoxedValue trees through JsonObjectSerializer to tagged JSON text and back, and checks the
 * exact text and the reason given for input it refuses. The round trip builds a tree with
 * SampleGraph, writes and reads it, and compares the result with the same tree passed through
 * Sorted, because keys come back in name order and not in the order they were appended. The
 * refusals run from a table of inputs and expected errors, with a small generator for nesting at
 * and just past the depth limit.
 */
#include "platform/serialization/JsonObjectSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::BoxedValue;
using Platform::JsonObjectSerializer;

namespace {

BoxedValue SampleGraph() {
    // The entries include the awkward ones: an empty list, an empty dictionary, a null, a string
    // with quotes and a two-byte character, and the smallest 32-bit integer. That integer is
    // written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    BoxedValue saves = BoxedValue::MakeDictionary();
    saves.Append("Tickets", BoxedValue(120));
    saves.Append("Tools", BoxedValue(std::vector<std::int32_t>{2, 0}));
    saves.Append("Empty", BoxedValue(std::vector<std::int32_t>{}));
    saves.Append("Name", BoxedValue("Odeon \"Grand\" \xc3\xa9"));
    saves.Append("Flag", BoxedValue(true));
    saves.Append("Nothing", BoxedValue());
    saves.Append("$id", BoxedValue(-2147483647 - 1));  // a key that looks like a tag stays a key
    BoxedValue nested = BoxedValue::MakeObject("Nested");
    nested.Append("Inner", BoxedValue::MakeDictionary());
    saves.Append("Nested", nested);
    BoxedValue root = BoxedValue::MakeObject("Corvane.TillrunEngine.Data.SaveData");
    root.Append("Version", BoxedValue(0));
    root.Append("Saves", saves);
    return root;
}

// Members in name order: the file keeps each JSON object's keys sorted.
BoxedValue Sorted(const BoxedValue& v) {
    // The recursion ends at scalars and lists. The order of list elements is data, so it is left
    // alone.
    if (v.type() != BoxedValue::Type::Dictionary && v.type() != BoxedValue::Type::Object) return v;
    // A copy, since the tree passed in must keep its own order.
    auto members = v.members();
    // Compares bytes, so "$" and capitals come before small letters: the sample's Saves become
    // $id, Empty, Flag, Name, Nested, Nothing, Tickets, Tools.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // The kind and an object's type name carry over, so the result differs from the input in order
    // alone.
    BoxedValue out = v.type() == BoxedValue::Type::Object ? BoxedValue::MakeObject(v.typeName())
                                                          : BoxedValue::MakeDictionary();
    for (auto& m : members) out.Append(m.name, Sorted(m.value));
    return out;
}

}  // namespace

TEST(Serializer, RoundTripKeepsEveryRuntimeType) {
    const BoxedValue root = SampleGraph();
    // Compact and indented text must read back as the same tree.
    for (int indent : {0, 2}) {
        auto read = JsonObjectSerializer::Deserialize(JsonObjectSerializer::Serialize(root, indent));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.value, Sorted(root));
    }
    auto read = JsonObjectSerializer::Deserialize(JsonObjectSerializer::Serialize(root));
    const BoxedValue* saves = read.value.Find("Saves");
    ASSERT_NE(saves, nullptr);
    // TryGet gives a pointer to the value when the asked type is the stored one and null
    // otherwise, so it is checked before it is read.
    ASSERT_NE(saves->Find("Tickets")->TryGet<std::int32_t>(), nullptr);
    EXPECT_EQ(*saves->Find("Tickets")->TryGet<std::int32_t>(), 120);
    ASSERT_NE(saves->Find("Tools")->TryGet<std::vector<std::int32_t>>(), nullptr);
    EXPECT_EQ(*saves->Find("Tools")->TryGet<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(saves->Find("Tools")->TryGet<std::int32_t>(), nullptr);  // no conversion between kinds
}

TEST(Serializer, WritesTheDocumentedLayout) {
    BoxedValue saves = BoxedValue::MakeDictionary();
    saves.Append("Tickets", BoxedValue(120));
    saves.Append("Tools", BoxedValue(std::vector<std::int32_t>{2, 0}));
    BoxedValue root = BoxedValue::MakeObject("SaveData");
    root.Append("Version", BoxedValue(0));
    root.Append("Saves", saves);
    // Ids count up from 1 as containers are written: the root 1, the dictionary 2, the list 3. An
    // object's members stand beside its tags, while dictionary entries sit inside "$values", where
    // a key such as "$id" cannot be mistaken for a tag. Version was appended first but follows
    // Saves by name.
    EXPECT_EQ(
        JsonObjectSerializer::Serialize(root),
        R"({"$id":"1","$type":"SaveData","Saves":{"$id":"2","$type":"Dictionary<String,Object>",)"
        R"("$values":{"Tickets":120,"Tools":{"$id":"3","$type":"List<Int32>","$values":[2,0]}}},"Version":0})");
}

TEST(Serializer, RejectsWhatItCannotReadWithTheReason) {
    // Wraps the number 1 in the given count of dictionaries. One level reads
    // {"$type":"Dictionary<String,Object>","$values":{"k":1}}, which is why two braces close each
    // level.
    auto nest = [](int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += R"({"$type":"Dictionary<String,Object>","$values":{"k":)";
        s += "1";
        for (int i = 0; i < levels; ++i) s += "}}";
        return s;
    };
    struct Case {
        std::string bytes;
        std::string error;  // the whole reason, or its start when it ends in "..."
    };
    // The reason names the place as a path from the root $: a plain member as $.Saves, a name with
    // a space as $["a b"]. The two large numbers lie one past either end of the 32-bit range, and
    // 1.0 is refused for its form although its value is whole. The 100000 arrays fail at the
    // outermost one for its missing tag, not for their depth.
    const Case cases[] = {
        {"", "the content is not valid JSON: ..."},
        {R"({"$type":"SaveData","Version":)", "the content is not valid JSON: ..."},
        {"\x89PNG\r\n\x1a\n\x00\x01", "the content is not valid JSON: ..."},
        {"\"\xff\xfe\"", "the content is not valid JSON: ..."},
        {"[1,2]", "at $: an array without a type tag"},
        {"2147483648", "at $: the number 2147483648 is not a 32-bit integer"},
        {"-2147483649", "at $: the number -2147483649 is not a 32-bit integer"},
        {"1.0", "at $: the number 1.0 is not a 32-bit integer"},
        {R"({"Version":0})", "at $: an object without a \"$type\" name"},
        {R"({"$type":7})", "at $: an object without a \"$type\" name"},
        {R"({"$type":"T","$id":1})", "at $: \"$id\" is not a string"},
        {R"({"$type":"T","$ref":"1"})", "at $.$ref: unknown tag \"$ref\""},
        {R"({"$type":"T","Saves":{"$type":"List<Int32>","$values":[1,"2"]}})",
         "at $.Saves: a list element (\"2\") is not a 32-bit integer"},
        {R"({"$type":"List<Int32>"})", "at $: a List<Int32> without \"$values\""},
        {R"({"$type":"List<Int32>","$values":{}})", "at $: \"$values\" of a list is not an array"},
        {R"({"$type":"List<Int32>","$values":[],"Extra":1})",
         "at $: unexpected entry \"Extra\" in a List<Int32>"},
        {R"({"$type":"Dictionary<String,Object>","$values":[]})",
         "at $: \"$values\" of a dictionary is not an object"},
        {R"({"$type":"Dictionary<String,Object>","$values":{"a b":[]}})",
         "at $[\"a b\"]: an array without a type tag"},
        {nest(JsonObjectSerializer::kMaxDepth + 1), "at $..."},
        // Deep raw nesting neither overflows the parser nor the tree's destruction.
        {std::string(100000, '[') + std::string(100000, ']'), "at $: an array without a type tag"},
    };
    for (const Case& c : cases) {
        auto r = JsonObjectSerializer::Deserialize(c.bytes);
        EXPECT_FALSE(r.ok()) << c.bytes;
        // A failure leaves null, not the part of the tree read so far.
        EXPECT_TRUE(r.value.isNull()) << c.bytes;
        // Drops the three dots and compares the start: "at $..." asks only for "at $", as the path
        // of the deep case is long.
        if (c.error.ends_with("...")) {
            EXPECT_TRUE(r.error.starts_with(c.error.substr(0, c.error.size() - 3)))
                << c.bytes << " -> " << r.error;
        } else {
            EXPECT_EQ(r.error, c.error) << c.bytes;
        }
    }
    // The table checked only the start of this error, so the depth reason is looked for here.
    EXPECT_NE(JsonObjectSerializer::Deserialize(nest(JsonObjectSerializer::kMaxDepth + 1))
                  .error.find("nested deeper than 64 levels"),
              std::string::npos);
    // Exactly the limit still reads; the number inside the last dictionary does not count as a
    // further level.
    EXPECT_TRUE(JsonObjectSerializer::Deserialize(nest(JsonObjectSerializer::kMaxDepth)).ok());
}
