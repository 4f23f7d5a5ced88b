// The reward effects: icon flights of a controller (rules C1 to C4, R1 to R5), the reward box (B1 to
// B5), the counter and the star row (S1 to S4).
#include <map>
#include <string>
#include <vector>

#include "RewardsTestSupport.h"
#include "game/meta/RoyalBoxManager.h"
#include "game/meta/RoyalCollectableItem.h"
#include "game/meta/RoyalCollectingAnimation.h"
#include "game/meta/RoyalCollectingController.h"
#include "game/meta/RoyalItemDisplayer.h"
#include "game/meta/RoyalStarsManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace RewardsTest;
using Anim = RoyalCollectingAnimation;

namespace {

// Runs the reward effects frame by frame and compares what has happened at known times.
// RoyalEffects supplies controllers with a pop point, a counter and a sound; their icons are read
// through Icons, while StepListening tallies sounds for Plays to report. StarRow adds a row of
// three slots with its two buttons. Times become frames of 1/64 s by rounding, and the checks are
// placed around the expected events, so changing a duration in the effects means moving the checks
// too.
class RoyalEffects : public RewardsFixture {
  protected:
    RoyalEffects() {
        iconTemplate = Assets::Create<Prefab>("Coin Icon");
        // The image starts disabled, so a freshly built icon is unseen until something enables it.
        // The animation holds it as _image, which is where the tests look.
        iconTemplate->SetBuild([] {
            RectTransform* rt = RectTransform::Create("Coin Icon");
            rt->SetSizeDelta({30, 30});
            auto* image = rt->gameObject().AddComponent<Image>();
            image->SetEnabled(false);
            rt->gameObject().AddComponent<Anim>()->_image = image;
            return &rt->gameObject();
        });
    }

    // A controller popping at (100, 100) into a counter at (400, 800), with its collecting sound.
    RoyalCollectingController* MakeController(const std::string& name,
                                              Anim::PLAY_SOUND_MODE sound = Anim::PLAY_SOUND_MODE::None) {
        RectTransform* root = Element(name, {0, 0});
        auto* controller = root->gameObject().AddComponent<RoyalCollectingController>();
        controller->popPosition = &Element(name + " Pop", {100, 100})->transform();
        RectTransform* counter = Element(name + " Counter", {400, 800});
        controller->itemDisplayer = &counter->transform();
        controller->iconTemplate = iconTemplate;
        controller->_playSoundMode = sound;
        auto* source = root->gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
        // The clip carries the controller's name, so Plays can tell controllers apart. At 0.05 s
        // it lasts little over three frames.
        source->SetClip(AudioSynth::Chirp(name + " Sound", 900.0f, 1400.0f, 0.05f));
        controller->_audioSource = source;
        return controller;
    }
    // Takes a snapshot with one entry per slot, in order. A destroyed icon gives null but keeps
    // its slot, so an index means the same slot on later calls; fetch the pointers again after
    // stepping.
    [[nodiscard]] static std::vector<Anim*> Icons(RoyalCollectingController& c) {
        std::vector<Anim*> out;
        for (auto& r : c._itemList) out.push_back(r.get());
        return out;
    }
    // Reading a clip not heard yet adds a zero entry to the map, so this cannot be const. Frames
    // run through plain Step are not tallied.
    [[nodiscard]] int Plays(const std::string& clip) {
        // Short clips end quickly: count starts by listening every frame.
        return plays[clip];
    }
    // Steps one frame at a time and, when the play count has risen, tallies by clip name the
    // voices no further in than one frame. The position test keeps out earlier sounds that are
    // still running; 1e-4 allows for rounding.
    void StepListening(int frames) {
        for (int i = 0; i < frames; ++i) {
            const int before = audio().playCount();
            Step();
            if (audio().playCount() > before) {
                for (const auto& v : audio().voices()) {
                    if (v.position <= kFrame + 1e-4f) ++plays[v.clipName];
                }
            }
        }
    }

    Prefab* iconTemplate = nullptr;
    std::map<std::string, int> plays;
};

}  // namespace

