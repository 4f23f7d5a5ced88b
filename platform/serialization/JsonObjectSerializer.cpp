// Sections: writing, reading.
#include "platform/serialization/JsonObjectSerializer.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

using Json = nlohmann::json;

constexpr const char* kId = "$id";
constexpr const char* kType = "$type";
constexpr const char* kValues = "$values";
constexpr const char* kListType = "List<Int32>";
constexpr const char* kDictionaryType = "Dictionary<String,Object>";

// ---- writing ----

Json ToJson(const BoxedValue& v, int& nextId) {
    // The counter is shared by reference through the recursion, and a container takes its id
    // before its members are visited. An object whose one field is a dictionary holding a list
    // therefore gives "1", "2" and "3" from the outside in. Scalars use up no number.
    switch (v.type()) {
        case BoxedValue::Type::Null:
            return nullptr;
        case BoxedValue::Type::Boolean:
            // The dereference here and in the cases below relies on TryGet being non-null for
            // exactly the kind the switch has matched.
            return *v.TryGet<bool>();
        case BoxedValue::Type::Int32:
            return *v.TryGet<std::int32_t>();
        case BoxedValue::Type::String:
            return *v.TryGet<std::string>();
        case BoxedValue::Type::Int32List: {
            Json j = Json::object();
            j[kId] = std::to_string(nextId++);
            j[kType] = kListType;
            j[kValues] = *v.TryGet<std::vector<std::int32_t>>();
            return j;
        }
        case BoxedValue::Type::Dictionary: {
            Json j = Json::object();
            j[kId] = std::to_string(nextId++);
            j[kType] = kDictionaryType;
            Json entries = Json::object();
            // Assignment by key keeps one entry per name: if a box held a name twice, the later
            // value would reach the text, while Find on the box returns the earlier one.
            for (const auto& m : v.members()) entries[m.name] = ToJson(m.value, nextId);
            j[kValues] = std::move(entries);
            return j;
        }
        case BoxedValue::Type::Object: {
            Json j = Json::object();
            j[kId] = std::to_string(nextId++);
            j[kType] = v.typeName();
            for (const auto& m : v.members()) j[m.name] = ToJson(m.value, nextId);
            return j;
        }
    }
    return nullptr;
}

// ---- reading ----

struct Reader {
    // Written by Fail at the innermost problem. The callers above just pass false on, so the
    // deepest path is the one reported.
    std::string error;

    // Returns false so that a check can record its reason and leave in one statement.
    bool Fail(const std::string& path, const std::string& why) {
        error = "at " + path + ": " + why;
        return false;
    }

    // Dumping the key as JSON quotes it and escapes quotes and control characters inside it: key
    // Tools under $.Saves becomes $.Saves["Tools"]. The strict dump would throw on invalid UTF-8,
    // but these keys come from the parser, which has already refused such text.
    static std::string KeyPath(const std::string& path, const std::string& key) {
        return path + "[" + Json(key).dump() + "]";
    }

