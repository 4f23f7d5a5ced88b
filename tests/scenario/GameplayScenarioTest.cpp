// The cinema played headless with the joystick, one whole show cycle: stock both stands from the
// machines, let the hall fill, start the show, wait it out, bin the litter until the hall is ready
// again and the next show arms, picking up cash on the way. The coin balance is the value of the cash
// picked up, to the coin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/GameplayScene.h"
#include "game/meta/GameConstants.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayPilot.h"

using namespace Platform;
namespace G = Content::Gameplay;

namespace {

class GameplayScenario : public ScenarioSupport::GameplayPilot {
  protected:
    void SetUp() override {
        PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(G::kSceneName);
        Step(2);
        player = GameObject::FindWithTag(G::kPlayerTag);
        ASSERT_NE(player, nullptr);
        status = GameObject::Find(G::kStatusLabelName)->GetComponent<TextMesh>();
    }
    void TearDown() override {
        engine.Shutdown();
        Assets::Clear();
    }

    // One frame, noting the cash that went: only a touch removes a piece, so what went was picked up.
    void Step(int frames = 1) override {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
            for (auto& [ref, value] : cash) {
                if (value > 0 && !ref) {
                    pickedUp += value;
                    value = 0;
                }
            }
            for (GameObject* piece : GameObject::FindGameObjectsWithTag(G::kCashTag)) {
                bool known = false;
                for (auto& [ref, value] : cash) known = known || ref.get() == piece;
                if (!known) cash.emplace_back(piece, ValueOf(piece->name));
            }
            if (GameObject* pile = pileRef.get(); pile && !pile->activeSelf() && !pileTaken) {
                pileTaken = true;
                pickedUp += 100;
            }
            if (!pileRef) pileRef = GameObject::Find("Cash Pile");
            if (auto* silent = engine.System<AudioSystem>().silent()) {
                for (const auto& v : silent->voices())
                    heard.insert(v.clipName.substr(0, v.clipName.find_first_of("0123456789")));
            }
        }
    }
    static int ValueOf(const std::string& name) {
        if (name.starts_with("Ticket Cash")) return 5;
        if (name.starts_with("Popcorn Cash") || name.starts_with("Drinks Cash")) return 2;
        return 0;  // the pile, counted by its own rule
    }
    [[nodiscard]] int Carried() const { return player->transform().Find(G::kBackStackName)->childCount(); }
    [[nodiscard]] int Held() const {
        return player->transform().Find(G::kLeftHandName)->childCount() +
               player->transform().Find(G::kRightHandName)->childCount();
    }
    [[nodiscard]] static int OnStand(const char* slots) {
        return GameObject::Find(slots)->transform().childCount();
    }
    // Walks onto every piece of cash lying about (giving up on one it cannot reach), from the lobby.
    void PickUpCash() {
        for (int round = 0; round < 40; ++round) {
            GameObject* nearest = nullptr;
            float best = 1e9f;
            for (GameObject* piece : GameObject::FindGameObjectsWithTag(G::kCashTag)) {
                const Vector3 p = piece->transform().position();
                bool skipped = false;
                for (const auto& s : unreachable) skipped = skipped || s.get() == piece;
                // Only pieces lying in the lobby, clear of the counters' north sides.
                if (skipped || p.z > G::kHallWallZ - 0.6f || p.y > 0.3f) continue;
                const float d = (Vector2{p.x, p.z} - At()).magnitude();
                if (d < best) {
                    best = d;
                    nearest = piece;
                }
            }
            if (!nearest) return;
            Ref<GameObject> ref = nearest;
            const Vector3 p = nearest->transform().position();
            Walk({{p.x, p.z}}, 0.25f, 6.0f);
            if (ref) unreachable.emplace_back(ref);
        }
    }

    TestSupport::TestDataDir dir;
    TextMesh* status = nullptr;
    std::vector<std::pair<Ref<GameObject>, int>> cash;  // every piece seen, and its value until taken
    std::vector<Ref<GameObject>> unreachable;
    Ref<GameObject> pileRef;
    bool pileTaken = false;
    int pickedUp = 0;
    std::set<std::string> heard;  // clips played, digits dropped ("CinemaPop3" is "CinemaPop")
};

