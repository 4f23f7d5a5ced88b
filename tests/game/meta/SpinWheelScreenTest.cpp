// The prize-wheel screen (SpinWheelListener.h rules W1 to W4) over the platform's wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaTestSupport.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/SpinWheelListener.h"
#include "platform/core/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"

using namespace MetaTest;

namespace {

// Holds a header bar and one wheel screen at a time. The header is a separate object, so it
// outlives each screen and can show what a destroyed one still paid out.
class SpinWheelScreen : public MetaFixture {
  protected:
    void SetUp() override {
        MetaFixture::SetUp();
        GameObject* headerGo = GameObject::Create("Header");
        headerGo->AddComponent<HeaderBarListener>()->coinText =
            GameObject::Create("Coins")->AddComponent<Text>();
        header = headerGo->GetComponent<HeaderBarListener>();
        // Run by hand once coinText is set, so the label already holds the stored total before a
        // spin; the first test counts on it reading "0" until the coins land.
        header->UpdateCoins();
    }
    // A fresh screen (each visit makes one): a wheel of 100, 250 and 500 coins that spins for 2 s.
    SpinWheelListener* Visit() {
        if (screen) Object::Destroy(&screen->gameObject());
        GameObject* root = GameObject::Create("Spin Wheel");
        // The root stays inactive until the wheel and both buttons are assigned, so the listener
        // finds them in place when the screen is switched on.
        root->SetActive(false);
        wheel = RectTransform::Create("Wheel", &root->transform())->gameObject().AddComponent<PrizeWheel>();
        wheel->spinDuration = 2.0f;
        // The order matters: tests steer the result through the index, 0 for 100, 1 for 250 and 2
        // for 500.
        for (int amount : {100, 250, 500}) wheel->pieces.push_back({std::to_string(amount), amount});
        screen = root->AddComponent<SpinWheelListener>();
        screen->spinWheel = wheel;
        screen->backBtn = GameObject::Create("Back")->AddComponent<Button>();
        Button* spin = GameObject::Create("Spin")->AddComponent<Button>();
        GameObject::Create("Label")->transform().SetParent(&spin->transform(), false);
        // Must be added after the label, because BadgeShown reads the spin button's child 1.
        GameObject::Create("Advert Badge")->transform().SetParent(&spin->transform(), false);
        screen->spinButton = spin;
        for (Button* b : {screen->backBtn.get(), spin}) b->transform().SetParent(&root->transform(), false);
        root->SetActive(true);
        return screen;
    }
    [[nodiscard]] bool BadgeShown() const {
        return screen->spinButton->transform().GetChild(1)->gameObject().activeSelf();
    }
    [[nodiscard]] bool ButtonsWork() const {
        return screen->backBtn->interactable() && screen->spinButton->interactable();
    }

    HeaderBarListener* header = nullptr;
    // Null until the first Visit; each later Visit destroys the old screen and replaces this and
    // the wheel, so pointers kept from an earlier visit must not be reused.
    SpinWheelListener* screen = nullptr;
    PrizeWheel* wheel = nullptr;
};

}  // namespace

TEST_F(SpinWheelScreen, AFreeSpinThenAPaidOneEachCreditOnceWithTheButtonsLocked) {
    LogCapture logs;
    Visit();
    EXPECT_EQ(logs.Count("Subscribed Events"), 1);
    EXPECT_FALSE(BadgeShown());

    // The free spin, landing on 250.
    wheel->pieces[0].chance = wheel->pieces[2].chance = 0.0f;
    // Pieces 0 and 2 have no chance left, so only the 250 can win.
    screen->Spin();
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_FALSE(screen->backBtn->interactable());
    EXPECT_FALSE(screen->spinButton->interactable());
    // A step is 1/16 s, so 31 steps make 1.9375 s, one short of the 2 s spin.
    Step(31);
    EXPECT_TRUE(wheel->IsSpinning());
    Step();  // 2 s: stopped
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(BadgeShown());
    EXPECT_FALSE(screen->isFreeSpin);
    EXPECT_EQ(logs.Count("Subscribed Events"), 2) << "the handlers were taken off and put back once";
    EXPECT_EQ(GameConstants::GetCoins(), 250) << "stored when the wheel stops";
    EXPECT_EQ(header->coinText->text(), "0") << "shown when the coins have landed";
    Step(47);  // 2.9375 s after the stop
    EXPECT_FALSE(ButtonsWork());
    Step();
    EXPECT_TRUE(ButtonsWork());
    EXPECT_EQ(header->coinText->text(), "250");

    // The advert state: the spin button alone does nothing, a skipped advert neither.
    screen->Spin();
    screen->OnRewardedWatch(false);
    EXPECT_FALSE(wheel->IsSpinning());

    // A paid spin, landing on 500.
    wheel->pieces[1].chance = 0.0f;
    wheel->pieces[2].chance = 1.0f;
    screen->OnRewardedWatch(true);
    // The spin takes 32 steps and the coins 48 more; each part gets one spare step. The total is
    // then 250 + 500 = 750.
    Step(33 + 49);
    EXPECT_EQ(GameConstants::GetCoins(), 750);
    EXPECT_EQ(header->coinText->text(), "750");
    EXPECT_EQ(logs.Count("Subscribed Events"), 3);
    // Four more seconds without a new spin, time for a repeated credit to show up.
    Step(64);
    EXPECT_EQ(GameConstants::GetCoins(), 750) << "each spin paid once";

    // Leaving and coming back offers a new free spin.
    Visit();
    Step();
    EXPECT_TRUE(screen->isFreeSpin);
    EXPECT_FALSE(BadgeShown());
    screen->Spin();
    EXPECT_TRUE(wheel->IsSpinning());
}

TEST_F(SpinWheelScreen, APrizeWonIsKeptWhenTheGameClosesBeforeItShows) {
    Visit();
    screen->Spin();
    // 49 steps end 17 after the stop at step 32, well before the 48 the coins need, so the prize
    // is stored but not yet shown.
    Step(33 + 16);  // stopped, the coins mid-flight
    // The chances are left as they come, so any piece may win and the checks compare with this
    // amount instead of a fixed one.
    const int won = GameConstants::GetCoins();
    EXPECT_GT(won, 0);
    Object::Destroy(&screen->gameObject());
    Step();
    // The header must catch up through the screen's destruction, as the coins never get to land.
    EXPECT_EQ(header->coinText->text(), std::to_string(won));
    PlayerPrefs::Close();
    EXPECT_EQ(GameConstants::GetCoins(), won);
}
