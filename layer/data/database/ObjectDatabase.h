#pragma once
// ObjectDatabase<TObject>: an authored array of objects whose positions are their stable indexes, so
// that a saved list of indexes (UniqueIntListVariable) names owned objects across runs. TObject is an
// engine object (a data asset, usually) that implements IDatabaseEntry.
#include <string>
#include <type_traits>
#include <vector>

#include "layer/data/database/IDatabaseEntry.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Data::Database {

template <class TObject>
class ObjectDatabase : public Platform::Asset {
    static_assert(std::is_base_of_v<IDatabaseEntry, TObject>, "database objects implement IDatabaseEntry");
    static_assert(std::is_base_of_v<Platform::Object, TObject>, "database objects are engine objects");

  public:
    explicit ObjectDatabase(std::vector<Platform::Ref<TObject>> objects = {})
        : _objects(std::move(objects)) {}

    // Becoming active and the authoring check both number the entries: entry i gets DatabaseIndex i
    // (empty entries are skipped and keep their place).
    void OnEnable() override { AssignIndexes(); }
    void OnValidate() override { AssignIndexes(); }

    // Appends the object at each id, in the order of `ids`, to `result` (which is not cleared first).
    // Returns false, adding nothing, when `ids` is empty. The ids come from the save file, so one that is
    // not a position of the array (or names an empty entry) is skipped with an error rather than trusted.
    bool GetObjects(const std::vector<int>& ids, std::vector<Platform::Ref<TObject>>& result) const {
        if (ids.empty()) return false;
        for (int id : ids) {
            if (id < 0 || static_cast<std::size_t>(id) >= _objects.size() ||
                !_objects[static_cast<std::size_t>(id)]) {
                Platform::Debug::LogError("The saved index " + std::to_string(id) + " names no object of " +
                                          name + " (" + std::to_string(_objects.size()) +
                                          " entries); it is skipped.");
                continue;
            }
            result.push_back(_objects[static_cast<std::size_t>(id)]);
        }
        return true;
    }

    [[nodiscard]] const std::vector<Platform::Ref<TObject>>& objects() const { return _objects; }

  private:
    void AssignIndexes() {
        for (std::size_t i = 0; i < _objects.size(); ++i)
            if (TObject* o = _objects[i].get()) o->SetDatabaseIndex(static_cast<int>(i));
    }

    std::vector<Platform::Ref<TObject>> _objects;
};

}  // namespace Corvane::TillrunEngine::Data::Database
