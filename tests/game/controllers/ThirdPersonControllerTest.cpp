// The third-person controllers: speeds of walking, sprinting and crouching, jumps under ceilings,
// the animator's parameters, and the joystick variant.
#include <algorithm>
#include <string>
#include <vector>

#include "game/cinema/FlowManager.h"
#include "game/controllers/CommentedThirdPersonController.h"
#include "game/controllers/ThirdPersonController.h"
#include "layer/actors/InputChannel.h"
#include "layer/actors/UIJoystick.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/controllers/ControllersTestSupport.h"

namespace ControllersTest {
namespace {

namespace Actors = Corvane::TillrunEngine::Actors;

class ThirdPersonTest : public ControllersFixture {
  protected:
    // A character 2 high (its centre 1 above its feet) standing at the origin, facing +Z, with the
    // four bool parameters; the main camera looks along +Z unless turned.
    template <class T>
    T* Character(bool withAnimator = true) {
        body = GameObject::Create("Player");
        body->tag = "Player";
        auto* cc = body->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        if (withAnimator) {
            animator = body->AddComponent<Animator>();
            for (const char* p : {"crouch", "run", "sprint", "air"}) {
                animator->AddParameter(p, AnimatorControllerParameterType::Bool);
            }
        }
        return body->AddComponent<T>();
    }
    [[nodiscard]] Vector3 Position() const { return body->transform().position(); }
    // Metres moved over the next `frames` frames.
    Vector3 Travel(int frames) {
        const Vector3 before = Position();
        Step(frames);
        return Position() - before;
    }

    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ThirdPersonTest, CrouchingWhileSprintingMovesAtHalfTheWalkingSpeed) {
    MainCamera();
    auto* c = Character<CommentedThirdPersonController>();
    script->KeyDown(KeyCode::W);
    Step(30);  // the axis has reached 1 and the body is moving on the ground
    struct Phase {
        const char* name;
        std::vector<KeyCode> press;  // this phase's key changes (a key down, or a toggle)
        std::vector<KeyCode> release;
        float speed;  // metres per second along +Z
        bool crouching;
        bool sprinting;
    };
    const Phase phases[] = {
        {"walk", {}, {}, 5.0f, false, false},
        {"sprint", {KeyCode::LeftShift}, {}, 8.5f, false, true},
        {"crouch while sprinting", {KeyCode::LeftControl}, {KeyCode::LeftControl}, 2.5f, true, true},
        {"stand up, still sprinting", {KeyCode::LeftControl}, {KeyCode::LeftControl}, 8.5f, false, true},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        for (KeyCode k : p.press) script->KeyDown(k);
        script->Wait();
        for (KeyCode k : p.release) script->KeyUp(k);
        Step(10);                      // the change takes hold
        const Vector3 d = Travel(25);  // half a second
        EXPECT_NEAR(d.z, p.speed * 0.5f, 0.02f);
        EXPECT_NEAR(d.x, 0.0f, 1e-3f);
        EXPECT_EQ(c->isCrouching, p.crouching);
        EXPECT_EQ(c->isSprinting, p.sprinting);
        EXPECT_EQ(animator->GetBool("crouch"), p.crouching);
        EXPECT_EQ(animator->GetBool("sprint"), p.sprinting);
        EXPECT_TRUE(animator->GetBool("run"));
        EXPECT_FALSE(animator->GetBool("air"));
    }
}

TEST_F(ThirdPersonTest, AJumpUnderALowCeilingEndsAtOnce) {
    struct Case {
        const char* name;
        float ceiling;  // height of the ceiling's underside; 0 = none
        float minRise;  // the highest point reached lies between these
        float maxRise;
    };
    // The head check reaches 1.1 above the centre: 2.1 above the feet.
    const Case cases[] = {
        {"open sky", 0.0f, 1.5f, 4.0f},
        {"a ceiling just above the head", 2.09f, 0.0f, 0.001f},
        {"a ceiling half a metre higher", 2.6f, 0.45f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainCamera();
        auto* controller = Character<CommentedThirdPersonController>();
        GameObject* ceiling =
            c.ceiling > 0 ? Block("Ceiling", {0, c.ceiling + 0.25f, 0}, {4, 0.5f, 4}) : nullptr;
        Step(5);
        ASSERT_TRUE(body->GetComponent<CharacterController>()->isGrounded());
        const float ground = Position().y;
        script->KeyPress(KeyCode::Space);
        Step();
        if (c.maxRise < 0.01f) {
            EXPECT_FALSE(controller->isJumping);
            EXPECT_EQ(controller->jumpElapsedTime, 0.0f);
        } else {
            EXPECT_TRUE(controller->isJumping);
        }
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            Step();
            highest = std::max(highest, Position().y - ground);
        }
        EXPECT_GE(highest, c.minRise);
        EXPECT_LE(highest, c.maxRise);
        EXPECT_NEAR(Position().y, ground, 0.01f) << "landed again";
        EXPECT_FALSE(controller->isJumping);
        for (GameObject* go : {body, ceiling, GameObject::Find("Main Camera")}) {
            if (go) Object::DestroyImmediate(go);
        }
    }
}

TEST_F(ThirdPersonTest, WalkingTurnsTheCharacterTowardsItsHeadingRelativeToTheCamera) {
    MainCamera({}, {30, 90, 0});  // looking down and along +X: "up" on the keys walks +X
    Character<CommentedThirdPersonController>();
    script->KeyDown(KeyCode::W);
    Step(60);
    const Vector3 d = Travel(10);
    EXPECT_GT(d.x, 0.9f);
    EXPECT_NEAR(d.z, 0.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(body->transform().forward(), Vector3::right()), 0.99f);
    script->KeyUp(KeyCode::W);
    Step(30);
    EXPECT_FALSE(animator->GetBool("run"));
}

class JoystickControllerTest : public ThirdPersonTest {
  protected:
    // A floating joystick on the canvas (50 pixels of range) driving a joystick controller.
    ThirdPersonController* Build(bool withAnimator) {
        auto* channel = Assets::Create<Actors::InputChannel>("Movement");
        RectTransform* bg = RectTransform::Create("Joystick", &canvas->transform());
        bg->gameObject().AddComponent<Image>();
        auto* group = bg->gameObject().AddComponent<CanvasGroup>();
        RectTransform::Create("Knob", &bg->transform())->gameObject().AddComponent<Image>();
        bg->gameObject().SetActive(false);
        auto* stick = bg->gameObject().AddComponent<Actors::UIJoystick>();
        stick->_background = group;
        stick->inputChannel = channel;
        bg->gameObject().SetActive(true);
        auto* controller = Character<ThirdPersonController>(withAnimator);
        controller->joystick = stick;
        controller->playerCamera = MainCamera({}, {0, -90, 0});  // looking along -X
        return controller;
    }
};

TEST_F(JoystickControllerTest, TheJoystickWalksByThePlayerCameraAndJumpAndSprintAreNotRead) {
    LogCapture log;
    auto* c = Build(true);
    Step();
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    // Pushed fully up, with Space and Shift held: it walks at walking speed and never jumps.
    script->PointerDown({270, 300}).Wait().PointerMove({270, 350});
    script->KeyDown(KeyCode::Space).KeyDown(KeyCode::LeftShift);
    Step(20);
    EXPECT_EQ(c->inputVertical, 1.0f);
    const Vector3 d = Travel(25);
    EXPECT_NEAR(d.x, -2.5f, 0.02f);  // the camera's forward
    EXPECT_NEAR(d.y, 0.0f, 1e-3f);
    EXPECT_FALSE(c->isJumping);
    EXPECT_FALSE(c->isSprinting);
    EXPECT_FALSE(c->inputJump);
    EXPECT_FALSE(c->inputSprint);
}

// In the play scene it walks by the flow manager's player camera, whatever camera it had before.
TEST_F(JoystickControllerTest, InThePlaySceneItWalksByTheFlowManagersPlayerCamera) {
    auto* c = Build(true);
    Camera* playerCamera = GameObject::Create("Player Camera")->AddComponent<Camera>();
    playerCamera->transform().SetEulerAngles({0, 90, 0});  // looking along +X
    GameObject::Create("Flow Manager")->AddComponent<FlowManager>()->playerCamera = playerCamera;
    Step();
    script->PointerDown({270, 300}).Wait().PointerMove({270, 350});
    Step(20);
    EXPECT_EQ(c->inputVertical, 1.0f);
    EXPECT_NEAR(Travel(25).x, 2.5f, 0.02f);
}

TEST_F(JoystickControllerTest, WithoutAnAnimatorItWarnsOnceAndStillMoves) {
    LogCapture log;
    auto* c = Build(false);
    Step(3);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Hey buddy, you don't have the Animator component in your player. "
                                        "Without it, the animations won't work."}));
    script->PointerDown({270, 300}).Wait().PointerMove({320, 300});
    Step(10);
    EXPECT_EQ(c->inputHorizontal, 1.0f);
    EXPECT_NEAR(Travel(25).z, 2.5f, 0.02f);  // the camera's right, looking along -X, is +Z
}

}  // namespace
}  // namespace ControllersTest
