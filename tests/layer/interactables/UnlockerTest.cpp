// The unlock zone: the count-up and its times, the wallet and label, the coin rate, a moving
// player, one actor served at a time, a repeated zone; and the popup and spinner beside it.
#include <gtest/gtest.h>

#include <vector>

#include "layer/StacksTestSupport.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/TillrunMover.h"
#include "layer/data/IntVariable.h"
#include "layer/interactables/InteractablePopup.h"
#include "layer/interactables/InteractableTweener.h"
#include "layer/interactables/Unlocker.h"
#include "platform/core/Debug.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

using namespace StacksTest;
using Platform::Vector3;
using TE::Interactables::InteractablePopup;
using TE::Interactables::InteractableTweener;
using TE::Interactables::Unlocker;

namespace {

constexpr Vector3 kOutside{20, 0, 0};
constexpr Vector3 kInside{0.5f, 0, 0};

class Unlockers : public StacksFixture {
  protected:
    void SetUp() override {
        wallet = Platform::Assets::Create<TE::Data::IntVariable>("Tickets", "Tickets", 0);
        ticket = MakeKind("Ticket", false, wallet);
        ticket->Pool()->MaxSize = 50;
    }

    // A one-shot zone at the origin with its label and bar. Linear count unless told otherwise.
    Unlocker* MakeZone(int price, float speed, int coinRate = 40) {
        auto* go = Platform::GameObject::Create("Zone");
        go->SetActive(false);
        auto* box = go->AddComponent<Platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 2, 4});
        zone = go->AddComponent<Unlocker>();
        label = Platform::GameObject::Create("Price")->AddComponent<Platform::Text>();
        bar = Platform::GameObject::Create("Bar")->AddComponent<Platform::Image>();
        bar->type = Platform::ImageType::Filled;
        bar->SetFillAmount(0.0f);
        zone->_resourceCountText = label;
        zone->_progressBar = bar;
        zone->_neededResource = ticket;
        zone->_spendingSpeedCurve = Platform::Ease::Linear;
        zone->_spendingSpeed = speed;
        zone->_requiredResource = price;
        zone->_visualFeedbackSpawnRate = coinRate;
        zone->_jumpHeight = 1.0f;
        zone->_jumpDuration = 0.25f;
        zone->_onUnlocked.AddPersistentListener([this] { ++unlocked; });
        zone->OnValidate();
        go->SetActive(true);
        return zone;
    }

    // Steps until the count stops (or `maxFrames`), returning the frames it took.
    int StepWhileSpending(int maxFrames = 400) {
        int frames = 0;
        while (frames < maxFrames && zone->IsSpending()) {
            Step();
            ++frames;
        }
        return frames;
    }

    Platform::LogCapture log;
    TE::Data::IntVariable* wallet = nullptr;
    ItemDefinition* ticket = nullptr;
    Unlocker* zone = nullptr;
    Platform::Text* label = nullptr;
    Platform::Image* bar = nullptr;
    int unlocked = 0;
};

}  // namespace

// Price 100, wallet 250, 2 s for the whole price: 32 frames of 1/16 s.
TEST_F(Unlockers, PayingThePriceInFullTakesTheWholeSpendingTimeAndUnlocksOnce) {
    MakeZone(100, 2.0f);
    EXPECT_EQ(label->text(), "100");
    wallet->SetRuntimeValue(250);
    Inventory* player = MakeActor("Player", kOutside);
    Step();
    player->transform().SetPosition(kInside);
    Step();  // the enter starts the count, which advances in this frame already
    ASSERT_TRUE(zone->IsSpending());
    EXPECT_EQ(1 + StepWhileSpending(), 32);
    EXPECT_EQ(wallet->RuntimeValue(), 150);
    EXPECT_EQ(zone->CollectedResource(), 100);
    EXPECT_EQ(label->text(), "0");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(zone->gameObject().activeSelf()) << "a one-shot zone goes";
    Step(40);
    EXPECT_EQ(unlocked, 1);
}

