/*
 * Converts between the save map, a tree of boxed values and JSON text. Writing goes from ToJson
 * through ToBoxed to the serialiser; reading goes from FromJson through the parser to FromBoxed,
 * which checks types on the way. SaveMap pairs an ordered vector with a hash index of positions,
 * and the two must change together.
 */
#include "layer/data/SaveData.h"

#include "platform/serialization/JsonObjectSerializer.h"

namespace Corvane::TillrunEngine::Data {

using Platform::BoxedValue;

// The pointer leads into the entry vector, so adding an id or clearing the map can invalidate it.
const BoxedValue* SaveMap::Find(const std::string& id) const {
    auto it = _index.find(id);
    return it == _index.end() ? nullptr : &_entries[it->second].value;
}

void SaveMap::Set(const std::string& id, BoxedValue value) {
    // A new id is indexed at the current size, the slot push_back fills next: the third id gets 2.
    // A known id keeps its slot and its place in the file.
    auto [it, added] = _index.try_emplace(id, _entries.size());
    if (added) {
        _entries.push_back(Entry{id, std::move(value)});
    } else {
        _entries[it->second].value = std::move(value);
    }
}

void SaveMap::Clear() {
    _entries.clear();
    _index.clear();
}

BoxedValue SaveData::ToBoxed() const {
    BoxedValue saves = BoxedValue::MakeDictionary();
    saves.Reserve(Saves.size());
    for (const auto& e : Saves.entries()) saves.Append(e.id, e.value);
    BoxedValue root = BoxedValue::MakeObject(kTypeName);
    root.Append("Version", BoxedValue(static_cast<std::int32_t>(Version)));
    root.Append("Saves", std::move(saves));
    return root;
}

bool SaveData::FromBoxed(const BoxedValue& root, SaveData& out, std::string& error) {
    if (root.type() != BoxedValue::Type::Object || root.typeName() != kTypeName) {
        error = "the root is a " + root.typeName() + ", not a " + kTypeName;
        return false;
    }
    // Filled locally and moved out only at the end, so a failure leaves the caller's object
    // untouched.
    SaveData data;
    if (const BoxedValue* version = root.Find("Version")) {
        const auto* v = version->TryGet<std::int32_t>();
        if (!v) {
            error = "\"Version\" is a " + version->typeName() + ", not an Int32";
            return false;
        }
        data.Version = *v;
    }
    // A null "Saves" counts as a missing one.
    if (const BoxedValue* saves = root.Find("Saves"); saves && !saves->isNull()) {
        if (saves->type() != BoxedValue::Type::Dictionary) {
            error = "\"Saves\" is a " + saves->typeName() + ", not a Dictionary<String,Object>";
            return false;
        }
        for (const auto& m : saves->members()) data.Saves.Set(m.name, m.value);
    }
    out = std::move(data);
    return true;
}

std::string SaveData::ToJson(int indent) const {
    return Platform::JsonObjectSerializer::Serialize(ToBoxed(), indent);
}

bool SaveData::FromJson(std::string_view bytes, SaveData& out, std::string& error) {
    auto read = Platform::JsonObjectSerializer::Deserialize(bytes);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    return FromBoxed(read.value, out, error);
}

}  // namespace Corvane::TillrunEngine::Data