    // The unsigned test has to come first, because the library also answers true to
    // is_number_integer for unsigned numbers. Parsed text arrives as unsigned when non-negative
    // and as signed when negative: 2147483648 is refused in the first branch, -2147483648 is
    // accepted in the second. Both compare in 64 bits before narrowing.
    static bool ToInt32(const Json& j, std::int32_t& out) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
            out = static_cast<std::int32_t>(u);
            return true;
        }
        if (j.is_number_integer()) {
            auto s = j.get<std::int64_t>();
            if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
                return false;
            out = static_cast<std::int32_t>(s);
            return true;
        }
        return false;
    }

    // Converts one parsed value, recursing through ReadTagged for containers. `out` is assigned
    // when the whole value has been accepted, and `depth` counts the tagged containers around it.
    bool Read(const Json& j, const std::string& path, int depth, BoxedValue& out) {
        switch (j.type()) {
            case Json::value_t::null:
                out = BoxedValue();
                return true;
            case Json::value_t::boolean:
                out = BoxedValue(j.get<bool>());
                return true;
            case Json::value_t::string:
                out = BoxedValue(j.get<std::string>());
                return true;
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned: {
                std::int32_t v = 0;
                if (!ToInt32(j, v)) return Fail(path, "the number " + j.dump() + " is not a 32-bit integer");
                out = BoxedValue(v);
                return true;
            }
            case Json::value_t::number_float:
                // The parser stores 1.0 and 1e3 as floats, so they are refused although they are
                // whole. Integers too large for 64 bits end up here as well.
                return Fail(path, "the number " + j.dump() + " is not a 32-bit integer");
            case Json::value_t::array:
                return Fail(path, "an array without a type tag");
            case Json::value_t::object:
                return ReadTagged(j, path, depth, out);
            default:
                return Fail(path, "a value of an unknown kind");
        }
    }

    bool ReadTagged(const Json& j, const std::string& path, int depth, BoxedValue& out) {
        // The outermost container has depth 0, so 64 nested containers pass and the next one, at
        // depth 64, fails. Checking before any descent bounds the recursion.
        if (depth >= JsonObjectSerializer::kMaxDepth)
            return Fail(path,
                        "nested deeper than " + std::to_string(JsonObjectSerializer::kMaxDepth) + " levels");
        auto type = j.find(kType);
        if (type == j.end() || !type->is_string()) return Fail(path, "an object without a \"$type\" name");
        auto id = j.find(kId);
        if (id != j.end() && !id->is_string()) return Fail(path, "\"$id\" is not a string");
        const std::string& typeName = type->get_ref<const std::string&>();

        if (typeName == kListType || typeName == kDictionaryType) {
            // An extra entry fails the read, since skipping it would lose data without notice.
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() != kId && it.key() != kType && it.key() != kValues)
                    return Fail(path, "unexpected entry \"" + it.key() + "\" in a " + typeName);
            }
            auto values = j.find(kValues);
            if (values == j.end()) return Fail(path, "a " + typeName + " without \"$values\"");
            if (typeName == kListType) return ReadList(*values, path, out);
            return ReadDictionary(*values, path, depth, out);
        }
        if (typeName.empty()) return Fail(path, "an empty \"$type\" name");
        BoxedValue obj = BoxedValue::MakeObject(typeName);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == kId || key == kType) continue;
            std::string fieldPath = path + "." + key;
            // Names starting with "$" are reserved for tags, so "$values" or "$ref" in a plain
            // object is an error here. The test for an empty key guards the access to its first
            // character.
            if (!key.empty() && key[0] == '$') return Fail(fieldPath, "unknown tag \"" + key + "\"");
            BoxedValue field;
            if (!Read(*it, fieldPath, depth + 1, field)) return false;
            // The library iterates an object by ascending key, so fields are appended in that
            // order whatever their order in the text.
            obj.Append(key, std::move(field));
        }
        out = std::move(obj);
        return true;
    }

    bool ReadList(const Json& values, const std::string& path, BoxedValue& out) {
        if (!values.is_array()) return Fail(path, "\"$values\" of a list is not an array");
        std::vector<std::int32_t> ints;
        ints.reserve(values.size());
        for (const Json& e : values) {
            std::int32_t v = 0;
            // Elements go straight to ToInt32 and not through Read, so a null, string or nested
            // list is refused too. The message quotes the element because the path carries no
            // index.
            if (!ToInt32(e, v))
                return Fail(path, "a list element (" + e.dump() + ") is not a 32-bit integer");
            ints.push_back(v);
        }
        out = BoxedValue(std::move(ints));
        return true;
    }

    bool ReadDictionary(const Json& values, const std::string& path, int depth, BoxedValue& out) {
        if (!values.is_object()) return Fail(path, "\"$values\" of a dictionary is not an object");
        BoxedValue dict = BoxedValue::MakeDictionary();
        dict.Reserve(values.size());
        for (auto it = values.begin(); it != values.end(); ++it) {
            BoxedValue entry;
            if (!Read(*it, KeyPath(path, it.key()), depth + 1, entry)) return false;
            // Append does not look for duplicates, but a parsed JSON object holds each key once,
            // so the names stay unique.
            dict.Append(it.key(), std::move(entry));
        }
        out = std::move(dict);
        return true;
    }
};

}  // namespace

std::string JsonObjectSerializer::Serialize(const BoxedValue& root, int indent) {
    int nextId = 1;
    Json j = ToJson(root, nextId);
    // Invalid UTF-8 in a string is replaced rather than thrown on: a name must never stop a save.
    return j.dump(indent > 0 ? indent : -1, ' ', false, Json::error_handler_t::replace);
}

JsonObjectSerializer::ReadResult JsonObjectSerializer::Deserialize(std::string_view bytes) {
    ReadResult r;
    // The parser itself is iterative; nesting depth is bounded by the conversion below. Its exceptions
    // stay inside this function: the reason, with line and column, becomes the error text.
    Json j;
    try {
        j = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) {
        r.error = std::string("the content is not valid JSON: ") + e.what();
        return r;
    }
    Reader reader;
    if (!reader.Read(j, "$", 0, r.value)) {
        r.error = std::move(reader.error);
        // A failed read pairs its reason with a null box. The text null also gives a null box, but
        // with an empty error, so ok() is what tells the two apart.
        r.value = BoxedValue();
    }
    return r;
}

}  // namespace Platform
