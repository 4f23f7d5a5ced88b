#pragma once
// Shared world for the gathering tests: the stack fixture's engine, item kinds and actors, plus kinds
// of source, sources in the world (a trigger volume with a visual child), tool kinds and tools owned
// through a saved list and its lookup, and a player whose stack asks a real mover whether it stands.
#include <string>
#include <vector>

#include "layer/StacksTestSupport.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/InputChannel.h"
#include "layer/actors/TillrunMover.h"
#include "layer/data/UniqueIntListVariable.h"
#include "layer/data/database/GatheringToolDatabase.h"
#include "layer/gathering/GatherableDefinition.h"
#include "layer/gathering/GatherableSource.h"
#include "layer/gathering/Gatherer.h"
#include "layer/gathering/GatheringTool.h"
#include "layer/gathering/GatheringToolDefinition.h"
#include "layer/gathering/GatheringToolType.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/core/Debug.h"

namespace GatheringTest {

using namespace StacksTest;
namespace G = Corvane::TillrunEngine::Gathering;
using Platform::GameObject;
using Platform::Vector3;

class GatheringFixture : public StacksFixture {
  protected:
    void SetUp() override {
        corn = MakeKind("Corn");
        channel = Platform::Assets::Create<TE::Actors::InputChannel>("Input");
        sickleType = Platform::Assets::Create<G::GatheringToolType>("Sickle Type");
        sickleType->TypeName = "Sickle";
        sickleType->_interactionAnimationId = 2;
    }

    // Steps (10, 1), (10, 2), (20, 3) by default: cumulative 10, 20, 40.
    G::GatherableDefinition* MakeSourceKind(const std::string& name,
                                            std::vector<G::HitPointThreshold::Threshold> steps = {
                                                {10, 1}, {10, 2}, {20, 3}}) {
        auto* kind = Platform::Assets::Create<G::GatherableDefinition>(name, G::HitPointThreshold(steps));
        kind->GatheringOutputItemPool = corn->Pool();
        kind->ItemSpawnRadius = 1.5f;
        return kind;
    }

    // A source at `at`: a 2 x 2 x 2 trigger volume and a visual child at scale 1.
    G::GatherableSource* MakeSource(const std::string& name, G::GatherableDefinition* kind, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* volume = go->AddComponent<Platform::BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({2, 2, 2});
        auto* visual = GameObject::Create(name + " Model");
        visual->transform().SetParent(&go->transform(), false);
        auto* source = go->AddComponent<G::GatherableSource>();
        source->SetGatherableDefinition(kind);
        source->_visualTransform = &visual->transform();
        return source;
    }

    // A tool of the given tier, damage and interval that harvests the given kinds.
    G::GatheringToolDefinition* MakeTool(const std::string& name, int tier,
                                         std::vector<G::GatherableDefinition*> kinds, int damage = 10,
                                         float interval = 1.0f) {
        auto* tool = Platform::Assets::Create<G::GatheringToolDefinition>(name);
        auto* prefab = Platform::Assets::Create<Platform::Prefab>(name + " Model");
        prefab->SetBuild([name] {
            auto* go = GameObject::Create(name);
            go->AddComponent<G::GatheringTool>();
            return go;
        });
        tool->gatheringToolType = sickleType;
        tool->_gatheringToolTemplate = prefab;
        tool->_tier = tier;
        tool->_baseDamage = damage;
        tool->_useInterval = interval;
        tool->_gatherables = std::move(kinds);
        tools.emplace_back(tool);
        return tool;
    }

    // The database of every tool made so far, the saved list of owned indexes and its lookup.
    void MakeLookup(std::vector<int> owned) {
        database = Platform::Assets::Create<TE::Data::Database::GatheringToolDatabase>("Tools", tools);
        ownedTools = Platform::Assets::Create<TE::Data::UniqueIntListVariable>("Owned Tools", "OwnedTools",
                                                                               std::move(owned));
        lookup = Platform::Assets::Create<TE::Data::Database::GatheringToolDefinitionLookup>(
            "Tool Lookup", database, ownedTools);
    }

    // The player: a kinematic body with a box, a mover on the input channel (so its stack trades only
    // while it stands), an animation driver on the pose driver's parameters, a hand and a gatherer.
    G::Gatherer* MakePlayer(Vector3 at) {
        auto* go = GameObject::Create("Player");
        go->SetActive(false);  // authored fields are set before it wakes
        go->transform().SetPosition(at);
        go->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Platform::BoxCollider>();
        auto* animator = go->AddComponent<Platform::Animator>();
        animator->SetRuntimeAnimatorController(Platform::CharacterPoseDriver::MakeController("Player"));
        auto* anim = go->AddComponent<TE::Actors::HumanoidAnimationManager>();
        anim->_animator = animator;
        anim->_moveName = "Speed";
        anim->_interactionName = "Interaction";
        anim->_interactionSpeedName = "InteractionSpeed";
        auto* mover = go->AddComponent<TE::Actors::TillrunMover>();
        mover->_humanoidAnimationManager = anim;
        mover->inputChannel = channel;
        auto* speeds = Platform::Assets::Create<TE::Actors::ActorMovementData>("Player Speeds");
        speeds->SideMoveSpeed = speeds->ForwardMoveSpeed = 5.0f;
        mover->actorMovementData = speeds;  // no body: it turns and answers Interactable, but stays put
        player = MakeInventory("Player", at, Grid(2, 2, 5), 100, go);
        auto* hand = GameObject::Create("Hand");
        hand->transform().SetParent(&go->transform(), false);
        hand->transform().SetLocalPosition({0.4f, 1.0f, 0.2f});
        auto* gatherer = go->AddComponent<G::Gatherer>();
        gatherer->gatheringToolDefinitionLookup = lookup;
        gatherer->_inventory = player;
        gatherer->_playerHand = &hand->transform();
        gatherer->_humanoidAnimationManager = anim;
        go->SetActive(true);
        playerHand = &hand->transform();
        return gatherer;
    }

    void Move() { channel->OnJoystickUpdated({1, 0}); }
    void Stand() { channel->OnJoystickUpdated({0, 0}); }

    [[nodiscard]] int Interaction() const {
        return player->GetComponent<Platform::Animator>()->GetInteger("Interaction");
    }
    [[nodiscard]] float InteractionSpeed() const {
        return player->GetComponent<Platform::Animator>()->GetFloat("InteractionSpeed");
    }

    ItemDefinition* corn = nullptr;
    TE::Actors::InputChannel* channel = nullptr;
    G::GatheringToolType* sickleType = nullptr;
    std::vector<Platform::Ref<G::GatheringToolDefinition>> tools;
    TE::Data::Database::GatheringToolDatabase* database = nullptr;
    TE::Data::UniqueIntListVariable* ownedTools = nullptr;
    TE::Data::Database::GatheringToolDefinitionLookup* lookup = nullptr;
    Inventory* player = nullptr;
    Platform::Transform* playerHand = nullptr;
    Platform::LogCapture log;
};

}  // namespace GatheringTest
