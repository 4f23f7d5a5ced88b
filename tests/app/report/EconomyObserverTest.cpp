// The economy observer (EconomyObserver.h) on small scenes: cash pieces taken as the game takes them,
// the log lines of claims and rewards, purchases seen in the preference store, the prize wheel, a
// rewarded advert and unlock zones. Frames are 1/16 s. As in the game, a change is made inside a frame
// (by a behaviour's Update here), and the observer looks at it at the start of the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/cinema/CashPieces.h"
#include "game/meta/GameConstants.h"
#include "layer/interactables/Unlocker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"
#include "report/EconomyObserver.h"

using namespace Platform;
using Report::EconomyObserver;
using Sources = std::vector<std::pair<std::string, int>>;

namespace {

// Runs what it is given in its next Update.
class Hand final : public MonoBehaviour {
  public:
    std::vector<std::function<void()>> next;
    void Update() override {
        std::vector<std::function<void()>> now;
        now.swap(next);
        for (auto& f : now) f();
    }
};

class EconomyObserverTest : public ServicesTest::ServicesFixture {
  protected:
    EconomyObserverTest() {
        observer = &engine.System<EconomyObserver>();
        GameObject::Create("Player")->tag = "Player";
        hand = GameObject::Create("Hand")->AddComponent<Hand>();
    }

    // Does `change` in the next frame and lets the observer look at it in the one after.
    void During(std::function<void()> change) {
        hand->next.push_back(std::move(change));
        Step(2);
    }

    template <class Kind>
    GameObject* Piece() {
        GameObject* go = GameObject::Create("Cash");
        go->tag = "Cash";
        go->AddComponent<Kind>();
        return go;
    }
    // What the game does when the player touches a piece: the coins, and the piece goes.
    static void Take(GameObject* piece, int coins) {
        Object::Destroy(piece);
        AddCoins(coins);
    }
    static void AddCoins(int coins) { GameConstants::SetCoins(GameConstants::GetCoins() + coins); }
    // The error line of an unexplained change made in this frame.
    static std::string Unexplained(const std::string& amount, int before, int after,
                                   const std::string& seen) {
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", Time::unscaledTimeAsDouble());
        return "Economy: " + amount + " coins that nothing seen explains (" + std::to_string(before) +
               " to " + std::to_string(after) + " at " + at + " s; seen: " + seen + ")";
    }
    [[nodiscard]] const Report::UnlockRecord* Unlock(const Report::EconomySummary& s,
                                                     const std::string& name) const {
        for (const Report::UnlockRecord& u : s.unlocks)
            if (u.name == name) return &u;
        return nullptr;
    }

    EconomyObserver* observer = nullptr;
    Hand* hand = nullptr;
};

}  // namespace

TEST_F(EconomyObserverTest, EveryChangeOfTheBalanceIsAttributedOrReported) {
    Step();
    GameObject* ticket = Piece<CollectCash>();
    GameObject* popcorn = Piece<PopcornCashHandler>();
    GameObject* drink = Piece<DrinksCashHandler>();
    GameObject* lost = Piece<CollectCash>();
    GameObject* pile = Piece<Cash>();
    Step();
    During([&] {
        Take(ticket, 5);
        Take(popcorn, 2);
    });
    During([&] {
        pile->SetActive(false);  // the pile is hidden, not destroyed, when it is taken
        AddCoins(Cash::kCoins);
        Take(drink, 2);
    });
    EXPECT_EQ(observer->ledger().totals(),
              (Sources{{"ticket cash", 5}, {"snack cash", 4}, {"cash pile", 100}}));

    // Coins from nothing, and a piece gone without paying.
    std::vector<std::string> expected;
    During([&] {
        expected.push_back(Unexplained("+7", 109, 116, "nothing"));
        AddCoins(7);
    });
    During([&] {
        expected.push_back(Unexplained("-5", 116, 116, "ticket cash exact 5"));
        Object::Destroy(lost);
    });
    EXPECT_EQ(log.Messages(LogLevel::Error), expected);

    // A daily claim, an advert counter's reward, and two purchases: a station's key turning 1 and a
    // character's lock turning 0, each in the frame the balance falls.
    During([] {
        Debug::Log("Reward 3");
        AddCoins(150);
    });
    During([] {
        Debug::Log("Giving reward to the player: 300");
        AddCoins(300);
    });
    During([] { PlayerPrefs::SetInt(GameConstants::PlayerKey(2), 1); });
    double boughtAt = -1;
    During([&] {
        boughtAt = Time::unscaledTimeAsDouble();
        PlayerPrefs::SetInt(GameConstants::kCaramelPopcornKey, 1);
        AddCoins(-200);
    });
    During([] {
        PlayerPrefs::SetInt(GameConstants::PlayerKey(2), 0);
        AddCoins(-300);
        Debug::Log("Unlocking Second Popcorn Machine");
    });
    EXPECT_EQ(log.Messages(LogLevel::Error), expected) << "nothing more went unexplained";

    const Report::EconomySummary s = observer->Summary();
    EXPECT_EQ(s.coinsStart, 0);
    EXPECT_EQ(s.coinsEnd, 66);
    EXPECT_EQ(s.coinSources, (Sources{{"ticket cash", 10},
                                      {"snack cash", 4},
                                      {"cash pile", 100},
                                      {"daily reward", 150},
                                      {"adverts", 300},
                                      {"purchases", -500}}));
    ASSERT_EQ(s.unattributed.size(), 2u);
    const Report::UnlockRecord* caramel = Unlock(s, GameConstants::kCaramelPopcornKey);
    ASSERT_NE(caramel, nullptr);
    EXPECT_DOUBLE_EQ(caramel->seconds, boughtAt);
    EXPECT_EQ(caramel->price, 200);
    EXPECT_EQ(caramel->signal, "preference");
    const Report::UnlockRecord* character = Unlock(s, "Player: 2");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->price, 300);
    const Report::UnlockRecord* logged = Unlock(s, "Second Popcorn Machine");
    ASSERT_NE(logged, nullptr);
    EXPECT_EQ(logged->signal, "log");
    EXPECT_EQ(logged->price, 0);
    const Report::UnlockRecord* red = Unlock(s, GameConstants::kRedJuiceKey);
    ASSERT_NE(red, nullptr) << "the stations' keys are listed from the start";
    EXPECT_LT(red->seconds, 0);
}