// Icon i is made at about 0.2 x i s, starts 0.2 s later and is gone 2.2 s after it was made. The
// tenth is therefore made at 1.8 s, starts at 2.0 s and goes at 4.0 s, inside the 4.25 s run.
TEST_F(RoyalEffects, IconsStartAFifthOfASecondApartAndLandInTheirCounter) {
    RoyalCollectingController* controller = MakeController("Coins");
    controller->CollectItem(10);
    std::vector<int> startFrame(10, -1);
    for (int frame = 1; frame <= Frames(4.25); ++frame) {
        Step();
        const auto icons = Icons(*controller);
        for (std::size_t i = 0; i < icons.size() && i < 10; ++i) {
            // Only the first running frame is kept, -1 meaning not started. The null test is
            // needed because the first icons are destroyed, from about 2.2 s, while later ones
            // still fly.
            if (icons[i] && icons[i]->_animationRunning && startFrame[i] < 0) startFrame[i] = frame;
        }
        if (frame == Frames(1.3)) {
            ASSERT_NE(icons[0], nullptr);
            EXPECT_FALSE(icons[0]->_animationRunning) << "the first icon has landed by 1.3 s";
            EXPECT_FALSE(icons[0]->_image->enabled()) << "a landed icon hides";
            const Vector3 at = icons[0]->transform().position();
            const Vector3 counter = controller->itemDisplayer->position();
            EXPECT_NEAR(at.x, counter.x, 0.01f);
            EXPECT_NEAR(at.y, counter.y, 0.01f);
            EXPECT_NEAR(icons[0]->transform().localScale().x, 0.5f, 0.05f) << "it shrinks to half its size";
        }
    }
    // The size counts slots, so it stays 10 after the icons themselves have gone.
    ASSERT_EQ(controller->_itemList.size(), 10u);
    EXPECT_NEAR(startFrame[0] * kFrame, 0.2f, kFrame) << "an icon shows 0.2 s after it is popped";
    for (int i = 1; i < 10; ++i) EXPECT_NEAR((startFrame[i] - startFrame[i - 1]) * kFrame, 0.2f, kFrame) << i;
    EXPECT_NEAR((startFrame[9] - startFrame[0]) * kFrame, 1.8f, 0.05f);
    EXPECT_TRUE(Icons(*controller)[9] == nullptr)
        << "icons made by a pop are gone 2.2 s after they were made";
}

// At 1.3 s icon 0, started at 0.2 s, is idle but not yet destroyed, while the others, started at
// 0.4 and 0.6 s, still fly. The second pop of 3 therefore reuses slot 0 and appends two: 3 + 2 =
// 5.
TEST_F(RoyalEffects, ASecondPopWhileTheFirstRunsMakesNewIconsForTheRunningOnes) {
    RoyalCollectingController* controller = MakeController("Coins");
    controller->CollectItem(3);
    Step(Frames(1.3));  // icon 0 has landed, icons 1 and 2 still fly
    const auto first = Icons(*controller);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_FALSE(first[0]->_animationRunning);
    ASSERT_TRUE(first[1]->_animationRunning && first[2]->_animationRunning);
    controller->emissionRate = 0.0f;  // the whole second pop at once
    controller->CollectItem(3);
    Step(2);
    const auto all = Icons(*controller);
    ASSERT_EQ(all.size(), 5u) << "the idle icon reused, two new ones for the running ones";
    EXPECT_EQ(all[0], first[0]);
    // The newest icons were made about 1.3 s into the test, so 3 s more is well past their 2.2 s.
    // The five slots stay, now null, and the next pop fills slots 0 and 1 without growing the
    // list.
    Step(Frames(3));
    for (Anim* icon : Icons(*controller)) EXPECT_EQ(icon, nullptr) << "every made icon goes after 2.2 s";
    controller->CollectItem(2);
    Step();
    const auto fresh = Icons(*controller);
    EXPECT_NE(fresh[0], nullptr) << "a destroyed icon's place takes a fresh one";
    EXPECT_NE(fresh[1], nullptr);
    EXPECT_EQ(fresh.size(), 5u);
}

