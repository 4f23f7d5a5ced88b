// The cleaner and its slap trigger (WorkerBehavior.h W1-W4, GetSlap.h), the unlock stations and their
// offer panel (UnlockTrigger.h U1-U4, UnlockItemListener.h).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CinemaTestSupport.h"
#include "game/cinema/GetSlap.h"
#include "game/cinema/UnlockItemListener.h"
#include "game/cinema/UnlockTrigger.h"
#include "game/cinema/WorkerBehavior.h"
#include "game/meta/HUDButtonListener.h"
#include "game/meta/HeaderBarListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace CinemaTest;

namespace {

class Staff : public CinemaFixture {
  protected:
    void SetUp() override {
        CinemaFixture::SetUp();
        GameObject* hud = GameObject::Create("HUD");
        slap = GameObject::Create("Slap");
        slap->SetActive(false);
        hud->AddComponent<HUDButtonListener>()->slapImage = slap;
        GameObject* header = GameObject::Create("Header");
        header->SetActive(false);
        coins = GameObject::Create("Coins")->AddComponent<Text>();
        header->AddComponent<HeaderBarListener>()->coinText = coins;
        header->SetActive(true);
    }

    struct Cleaner {
        WorkerBehavior* worker = nullptr;
        GameObject* prop = nullptr;
        GameObject* slapTrigger = nullptr;
        Transform* seat = nullptr;
        AudioSource* voice = nullptr;
    };
    // A cleaner at the origin with a square loop of 1-unit legs (0.5 s each at the default speed 2,
    // eight frames): (1,0,0), (1,0,1), (0,0,1), (0,0,0); its seat at (4, 0, 0) turned to face -X, and
    // the slap trigger beside it.
    Cleaner MakeCleaner() {
        Cleaner c;
        GameObject* go = GameObject::Create("Cleaner");
        go->SetActive(false);
        auto* animator = go->AddComponent<Animator>();
        animator->AddParameter("Sit", AnimatorControllerParameterType::Bool);
        c.voice = go->AddComponent<AudioSource>();
        c.voice->playOnAwake = false;
        c.voice->SetClip(AudioSynth::Tone("Ouch", 440.0f, 0.5f));
        c.worker = go->AddComponent<WorkerBehavior>();
        for (Vector3 at : {Vector3{1, 0, 0}, Vector3{1, 0, 1}, Vector3{0, 0, 1}, Vector3{0, 0, 0}}) {
            GameObject* point = GameObject::Create("Loop Point");
            point->transform().SetPosition(at);
            c.worker->waypoints.emplace_back(&point->transform());
        }
        GameObject* seat = GameObject::Create("Seat");
        seat->transform().SetPositionAndRotation({4, 0, 0}, Quaternion::Euler(0, -90, 0));
        c.seat = &seat->transform();
        c.worker->sitPoint = c.seat;
        c.prop = GameObject::Create("Mop");
        c.prop->transform().SetParent(&go->transform(), false);
        c.worker->cleaner = c.prop;
        c.slapTrigger = Volume("Slap Trigger", {4, 1, 2});
        c.slapTrigger->AddComponent<GetSlap>()->worker = c.worker;
        c.slapTrigger->SetActive(false);
        c.worker->slapTrigger = c.slapTrigger;
        go->SetActive(true);
        return c;
    }

    // A station at `at` selling `key` for `price`, revealing a feature object.
    struct Station {
        UnlockTrigger* trigger = nullptr;
        GameObject* feature = nullptr;
    };
    static Station MakeStation(const std::string& key, int price, Vector3 at) {
        Station s;
        GameObject* go = Volume(key + " Station", at);
        s.trigger = go->AddComponent<UnlockTrigger>();
        s.trigger->nameOfItem = key;
        s.trigger->nameToDisplay = key + " title";
        s.trigger->descToDisplay = key + " description";
        s.trigger->priceOfItem = price;
        s.feature = GameObject::Create(key + " Machine");
        s.trigger->toUnlock = s.feature;
        return s;
    }
    // The offer panel, hidden, with its title, description and buy button; the close button wiring
    // is the panel's own (a persistent listener that counts its calls).
    struct Panel {
        UnlockItemListener* listener = nullptr;
        GameObject* panel = nullptr;
        Text* title = nullptr;
        Text* description = nullptr;
        Button* buy = nullptr;
    };
    Panel MakePanel() {
        Panel p;
        GameObject* go = GameObject::Create("Unlock Listener");
        p.listener = go->AddComponent<UnlockItemListener>();
        p.panel = GameObject::Create("Unlock Panel");
        p.title = GameObject::Create("Title")->AddComponent<Text>();
        p.description = GameObject::Create("Description")->AddComponent<Text>();
        p.buy = GameObject::Create("Buy")->AddComponent<Button>();
        p.buy->onClick.AddPersistentListener([this] { ++buyClicks; });
        for (Component* part : std::initializer_list<Component*>{p.title, p.description, p.buy})
            part->transform().SetParent(&p.panel->transform(), false);
        p.panel->SetActive(false);
        p.listener->unlockPanel = p.panel;
        p.listener->nameText = p.title;
        p.listener->descriptionText = p.description;
        p.listener->buyBtn = p.buy;
        return p;
    }

