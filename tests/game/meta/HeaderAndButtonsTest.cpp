// The coin header and the play-scene buttons.
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/HUDButtonListener.h"
#include "game/meta/HeaderBarListener.h"

using namespace MetaTest;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

using HeaderAndButtons = MetaFixture;

TEST_F(HeaderAndButtons, TheHeaderShowsTheStoredBalanceWhenActiveAndOnEveryUpdate) {
    GameConstants::SetCoins(1250);
    GameObject* go = GameObject::Create("Header");
    // Added to an inactive object so that coinText can be assigned before the header first becomes
    // active and writes to it.
    go->SetActive(false);
    auto* header = go->AddComponent<HeaderBarListener>();
    header->coinText = GameObject::Create("Coin Text")->AddComponent<Text>();
    go->SetActive(true);
    EXPECT_EQ(header->coinText->text(), "1250") << "no separators";
    EXPECT_EQ(HeaderBarListener::instance.get(), header);

    GameConstants::SetCoins(GameConstants::GetCoins() - 1250);
    header->UpdateCoins();
    EXPECT_EQ(header->coinText->text(), "0");

    header->DisableHeader();
    EXPECT_FALSE(go->activeSelf());
    // The balance changes while the header is off. Enabling it must read the store again, since
    // UpdateCoins is not called here.
    GameConstants::SetCoins(7);
    header->EnableHeader();
    EXPECT_EQ(header->coinText->text(), "7");

    // Held by Ref because the duplicate is destroyed during the step: the reference then reads
    // null, and the first header stays registered.
    Ref<GameObject> second = GameObject::Create("Second Header");
    second->AddComponent<HeaderBarListener>();
    Step();
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(HeaderBarListener::instance.get(), header);
}

// Two slaps 0.3 s apart: the picture goes 0.5 s after the first one.
TEST_F(HeaderAndButtons, TheSlapPictureGoesHalfASecondAfterTheFirstSlap) {
    auto* buttons = GameObject::Create("HUD")->AddComponent<HUDButtonListener>();
    Ref<GameObject> slap = GameObject::Create("Slap");
    slap->SetActive(false);
    buttons->slapImage = slap.get();
    // A power of two is exact in a float, so the step times add up without rounding. If the second
    // slap restarted the timer, the picture would stay until 0.8125 s and the last check, at
    // 0.53125 s, would fail.
    constexpr float dt = 0.03125f;  // 1/32 s
    Step(1, dt);
    buttons->ShowSlap();
    EXPECT_TRUE(slap->activeSelf());
    Step(10, dt);  // 0.3125 s
    buttons->ShowSlap();
    Step(5, dt);  // 0.46875 s after the first
    EXPECT_TRUE(slap->activeSelf());
    Step(2, dt);  // 0.53125 s
    EXPECT_FALSE(slap->activeSelf());
}

// Opening the menu must not freeze the game: the time scale is still 1 afterwards.
TEST_F(HeaderAndButtons, ThePauseButtonOpensThePauseMenuAndTimeGoesOn) {
    MakeMenuTemplate("Pause");
    Plugin_MenuManager* manager = MakeMenuManager();
    auto* buttons = GameObject::Create("HUD")->AddComponent<HUDButtonListener>();
    buttons->Pause();
    ASSERT_NE(manager->menu.get(), nullptr);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Pause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