TEST_F(RoyalEffects, SoundModesAndTheSoundSetting) {
    struct Case {
        const char* name;
        Anim::PLAY_SOUND_MODE mode;
        int soundSetting;
        int playsByHalfASecond;  // icons started at 0.2 and 0.4 s
        int playsByTwoSeconds;   // both landed
        bool iconsDestroyedOnArrival;
    };
    const Case cases[] = {
        {"at the start", Anim::PLAY_SOUND_MODE::Start_Beginning, 1, 2, 2, false},
        {"on arrival", Anim::PLAY_SOUND_MODE::End_The_Collect, 1, 0, 2, true},
        {"none", Anim::PLAY_SOUND_MODE::None, 1, 0, 0, false},
        {"sound off", Anim::PLAY_SOUND_MODE::Start_Beginning, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        GameConstants::SetSoundStatus(c.soundSetting);
        RoyalCollectingController* controller = MakeController(c.name, c.mode);
        const std::string clip = std::string(c.name) + " Sound";
        controller->CollectItem(2);
        StepListening(Frames(0.5));
        EXPECT_EQ(Plays(clip), c.playsByHalfASecond) << c.name;
        // The checks below fall at 32 + 83 = 115 frames, about 1.8 s. Both icons have landed, yet
        // icon 0 is younger than 2.2 s, so if it is missing, its arrival destroyed it and not its
        // age.
        StepListening(Frames(1.3));
        EXPECT_EQ(Plays(clip), c.playsByTwoSeconds) << c.name;
        EXPECT_EQ(Icons(*controller)[0] == nullptr, c.iconsDestroyedOnArrival) << c.name;
        Object::Destroy(&controller->gameObject());
        Step(Frames(1));
    }
}

// Several controllers can be alive at once, so destroying the newest must bring back the one
// before it. The first check also relies on earlier tests having left none registered.
TEST_F(RoyalEffects, TheRegisteredControllerIsTheLastMadeThatStillExists) {
    EXPECT_EQ(RoyalCollectingController::_instance(), nullptr);
    RoyalCollectingController* first = MakeController("First");
    RoyalCollectingController* second = MakeController("Second");
    EXPECT_EQ(RoyalCollectingController::_instance(), second);
    Object::Destroy(&second->gameObject());
    Step();
    EXPECT_EQ(RoyalCollectingController::_instance(), first)
        << "a destroyed controller is never the registered one";
    Object::Destroy(&first->gameObject());
    Step();
    EXPECT_EQ(RoyalCollectingController::_instance(), nullptr);
}

TEST_F(RoyalEffects, APickUpTouchedPopsItsIconsWhereItLiesAndGoes) {
    RoyalCollectingController* controller = MakeController("Coins");
    GameObject* pickUp = GameObject::Create("Pick-up");
    pickUp->transform().SetPosition({250, 300, 0});
    pickUp->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    pickUp->AddComponent<RoyalCollectableItem>()->_quantity = 3;
    Ref<GameObject> ref(pickUp);
    // Four frames are 0.0625 s, room for three physics steps of 0.02 s, so an untouched pick-up
    // has had time to go off by mistake.
    Step(4);
    EXPECT_TRUE(ref) << "nothing has touched it";
    GameObject* finger = GameObject::Create("Finger");
    finger->transform().SetPosition({250, 300, 0});
    // A trigger contact needs a rigidbody on at least one side; a kinematic one keeps gravity from
    // pulling the finger off the spot.
    finger->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    finger->AddComponent<CircleCollider2D>();
    Step(4);
    EXPECT_FALSE(ref);
    // No camera in this scene: its own position is the screen point.
    EXPECT_EQ(controller->popPosition->position(), Vector3(250, 300, 0));
    Step(Frames(0.5));
    EXPECT_EQ(controller->_itemList.size(), 3u);
}

TEST_F(RoyalEffects, TheBoxOpensPopsAndClosesTwoPointThreeSecondsAfterTheTap) {
    RoyalCollectingController* coins = MakeController("Coins");
    RoyalCollectingController* gems = MakeController("Gems");
    RectTransform* boxRect = Element("Box", {270, 480});
    boxRect->gameObject().AddComponent<Image>();
    auto* button = boxRect->gameObject().AddComponent<Button>();
    auto controllerAsset = std::make_shared<AnimatorController>("Box");
    controllerAsset->AddState("Idle");
    controllerAsset->AddState("Open", 1.0f, false);
    controllerAsset->AddState("Close", 1.0f, false);
    auto* animator = boxRect->gameObject().AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controllerAsset);
    GameObject* managerGo = GameObject::Create("Box Manager");
    auto* box = managerGo->AddComponent<RoyalBoxManager>();
    auto* sound = managerGo->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->SetClip(AudioSynth::Chirp("Box Sound", 300.0f, 600.0f, 0.05f));
    box->boxes = &boxRect->gameObject();
    // Order matters: the first entry pops collectAdd_Coin icons and the second collectAdd_Diamond,
    // as the final sizes 4 and 2 show.
    box->royalCollectsItem = {coins, gems};
    box->collectAdd_Coin = 4;
    box->collectAdd_Diamond = 2;
    button->onClick.AddPersistentListener([box] { box->clickBoxes(); });
    Step();

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->Press();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    EXPECT_FALSE(button->interactable());
    button->Press();
    EXPECT_EQ(clicks, 1) << "a second tap during the opening is impossible";
    StepListening(Frames(0.9));
    EXPECT_TRUE(coins->_itemList.empty()) << "nothing pops before the box is open";
    StepListening(Frames(0.2));
    // 58 + 13 = 71 frames are about 1.11 s. The box opened shortly before, so each controller has
    // its first icon out and the second, due 0.2 s after it, is still to come.
    EXPECT_EQ(coins->_itemList.size(), 1u);
    EXPECT_EQ(gems->_itemList.size(), 1u);
    EXPECT_TRUE(box->closeStart);
    // Rounding puts this check at frame 71 + 74 = 145, about 2.27 s, and the next at 153, about
    // 2.39 s, either side of the closing at 2.3 s.
    StepListening(Frames(2.25) - Frames(1.1));
    EXPECT_FALSE(button->interactable()) << "still open at 2.25 s";
    StepListening(Frames(0.125));
    EXPECT_TRUE(button->interactable()) << "closed by 2.375 s";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    EXPECT_FALSE(box->closeStart);
    StepListening(Frames(1.5));
    EXPECT_EQ(coins->_itemList.size(), 4u);
    EXPECT_EQ(gems->_itemList.size(), 2u);
    EXPECT_EQ(audio().playCount(), 0) << "without \"SoundManager\" = \"false\" the box is silent";

    // Only the exact text "false" lets the box sound: that round adds two plays, the "False" round
    // none. The controllers use sound mode None and add nothing. Each round runs 2.5 s, past the
    // closing, so the button can take the next press.
    PlayerPrefs::SetString(GameConstants::kSoundManagerKey, "false");
    button->Press();
    StepListening(Frames(2.5));
    EXPECT_EQ(audio().playCount(), 2) << "the opening and the closing";
    PlayerPrefs::SetString(GameConstants::kSoundManagerKey, "False");
    button->Press();
    StepListening(Frames(2.5));
    EXPECT_EQ(audio().playCount(), 2);
}