    GameObject* slap = nullptr;
    Ref<Text> coins;
    int buyClicks = 0;
};

// W1-W3: the loop is walked in order and wraps from the last point to the first, exactly 5 s of work
// (80 frames) pass before the worker heads for the seat with the prop hidden, and on arrival he sits
// in the seat's pose with the slap trigger shown.
TEST_F(Staff, TheCleanerWorksFiveSecondsAroundTheLoopThenSits) {
    Cleaner c = MakeCleaner();
    std::vector<std::pair<int, int>> indexChanges;  // {frame, new index}
    int sitFrame = 0;
    for (int frame = 1; frame <= 80; ++frame) {
        const int before = c.worker->currentWaypointIndex;
        Step();
        if (c.worker->currentWaypointIndex != before)
            indexChanges.emplace_back(frame, c.worker->currentWaypointIndex);
        if (!sitFrame && c.worker->goingToSitPoint) sitFrame = frame;
        ASSERT_EQ(c.prop->activeSelf(), !c.worker->goingToSitPoint) << "frame " << frame;
    }
    const std::vector<std::pair<int, int>> expected = {{8, 1},  {16, 2}, {24, 3}, {32, 0}, {40, 1},
                                                       {48, 2}, {56, 3}, {64, 0}, {72, 1}};
    EXPECT_EQ(indexChanges, expected);
    EXPECT_EQ(sitFrame, 80);
    EXPECT_TRUE(c.worker->isWorking) << "on the way to the seat he still counts as working";
    EXPECT_FALSE(c.slapTrigger->activeSelf());

    ASSERT_TRUE(StepUntil([&] { return !c.worker->isWorking; }, 5.0f));
    EXPECT_EQ(c.worker->transform().position(), c.seat->position());
    EXPECT_LT(Quaternion::Angle(c.worker->transform().rotation(), c.seat->rotation()), 1e-3f);
    EXPECT_TRUE(c.worker->animator->GetBool("Sit"));
    EXPECT_TRUE(c.slapTrigger->activeSelf());
    const Vector3 seated = c.worker->transform().position();
    StepSeconds(10);
    EXPECT_EQ(c.worker->transform().position(), seated) << "a seated worker stays put";
    EXPECT_FALSE(c.worker->isWorking);
}

// W2: a worker a hair's breadth from his point (under 1e-5, where the direction counts as zero and so
// does the step) is on it: he goes on to the next point instead of stepping by nothing for ever.
TEST_F(Staff, AWorkerAHairsBreadthFromHisPointGoesOnToTheNext) {
    Cleaner c = MakeCleaner();
    c.worker->transform().SetPosition({1.000005f, 0, 0});
    Step();
    EXPECT_EQ(c.worker->currentWaypointIndex, 1);
    Step(8);
    EXPECT_EQ(c.worker->currentWaypointIndex, 2) << "and walks the loop on from there";
}

// W4, GetSlap: the player walking into the trigger wakes the worker (prop back, "Sit" off, trigger
// hidden, his voice once) and flashes the slap picture for 0.5 s; he walks to the first loop point and
// works a fresh 5 s before sitting again.
TEST_F(Staff, SlappingTheSeatedCleanerStartsAFreshFiveSeconds) {
    Cleaner c = MakeCleaner();
    Player p = MakePlayer({4, 0, 8});
    ASSERT_TRUE(StepUntil([&] { return !c.worker->isWorking; }, 10.0f));
    StepSeconds(2);
    EXPECT_FALSE(c.voice->isPlaying());

    p.go->transform().SetPosition({4, 0, 2});
    ASSERT_TRUE(StepUntil([&] { return c.worker->isWorking; }, 1.0f));
    const int woke = Time::frameCount();
    EXPECT_TRUE(c.prop->activeSelf());
    EXPECT_FALSE(c.worker->animator->GetBool("Sit"));
    EXPECT_FALSE(c.slapTrigger->activeSelf());
    EXPECT_EQ(c.worker->currentWaypointIndex, 0);
    EXPECT_TRUE(c.voice->isPlaying());
    EXPECT_TRUE(slap->activeSelf());
    StepSeconds(0.5f);
    EXPECT_FALSE(slap->activeSelf());

    p.go->transform().SetPosition({4, 0, 8});
    ASSERT_TRUE(StepUntil([&] { return c.worker->goingToSitPoint; }, 6.0f));
    EXPECT_EQ(Time::frameCount() - woke, 79) << "the wake frame's own update is the first of 80";
    EXPECT_GE(c.worker->currentWaypointIndex, 1) << "he walked from the seat to the first point";
}

// U2-U4: too few coins refuse the purchase and keep the panel open; exactly the price buys: the line,
// the stored key, a balance of 0 in the header, the station gone and its feature shown.
TEST_F(Staff, BuyingWithExactlyThePriceLeavesNothing) {
    Panel panel = MakePanel();
    Station s = MakeStation("CaramelPopcorn", 250, {0, 1, 5});
    Player p = MakePlayer({0, 0, -5});
    GameConstants::SetCoins(249);
    Step();
    EXPECT_FALSE(s.feature->activeSelf());
    EXPECT_FALSE(panel.panel->activeSelf());

    p.go->transform().SetPosition({0, 0, 5});
    Step();
    ASSERT_TRUE(panel.panel->activeSelf());
    EXPECT_EQ(panel.title->text(), "CaramelPopcorn title");
    EXPECT_EQ(panel.description->text(), "CaramelPopcorn description");

    LogCapture log;
    panel.buy->Press();
    EXPECT_TRUE(panel.panel->activeSelf()) << "refused: the panel stays open";
    EXPECT_EQ(GameConstants::GetCoins(), 249);
    EXPECT_EQ(PlayerPrefs::GetInt("CaramelPopcorn", 0), 0);
    EXPECT_TRUE(s.trigger->gameObject().activeSelf());
    EXPECT_TRUE(log.Messages().empty()) << "a refusal says nothing";

    GameConstants::SetCoins(250);
    panel.buy->Press();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Unlocking CaramelPopcorn"});
    EXPECT_EQ(PlayerPrefs::GetInt("CaramelPopcorn", 0), 1);
    EXPECT_EQ(GameConstants::GetCoins(), 0);
    EXPECT_EQ(coins->text(), "0");
    EXPECT_FALSE(panel.panel->activeSelf());
    EXPECT_FALSE(s.trigger->gameObject().activeSelf());
    EXPECT_FALSE(s.trigger->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(s.feature->activeSelf());
    EXPECT_EQ(buyClicks, 2) << "the panel's own wiring stays beside the station's action";
}

// U1: a key stored in an earlier run hides the station and shows its feature from the first frame; the
// player standing on it opens nothing.
TEST_F(Staff, AStationBoughtBeforeIsHiddenFromTheFirstFrame) {
    PlayerPrefs::SetInt("RedJuice", 1);
    Panel panel = MakePanel();
    Station s = MakeStation("RedJuice", 100, {0, 1, 5});
    s.feature->SetActive(false);
    MakePlayer({0, 0, 5});
    Step();
    EXPECT_FALSE(s.trigger->gameObject().activeSelf());
    EXPECT_TRUE(s.feature->activeSelf());
    StepSeconds(1);
    EXPECT_FALSE(panel.panel->activeSelf());
}

// U2: the panel opened by a second station replaces the first station's buy action; only the last
// station's purchase runs.
TEST_F(Staff, ASecondStationsPanelReplacesTheFirstsBuyAction) {
    Panel panel = MakePanel();
    Station juice = MakeStation("RedJuice", 100, {-4, 1, 5});
    Station caramel = MakeStation("CaramelPopcorn", 150, {4, 1, 5});
    Player p = MakePlayer({0, 0, -5});
    GameConstants::SetCoins(1000);
    Step();
    p.go->transform().SetPosition({-4, 0, 5});
    Step();
    EXPECT_EQ(panel.title->text(), "RedJuice title");
    p.go->transform().SetPosition({4, 0, 5});
    Step();
    EXPECT_EQ(panel.title->text(), "CaramelPopcorn title");
    EXPECT_EQ(panel.buy->onClick.GetRuntimeListenerCount(), 1);

    LogCapture log;
    panel.buy->Press();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Unlocking CaramelPopcorn"});
    EXPECT_EQ(GameConstants::GetCoins(), 850);
    EXPECT_EQ(PlayerPrefs::GetInt("RedJuice", 0), 0);
    EXPECT_TRUE(juice.trigger->gameObject().activeSelf());
    EXPECT_FALSE(juice.feature->activeSelf());
    EXPECT_TRUE(caramel.feature->activeSelf());
}

}  // namespace
