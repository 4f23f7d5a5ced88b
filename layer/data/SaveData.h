#pragma once
// SaveData: the root object of the save file, and SaveMap, its save id -> value map.
//
// In the file (see JsonObjectSerializer.h for the layout) it is an object of type
// "Corvane.TillrunEngine.Data.SaveData" with the fields "Version" (Int32) and "Saves" (a
// Dictionary<String,Object> whose values are the captured states, boxed with their runtime types).
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/serialization/BoxedValue.h"

namespace Corvane::TillrunEngine::Data {

// Save id -> captured value, in the order the ids were first added; lookups by id are hashed so that a
// save of many saveables stays linear.
class SaveMap {
  public:
    struct Entry {
        std::string id;
        Platform::BoxedValue value;
    };

    [[nodiscard]] const Platform::BoxedValue* Find(const std::string& id) const;
    [[nodiscard]] bool Contains(const std::string& id) const { return _index.contains(id); }
    // Replaces the value of the entry with this id, or adds an entry at the end.
    void Set(const std::string& id, Platform::BoxedValue value);
    [[nodiscard]] std::size_t size() const { return _entries.size(); }
    [[nodiscard]] const std::vector<Entry>& entries() const { return _entries; }
    void Clear();

  private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

class SaveData {
  public:
    static constexpr const char* kTypeName = "Corvane.TillrunEngine.Data.SaveData";

    int Version = 0;  // save format version
    SaveMap Saves;    // created empty

    [[nodiscard]] Platform::BoxedValue ToBoxed() const;
    // Reads the root object of a save file. Fails, with the reason in `error`, when it is not a SaveData:
    // another kind or type, a "Version" that is not an Int32, "Saves" that is not a dictionary. A missing
    // field keeps its default (Version 0, no saves); fields of other names are ignored.
    [[nodiscard]] static bool FromBoxed(const Platform::BoxedValue& root, SaveData& out, std::string& error);

    // The serialiser's JSON bytes of this object, and the reverse (parse errors land in `error`).
    [[nodiscard]] std::string ToJson(int indent = 0) const;
    [[nodiscard]] static bool FromJson(std::string_view bytes, SaveData& out, std::string& error);
};

}  // namespace Corvane::TillrunEngine::Data
