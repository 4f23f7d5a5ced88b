// The Gameplay scene and the Workshop each keep their own machines, whichever is built first in a run:
// data assets are found by type and name among every scene's, and both have a corn sack, a popcorn
// recipe and a popcorn machine of their own kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/GameplayScene.h"
#include "content/workshop/WorkshopAssets.h"
#include "content/workshop/WorkshopScene.h"
#include "game/meta/GameConstants.h"
#include "layer/items/ItemDefinition.h"
#include "layer/processors/spawners/Spawner.h"
#include "layer/processors/spawners/SpawnerDefinition.h"
#include "layer/processors/transformers/Transformer.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Platform;
namespace TE = Corvane::TillrunEngine;

namespace {

// What the corn sack of the scene on screen grows, and what its popcorn machine makes.
struct Machines {
    std::string corn;
    std::string popcorn;
};
Machines MachinesOnScreen(const char* sackName, const char* machineName) {
    Machines m;
    GameObject* sack = GameObject::Find(sackName);
    GameObject* machine = GameObject::Find(machineName);
    if (!sack || !machine) return m;
    auto* grower = sack->GetComponentInChildren<TE::Processors::Spawners::Spawner>(true);
    if (grower && grower->_definition && grower->_definition->SpawningItem)
        m.corn = grower->_definition->SpawningItem->name;
    auto* popper = machine->GetComponentInChildren<TE::Processors::Transformers::Transformer>(true);
    if (popper && popper->Ruleset() && !popper->Ruleset()->Outputs.empty())
        m.popcorn = popper->Ruleset()->Outputs.front().ItemDefinition->name;
    return m;
}

TEST(SharedAssets, TheCinemaAndTheWorkshopKeepTheirOwnMachinesWhicheverComesFirst) {
    for (bool workshopFirst : {true, false}) {
        SCOPED_TRACE(workshopFirst ? "the Workshop first" : "the cinema first");
        TestSupport::TestDataDir dir;
        PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
        Screen::SetSize(540, 960);
        {
            Engine engine;
            Content::RegisterAll();
            const std::vector<const char*> order =
                workshopFirst
                    ? std::vector<const char*>{Content::Workshop::kSceneName, Content::Gameplay::kSceneName}
                    : std::vector<const char*>{Content::Gameplay::kSceneName, Content::Workshop::kSceneName};
            for (const char* scene : order) {
                SceneManager::LoadScene(scene);
                for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
                if (std::string(scene) == Content::Gameplay::kSceneName) {
                    const Machines m = MachinesOnScreen("Corn Sack", "Popcorn Machine");
                    EXPECT_EQ(m.corn, "Cinema Corn");
                    EXPECT_EQ(m.popcorn, "Cinema Popcorn");
                } else {
                    const Content::Workshop::WorkshopAssets a = Content::Workshop::GetWorkshopAssets();
                    EXPECT_NE(a.popcornResale, nullptr);
                    EXPECT_NE(a.ticketFlights, nullptr);
                    ASSERT_NE(a.cornSack, nullptr);
                    EXPECT_EQ(a.cornSack->SpawningItem, a.corn);
                }
            }
            engine.Shutdown();
        }
        Assets::Clear();
    }
}

}  // namespace
