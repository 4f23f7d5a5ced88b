// Generated levels: the difficulty budget, the chain of tiles with their groups and portals, and the
// entrance and portals that build and tear the level down for the player alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "layer/StacksTestSupport.h"
#include "layer/actors/TillrunMover.h"
#include "layer/gathering/GatherableDefinition.h"
#include "layer/gathering/GatherableSource.h"
#include "layer/level_generation/Group.h"
#include "layer/level_generation/LevelGenerationTrigger.h"
#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/LevelGeneratorDefinition.h"
#include "layer/level_generation/Portal.h"
#include "layer/level_generation/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"

namespace {

using namespace StacksTest;
namespace LG = TE::LevelGeneration;
using Platform::GameObject;
using Platform::Prefab;
using Platform::Vector3;

constexpr Vector3 kStart{0, 0, 10};
// An offset from kStart, not a world position: the back portal is expected at kStart + kBack,
// which is {-3, 0, 11}.
constexpr Vector3 kBack{-3, 0, 1};
constexpr float kTileLength = 6.0f;  // metres from a tile to the next

// Sets up a generator with one level of four difficulties. Some tests call Generate directly and
// read the resulting list; others move a body into a door or portal and step the engine, so that
// the trigger volumes do the work. The generator is an asset shared by the doors of a test, which
// is why one door can replace another's level.
class Levels : public StacksFixture {
  protected:
    void SetUp() override {
        crateItem = MakeKind("Plank");
        crate = Platform::Assets::Create<TE::Gathering::GatherableDefinition>(
            "Crate", TE::Gathering::HitPointThreshold({{10, 2}}));
        crate->GatheringOutputItemPool = crateItem->Pool();
        crate->ItemSpawnRadius = 1.0f;

        generator = Platform::Assets::Create<LG::LevelGenerator>("Storeroom Generator");
        // The generator gets this one template, and both the back portal and the exit come out as
        // portals; the tests tell them apart by _shouldTeleport.
        generator->_townPortal = MakePrefab("Portal", [] {
            auto* go = GameObject::Create("Portal");
            auto* volume = go->AddComponent<Platform::BoxCollider>();
            volume->SetIsTrigger(true);
            volume->SetSize({2, 2, 2});
            go->AddComponent<LG::Portal>();
            return go;
        });
        definition = MakeDefinition("Storeroom", 4);
        // The position in _data is the level number. With a single entry, 0 is the one valid
        // level.
        generator->_data = {definition};
    }

    Prefab* MakePrefab(const std::string& name, Prefab::Build build) {
        auto* p = Platform::Assets::Create<Prefab>(name);
        p->SetBuild(std::move(build));
        return p;
    }

    // A tile 6 m long with a floor, its centre 3 m in and its end 6 m in; groups land up to 1 m aside.
    Prefab* TileTemplate() {
        return MakePrefab("Tile", [] {
            auto* go = GameObject::Create("Tile");
            auto* floor = go->AddComponent<Platform::BoxCollider>();
            floor->SetSize({6, 0.2f, kTileLength});
            // Half the thickness down puts the top of the floor at y = 0, and half the length
            // forward puts the tile's origin at its near edge, so tiles can be chained from origin
            // to end.
            floor->SetCenter({0, -0.1f, kTileLength / 2});
            auto* centre = GameObject::Create("Centre");
            centre->transform().SetParent(&go->transform(), false);
            centre->transform().SetLocalPosition({0, 0, kTileLength / 2});
            auto* end = GameObject::Create("End");
            end->transform().SetParent(&go->transform(), false);
            end->transform().SetLocalPosition({0, 0, kTileLength});
            auto* tile = go->AddComponent<LG::Tile>();
            // The first value bounds the sideways offset in x and the second the offset along z;
            // the chain test checks groups against 1.0 and 0.5.
            tile->_spawnRange = {1.0f, 0.5f};
            tile->_centerPoint = &centre->transform();
            tile->_endPoint = &end->transform();
            tile->_heightOffsetForGroup = 0.5f;
            return go;
        });
    }

    // A group named by its difficulty, carrying a crate to break.
    Prefab* GroupTemplate(const std::string& name) {
        // A local copy, so that the build function captures the pointer by value and does not
        // depend on the fixture object.
        auto* kind = crate;
        return MakePrefab(name, [name, kind] {
            auto* go = GameObject::Create(name);
            go->AddComponent<LG::Group>();
            auto* volume = go->AddComponent<Platform::BoxCollider>();
            volume->SetIsTrigger(true);
            auto* model = GameObject::Create(name + " Crate");
            model->transform().SetParent(&go->transform(), false);
            auto* source = go->AddComponent<TE::Gathering::GatherableSource>();
            source->SetGatherableDefinition(kind);
            source->_visualTransform = &model->transform();
            return go;
        });
    }

