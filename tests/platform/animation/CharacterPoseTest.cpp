#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"

using namespace Platform;
using AnimationTest::ExpectNear;
using P = AnimatorControllerParameterType;

namespace {

// A primitive-built character: a root with the animator and driver, a body, and head, arms and legs
// under the body (the arms and legs hang along -Y from their joints).
class AnimatorPoseTest : public AnimationTest::AnimationFixture {
  protected:
    void SetUp() override {
        root = GameObject::Create("customer");
        Transform* body = Part("Body", &root->transform(), {0, 1, 0});
        head = Part("Head", body, {0, 0.6f, 0});
        leftArm = Part("LeftArm", body, {-0.3f, 0.4f, 0});
        rightArm = Part("RightArm", body, {0.3f, 0.4f, 0});
        leftLeg = Part("LeftLeg", body, {-0.15f, -0.2f, 0});
        rightLeg = Part("RightLeg", body, {0.15f, -0.2f, 0});
        this->body = body;
        auto c = CharacterPoseDriver::MakeController("pose");
        animator = root->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(c);
        driver = root->AddComponent<CharacterPoseDriver>();
    }
    Transform* Part(const char* name, Transform* parent, Vector3 at) {
        Transform& t = GameObject::Create(name)->transform();
        t.SetParent(parent, false);
        t.SetLocalPosition(at);
        return &t;
    }
    // Where a limb hanging along its local -Y points, in the character's frame.
    static Vector3 Hang(const Transform* limb) { return limb->TransformDirection(Vector3::down()); }
    // Signed forward swing of a limb in degrees (positive = forward).
    static float Swing(const Transform* limb) {
        Vector3 d = Hang(limb);
        return std::atan2(d.z, -d.y) * Mathf::Rad2Deg;
    }

    GameObject* root = nullptr;
    Transform *body = nullptr, *head = nullptr, *leftArm = nullptr, *rightArm = nullptr, *leftLeg = nullptr,
              *rightLeg = nullptr;
    Animator* animator = nullptr;
    CharacterPoseDriver* driver = nullptr;
};

TEST_F(AnimatorPoseTest, WalkingSwingsLimbsInOppositionAndStoppingReturnsToRest) {
    Step();
    ExpectNear(Hang(leftLeg), {0, -1, 0});
    EXPECT_FLOAT_EQ(driver->pose().locomotion, 0.0f);

    animator->SetBool("Walk", true);
    float widestWalk = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        // Legs mirror each other, and each arm swings against the leg on its side.
        EXPECT_NEAR(Swing(leftLeg), -Swing(rightLeg), 1e-2f);
        if (std::fabs(Swing(leftLeg)) > 1) {
            EXPECT_LT(Swing(leftLeg) * Swing(leftArm), 0);
        }
        widestWalk = std::max(widestWalk, std::fabs(Swing(leftLeg)));
    }
    EXPECT_NEAR(widestWalk, driver->walkSwingDegrees, 1.0f);
    EXPECT_FLOAT_EQ(driver->pose().locomotion, 0.5f);

    // Running (by the flag or a full joystick magnitude) swings wider.
    animator->SetBool("Walk", false);
    animator->SetFloat("Speed", 1.0f);
    float widestRun = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        widestRun = std::max(widestRun, std::fabs(Swing(rightLeg)));
    }
    EXPECT_NEAR(widestRun, driver->runSwingDegrees, 1.5f);

    animator->SetFloat("Speed", 0.0f);
    Step();
    ExpectNear(Hang(leftLeg), {0, -1, 0});
    ExpectNear(Hang(rightArm), {0, -1, 0});
    ExpectNear(body->localPosition(), {0, 1, 0});
}

TEST_F(AnimatorPoseTest, SittingCarryingNervousAndSwingingPoses) {
    animator->SetBool("isSitting", true);
    animator->SetBool("Walk", true);  // seated characters do not walk
    Step(10);
    ExpectNear(Hang(leftLeg), {0, 0, 1});
    ExpectNear(Hang(rightLeg), {0, 0, 1});
    EXPECT_FLOAT_EQ(driver->pose().locomotion, 0.0f);
    animator->SetBool("isSitting", false);
    animator->SetBool("Walk", false);

    animator->SetBool("isCarrying", true);
    animator->SetFloat("Speed", 0.5f);
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_NEAR(Swing(leftArm), 80.0f, 1e-2f);  // held out in front while the legs walk
        EXPECT_NEAR(Swing(rightArm), 80.0f, 1e-2f);
    }
    EXPECT_GT(std::fabs(Swing(leftLeg)), 1.0f);
    animator->SetBool("isCarrying", false);
    animator->SetFloat("Speed", 0.0f);

    animator->SetBool("isNervous", true);
    float left = 0, right = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        float yaw = Mathf::DeltaAngle(0, head->localEulerAngles().y);
        left = std::min(left, yaw);
        right = std::max(right, yaw);
    }
    EXPECT_LT(left, -20);  // glances both ways
    EXPECT_GT(right, 20);
    animator->SetBool("isNervous", false);

    // Swinging a tool at 2 swings per second: the right arm goes overhead and back twice a second.
    animator->SetInteger("Interaction", 0);
    animator->SetFloat("InteractionSpeed", 2.0f);
    int strikes = 0;
    float previous = Swing(rightArm), highest = 0;
    bool striking = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        float now = Swing(rightArm);
        bool down = now < previous - 5;  // the fast downward stroke (the wind-up rises)
        if (down && !striking) ++strikes;
        striking = down;
        previous = now;
        highest = std::max(highest, now);
        EXPECT_NEAR(Swing(leftArm), 0.0f, 1e-2f);
    }
    EXPECT_EQ(strikes, 2);
    EXPECT_GT(highest, 140);  // overhead
    animator->SetInteger("Interaction", -1);
    Step();
    ExpectNear(Hang(rightArm), {0, -1, 0});
}

