/*
 * Runs a joystick and a mover through real engine frames. In the joystick tests scripted pointer
 * input goes in, and the channel's events are recorded as strings in the order they arrive. The
 * mover tests leave the joystick out: they call the channel directly and read back body velocity,
 * facing, the animator's parameter and whether the inventory may trade. Both fixtures wire their
 * components on an inactive object and activate it last, so that nothing wakes half configured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layer/actors/ActorMovementData.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/InputChannel.h"
#include "layer/actors/TillrunMover.h"
#include "layer/actors/UIJoystick.h"
#include "layer/storage/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
namespace Actors = Corvane::TillrunEngine::Actors;

namespace {

// A sixteenth of a second is exact in binary, so press lengths add up without rounding: five
// frames are exactly 0.3125 s.
constexpr float kFrame = 1.0f / 16.0f;

class JoystickFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        channel = Assets::Create<Actors::InputChannel>("Movement");
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        RectTransform* bg = RectTransform::Create("Joystick", &canvas->transform());
        bg->gameObject().AddComponent<Image>();
        group = bg->gameObject().AddComponent<CanvasGroup>();
        // Differs from the pressed opacity of 0.5, so a test can tell a restored group from one
        // still showing as pressed.
        group->SetAlpha(0.8f);
        RectTransform* knob = RectTransform::Create("Knob", &bg->transform());
        knob->gameObject().AddComponent<Image>();
        bg->gameObject().SetActive(false);  // authored before it wakes
        joystick = bg->gameObject().AddComponent<Actors::UIJoystick>();
        joystick->_background = group;
        joystick->inputChannel = channel;
        bg->gameObject().SetActive(true);
        channel->PointerDown.Subscribe([this] { events.push_back("down"); });
        channel->PointerUp.Subscribe([this] { events.push_back("up"); });
        channel->Tap.Subscribe([this] { events.push_back("tap"); });
        channel->JoystickUpdate.Subscribe([this](Vector2 v) {
            // to_string writes six decimals and the cut keeps four characters, so 0.2 becomes
            // "0.20". A negative value would keep only one decimal, "-0.2".
            events.push_back("move " + std::to_string(v.x).substr(0, 4) + "," +
                             std::to_string(v.y).substr(0, 4));
            last = v;
        });
    }
    void TearDown() override {
        // The components refer to the channel asset, so the engine shuts down while that asset
        // still exists.
        engine.Shutdown();
        Assets::Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    Engine engine;
    // Attaches to the engine while the members are being initialised, so it must stay declared
    // below it.
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    Actors::InputChannel* channel = nullptr;
    Actors::UIJoystick* joystick = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<std::string> events;
    // Outside the joystick's range of 0 to 1, so a test that expects zero can't pass without a
    // real update.
    Vector2 last{9, 9};
};

}  // namespace

TEST_F(JoystickFixture, AShortPressIsATapAndEndsWithAZeroUpdate) {
    // The drag is 10 px and the range 50, hence 10 / 50 = 0.20. On release the order is up, tap,
    // then the zero update, so a listener that keeps the last value ends at rest.
    script->PointerDown({100, 100}).Wait().PointerMove({110, 100}).Wait().PointerUp({110, 100});
    Step(4);
    // One update per held frame (the press frame and the drag frame; not the release frame).
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move 0.00,0.00", "move 0.20,0.00", "up", "tap",
                                                "move 0.00,0.00"}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.8f);  // the authored opacity is back
}

TEST_F(JoystickFixture, ALongPressIsNoTapAndShowsThePressedOpacity) {
    // Held for 5 frames, 0.3125 s, against 2 frames or 0.125 s in the tap test. The opacity is
    // read after two steps, while the pointer is still down; the next five go past the release.
    script->PointerDown({100, 100}).Wait(5).PointerUp({100, 100});
    Step(2);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    Step(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap"), 0);
    EXPECT_EQ(events.back(), "move 0.00,0.00");
}

TEST_F(JoystickFixture, DisplacementIsClampedToTheRangeAndAxesCanBeSwitchedOff) {
    struct Case {
        bool horizontal, vertical, dynamic;
        Vector2 to;
        Vector2 expected;
        Vector2 knob;  // relative to the press point
    };
    // The value is the offset divided by 50 and limited to length 1: 25 px give 0.5 and 20 px give
    // 0.4. The first case would give 100 / 50 = 2, so it's cut to 1 and the knob stops at 50 px.
    const Case cases[] = {
        {true, true, false, {200, 100}, {1, 0}, {50, 0}},      // 100 px right, range 50
        {true, true, false, {100, 125}, {0, 0.5f}, {0, 25}},   // 25 px up
        {false, true, false, {130, 120}, {0, 0.4f}, {0, 20}},  // horizontal off: the knob moves only up
    };
    for (const Case& c : cases) {
        joystick->_horizontalAxisEnabled = c.horizontal;
        joystick->_verticalAxisEnabled = c.vertical;
        // False in all three cases, which keeps the press point as the origin that the expected
        // offsets are measured from.
        joystick->_isCenterDynamic = c.dynamic;
        script->PointerDown({100, 100}).Wait().PointerMove(c.to);
        Step(3);
        EXPECT_NEAR(joystick->JoystickValue().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(joystick->JoystickValue().y, c.expected.y, 1e-4f);
        Vector3 knob = joystick->Knob()->position();
        EXPECT_NEAR(knob.x - 100, c.knob.x, 1e-3f);
        EXPECT_NEAR(knob.y - 100, c.knob.y, 1e-3f);
        // Ends the press before the next case changes the axes, so that each case starts with a
        // new press and a new centre.
        script->PointerUp(c.to);
        Step(2);
    }
}

TEST_F(JoystickFixture, BothAxesOffBroadcastsOnlyTheRelease) {
    joystick->_horizontalAxisEnabled = false;
    joystick->_verticalAxisEnabled = false;
    // The finger moves 50 px on both axes, yet no update goes out while it's held. The zero update
    // on release doesn't depend on the axis switches.
    script->PointerDown({100, 100}).Wait().PointerMove({150, 150}).Wait(3).PointerUp({150, 150});
    Step(6);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "move 0.00,0.00"}));
}

TEST_F(JoystickFixture, ADynamicCentreFollowsTheKnob) {
    joystick->_isCenterDynamic = true;
    script->PointerDown({100, 100}).Wait().PointerMove({120, 100});
    // Frame 1 presses, frame 2 drags and frame 3 holds still. After only two steps the value would
    // still be that of the drag, 20 / 50 = 0.4.
    Step(3);
    // The first held frame measured 20 px; the centre caught up, so a still finger gives zero.
    EXPECT_NEAR(joystick->NeutralPosition().x, 120.0f, 1e-3f);
    EXPECT_NEAR(joystick->JoystickValue().x, 0.0f, 1e-4f);
}

TEST_F(JoystickFixture, TheChannelSwitchesTheJoystickOnAndOff) {
    channel->OnSetActiveInput(false);
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    script->PointerDown({100, 100});
    Step(2);
    EXPECT_TRUE(events.empty());
    // Reaches a joystick whose own object is inactive, so its subscription to this channel has to
    // outlast being switched off. If it unsubscribed on disable, it could never be switched back
    // on this way.
    channel->OnSetActiveInput(true);
    EXPECT_TRUE(joystick->gameObject().activeSelf());
}

TEST_F(JoystickFixture, SwitchedOffMidPressItLetsTheActorStop) {
    // The release will never be seen, so the press's value must not stay in force.
    script->PointerDown({100, 100}).Wait().PointerMove({150, 100});
    Step(3);
    // 50 px is the full range. Unless the value is 1 here, the zero checked below would prove
    // nothing.
    ASSERT_NEAR(last.x, 1.0f, 1e-4f);
    channel->OnSetActiveInput(false);
    // No step in between: the zero update is sent from within the switch-off call.
    EXPECT_EQ(last, Vector2(0, 0));
    EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
    EXPECT_EQ(events.back(), "move 0.00,0.00");
}

namespace {

class MoverFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        channel = Assets::Create<Actors::InputChannel>("Movement");
        data = Assets::Create<Actors::ActorMovementData>("Speeds");
        // The two speeds differ so that a mix-up of the axes shows in the expected velocities.
        data->SideMoveSpeed = 4.0f;
        data->ForwardMoveSpeed = 6.0f;
        player = GameObject::Create("Player");
        player->SetActive(false);
        body = player->AddComponent<Rigidbody>();
        // Without gravity, the vertical velocity is left to what a test sets.
        body->SetUseGravity(false);
        player->AddComponent<CapsuleCollider>();
        animator = player->AddComponent<Animator>();
        animator->AddParameter("Move", AnimatorControllerParameterType::Float);
        auto* anim = player->AddComponent<Actors::HumanoidAnimationManager>();
        anim->_animator = animator;
        anim->_moveName = "Move";
        anim->_interactionName = "Interaction";
        anim->_interactionSpeedName = "InteractionSpeed";
        mover = player->AddComponent<Actors::TillrunMover>();
        mover->_rbd = body;
        mover->actorMovementData = data;
        mover->_humanoidAnimationManager = anim;
        mover->inputChannel = channel;
        // The mover is given no reference to this inventory, though the tests expect it to switch
        // Interactable. It's added before the player is activated, so it's already there when the
        // mover wakes.
        inventory = player->AddComponent<Corvane::TillrunEngine::Storage::Inventory>();
        player->SetActive(true);
    }
    void TearDown() override {
        engine.Shutdown();
        Assets::Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    Engine engine;
    Actors::InputChannel* channel = nullptr;
    Actors::ActorMovementData* data = nullptr;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
    Actors::TillrunMover* mover = nullptr;
    Corvane::TillrunEngine::Storage::Inventory* inventory = nullptr;
};

}  // namespace

TEST_F(MoverFixture, JoystickValuesBecomeWorldVelocityAndFacing) {
    struct Case {
        Vector2 value;
        Vector3 velocity;
        float moveParameter;
    };
    // Velocity is x times 4 and y times 6, so (0.6, 0.8) gives (2.4, 4.8). The Move parameter is
    // the stick's length, at most 1, and not the speed: (0.3, 0.4) has length 0.5.
    const Case cases[] = {
        {{0.6f, 0.8f}, {2.4f, 0, 4.8f}, 1.0f},  // full deflection
        {{0.3f, 0.4f}, {1.2f, 0, 2.4f}, 0.5f},  // same direction, half speed
        {{3.0f, 4.0f}, {2.4f, 0, 4.8f}, 1.0f},  // longer than 1: normalised
        {{-1.0f, 0.0f}, {-4.0f, 0, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        channel->OnJoystickUpdated(c.value);
        Step();
        Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
        EXPECT_NEAR(animator->GetFloat("Move"), c.moveParameter, 1e-4f);
        // Facing follows the velocity, not the stick. As the speeds differ, (0.6, 0.8) points
        // about 27 degrees off forward instead of 37.
        EXPECT_NEAR(Vector3::Angle(player->transform().forward(), c.velocity), 0.0f, 0.1f);
        EXPECT_FALSE(inventory->Interactable());
    }
}

TEST_F(MoverFixture, ReleaseStopsButKeepsFacingAndVerticalVelocity) {
    channel->OnJoystickUpdated({1.0f, 0.0f});
    Step();
    // Set after the step, so x has to be cleared by the mover while y has to survive it.
    body->SetVelocity({4.0f, -3.0f, 0.0f});  // falling
    channel->OnJoystickUpdated({0.0f, 0.0f});
    EXPECT_TRUE(inventory->Interactable());  // as soon as the zero update arrives
    engine.Step(0.02f);
    Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    EXPECT_LT(v.y, -2.0f);
    EXPECT_NEAR(Vector3::Angle(player->transform().forward(), Vector3::right()), 0.0f, 0.1f);
    // A slow creep still counts as standing: 0.4 units per second.
    channel->OnJoystickUpdated({0.1f, 0.0f});
    EXPECT_TRUE(inventory->Interactable());
    // 0.12 times 4 is 0.48 units per second, so the limit for standing lies between 0.4 and 0.48.
    // Both checks run without a step: the update itself decides.
    channel->OnJoystickUpdated({0.12f, 0.0f});
    EXPECT_FALSE(inventory->Interactable());
}

TEST_F(MoverFixture, ADisabledMoverForgetsTheLastValue) {
    // While disabled it hears no release, so it must not run on, nor refuse to trade, when it is back.
    channel->OnJoystickUpdated({1.0f, 0.0f});
    Step();
    mover->SetEnabled(false);
    // Disabling has to reset the inventory and the animator at once, as no frame runs before these
    // checks.
    EXPECT_TRUE(inventory->Interactable());
    EXPECT_NEAR(animator->GetFloat("Move"), 0.0f, 1e-4f);
    channel->OnJoystickUpdated({0.0f, 0.0f});  // the release, unheard
    mover->SetEnabled(true);
    // Had the old value been kept, this frame would bring back a velocity of 4 along x.
    Step();
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(player->transform().forward(), Vector3::right()), 0.0f, 0.1f);
}