    // Difficulties 0 ... entries - 1, one template "D<d>" each, and the level-end group "Treasure".
    LG::LevelGeneratorDefinition* MakeDefinition(const std::string& name, int entries) {
        auto* d = Platform::Assets::Create<LG::LevelGeneratorDefinition>(name);
        d->_tile = TileTemplate();
        // The index in _spawnableGroups is the difficulty, and the name repeats it so that a test
        // can read it back. Names need a single digit for that, so entries must not exceed 10.
        for (int i = 0; i < entries; ++i)
            d->_spawnableGroups.push_back({{GroupTemplate("D" + std::to_string(i))}});
        d->levelEndGroup = {{GroupTemplate("Treasure")}};
        return d;
    }

    // The group names of the tiles, in order ("" for a tile without one).
    [[nodiscard]] std::vector<std::string> TileContents() const {
        std::vector<std::string> out;
        for (const auto& ref : generator->InstantiatedLevel()) {
            GameObject* go = ref.get();
            // The list also holds the back portal, which has no Tile and is passed over here, as
            // is an entry whose object has gone.
            if (!go || !go->GetComponent<LG::Tile>()) continue;
            auto* group = go->GetComponentInChildren<LG::Group>();
            auto* portal = go->GetComponentInChildren<LG::Portal>();
            // A group takes precedence over a portal. The exit tile has no group, so its portal
            // gives it the name "Exit".
            std::string name = group ? group->gameObject().name : portal ? "Exit" : "";
            // Cuts the suffix of an instantiated copy, so "D3(Clone)" reads as "D3".
            if (auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
            out.push_back(name);
        }
        return out;
    }
    // The difficulties of the content tiles.
    [[nodiscard]] std::vector<int> Difficulties() const {
        // Keeps the two-character names that start with D, which leaves out "", "Treasure" and
        // "Exit". The digit's character code less that of '0' gives the number: "D3" yields 3.
        std::vector<int> out;
        for (const std::string& name : TileContents())
            if (name.size() == 2 && name[0] == 'D') out.push_back(name[1] - '0');
        return out;
    }

    // A body the entrance and portals react to (the player mover), or not (a worker).
    GameObject* MakeBody(const std::string& name, Vector3 at, bool player) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        // Kinematic, so the body stays where a test puts it and is not carried off by gravity or
        // collisions.
        go->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Platform::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
        if (player) go->AddComponent<TE::Actors::TillrunMover>();
        return go;
    }

    LG::LevelGenerationTrigger* MakeEntrance(const std::string& name, Vector3 at, int budget, int tiles) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* volume = go->AddComponent<Platform::BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({2, 2, 2});
        auto* start = GameObject::Create(name + " Start");
        // The start is a separate object at a fixed place, not a child of the door. Levels from
        // different doors therefore stand in the same spot, wherever the door is, and shutting the
        // door does not touch the marker.
        start->transform().SetPosition(kStart);
        auto* entrance = go->AddComponent<LG::LevelGenerationTrigger>();
        entrance->_levelGenerator = generator;
        entrance->_levelStartingPoint = &start->transform();
        entrance->_backPortalSpawnPoint = kBack;
        entrance->_difficulty = budget;
        // Counts content tiles, not metres. The level also gets an empty first tile, a treasure
        // tile and an exit tile.
        entrance->_tileLength = tiles;
        return entrance;
    }

    ItemDefinition* crateItem = nullptr;
    TE::Gathering::GatherableDefinition* crate = nullptr;
    LG::LevelGenerator* generator = nullptr;
    LG::LevelGeneratorDefinition* definition = nullptr;
    Platform::LogCapture log;
};

