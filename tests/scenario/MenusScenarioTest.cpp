// The menus played from the boot as a player goes, by taps on what is on screen: watch an advert for
// coins, uncover and open the gift box, claim the daily reward, spin the prize wheel, buy a character,
// start the game with it, name the cinema, pause and go home. Every coin change shows in the coin
// header once its coins have landed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/gameplay/GameplayScene.h"
#include "content/mainmenu/MainMenuParts.h"
#include "content/mainmenu/MainMenuScene.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/menus/MenuTemplates.h"
#include "content/plugin/PluginScene.h"
#include "game/ads/AdServiceController_Single.h"
#include "game/meta/Daily.h"
#include "game/meta/GameConstants.h"
#include "game/meta/Plugin_MenuManager.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/scenario/ScenarioTaps.h"

using namespace Platform;
namespace Screens = Content::Menus;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

class MenusScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        // A returning player with 2000 coins who gave consent to adverts, on the morning of 10 May.
        GameConstants::ResetProcessValues();
        GameConstants::SetCoins(2000);
        PlayerPrefs::SetInt(GameConstants::kGDPRConsentKey, 1);
        Daily::localNow = [] { return GameConstants::DateToTicks(2026, 5, 10, 9, 30); };
        Random::InitState(11);
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(Content::kFirstScene);
    }
    void TearDown() override {
        Daily::localNow = {};
        engine.Shutdown();
        Assets::Clear();
        PlayerPrefs::Close();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
            for (const LogEntry& e : logs.entries())
                if (e.level >= LogLevel::Warning) problems.push_back(e.message);
            logs.Clear();
        }
    }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Waits for an interactable control (button, text field) of that name to show and hold still, taps
    // its centre and lets the tap land.
    void Tap(const std::string& name) {
        Selectable* button = nullptr;
        ASSERT_TRUE(StepUntil(
            [&] {
                GameObject* go = GameObject::Find(name);
                button = go ? go->GetComponent<Selectable>() : nullptr;
                return button && button->IsInteractable();
            },
            10.0f))
            << name;
        ASSERT_TRUE(ScenarioTaps::Settle(*button->GetComponent<RectTransform>(), [this] { Step(); })) << name;
        script->Click(button->GetComponent<RectTransform>()->worldRect().center());
        Step(3);
    }
    [[nodiscard]] static std::string Header() {
        GameObject* text = GameObject::Find(Content::MainMenu::kCoinTextName);
        return text ? text->GetComponent<Text>()->text() : "";
    }
    // The header catches up with the stored balance once the coins have landed.
    void ExpectHeaderShowsBalance(const char* after) {
        EXPECT_TRUE(StepUntil([] { return Header() == std::to_string(GameConstants::GetCoins()); }, 4.0f))
            << after << ": the header shows " << Header() << ", the balance is " << GameConstants::GetCoins();
    }

    TestSupport::TestDataDir dir;
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    LogCapture logs;
    std::vector<std::string> problems;
};

}  // namespace