TEST_F(GameplayScenario, AWholeShowCyclePaysWhatWasPickedUp) {
    LogCapture log;
    const Vector2 west{-4.6f, -5.6f}, east{4.6f, -5.6f}, westBehind{-4.6f, -1.0f}, eastBehind{4.6f, -1.0f};
    const Vector2 hallDoorOut{0, G::kHallWallZ - 1.8f}, hallDoorIn{0, G::kHallWallZ + 1.4f};
    const Vector2 popcornFeeder{G::kPopcornFeeder.x, G::kPopcornFeeder.z};
    const Vector2 drinkFeeder{G::kDispenserFeeder.x, G::kDispenserFeeder.z};
    const Vector2 bin{G::kTrashCan.x, G::kTrashCan.z};

    // Popcorn: from the machine's tray to the stand.
    ASSERT_TRUE(Walk({west, {popcornFeeder.x, popcornFeeder.y + 1.2f}, popcornFeeder}));
    ASSERT_TRUE(StepUntil([&] { return Carried() == 8; }, 15));
    ASSERT_TRUE(Walk({{popcornFeeder.x, popcornFeeder.y + 1.2f},
                      west,
                      westBehind,
                      {G::kPopcornCollector.x, G::kPopcornCollector.z}}));
    ASSERT_TRUE(StepUntil([&] { return Carried() == 0; }, 6));
    EXPECT_GE(OnStand(G::kPopcornStandSlotsName), 6) << "customers may have bought some already";

    // Drinks: from the dispenser to the bar.
    ASSERT_TRUE(Walk({westBehind, west, {0, -6}, east, {drinkFeeder.x, drinkFeeder.y + 1.2f}, drinkFeeder}));
    ASSERT_TRUE(StepUntil([&] { return Carried() == 8; }, 15));
    ASSERT_TRUE(Walk({{drinkFeeder.x, drinkFeeder.y + 1.2f},
                      east,
                      eastBehind,
                      {G::kDrinkCollector.x, G::kDrinkCollector.z}}));
    ASSERT_TRUE(StepUntil([&] { return Carried() == 0; }, 6));

    // The hall fills and the show arms; the player walks in.
    ASSERT_TRUE(Walk({eastBehind, hallDoorOut}));
    GameObject* trigger = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (trigger = GameObject::Find(G::kMovieTriggerName)) != nullptr; }, 90))
        << "the hall should fill";
    EXPECT_EQ(status->text(), "READY");
    ASSERT_TRUE(Walk({hallDoorIn, {G::kMovieTrigger.x, G::kMovieTrigger.z}}, 0.4f));
    EXPECT_NE(GameObject::Find(G::kMovieScreenName), nullptr) << "the show is on";
    EXPECT_EQ(log.Count("Started Coroutine"), 1);

    // It ends: the audience leaves, litter falls and the hall is not ready.
    ASSERT_TRUE(StepUntil([&] { return status->text() == "NOT READY"; }, 16));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(G::kLitterTag).size(),
              static_cast<std::size_t>(G::kLitterPointCount));
    EXPECT_EQ(GameObject::Find(G::kMovieScreenName), nullptr);

    // Litter flies to the hands from within reach; two trips to the bin make three pieces and more.
    for (int trip = 0; trip < 3 && status->text() == "NOT READY"; ++trip) {
        ASSERT_TRUE(Walk({hallDoorIn, {0, G::kHallWallZ + 3.0f}}));
        StepUntil([&] { return Held() == 2; }, 3);
        ASSERT_GT(Held(), 0) << "trip " << trip;
        ASSERT_TRUE(Walk({hallDoorIn, hallDoorOut, {bin.x + 0.2f, bin.y - 1.7f}, bin}, 0.3f));
        Step(30);
        EXPECT_EQ(Held(), 0) << "trip " << trip;
    }
    EXPECT_EQ(status->text(), "READY");
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag(G::kLitterTag).empty()) << "readying removes the rest";

    // Cash, then the next show.
    ASSERT_TRUE(Walk({hallDoorOut, {0, -3}}));
    PickUpCash();
    ASSERT_TRUE(StepUntil([&] { return GameObject::Find(G::kMovieTriggerName) != nullptr; }, 120))
        << "the next show arms";

    EXPECT_GT(pickedUp, 0);
    EXPECT_EQ(GameConstants::GetCoins(), pickedUp);
    EXPECT_EQ(GameObject::Find(G::kCoinTextName)->GetComponent<Text>()->text(), std::to_string(pickedUp));
    for (const LogEntry& e : log.entries()) EXPECT_LT(e.level, LogLevel::Warning) << e.message;

    // Every trade was heard: goods on the back and on a stand, snacks served, cash thrown and picked
    // up, tickets, litter thrown and caught, the bin's lid, the film and the music.
    for (const char* clip : {"CinemaPop", "StandTock", "Served", "CashThrown", "CoinPickUp", "TicketPrinted",
                             "LitterThrown", "LitterCaught", "BinLid", "FilmScore", "CinemaTune"})
        EXPECT_TRUE(heard.contains(clip)) << clip;
}

}  // namespace