// The time depends on the end value: 0 → 30 takes 0.3 × 2 s; coming back with 70 more, 30 → 100
// takes the whole 2 s again.
TEST_F(Unlockers, TheCountTimeFollowsTheEndValueNotTheAmountLeft) {
    MakeZone(100, 2.0f);
    wallet->SetRuntimeValue(30);
    Inventory* player = MakeActor("Player", kOutside);
    Step();
    player->transform().SetPosition(kInside);
    Step();
    EXPECT_EQ(1 + StepWhileSpending(), 10);  // 0.6 s is 9.6 frames
    EXPECT_EQ(zone->CollectedResource(), 30);
    EXPECT_EQ(wallet->RuntimeValue(), 0);
    EXPECT_EQ(label->text(), "70");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);

    player->transform().SetPosition(kOutside);
    Step(2);
    wallet->SetRuntimeValue(70);
    player->transform().SetPosition(kInside);
    Step();
    EXPECT_EQ(1 + StepWhileSpending(), 32);
    EXPECT_EQ(zone->CollectedResource(), 100);
    EXPECT_EQ(wallet->RuntimeValue(), 0);
    EXPECT_EQ(unlocked, 1);
}

TEST_F(Unlockers, LeavingMidwayKeepsWhatWasNotCountedAndTheLabelShowsWhatIsLeft) {
    MakeZone(100, 2.0f);
    wallet->SetRuntimeValue(250);
    Inventory* player = MakeActor("Player", kInside);
    Step(13);  // the enter, then 12 frames of the count: 37.5 of 100
    player->transform().SetPosition(kOutside);
    Step();
    EXPECT_FALSE(zone->IsSpending());
    const int paid = zone->CollectedResource();
    EXPECT_GT(paid, 30);
    EXPECT_LT(paid, 45);
    EXPECT_EQ(wallet->RuntimeValue(), 250 - paid);
    EXPECT_EQ(label->text(), std::to_string(100 - paid));
    Step(40);
    EXPECT_EQ(wallet->RuntimeValue(), 250 - paid);
    EXPECT_EQ(unlocked, 0);
}

// Price 100 over 8 s (128 frames): the count changes 100 times. Rate 40 sends a coin at each change,
// rate 0 at every 41st: two.
TEST_F(Unlockers, TheCoinRateSendsACoinEveryChangeOrEveryFortyFirst) {
    struct Case {
        int rate;
        int coins;
    };
    for (Case c : {Case{40, 100}, Case{0, 2}}) {
        MakeZone(100, 8.0f, c.rate);
        wallet->SetRuntimeValue(100);
        Inventory* player = MakeActor("Player", kOutside);
        Step();
        player->transform().SetPosition(kInside);
        Step();
        // Every coin hops into the zone and returns to its pool: count the returns.
        const int before = log.Count("Release");
        StepWhileSpending();
        Step(10);
        EXPECT_EQ(log.Count("Release") - before, c.coins) << "rate " << c.rate;
        EXPECT_EQ(unlocked, 1) << "rate " << c.rate;
        unlocked = 0;
        Platform::Object::Destroy(&zone->gameObject());
        Platform::Object::Destroy(&player->gameObject());
        Step();
    }
}

