#pragma once
// Shared world for the stack, trigger-area and mover tests: a fresh engine with physics, item kinds
// with pools, inventories on scene objects, and actors (a kinematic body with a box and an inventory)
// that are moved by setting their position, so areas see them through real trigger contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer/interactables/InventoryTriggerAreas.h"
#include "layer/interactables/Timer.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace StacksTest {

namespace TE = Corvane::TillrunEngine;
using TE::Interactables::RowColumnHeight;
using TE::Items::Item;
using TE::Items::ItemDefinition;
using TE::Storage::Inventory;

// A frame time exact in binary, so timer sums hit their durations exactly.
inline constexpr float kFrame = 0.0625f;

class StacksFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        engine.Shutdown();
        Platform::Assets::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    ItemDefinition* MakeKind(const std::string& name, bool visible = true,
                             TE::Data::IntVariable* variable = nullptr) {
        auto* kind = Platform::Assets::Create<ItemDefinition>(name);
        auto* pool = Platform::Assets::Create<TE::Pools::ItemPool>(name + " Pool");
        auto* prefab = Platform::Assets::Create<Platform::Prefab>(name + " Item");
        prefab->SetBuild([kind, name] {
            auto* go = Platform::GameObject::Create(name);
            go->AddComponent<Item>()->SetDefinition(kind);
            return go;
        });
        pool->Behaviour = prefab;
        pool->MaxSize = 2;
        ItemDefinition::Authored a;
        a.Pool = pool;
        a.Visible = visible;
        a.Variable = variable;
        kind->Author(a);
        return kind;
    }

    Item* Take(ItemDefinition* kind, Platform::Vector3 at = {}) {
        Item* item = kind->Pool()->TakeFromPool();
        item->transform().SetPosition(at);
        return item;
    }

    // An inventory on a new object, with its two stacking points as children.
    Inventory* MakeInventory(const std::string& name, Platform::Vector3 at,
                             RowColumnHeight grid = Grid(2, 3, 2), int invisibleCapacity = 100,
                             Platform::GameObject* onto = nullptr) {
        Platform::GameObject* go = onto ? onto : Platform::GameObject::Create(name);
        if (!onto) go->transform().SetPosition(at);
        auto* inv = go->AddComponent<Inventory>();
        auto* visiblePoint = Platform::GameObject::Create(name + " Stack");
        visiblePoint->transform().SetParent(&go->transform(), false);
        visiblePoint->transform().SetLocalPosition({0, 1, 0});
        auto* invisiblePoint = Platform::GameObject::Create(name + " Purse");
        invisiblePoint->transform().SetParent(&go->transform(), false);
        inv->VisiblePart().StackingPoint = &visiblePoint->transform();
        inv->VisiblePart().SetCapacity(grid);
        inv->InvisiblePart().StackingPoint = &invisiblePoint->transform();
        inv->InvisiblePart().SetCapacity(invisibleCapacity);
        return inv;
    }

    static RowColumnHeight Grid(int rows, int columns, int layers) {
        RowColumnHeight g;
        g.RowCount = rows;
        g.ColumnCount = columns;
        g.HeightCount = layers;
        g.RowOffset = 0.5f;
        g.ColumnOffset = 0.4f;
        g.HeightOffset = 0.3f;
        return g;
    }

    // A body that areas recognise: a kinematic rigid body with a box collider and an inventory.
    Inventory* MakeActor(const std::string& name, Platform::Vector3 at) {
        auto* go = Platform::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* body = go->AddComponent<Platform::Rigidbody>();
        body->SetIsKinematic(true);
        go->AddComponent<Platform::BoxCollider>();
        return MakeInventory(name, at, Grid(2, 2, 5), 100, go);
    }

    // A trigger volume of 4 x 2 x 4 units at `at` with a pace timer of `duration` seconds.
    Platform::GameObject* MakeAreaObject(const std::string& name, Platform::Vector3 at, float duration,
                                         TE::Interactables::Timer*& timer) {
        auto* go = Platform::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<Platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 2, 4});
        timer = go->AddComponent<TE::Interactables::Timer>();
        timer->SetDuration(duration);
        return go;
    }

    Platform::Engine engine;
};

// Records the kinds an inventory receives, with the frame of each arrival.
struct Arrivals {
    std::vector<std::string> kinds;
    std::vector<int> frames;
    void Watch(Inventory& inv) {
        inv.ItemAdded.Subscribe(this, [this](Item& item, int) {
            kinds.push_back(item.Definition()->name);
            frames.push_back(Platform::Time::frameCount());
        });
    }
};

}  // namespace StacksTest