// Replays the budget rule beside the generator: a tile gets the hardest group, 3, when the budget
// left would pay for 3 on it and on every content tile after it; otherwise it gets a random easier
// one. What was placed is then taken off the budget.
TEST_F(Levels, TheBudgetDecidesWhenContentTilesGetTheHardestGroups) {
    struct Case {
        int budget, tiles;
        const char* rule;
    };
    for (Case c : {Case{10, 4, "10 / 4 tiles"}, Case{12, 4, "enough for all"},
                   Case{100, 2, "more than enough"}, Case{0, 3, "nothing"}, Case{-4, 2, "negative"}}) {
        std::set<int> firstDraws, secondDraws;
        // The seeds are fixed, so a failure can be repeated, and there are enough of them for the
        // draws to show their full range.
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            Platform::Random::InitState(seed);
            generator->Generate(0, c.budget, c.tiles, kStart, kBack, nullptr);
            const std::vector<int> d = Difficulties();
            // Must stop the test on a mismatch, since the loop below indexes d up to c.tiles.
            ASSERT_EQ(static_cast<int>(d.size()), c.tiles) << c.rule;
            int budget = c.budget;
            for (int i = 0; i < c.tiles; ++i) {
                const int remaining = c.tiles - i;
                // With 12 for 4 tiles, 12 <= 12 holds, then 9 <= 9, and so on down to 0. With a
                // budget of 0 or less it never holds, so each tile draws and the running budget
                // may sink further below zero.
                if (remaining * 3 <= budget)
                    EXPECT_EQ(d[i], 3) << c.rule << " seed " << seed << " tile " << i;
                else
                    EXPECT_LT(d[i], 3) << c.rule << ": a draw never gives the hardest";
                budget -= d[i];
            }
            if (c.budget == 10) {
                // 12 > 10: the first tile draws; the second only after a 2 (9 > 8), else it gets 3.
                firstDraws.insert(d[0]);
                if (d[0] == 2)
                    secondDraws.insert(d[1]);
                else
                    EXPECT_EQ(d[1], 3);
                // The last two are certain. The lowest budget here follows two draws of 2: 10 - 2
                // - 2 = 6, which still pays for two tiles at 3.
                EXPECT_EQ(d[2], 3);
                EXPECT_EQ(d[3], 3);
            }
            generator->DestroyLevel();
        }
        if (c.budget == 10) {
            EXPECT_EQ(firstDraws, (std::set<int>{0, 1, 2}));
            // Only seeds that drew a 2 first feed this set, so it has fewer samples than
            // firstDraws; the check asks for two different values, not for all three.
            EXPECT_GE(secondDraws.size(), 2u) << "the second tile draws at random after a 2";
        }
        Step();
    }
}

TEST_F(Levels, ALevelIsAChainOfTilesWithTheirGroupsAndTwoPortals) {
    struct Case {
        int tiles;
        std::vector<std::string> contents;
    };
    Platform::Random::InitState(3);
    // A budget of 50 pays for the hardest group on each content tile, so the contents are fixed;
    // chance still decides where on its tile a group lands.
    for (const Case& c : {Case{0, {"", "Treasure", "Exit"}}, Case{2, {"", "D3", "D3", "Treasure", "Exit"}}}) {
        generator->Generate(0, 50, c.tiles, kStart, kBack, nullptr);
        EXPECT_EQ(TileContents(), c.contents);
        const auto& level = generator->InstantiatedLevel();
        // For 2 content tiles that is 6 entries. Being an ASSERT, it also guards the access to
        // level[0] below.
        ASSERT_EQ(level.size(), static_cast<std::size_t>(c.tiles) + 4)
            << "tileLength + 3 tiles and the back portal";
        // The back portal comes first, where it was asked for, and sends nobody home.
        auto* back = level[0]->GetComponent<LG::Portal>();
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->transform().position() == kStart + kBack);
        EXPECT_FALSE(back->_shouldTeleport);
        // Entry 0 is the back portal, so entry i is tile i - 1: entry 3 stands at z = 10 + 6 * 2 =
        // 22.
        for (std::size_t i = 1; i < level.size(); ++i) {
            const Vector3 at = level[i]->transform().position();
            EXPECT_TRUE(at == kStart + Vector3(0, 0, kTileLength * static_cast<float>(i - 1)))
                << "tile " << i;
            if (auto* group = level[i]->GetComponentInChildren<LG::Group>()) {
                // Measured from the point where a group without any random shift would stand: the
                // tile's centre, 3 m in, raised by the 0.5 height offset.
                const Vector3 offset =
                    group->transform().position() - (at + Vector3(0, 0.5f, kTileLength / 2));
                EXPECT_LE(std::abs(offset.x), 1.0f);
                EXPECT_LE(std::abs(offset.z), 0.5f);
                EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
                EXPECT_NEAR(group->transform().eulerAngles().y, 180.0f, 1e-3f) << "groups are turned round";
                EXPECT_EQ(group->transform().parent(), &level[i]->transform());
            }
        }
        auto* exit = level.back()->GetComponentInChildren<LG::Portal>();
        ASSERT_NE(exit, nullptr);
        EXPECT_TRUE(exit->_shouldTeleport);
        EXPECT_EQ(exit->_levelGenerator.get(), generator);
        // The exit portal stands exactly at the raised centre of the last tile; the random shift
        // that groups get does not apply to it.
        EXPECT_TRUE(exit->transform().position() ==
                    level.back()->transform().position() + Vector3(0, 0.5f, 3));
        generator->DestroyLevel();
        Step();
    }
}