// The counter is handed no reference to the box, yet adding items raises the box's TimeClose from
// 0.2 to 1.3. The scale is read at 32 frames, during the swell, and at 32 + 102 = 134 frames,
// about 2.1 s, when it must be back at 1.
TEST_F(RoyalEffects, ACounterCountsWithABounceAndKeepsTheBoxOpen) {
    GameObject* managerGo = GameObject::Create("Box Manager");
    auto* box = managerGo->AddComponent<RoyalBoxManager>();
    box->TimeClose = 0.2f;
    RectTransform* counterRect = Element("Counter", {100, 900});
    auto* label = counterRect->gameObject().AddComponent<Text>();
    auto* counter = counterRect->gameObject().AddComponent<RoyalItemDisplayer>();
    counter->_itemDisplay = label;
    counter->nameItem = "Coins: ";
    counter->AddItem(3);
    counter->AddItem(4);
    EXPECT_EQ(label->text(), "Coins: 7");
    EXPECT_FLOAT_EQ(box->TimeClose, 1.3f);
    Step(Frames(0.5));
    EXPECT_GT(counterRect->transform().localScale().x, 1.0f) << "it swells";
    Step(Frames(1.6));
    EXPECT_NEAR(counterRect->transform().localScale().x, 1.0f, 1e-4f) << "and settles back";
}

