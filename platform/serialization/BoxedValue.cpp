/*
 * Builds, searches and compares boxed values. A tag set at construction says which payload field
 * counts, and the switches here go by that tag. Dictionaries and objects share one member vector;
 * an object also keeps its type name in the text field that a string uses for its characters.
 */
#include "platform/serialization/BoxedValue.h"

namespace Platform {

BoxedValue BoxedValue::MakeDictionary() {
    BoxedValue v;
    v._type = Type::Dictionary;
    return v;
}

BoxedValue BoxedValue::MakeObject(std::string typeName) {
    BoxedValue v;
    v._type = Type::Object;
    v._text = std::move(typeName);
    return v;
}

std::string BoxedValue::typeName() const {
    switch (_type) {
        case Type::Null:
            return "Null";
        case Type::Boolean:
            return "Boolean";
        case Type::Int32:
            return "Int32";
        case Type::String:
            return "String";
        case Type::Int32List:
            return "List<Int32>";
        case Type::Dictionary:
            return "Dictionary<String,Object>";
        case Type::Object:
            return _text;
    }
    return "Null";
}

// Scans in insertion order, so with a repeated name the first entry wins. The pointer refers into
// the vector and dangles once a later Append reallocates it.
const BoxedValue* BoxedValue::Find(std::string_view name) const {
    for (const Member& m : _members)
        if (m.name == name) return &m.value;
    return nullptr;
}

void BoxedValue::Append(std::string name, BoxedValue value) {
    if (_type != Type::Dictionary && _type != Type::Object) return;
    _members.push_back(Member{std::move(name), std::move(value)});
}

void BoxedValue::Reserve(std::size_t members) {
    _members.reserve(members);
}

// Members compare as a sequence, so two dictionaries with the same entries in a different order
// are unequal.
bool BoxedValue::operator==(const BoxedValue& o) const {
    if (_type != o._type) return false;
    switch (_type) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return _bool == o._bool;
        case Type::Int32:
            return _int == o._int;
        case Type::String:
            return _text == o._text;
        case Type::Int32List:
            return _ints == o._ints;
        case Type::Dictionary:
            return _members == o._members;
        case Type::Object:
            return _text == o._text && _members == o._members;
    }
    return false;
}

}  // namespace Platform