TEST_F(Levels, ADefinitionWithOneDifficultyAlwaysUsesIt) {
    generator->_data = {MakeDefinition("Closet", 1)};
    // The hardest difficulty is 0 here, so 5 and 0 pay for it, as 0 <= budget. With -3 the
    // comparison fails and there is nothing easier to draw, yet the result must still be 0.
    for (int budget : {5, 0, -3}) {
        generator->Generate(0, budget, 3, kStart, kBack, nullptr);
        EXPECT_EQ(Difficulties(), (std::vector<int>{0, 0, 0})) << "budget " << budget;
        generator->DestroyLevel();
    }
}

TEST_F(Levels, ThePlayerBuildsAndLeavesTheLevelAndNothingIsLeftBehind) {
    GameObject* player = MakeBody("Player", {0, 0, 0}, true);
    GameObject* worker = MakeBody("Worker", {8, 0, 0}, false);
    LG::LevelGenerationTrigger* entrance = MakeEntrance("Cellar Door", {0, 0, 4}, 6, 3);
    (void)Take(crateItem, {20, 0, 0});  // the pool's informer exists before the count
    Step();
    // Counted once both bodies, the door, its start marker and the taken item exist, so that each
    // later comparison shows just what a level left behind.
    const int before = engine.liveGameObjectCount();

    // A worker walking through the door builds nothing.
    worker->transform().SetPosition({0, 0, 4});
    Step(2);
    EXPECT_TRUE(generator->InstantiatedLevel().empty());
    worker->transform().SetPosition({8, 0, 0});

    // Leaving by the back portal: the player stays where they stand.
    player->transform().SetPosition({0, 0, 4});
    Step(2);
    // Three content tiles plus four: the empty, treasure and exit tiles and the back portal.
    ASSERT_EQ(generator->InstantiatedLevel().size(), 7u);
    EXPECT_FALSE(entrance->gameObject().activeSelf()) << "the door cannot fire while the level stands";
    EXPECT_EQ(generator->LevelEntrance(), &entrance->gameObject());
    // Crates are hit and throw items that nobody picks up; they go with the level.
    for (auto* source : Platform::FindObjectsOfType<TE::Gathering::GatherableSource>()) source->TakeHit(10);
    // Without thrown items the final count would say nothing about whether they are cleared away,
    // so the test stops here if there are none.
    ASSERT_GT(Platform::FindObjectsOfType<Item>().size(), 0u);
    worker->transform().SetPosition(kStart + kBack);
    Step(2);
    EXPECT_EQ(generator->InstantiatedLevel().size(), 7u) << "a worker passing a portal changes nothing";
    player->transform().SetPosition(kStart + kBack);
    Step(3);
    EXPECT_TRUE(generator->InstantiatedLevel().empty());
    EXPECT_TRUE(entrance->gameObject().activeSelf());
    // The back portal has _shouldTeleport off: it tears the level down but does not move the
    // player.
    EXPECT_TRUE(player->transform().position() == kStart + kBack);
    worker->transform().SetPosition({8, 0, 0});
    // The player goes clear of the door, whose volume spans z 3 to 5, before the objects are
    // counted; entering it again would build another level.
    player->transform().SetPosition({0, 0, -4});
    Step(2);
    EXPECT_EQ(engine.liveGameObjectCount(), before);

    // Leaving by the exit portal: home to the world origin.
    player->transform().SetPosition({0, 0, 4});
    Step(2);
    ASSERT_FALSE(generator->InstantiatedLevel().empty());
    // The exit tile is the last entry. The position is read from the live portal, since the level
    // was built anew and nothing from the first visit can be reused.
    player->transform().SetPosition(
        generator->InstantiatedLevel().back()->GetComponentInChildren<LG::Portal>()->transform().position());
    Step(3);
    EXPECT_TRUE(generator->InstantiatedLevel().empty());
    // This portal does move the player. The origin lies outside the door's volume, so the arrival
    // does not set off the door that has just come back.
    EXPECT_TRUE(player->transform().position() == Vector3::zero());
    EXPECT_EQ(engine.liveGameObjectCount(), before);
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Warning).empty());
}

