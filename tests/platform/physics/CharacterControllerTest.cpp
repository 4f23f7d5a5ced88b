// The character capsule: sliding along walls, steps, slopes, grounding and velocity.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class CharacterControllerMove : public PhysicsFixture {
  protected:
    CharacterController* cc = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        Floor();
        player = Make("Player", {0, 1.0f, 0});  // capsule 2 high: its bottom on the floor
        cc = player->AddComponent<CharacterController>();
    }
    // Walks with gravity for `frames` frames of 0.02 s at `speed` m/s along `dir`.
    void Walk(Vector3 dir, float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kStep);
            cc->Move(dir * (speed * kStep) + Vector3{0, -9.81f * kStep * 0.5f, 0});
        }
    }
};

TEST_F(CharacterControllerMove, StandsOnTheFloorAndReportsVelocity) {
    engine.Step(kStep);
    int flags = cc->Move({0.1f, -0.1f, 0});
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, 1.0f, 0.01f);
    EXPECT_NEAR(cc->velocity().x, 0.1f / kStep, 0.01f);
    EXPECT_NEAR(cc->velocity().y, 0.0f, 0.5f);

    // In the air it is not grounded and falls freely.
    player->transform().SetPosition({0, 5, 0});
    cc->Move({0, -0.1f, 0});
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, 4.9f, 1e-4f);
}

TEST_F(CharacterControllerMove, WalkingIntoAWallStopsAndSlidesAlongIt) {
    GameObject* wall = Make("Wall", {0, 1, 3});
    Box(wall, {10, 2, 1});  // near face at z = 2.5
    Walk({0, 0, 1}, 4.0f, 60);
    EXPECT_NEAR(player->transform().position().z, 2.0f, 0.03f);  // radius 0.5 off the face
    EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Sides);
    EXPECT_TRUE(cc->isGrounded());

    // Pushing diagonally into it slides along x at the wall's side of the motion.
    float x0 = player->transform().position().x;
    Walk(Vector3{1, 0, 1}.normalized(), 4.0f, 25);
    EXPECT_NEAR(player->transform().position().z, 2.0f, 0.03f);
    EXPECT_NEAR(player->transform().position().x - x0, 4.0f * 0.5f * 0.7071f, 0.1f);
}

TEST_F(CharacterControllerMove, ClimbsStepsUpToStepOffsetAndNoHigher) {
    struct Case {
        const char* name;
        float stepHeight;
        bool climbs;
    };
    const Case cases[] = {{"LowStep", 0.25f, true}, {"TallStep", 0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* step = Make("Step", {0, c.stepHeight * 0.5f, 3});
        Box(step, {4, c.stepHeight, 2});  // from z = 2 to 4
        player->transform().SetPosition({0, 1, 0});
        engine.Step(kStep);
        cc->Move({0, -0.05f, 0});  // settle: grounded before walking
        Walk({0, 0, 1}, 3.0f, 50);
        Vector3 p = player->transform().position();
        if (c.climbs) {
            EXPECT_GT(p.z, 2.5f);
            EXPECT_NEAR(p.y, 1.0f + c.stepHeight, 0.02f);
        } else {
            EXPECT_NEAR(p.z, 1.5f, 0.03f);
            EXPECT_NEAR(p.y, 1.0f, 0.02f);
        }
        EXPECT_TRUE(cc->isGrounded());
        Object::DestroyImmediate(step);
    }
}

TEST_F(CharacterControllerMove, SlopesBeyondTheLimitHoldItBack) {
    struct Case {
        const char* name;
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{"Gentle", 25.0f, true}, {"Steep", 65.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A long ramp rising towards +Z from z = 2.
        GameObject* ramp = Make("Ramp", {0, 0, 0});
        float len = 12.0f;
        float rad = c.degrees * Mathf::Deg2Rad;
        ramp->transform().SetPosition({0, std::sin(rad) * len * 0.5f - 0.5f * std::cos(rad),
                                       2 + std::cos(rad) * len * 0.5f + 0.5f * std::sin(rad)});
        ramp->transform().SetEulerAngles({-c.degrees, 0, 0});
        Box(ramp, {4, 1, len});
        player->transform().SetPosition({0, 1, 0});
        engine.Step(kStep);
        cc->Move({0, -0.05f, 0});
        Walk({0, 0, 1}, 3.0f, 75);
        float y = player->transform().position().y;
        if (c.climbs) {
            EXPECT_GT(y, 2.0f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(y, 1.0f + 0.35f);  // at most a step's height up the foot of the ramp
        }
        Object::DestroyImmediate(ramp);
    }
}

TEST_F(CharacterControllerMove, MoveOnAnInactiveControllerIsRefused) {
    LogCapture logs;
    player->SetActive(false);
    cc->Move({1, 0, 0});
    EXPECT_TRUE(logs.Contains("CharacterController.Move called on a controller that is not active."));
    EXPECT_NEAR(player->transform().position().x, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace PhysicsTest
