// Bodies under the simulation: gravity, impulses, kinematic following, constraints.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

using PhysicsBody = PhysicsFixture;

TEST_F(PhysicsBody, ImpulseThrowsABodyOntoTheFloorWhereItComesToRest) {
    Floor();
    GameObject* cash = Make("Cash", {0, 0.5f, 0});
    Box(cash, {0.4f, 0.1f, 0.2f});
    auto* rb = Body(cash, false);
    rb->AddForce({0, 5.0f / std::sqrt(2.0f), 5.0f / std::sqrt(2.0f)}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 3.5355f, 1e-3f);  // 1 kg: the impulse is the velocity change

    float highest = 0;
    for (int i = 0; i < 50; ++i) {
        StepFixed();
        highest = std::max(highest, cash->transform().position().y);
    }
    EXPECT_GT(highest, 0.9f);  // it flew up (about 0.64 m above its start)
    StepFixed(250);
    Vector3 p = cash->transform().position();
    EXPECT_NEAR(p.y, 0.05f, 0.01f);  // lying on the floor
    EXPECT_GT(p.z, 1.0f);            // thrown forwards
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
}

TEST_F(PhysicsBody, ForceModesScaleWithMassAsDocumented) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // after one 0.02 s step, for 2 kg and an input of 10
    };
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = Make("Body", {0, 0, 0});
        Sphere(go, 0.5f);
        auto* rb = Body(go, false);
        rb->SetMass(2.0f);
        rb->AddForce({10, 0, 0}, c.mode);
        StepFixed();
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-4f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, KinematicAndStaticCollidersFollowTheirTransforms) {
    Physics::SetGravity({0, 0, 0});
    GameObject* pusher = Make("Pusher", {-2, 0, 0});
    Box(pusher, {1, 1, 1});
    auto* kin = Body(pusher, true);
    GameObject* ball = Make("Ball", {0, 0, 0});
    Sphere(ball, 0.5f);
    auto* rb = Body(ball, false);

    // A kinematic body moved by its transform pushes the dynamic one.
    for (int i = 0; i < 20; ++i) {
        pusher->transform().SetPosition(pusher->transform().position() + Vector3{0.1f, 0, 0});
        StepFixed();
    }
    EXPECT_GT(ball->transform().position().x, 0.5f);
    EXPECT_GT(rb->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(kin->position().x, pusher->transform().position().x);

    // A static collider moved by code is where casts find it at the next query.
    GameObject* wall = Make("Wall", {0, 0, 10});
    Box(wall, {4, 4, 1});
    wall->transform().SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers));
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
}

TEST_F(PhysicsBody, ConstraintsAndGravitySwitch) {
    Floor({40, 1, 40}, {0, 0, 0});
    GameObject* floating = Make("Floating", {0, 3, 0});
    Box(floating, {1, 1, 1});
    auto* a = Body(floating, false);
    a->SetUseGravity(false);
    GameObject* pinned = Make("Pinned", {5, 3, 0});
    Box(pinned, {1, 1, 1});
    auto* b = Body(pinned, false);
    b->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    b->AddTorque({0, 0, 50}, ForceMode::Impulse);
    StepFixed(50);
    EXPECT_NEAR(floating->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(pinned->transform().position().y, 3.0f, 1e-4f);
    EXPECT_TRUE(pinned->transform().rotation() == Quaternion::identity());

    // Values set while out of the world apply when the body joins it.
    floating->SetActive(false);
    a->SetVelocity({0, 0, 2});
    floating->SetActive(true);
    StepFixed();
    EXPECT_NEAR(a->velocity().z, 2.0f, 1e-3f);
}

TEST_F(PhysicsBody, ChildCollidersBelongToTheBodyAndMoveWithIt) {
    Floor();
    GameObject* cart = Make("Cart", {0, 2, 0});
    auto* rb = Body(cart, false);
    GameObject* wheel = Make("Wheel", {0, 0, 0});
    wheel->transform().SetParent(&cart->transform(), false);
    wheel->transform().SetLocalPosition({0, -0.5f, 0});
    auto* wheelCollider = Sphere(wheel, 0.5f);
    EXPECT_EQ(wheelCollider->attachedRigidbody(), rb);
    StepFixed(150);
    // The body rests on its child's sphere.
    EXPECT_NEAR(cart->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.02f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), wheelCollider);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform(), &cart->transform());
}

TEST_F(PhysicsBody, TurningFollowsTheCurrentSizeOfTheColliders) {
    Physics::SetGravity({0, 0, 0});
    // A 1 kg cube of edge 0.2 m has a moment of inertia of 0.2² × 2 / 12 about each axis, so a torque
    // impulse of 0.01 N·m·s turns it at 1.5 rad/s, whatever size its collider had before.
    struct Case {
        const char* name;
        Vector3 firstSize;
        bool bodyFirst;
    };
    const Case cases[] = {
        {"SizedThenBody", {1, 1, 1}, false},
        {"BodyThenShrunk", {1, 1, 1}, true},
        {"BodyThenGrown", {0.05f, 0.05f, 0.05f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Make("Cube", {0, 0, 0});
        Rigidbody* rb = c.bodyFirst ? Body(go, false) : nullptr;
        BoxCollider* box = Box(go, c.firstSize);
        StepFixed();
        box->SetSize({0.2f, 0.2f, 0.2f});
        if (!rb) rb = Body(go, false);
        StepFixed();
        rb->AddTorque({0, 0, 0.01f}, ForceMode::Impulse);
        EXPECT_NEAR(rb->angularVelocity().z, 1.5f, 0.01f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, FastThinBodiesDoNotPassThroughThinSolids) {
    // A floor 0.1 m thick (top at y = 0) and a wall 0.1 m thick (near face at z = 5).
    Floor({40, 0.1f, 40});
    GameObject* wall = Make("Wall", {0, 2, 5.05f});
    Box(wall, {40, 4, 0.1f});
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 velocity;  // m/s: 0.8 to 1.6 m a step, far more than the pieces' thickness
    };
    const Case cases[] = {
        {"DownOntoTheFloor", {0, 3, 0}, {0, -40, 0}},
        {"FasterDown", {0, 3, 0}, {0, -80, 0}},
        {"AcrossIntoTheWall", {0, 1, 0}, {0, 0, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* piece = Make("Piece", c.start);
        Box(piece, {0.2f, 0.05f, 0.2f});
        auto* rb = Body(piece, false);
        rb->SetVelocity(c.velocity);
        StepFixed(150);
        Vector3 p = piece->transform().position();
        EXPECT_GT(p.y, -0.01f);
        EXPECT_LT(p.y, 0.2f);  // come to rest on the floor
        EXPECT_LT(p.z, 5.0f);
        Object::DestroyImmediate(piece);
    }
}

TEST_F(PhysicsBody, BadValuesAreRefused) {
    LogCapture logs;
    GameObject* go = Make("Body", {0, 0, 0});
    auto* rb = Body(go, false);
    rb->SetMass(0.0f);
    rb->SetMass(-3.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    EXPECT_EQ(logs.Count("Rigidbody mass must be positive."), 2);
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetDirection(3);
    EXPECT_EQ(cap->direction(), 1);
    EXPECT_TRUE(logs.Contains("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z)."));
}

}  // namespace
}  // namespace PhysicsTest