TEST_F(Unlockers, AMovingPlayerPaysNothingUntilItStandsStill) {
    MakeZone(100, 2.0f);
    wallet->SetRuntimeValue(100);
    // The player's body: its inventory asks the mover whether it may trade.
    auto* body = Platform::GameObject::Create("Player");
    body->transform().SetPosition(kOutside);
    body->SetActive(false);
    body->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<Platform::BoxCollider>();
    auto* mover = body->AddComponent<TE::Actors::TillrunMover>();
    auto* speeds = Platform::Assets::Create<TE::Actors::ActorMovementData>("Speeds");
    speeds->SideMoveSpeed = speeds->ForwardMoveSpeed = 5.0f;
    mover->actorMovementData = speeds;
    Inventory* player = MakeInventory("Player", kOutside, Grid(2, 2, 5), 100, body);
    body->SetActive(true);
    mover->OnJoystickUpdate({1, 0});  // held, without moving the body (no rigid body given)
    ASSERT_FALSE(player->Interactable());
    Step();
    player->transform().SetPosition(kInside);
    Step(40);
    EXPECT_EQ(wallet->RuntimeValue(), 100);
    EXPECT_FALSE(zone->IsSpending());
    mover->OnJoystickUpdate({0, 0});
    Step(3);  // the zone looks again within 0.1 s
    EXPECT_TRUE(zone->IsSpending());
    StepWhileSpending();
    EXPECT_EQ(wallet->RuntimeValue(), 0);
    EXPECT_EQ(unlocked, 1);
}

// A second actor walking into the zone while the first pays is not served: the first payer's count
// goes on, the second's exit changes nothing, and the price is paid once.
TEST_F(Unlockers, ASecondActorWaitsItsTurnAndOnlyTheServedActorsExitStopsTheCount) {
    MakeZone(100, 2.0f);
    wallet->SetRuntimeValue(250);
    Inventory* first = MakeActor("First", kInside);
    Inventory* second = MakeActor("Second", kOutside);
    Step(9);
    ASSERT_EQ(zone->ServedInventory(), first);
    second->transform().SetPosition({-0.5f, 0, 0});
    Step(4);
    EXPECT_EQ(zone->ServedInventory(), first);
    second->transform().SetPosition(kOutside);
    Step(2);
    EXPECT_TRUE(zone->IsSpending()) << "the second actor's exit does not stop the first's count";
    StepWhileSpending();
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(wallet->RuntimeValue(), 150);
    EXPECT_EQ(zone->CollectedResource(), 100);
}

// When the served actor goes (out, or destroyed inside without an exit) the next one inside pays.
TEST_F(Unlockers, TheNextActorInsideIsServedWhenTheServedOneGoes) {
    MakeZone(100, 2.0f);
    wallet->SetRuntimeValue(250);
    Inventory* first = MakeActor("First", kInside);
    Step(5);
    Inventory* second = MakeActor("Second", {-0.5f, 0, 0});
    Step(3);
    ASSERT_EQ(zone->ServedInventory(), first);
    Platform::Object::Destroy(&first->gameObject());
    Step(2);
    EXPECT_EQ(zone->ServedInventory(), second);
    const int paidBefore = zone->CollectedResource();
    Step(3);
    EXPECT_GT(zone->CollectedResource(), paidBefore);
    StepWhileSpending();
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(wallet->RuntimeValue(), 150);
}

// A zone switched off in the middle of a count stops charging: nobody stands in an inactive zone.
TEST_F(Unlockers, AZoneSwitchedOffMidwayStopsCharging) {
    MakeZone(100, 2.0f);
    wallet->SetRuntimeValue(250);
    MakeActor("Player", kInside);
    Step(10);
    zone->gameObject().SetActive(false);
    const int left = wallet->RuntimeValue();
    ASSERT_LT(left, 250);
    Step(40);
    EXPECT_EQ(wallet->RuntimeValue(), left);
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(zone->CollectedResource(), 250 - left);
}

// A repeated zone whose listener sets the next price pays that price next, for the same actor.
TEST_F(Unlockers, ARepeatedZonePaysTheNextPriceItsListenerSets) {
    MakeZone(20, 1.0f);
    zone->_workMultipleTimes = true;
    std::vector<int> ladder{40, 200};
    zone->_onUnlocked.AddPersistentListener([this, &ladder] {
        zone->SetRequiredResource(ladder.front());
        if (ladder.size() > 1) ladder.erase(ladder.begin());
    });
    wallet->SetRuntimeValue(60);
    MakeActor("Player", kInside);
    Step(80);
    EXPECT_EQ(unlocked, 2) << "20, then 40; 200 is more than is left";
    EXPECT_EQ(wallet->RuntimeValue(), 0);
    EXPECT_TRUE(zone->gameObject().activeSelf());
    EXPECT_EQ(label->text(), "200");
}

