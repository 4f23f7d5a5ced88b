#pragma once
// BoxedValue: a value held as a plain "object" whose runtime type travels with it, the unit of the
// typed object serialiser (JsonObjectSerializer.h). A saved value is boxed when captured and unboxed
// by the saveable that restores it, which checks the type first.
//
// Kinds: null, boolean, 32-bit integer, string, list of 32-bit integers, dictionary (string keys to
// boxed values, insertion order kept) and object (a type name with named fields, declaration order
// kept). Values copy deeply; there is no sharing between two boxes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class BoxedValue {
  public:
    enum class Type { Null, Boolean, Int32, String, Int32List, Dictionary, Object };
    struct Member;

    // Constructors are defined below, once Member is complete.
    BoxedValue() = default;                   // null
    BoxedValue(std::nullptr_t);               // NOLINT(google-explicit-constructor)
    BoxedValue(bool v);                       // NOLINT(google-explicit-constructor)
    BoxedValue(std::int32_t v);               // NOLINT(google-explicit-constructor)
    BoxedValue(std::string v);                // NOLINT(google-explicit-constructor)
    BoxedValue(const char* v);                // NOLINT(google-explicit-constructor)
    BoxedValue(std::vector<std::int32_t> v);  // NOLINT(google-explicit-constructor)

    // An empty dictionary from string to boxed value.
    [[nodiscard]] static BoxedValue MakeDictionary();
    // An object of the named type with no fields yet.
    [[nodiscard]] static BoxedValue MakeObject(std::string typeName);

    [[nodiscard]] Type type() const { return _type; }
    [[nodiscard]] bool isNull() const { return _type == Type::Null; }
    // "Null", "Boolean", "Int32", "String", "List<Int32>", "Dictionary<String,Object>", or the object's
    // own type name.
    [[nodiscard]] std::string typeName() const;

    // The held value when it is exactly of type T (bool, std::int32_t, std::string,
    // std::vector<std::int32_t>), else null. There is no conversion between kinds.
    template <class T>
    [[nodiscard]] const T* TryGet() const;

    // Dictionary entries or object fields, in order; empty for the other kinds.
    [[nodiscard]] const std::vector<Member>& members() const { return _members; }
    // The entry or field with this name, or null.
    [[nodiscard]] const BoxedValue* Find(std::string_view name) const;
    // Appends an entry or field without looking for an earlier one of the same name (the caller keeps
    // names unique). Ignored on the other kinds.
    void Append(std::string name, BoxedValue value);
    void Reserve(std::size_t members);

    bool operator==(const BoxedValue& other) const;

  private:
    Type _type = Type::Null;
    bool _bool = false;
    std::int32_t _int = 0;
    std::string _text;  // the string, or the object's type name
    std::vector<std::int32_t> _ints;
    std::vector<Member> _members;
};

struct BoxedValue::Member {
    std::string name;
    BoxedValue value;
    bool operator==(const Member&) const = default;
};

inline BoxedValue::BoxedValue(std::nullptr_t) {}
inline BoxedValue::BoxedValue(bool v) : _type(Type::Boolean), _bool(v) {}
inline BoxedValue::BoxedValue(std::int32_t v) : _type(Type::Int32), _int(v) {}
inline BoxedValue::BoxedValue(std::string v) : _type(Type::String), _text(std::move(v)) {}
inline BoxedValue::BoxedValue(const char* v) : BoxedValue(std::string(v)) {}
inline BoxedValue::BoxedValue(std::vector<std::int32_t> v) : _type(Type::Int32List), _ints(std::move(v)) {}

template <class T>
const T* BoxedValue::TryGet() const {
    if constexpr (std::is_same_v<T, bool>) {
        return _type == Type::Boolean ? &_bool : nullptr;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return _type == Type::Int32 ? &_int : nullptr;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return _type == Type::String ? &_text : nullptr;
    } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
        return _type == Type::Int32List ? &_ints : nullptr;
    } else {
        static_assert(sizeof(T) == 0, "BoxedValue holds bool, int32, string or a list of int32");
        return nullptr;
    }
}

}  // namespace Platform