TEST_F(AnimatorPoseTest, MissingPartsAndParametersAreSkippedQuietly) {
    Object::DestroyImmediate(&head->gameObject());
    auto bare = std::make_shared<AnimatorController>("bare");
    bare->AddParameter("isWalking", P::Bool);
    animator->SetRuntimeAnimatorController(bare);
    animator->SetBool("isWalking", true);
    Step(20);
    EXPECT_GT(std::fabs(Swing(leftLeg)), 1.0f);
    EXPECT_TRUE(log.entries().empty());
    // A disabled animator freezes the pose where it is.
    animator->SetEnabled(false);
    Vector3 frozen = Hang(leftLeg);
    Step(5);
    ExpectNear(Hang(leftLeg), frozen);
}

}  // namespace

namespace {

TEST_F(AnimatorPoseTest, AnUnchangingPoseIsNotWrittenAgain) {
    animator->SetBool("isSitting", true);
    Step(2);
    leftLeg->hasChanged = false;
    body->hasChanged = false;
    Step(5);
    EXPECT_FALSE(leftLeg->hasChanged);  // nothing for physics or rendering to pick up
    EXPECT_FALSE(body->hasChanged);
    animator->SetBool("isSitting", false);
    Step();
    EXPECT_TRUE(leftLeg->hasChanged);
    ExpectNear(Hang(leftLeg), {0, -1, 0});
}

}  // namespace

namespace {

// Rebinding after the driver has posed the character (the way to pick up renamed parameters) must
// keep the true rest pose, not the swing the limbs happened to be in.
TEST_F(AnimatorPoseTest, RebindWhilePosedKeepsTheRestPose) {
    animator->SetBool("Walk", true);
    Step(8);
    ASSERT_GT(std::fabs(Swing(leftLeg)), 1.0f);
    ASSERT_GT(std::fabs(body->localPosition().y - 1.0f), 1e-4f);  // mid-stride bob

    driver->parameterNames.walking = {"isWalking"};
    driver->Rebind();
    animator->AddParameter("isWalking", AnimatorControllerParameterType::Bool);
    Step();
    EXPECT_FLOAT_EQ(driver->pose().locomotion, 0.0f);  // "Walk" is no longer read
    ExpectNear(Hang(leftLeg), {0, -1, 0});
    ExpectNear(Hang(rightArm), {0, -1, 0});
    ExpectNear(body->localPosition(), {0, 1, 0});

    animator->SetBool("isWalking", true);
    Step(8);
    EXPECT_GT(std::fabs(Swing(leftLeg)), 1.0f);
}

}  // namespace

namespace {

// Every bool the game's characters set (customers, workers, both thieves, the third-person
// controller) shows its pose on a character made with the driver's own controller.
TEST_F(AnimatorPoseTest, EveryFlagTheGameSetsShowsItsPose) {
    using Pose = CharacterPoseDriver::Pose;
    struct Case {
        const char* parameter;
        float locomotion;
        bool Pose::*flag;  // null: only locomotion changes
    } cases[] = {
        {"Walk", 0.5f, nullptr},
        {"isWalking", 0.5f, nullptr},
        {"isRunning", 1.0f, nullptr},
        {"run", 1.0f, nullptr},
        {"sprint", 1.0f, nullptr},
        {"isSitting", 0.0f, &Pose::sitting},
        {"Sit", 0.0f, &Pose::sitting},
        {"crouch", 0.0f, &Pose::crouching},
        {"air", 0.0f, &Pose::airborne},
        {"isNervous", 0.0f, &Pose::nervous},
        {"isCarrying", 0.0f, &Pose::carrying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        ASSERT_TRUE(animator->HasParameter(Animator::StringToHash(c.parameter)));
        animator->SetBool(c.parameter, true);
        Step(10);
        const Pose& p = driver->pose();
        EXPECT_FLOAT_EQ(p.locomotion, c.locomotion);
        for (bool Pose::*f : {&Pose::sitting, &Pose::crouching, &Pose::airborne, &Pose::nervous,
                              &Pose::carrying, &Pose::swinging}) {
            EXPECT_EQ(p.*f, f == c.flag);
        }
        // The limbs moved away from rest (the nervous tremble is small, but it is there).
        Vector3 leftArmHang = Hang(leftArm), leftLegHang = Hang(leftLeg);
        EXPECT_GT((leftArmHang - Vector3::down()).magnitude() + (leftLegHang - Vector3::down()).magnitude(),
                  1e-3f);
        animator->SetBool(c.parameter, false);
        Step();
        EXPECT_FLOAT_EQ(driver->pose().locomotion, 0.0f);
    }
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