TEST_F(EconomyObserverTest, AWheelPaysThePieceUnderItsPointerAndAWatchedAdvertWhatItBringsOnce) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform* rt = RectTransform::Create("Wheel", &canvas->transform());
    auto* wheel = rt->gameObject().AddComponent<PrizeWheel>();
    wheel->spinDuration = 1.0f;
    wheel->pieces = {{"25", 25, 1.0f, Color::white()}, {"300", 300, 1.0f, Color::white()}};
    wheel->onSpinEnd = [](const PrizeWheelPiece& piece) { AddCoins(piece.Amount); };
    Step(20);
    ASSERT_TRUE(wheel->SpinTo(1));
    StepSeconds(1.5f);
    EXPECT_EQ(observer->ledger().totals(), (Sources{{"prize wheel", 300}}));

    bool ready = false;
    MobileAds::Initialize([&](const InitializationStatus&) { ready = true; });
    ASSERT_TRUE(StepUntil([&] { return ready; }, 10));
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("unit", AdRequest{},
                     [&](std::shared_ptr<RewardedAd> loaded, const LoadAdError*) { ad = loaded; });
    ASSERT_TRUE(StepUntil([&] { return ad != nullptr; }, 20));
    ad->Show([](const Reward&) { AddCoins(10); });
    StepSeconds(2.5f);  // the countdown of 2 s runs out and pays
    ad->closeButton()->Press();
    Step();
    EXPECT_EQ(observer->ledger().totals(), (Sources{{"prize wheel", 300}, {"adverts", 10}}));
    StepSeconds(1.0f);
    std::string late;
    During([&] {
        late = Unexplained("+10", 310, 320, "nothing");
        AddCoins(10);
    });
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{late}) << "an advert pays once";
}

TEST_F(EconomyObserverTest, AnUnlockZoneIsListedAtItsFirstEventAndCountsEachOne) {
    GameObject* zone = GameObject::Create("Second Corn Sack Zone");
    auto* unlocker = zone->AddComponent<Corvane::TillrunEngine::Interactables::Unlocker>();
    Step(2);
    double first = -1;
    During([&] {
        first = Time::unscaledTimeAsDouble();
        unlocker->_onUnlocked.Invoke();
    });
    During([&] {
        unlocker->_onUnlocked.Invoke();
        unlocker->_onUnlocked.Invoke();
    });
    const Report::EconomySummary s = observer->Summary();
    const Report::UnlockRecord* u = Unlock(s, "Second Corn Sack Zone");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->signal, "unlock zone");
    EXPECT_DOUBLE_EQ(u->seconds, first);
    EXPECT_EQ(u->times, 3);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(EconomyObserverTest, TheTestCoinsControlPaysWhatMakesTheBalanceTenThousand) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform* rt = RectTransform::Create("Test Coins Button", &canvas->transform());
    auto* button = rt->gameObject().AddComponent<Button>();
    button->onClick.AddPersistentListener([] { GameConstants::SetCoins(10000); });  // as the menu wires it
    std::string fromNothing;
    During([&] {
        fromNothing = Unexplained("+300", 0, 300, "nothing");
        AddCoins(300);
    });
    Step(20);  // the menus are looked over every 15 frames
    During([button] { button->onClick.Invoke(); });
    EXPECT_EQ(observer->ledger().totals(), (Sources{{"test coins", 9700}}));
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{fromNothing})
        << "the 300 before came from nothing";
}