// A second entrance fired while a level stands: the first level goes (its door comes back) before the
// second is built, so no door stays shut for good and no object is left over.
TEST_F(Levels, AnotherEntranceReplacesTheStandingLevel) {
    GameObject* player = MakeBody("Player", {0, 0, 0}, true);
    LG::LevelGenerationTrigger* easy = MakeEntrance("Easy Door", {0, 0, 4}, 0, 1);
    // The two volumes cover x -1 to 1 and 5 to 7, so the player's body, 0.6 m wide, is never in
    // both.
    LG::LevelGenerationTrigger* hard = MakeEntrance("Hard Door", {6, 0, 4}, 12, 4);
    Step();
    const int before = engine.liveGameObjectCount();
    player->transform().SetPosition({0, 0, 4});
    Step(2);
    player->transform().SetPosition({6, 0, 4});
    Step(3);
    EXPECT_TRUE(easy->gameObject().activeSelf());
    EXPECT_FALSE(hard->gameObject().activeSelf());
    // Four 3s identify the hard door's level: 12 pays exactly for 4 tiles at 3, while the easy
    // door has one tile and no budget.
    EXPECT_EQ(Difficulties(), (std::vector<int>{3, 3, 3, 3}));
    // The player leaves first, because destroying the level brings the hard door back, and a
    // player still standing in it could set it off again.
    player->transform().SetPosition({0, 0, -4});
    Step(2);
    generator->DestroyLevel();
    Step(2);
    EXPECT_TRUE(hard->gameObject().activeSelf());
    EXPECT_EQ(engine.liveGameObjectCount(), before);
}

// The generator outlives scenes: a level left standing when the scene changes (the player went back to
// the menu from the storeroom) reads as gone, and the next scene's door builds its own.
TEST_F(Levels, ALevelLeftByASceneChangeIsGoneAndTheNextSceneBuildsAnew) {
    // The builder runs on each load of "Yard", so every load gets its own door and player while
    // the fixture's generator stays the same.
    Platform::SceneManager::RegisterScene("Yard", [this] {
        MakeEntrance("Cellar Door", {0, 0, 4}, 6, 2);
        MakeBody("Player", {0, 0, 0}, true);
    });
    Platform::SceneManager::LoadScene("Yard");
    Step();
    // Looked up by name after each load: the builder returns no pointers, and those from an
    // earlier load belong to objects of the old scene.
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    player->transform().SetPosition({0, 0, 4});
    Step(2);
    ASSERT_TRUE(generator->HasLevel());

    // The scene changes with the level still standing; no portal is used and DestroyLevel is not
    // called.
    Platform::SceneManager::LoadScene("Yard");
    Step(2);
    EXPECT_FALSE(generator->HasLevel());
    GameObject::Find("Player")->transform().SetPosition({0, 0, 4});
    Step(2);
    EXPECT_TRUE(generator->HasLevel());
    // Two content tiles plus four. Entries left from the first scene would make the list longer.
    EXPECT_EQ(generator->InstantiatedLevel().size(), 6u) << "only the new level is listed";
    // Relies on Find passing over inactive objects, as the door is switched off and not destroyed.
    EXPECT_FALSE(GameObject::Find("Cellar Door")) << "the new door is shut while its level stands";
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Warning).empty());
}

TEST_F(Levels, AnUnknownLevelBuildsNothingAndSaysSo) {
    LG::LevelGenerationTrigger* door = MakeEntrance("Door", {0, 0, 4}, 0, 2);
    // Past the end of _data, which has one entry, so 0 is the only level it could build.
    door->_level = 3;
    GameObject* player = MakeBody("Player", {0, 0, 0}, true);
    Step();
    player->transform().SetPosition({0, 0, 4});
    Step(2);
    EXPECT_TRUE(generator->InstantiatedLevel().empty());
    // A door shuts while its level stands. As none was built, it must stay open, or no portal
    // would exist to bring it back.
    EXPECT_TRUE(door->gameObject().activeSelf());
    // The whole list is compared, so the error must appear exactly once although the player stands
    // in the door for two frames.
    EXPECT_EQ(log.Messages(Platform::LogLevel::Error),
              std::vector<std::string>{
                  "LevelGenerator Storeroom Generator has no level 3 (1 defined); nothing is built."});
}

}  // namespace