TEST_F(MenusScenario, FromTheBootThroughEveryRewardIntoThePlaySceneAndHome) {
    ASSERT_TRUE(
        StepUntil([] { return Active() == "MainMenu" && GameObject::Find(Screens::kPlayButton); }, 10));
    ExpectHeaderShowsBalance("the start");
    ASSERT_EQ(Header(), "2000");

    // An advert watched to its end pays 10 coins; the house advert network shows one full screen.
    Tap(Screens::kWatchAdButton);
    FullScreenAd* ad = MobileAds::showingAdvert();
    ASSERT_NE(ad, nullptr) << "the advert is on screen";
    ASSERT_TRUE(
        StepUntil([&] { return ad->closeButton() && ad->closeButton()->gameObject().activeInHierarchy(); },
                  MobileAds::settings().rewardedSeconds + 1));
    EXPECT_EQ(GameConstants::GetCoins(), 2010);
    Tap(ad->closeButton()->gameObject().name);
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    ExpectHeaderShowsBalance("the advert");

    // The gift box behind its advert cover: the cover goes once its advert is watched; the box opens
    // and closes again, and pays nothing.
    ASSERT_TRUE(StepUntil([] { return AdServiceController_Single::instance->IsRewardedAdAvailable(); }, 3));
    Tap(Content::MainMenu::kGiftCoverName);
    ad = MobileAds::showingAdvert();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(
        StepUntil([&] { return ad->closeButton() && ad->closeButton()->gameObject().activeInHierarchy(); },
                  MobileAds::settings().rewardedSeconds + 1));
    Tap(ad->closeButton()->gameObject().name);
    EXPECT_EQ(GameObject::Find(Content::MainMenu::kGiftCoverName), nullptr) << "uncovered";
    Tap(Content::MainMenu::kRewardBoxName);
    EXPECT_FALSE(GameObject::Find(Content::MainMenu::kRewardBoxName)->GetComponent<Button>()->interactable());
    EXPECT_TRUE(StepUntil(
        [] {
            return GameObject::Find(Content::MainMenu::kRewardBoxName)
                ->GetComponent<Button>()
                ->interactable();
        },
        6));
    EXPECT_EQ(GameConstants::GetCoins(), 2010);

    // The daily reward: day 1 is open on a first visit; its coins are stored with the claim.
    Tap(Screens::kDailyButton);
    Tap("Claim Button");
    EXPECT_EQ(GameConstants::GetCoins(), 2010 + Screens::kDailyRewards[0]);
    EXPECT_EQ(Header(), "2010") << "shown when the coins have landed";
    ExpectHeaderShowsBalance("the daily reward");
    Tap(Screens::kBackButton);

    // The prize wheel's free spin.
    Tap(Screens::kWheelButton);
    PrizeWheel* wheel = GameObject::Find(Screens::kWheelName)->GetComponent<PrizeWheel>();
    const int before = GameConstants::GetCoins();
    Tap(Screens::kSpinButton);
    ASSERT_TRUE(wheel->IsSpinning());
    const int prize = wheel->pieces[wheel->chosenIndex()].Amount;
    ASSERT_TRUE(StepUntil([&] { return !wheel->IsSpinning(); }, Screens::kWheelSpinSeconds + 1));
    EXPECT_EQ(GameConstants::GetCoins(), before + prize);
    ExpectHeaderShowsBalance("the prize wheel");
    Tap(Screens::kBackButton);

    // Buying character 2, then starting the game with it.
    Tap(Screens::kPlayButton);
    const int coins = GameConstants::GetCoins();
    Tap("Character 2");
    EXPECT_EQ(GameConstants::GetCoins(), coins - 2000);
    ExpectHeaderShowsBalance("the purchase");
    GameObject* alert = GameObject::Find("Alert(Clone)");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetComponentInChildren<Text>()->text(), "Character purchased successfully.");
    Tap("Alert Close");
    EXPECT_EQ(Active(), "MainMenu") << "buying does not start the game";
    GameObject* headerCanvas = GameObject::Find("Header Canvas");
    Tap("Character 2");
    ASSERT_TRUE(GameObject::Find(Content::Plugin::kLoadingScreenName)) << "the loading screen is up";
    EXPECT_FALSE(headerCanvas->GetComponent<Canvas>()->enabled())
        << "the main menu's header steps out of sight";
    ASSERT_TRUE(StepUntil([] { return Active() == "Gameplay"; }, 10));
    EXPECT_EQ(GameConstants::selectedCharacter, 2);
    GameObject* player = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (player = GameObject::FindWithTag("Player")) != nullptr; }, 3));
    EXPECT_EQ(player->name, Content::Gameplay::kCharacterNames[2]);

    // The first visit asks for the cinema's name.
    Tap(Content::MainMenu::kNameFieldName);
    script->Type("Scenario Cinema");
    Step(2);
    Tap(Content::MainMenu::kNameSaveButtonName);
    ExpectHeaderShowsBalance("the play scene");

    // Pause, then home: Welcome again, with the balance in the header.
    Tap(Content::Gameplay::kPauseButtonName);
    ASSERT_EQ(Plugin_MenuManager::instance->CurrentMenu(), MenuType::Pause);
    Tap(Screens::kHomeButton);
    ASSERT_TRUE(StepUntil([] { return Active() == "MainMenu"; }, 10));
    ASSERT_TRUE(StepUntil([] { return GameObject::Find(Screens::kPlayButton) != nullptr; }, 3));
    EXPECT_EQ(Plugin_MenuManager::instance->CurrentMenu(), MenuType::Welcome);
    ExpectHeaderShowsBalance("home");

    // The same day: the daily reward opens no day again; the wheel offers a new free spin.
    Tap(Screens::kDailyButton);
    EXPECT_EQ(GameObject::Find("Claim Button"), nullptr);
    Tap(Screens::kBackButton);
    EXPECT_TRUE(problems.empty()) << problems.front();
}
