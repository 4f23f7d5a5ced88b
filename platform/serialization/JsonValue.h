#pragma once
// JsonValue: a JSON document read from outside text (remote configuration, the promotion catalogue),
// as a tree of our own types so that no JSON library reaches the game.
//
// Rules:
//   J1. Parse accepts one JSON value (RFC 8259) with nothing but white space around it; anything else
//       fails with a reason and leaves `out` null. Nesting deeper than kMaxDepth fails too (outside text
//       must not exhaust the stack).
//   J2. Object members keep their order; a repeated name keeps its last value in the first one's place.
//   J3. Numbers are kept as doubles, and as 64-bit integers too when they are whole and in range, so
//       whole numbers write back exactly.
//   J4. Lookups never throw: a missing member is null, a value of another kind reads as the default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class JsonValue {
  public:
    enum class Type { Null, Boolean, Number, String, Array, Object };
    static constexpr int kMaxDepth = 64;

    JsonValue() = default;
    [[nodiscard]] static JsonValue Bool(bool v);
    [[nodiscard]] static JsonValue Number(double v);
    [[nodiscard]] static JsonValue Integer(std::int64_t v);
    [[nodiscard]] static JsonValue String(std::string v);
    [[nodiscard]] static JsonValue Array();
    [[nodiscard]] static JsonValue Object();

    // J1. True and the value in `out`, or false with the reason in `error`.
    [[nodiscard]] static bool Parse(std::string_view text, JsonValue& out, std::string& error);

    [[nodiscard]] Type type() const { return _type; }
    [[nodiscard]] bool isNull() const { return _type == Type::Null; }
    [[nodiscard]] bool isBool() const { return _type == Type::Boolean; }
    [[nodiscard]] bool isNumber() const { return _type == Type::Number; }
    [[nodiscard]] bool isString() const { return _type == Type::String; }
    [[nodiscard]] bool isArray() const { return _type == Type::Array; }
    [[nodiscard]] bool isObject() const { return _type == Type::Object; }

    [[nodiscard]] bool AsBool(bool fallback = false) const { return isBool() ? _bool : fallback; }
    [[nodiscard]] double AsNumber(double fallback = 0.0) const { return isNumber() ? _number : fallback; }
    [[nodiscard]] const std::string& AsString() const;  // empty unless a string
    // J3. Whether the number is whole and held exactly as a 64-bit integer, and that integer.
    [[nodiscard]] bool isInteger() const { return isNumber() && _isInteger; }
    [[nodiscard]] std::int64_t AsInteger() const { return _isInteger ? _integer : 0; }

    // Arrays: the items; objects: the members in order. Empty for other kinds.
    [[nodiscard]] const std::vector<JsonValue>& items() const { return _items; }
    [[nodiscard]] const std::vector<std::pair<std::string, JsonValue>>& members() const { return _members; }
    [[nodiscard]] std::size_t size() const { return isArray() ? _items.size() : _members.size(); }
    // The member of that name, or null when there is none (or this is not an object).
    [[nodiscard]] const JsonValue* Find(std::string_view name) const;
    [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }

    void Append(JsonValue v);
    void Set(std::string name, JsonValue v);

    // JSON text: on one line when indent < 0, else pretty with `indent` spaces.
    [[nodiscard]] std::string ToJson(int indent = -1) const;
    // The name of a kind ("object", "string", ...), for messages.
    [[nodiscard]] static const char* TypeName(Type t);

    bool operator==(const JsonValue& o) const;

  private:
    Type _type = Type::Null;
    bool _bool = false;
    bool _isInteger = false;
    double _number = 0.0;
    std::int64_t _integer = 0;
    std::string _string;
    std::vector<JsonValue> _items;
    std::vector<std::pair<std::string, JsonValue>> _members;
};

}  // namespace Platform