namespace {

// A row of three empty slots, templates for the flying star and the burst, and two buttons of
// which the second starts locked, so finding it interactable later shows that the row unlocked it.
class StarRow : public RoyalEffects {
  protected:
    StarRow() {
        for (const char* name : {"Flying Star", "Star Burst"}) {
            Prefab* p = Assets::Create<Prefab>(name);
            // The captured name is a pointer to a string literal, so it stays valid when the
            // template is built long after this loop has ended.
            p->SetBuild([name] {
                RectTransform* rt = RectTransform::Create(name);
                rt->gameObject().AddComponent<Image>();
                return &rt->gameObject();
            });
            (std::string(name) == "Flying Star" ? flying : burst) = p;
        }
        GameObject* go = GameObject::Create("Stars");
        row = go->AddComponent<RoyalStarsManager>();
        for (int i = 0; i < 3; ++i)
            row->stars.emplace_back(Element("Slot " + std::to_string(i), {150.0f + 120 * i, 1200})
                                        ->gameObject()
                                        .AddComponent<Image>());
        row->foulStars = {false, false, false};
        row->startStarTemplate = flying;
        row->endStarTemplate = burst;
        RectTransform* start = Element("Collect", {270, 600});
        start->gameObject().AddComponent<Image>();
        startButton = start->gameObject().AddComponent<Button>();
        RectTransform* next = Element("Continue", {270, 400});
        next->gameObject().AddComponent<Image>();
        nextButton = next->gameObject().AddComponent<Button>();
        nextButton->SetInteractable(false);
        // Index 0 is the button the row locks when the stars start, index 1 the one it unlocks
        // when complete; ResetStars puts both back.
        row->popPostions = {&start->gameObject(), &next->gameObject()};
    }
    RoyalStarsManager* row = nullptr;
    Prefab* flying = nullptr;
    Prefab* burst = nullptr;
    Button* startButton = nullptr;
    Button* nextButton = nullptr;
};

}  // namespace

TEST_F(StarRow, StarsFillOnePerSecondAndTheRowEnablesTheSecondButton) {
    Step();
    for (auto& s : row->stars)
        EXPECT_EQ(s->color(), row->colorStars[1]) << "empty slots take the empty colour";
    LogCapture logs;
    row->On3Stars();
    EXPECT_FALSE(startButton->interactable());
    ASSERT_NE(GameObject::Find("stars 0"), nullptr);
    const std::vector<std::pair<double, int>> filledBy = {
        {0.95, 0}, {1.05, 1}, {1.95, 1}, {2.05, 2}, {3.05, 3}};
    int frame = 0;
    // The frame counter lives outside the loop, so each entry steps only the difference. The
    // checks fall at frames 61, 67, 125, 131 and 195: three before and three after the fills at 64
    // and 128, and three after the one at 192.
    for (auto [seconds, count] : filledBy) {
        for (; frame < Frames(seconds); ++frame) Step();
        EXPECT_EQ(row->numberStars, count) << "at " << seconds << " s";
    }
    EXPECT_EQ(row->stars[0]->color(), row->colorStars[0]);
    EXPECT_TRUE(nextButton->interactable());
    EXPECT_EQ(logs.Messages(LogLevel::Info), (std::vector<std::string>{"1", "2", "3", "ComplateStars"}));
    // The last star filled at about 3 s; 3 s more outlasts its burst and lets its scale settle
    // back to one.
    Step(Frames(3));
    EXPECT_EQ(GameObject::Find("Star Burst"), nullptr) << "the bursts go 1.5 s after their shake";
    EXPECT_EQ(row->stars[2]->transform().localScale(), Vector3::one());

    row->ResetStars();
    EXPECT_EQ(row->numberStars, 0);
    EXPECT_TRUE(startButton->interactable());
    EXPECT_FALSE(nextButton->interactable());
    EXPECT_EQ(row->stars[1]->color(), row->colorStars[1]);
}

TEST_F(StarRow, ARowOfTwoStopsAfterTwo) {
    row->StarsNumber = 2;
    Step();
    LogCapture logs;
    row->On3Stars();
    // Four seconds would be enough for three stars at one per second, so a count of 2 comes from
    // StarsNumber and not from lack of time.
    Step(Frames(4));
    EXPECT_EQ(row->numberStars, 2);
    EXPECT_FALSE(row->foulStars[2]);
    EXPECT_EQ(logs.Messages(LogLevel::Info), (std::vector<std::string>{"1", "2", "ComplateStars"}));
    row->On3Stars();
    // This is longer than the second a star takes to fill, so a third star, had one started, would
    // have been counted.
    Step(Frames(1.5));
    EXPECT_EQ(row->numberStars, 2) << "a complete row takes no more stars";
}