// The popup grows in for the player and shrinks away when it leaves; a worker does not bring it.
TEST_F(Unlockers, ThePopupShowsForThePlayerAndTurnsToTheCamera) {
    auto* eye = Platform::GameObject::Create("Main Camera");
    eye->tag = Platform::Camera::kMainCameraTag;
    eye->AddComponent<Platform::Camera>();
    eye->transform().SetPosition({0, 10, -10});
    auto* go = Platform::GameObject::Create("Popup");
    go->transform().SetPosition({0, 2, 0});
    go->SetActive(false);
    auto* sphere = go->AddComponent<Platform::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(3.0f);
    auto* constraint = go->AddComponent<Platform::LookAtConstraint>();
    constraint->SetEnabled(false);
    auto* canvasGo = Platform::GameObject::Create("Popup Canvas");
    canvasGo->transform().SetParent(&go->transform(), false);
    auto* canvas = canvasGo->AddComponent<Platform::Canvas>();
    canvas->renderMode = Platform::RenderMode::WorldSpace;
    canvasGo->transform().SetLocalScale({0, 0, 0});
    canvasGo->SetActive(false);
    auto* popup = go->AddComponent<InteractablePopup>();
    popup->_canvas = canvas;
    popup->_lookAtConstraint = constraint;
    go->SetActive(true);

    Inventory* worker = MakeActor("Worker", kOutside);
    Inventory* player = MakeActor("Player", {-20, 0, 0});
    player->gameObject().AddComponent<TE::Actors::TillrunMover>();
    Step();
    worker->transform().SetPosition(kInside);
    Step(4);
    EXPECT_FALSE(canvasGo->activeSelf());

    player->transform().SetPosition({0, 0, 0.5f});
    Step(10);
    EXPECT_TRUE(canvasGo->activeSelf());
    EXPECT_NEAR(canvasGo->transform().localScale().x, 1.0f, 1e-4f);
    const Vector3 toCamera = (eye->transform().position() - go->transform().position()).normalized();
    EXPECT_NEAR(Vector3::Dot(go->transform().forward(), toCamera), 1.0f, 1e-4f);

    player->transform().SetPosition({-20, 0, 0});
    Step(6);
    EXPECT_FALSE(canvasGo->activeSelf());
    EXPECT_FALSE(constraint->enabled());

    // Out and straight back in: the shrink still under way gives way, and the popup stays.
    player->transform().SetPosition({0, 0, 0.5f});
    Step(10);
    player->transform().SetPosition({-20, 0, 0});
    Step(2);
    player->transform().SetPosition({0, 0, 0.5f});
    Step(12);
    EXPECT_TRUE(canvasGo->activeSelf());
    EXPECT_NEAR(canvasGo->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(Unlockers, TheSpinnerTurnsAndBobsAndHoldsStillWhileInactive) {
    auto* coin = Platform::GameObject::Create("Coin");
    coin->transform().SetPosition({0, 1, 0});
    coin->AddComponent<InteractableTweener>()->_tweenMoveEase = Platform::Ease::Linear;
    Step(8);  // half a second: a quarter turn, half way up
    EXPECT_NEAR(coin->transform().position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(coin->transform().eulerAngles().y, 90.0f, 1e-2f);
    coin->SetActive(false);
    Step(8);
    coin->SetActive(true);
    EXPECT_NEAR(coin->transform().position().y, 1.5f, 1e-4f) << "paused where it was";
    Step(8);
    EXPECT_NEAR(coin->transform().position().y, 2.0f, 1e-4f);
    Step(8);
    EXPECT_NEAR(coin->transform().position().y, 1.5f, 1e-4f) << "and back down";
}
