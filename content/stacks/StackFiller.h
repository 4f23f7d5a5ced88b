#pragma once
// Authoring aid: puts items into an inventory when the scene starts (a machine's full tray).
// The kinds are taken in turn from the list, `count` items in all.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Items {
class ItemDefinition;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Content {

class StackFiller : public Platform::MonoBehaviour {
public:
    Platform::Ref<Corvane::TillrunEngine::Storage::Inventory> inventory;
    std::vector<Corvane::TillrunEngine::Items::ItemDefinition*> kinds;  // assets: live for the run
    int count = 0;
    void Start() override;
};

}  // namespace Content
