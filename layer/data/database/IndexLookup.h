#pragma once
// IndexLookup<T>: the owned objects of a database, kept equal to a saved list of their indexes. Every
// time the list is set or changed (restore, AddElement) the owned objects are listed again, in the order
// their indexes were added.
#include <vector>

#include "layer/data/UniqueIntListVariable.h"
#include "layer/data/database/ObjectDatabase.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Data::Database {

template <class T>
class IndexLookup : public Platform::Asset {
  public:
    IndexLookup(ObjectDatabase<T>* objectDatabase, UniqueIntListVariable* savedIndex)
        : _objectDatabase(objectDatabase), _savedIndex(savedIndex) {}
    ~IndexLookup() override { OnDisable(); }

    // Becoming active: follow the saved list and list what it names now.
    void OnEnable() override {
        _availableObjects.clear();
        UniqueIntListVariable* saved = _savedIndex.get();
        if (!saved) return;
        saved->ValueSet.Subscribe(this, [this](const std::vector<int>&) { Refill(); });
        Refill();
    }
    // Becoming inactive (and destruction): stop following and forget the list.
    void OnDisable() {
        if (UniqueIntListVariable* saved = _savedIndex.get()) saved->ValueSet.UnsubscribeOwner(this);
        _availableObjects.clear();
    }

    // The owned objects, in acquisition order.
    [[nodiscard]] const std::vector<Platform::Ref<T>>& AvailableObjects() const { return _availableObjects; }

  private:
    void Refill() {
        _availableObjects.clear();
        UniqueIntListVariable* saved = _savedIndex.get();
        ObjectDatabase<T>* db = _objectDatabase.get();
        if (saved && db) (void)db->GetObjects(saved->RuntimeValue(), _availableObjects);
    }

    Platform::Ref<ObjectDatabase<T>> _objectDatabase;
    Platform::Ref<UniqueIntListVariable> _savedIndex;
    std::vector<Platform::Ref<T>> _availableObjects;
};

}  // namespace Corvane::TillrunEngine::Data::Database
