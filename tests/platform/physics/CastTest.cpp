// Rays, sphere casts and overlaps: masks, triggers, starting inside.
#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

using PhysicsCast = PhysicsFixture;

TEST_F(PhysicsCast, LayersAreNamedAndMasksSelectThem) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    int player = LayerMask::NameToLayer("Player");
    int obstacle = LayerMask::NameToLayer("Obstacle");
    // The layer numbers are used as shift counts below, and shifting by -1 is undefined, so a
    // missing layer has to stop the test here.
    ASSERT_GE(player, 0);
    ASSERT_GE(obstacle, 0);
    EXPECT_EQ(LayerMask::LayerToName(player), "Player");
    // An unknown name adds no bit to the mask, although NameToLayer gives -1 for it.
    EXPECT_EQ(LayerMask::GetMask("Player", "Obstacle", "Nope"), (1 << player) | (1 << obstacle));
    EXPECT_EQ(Physics::DefaultRaycastLayers & (1 << 2), 0);
    LogCapture logs;
    // Both renames are refused: layer 2 keeps its built-in name, and "Player" already belongs to
    // another layer. Each refusal logs one error, which makes the two counted below.
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));
    EXPECT_FALSE(LayerMask::SetLayerName(20, "Player"));
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(logs.Messages(LogLevel::Error).size(), 2u);
}

TEST_F(PhysicsCast, MasksAndTriggerRulesDecideWhatARayHits) {
    int obstacle = LayerMask::NameToLayer("Obstacle");
    // Along +Z: a trigger on Default at 2, a trigger on Ignore Raycast at 4, a solid obstacle at 6.
    GameObject* zone = Make("Zone", {0, 0, 2});
    Box(zone, {1, 1, 1}, true);
    GameObject* hidden = Make("Hidden", {0, 0, 4});
    Box(hidden, {1, 1, 1}, true);
    hidden->SetLayer(kIgnoreRaycastLayer);
    GameObject* wall = Make("Wall", {0, 0, 6});
    Box(wall, {1, 1, 1});
    wall->SetLayer(obstacle);

    struct Case {
        const char* name;
        int mask;
        QueryTriggerInteraction query;
        bool globalTriggers;
        const char* expected;  // nullptr: no hit
    };
    // Each case names the first object the ray may report. The mask ~1 has every bit except layer
    // 0, so it passes through Zone and the ray reaches Hidden on layer 2, which the default mask
    // leaves out.
    const Case cases[] = {
        {"DefaultMaskHitsTriggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true,
         "Zone"},
        {"IgnoreTriggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "Wall"},
        {"GlobalSwitchOff", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "Wall"},
        {"CollideOverridesGlobal", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false,
         "Zone"},
        {"AllLayersReachIgnoreRaycast", ~1, QueryTriggerInteraction::UseGlobal, true, "Hidden"},
        {"ObstacleOnly", 1 << obstacle, QueryTriggerInteraction::UseGlobal, true, "Wall"},
        {"NothingOnMask", 1 << 20, QueryTriggerInteraction::UseGlobal, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.globalTriggers);
        RaycastHit hit;
        // The direction has length 2, so the query has to accept one that is not normalised.
        bool any = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, c.mask, c.query);
        ASSERT_EQ(any, c.expected != nullptr);
        if (any) {
            EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        }
    }
    // The switch is global to Physics and the last case leaves it to chance which value is set, so
    // it is put back; the RaycastAll below counts on triggers being hit.
    Physics::SetQueriesHitTriggers(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1 << obstacle));
    // The wall is 1 deep and centred at z = 6, so its near face is at 5.5. The normal points back
    // towards the ray's origin.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_TRUE(hit.point == Vector3(0, 0, 5.5f));
    EXPECT_TRUE(hit.normal == Vector3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, 1 << obstacle));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));               // no direction
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::AllLayers);
    // With all layers and triggers included, all three objects are reported. Zone first and Wall
    // last shows that the hits are sorted by distance.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name, "Zone");
    EXPECT_EQ(all[2].collider->gameObject().name, "Wall");
}

TEST_F(PhysicsCast, CastsStartingInsideAColliderDoNotReportIt) {
    GameObject* floor = Floor();
    GameObject* player = Make("Player", {0, 1, 8});
    Sphere(player, 0.5f);
    GameObject* near = Make("Near", {0, 1, 1});
    Sphere(near, 0.5f);

    // The start sphere (radius 2) overlaps the floor and Near: the cast reports the player behind them.
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 2.0f, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name, "Player");
    // The distance is how far the sphere's centre travels, 5.5, not how far away the contact is.
    // The contact point lies on the player's near side, at 8 - 0.5 = 7.5.
    EXPECT_NEAR(hit.distance, 8.0f - 0.5f - 2.0f, 0.01f);
    EXPECT_NEAR(hit.point.z, 7.5f, 0.01f);

    // A ray from inside the floor does not hit the floor.
    EXPECT_FALSE(Physics::Raycast({0, -0.5f, 1}, {0, -1, 0}, 10.0f));
    // Going up, the ray leaves through the floor's top without reporting it and meets the
    // underside of Near at y = 0.5.
    ASSERT_TRUE(Physics::Raycast({0, -0.5f, 1}, {0, 1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    (void)floor;
}

TEST_F(PhysicsCast, OverlapSphereFindsExactShapes) {
    GameObject* box = Make("Box", {2, 0, 0});
    Box(box, {1, 1, 1});
    GameObject* trigger = Make("Trigger", {0, 0, 2});
    Sphere(trigger, 0.5f, true);
    // Its nearest corner is 1.15 away on both x and z, which is about 1.63 from the centre and
    // just outside 1.6. Box and Trigger both come as near as 1.5.
    GameObject* far =
        Make("Far", {1.25f, 0, 1.25f});  // inside the bounding square of r = 1.6, not the sphere
    Box(far, {0.2f, 0.2f, 0.2f});
    // Sorts the names so that the comparison does not depend on the order in which the query
    // returns colliders.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.6f)), (std::vector<std::string>{"Box", "Trigger"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 0}, 1.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        (std::vector<std::string>{"Box"}));
    // A negative radius finds nothing.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
    // The box's top is at y = 0.5. A sphere of 0.2 at 0.6 reaches down to 0.4 and overlaps it,
    // while one at 0.8 stops at 0.6 and misses.
    EXPECT_TRUE(Physics::CheckSphere({2, 0.6f, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({2, 0.8f, 0}, 0.2f));
}

}  // namespace
}  // namespace PhysicsTest
