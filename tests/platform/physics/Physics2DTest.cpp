// 2D triggers in the screen plane.
#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

// Sits on the trigger's object and writes one line for each message, in the order they arrive. The
// tests compare the whole list, so a missing, extra or misplaced message fails them.
class Recorder2D : public MonoBehaviour {
  public:
    std::vector<std::string> log;
    void OnTriggerEnter2D(Collider2D& o) override { log.push_back("Enter " + o.gameObject().name); }
    void OnTriggerStay2D(Collider2D& o) override { log.push_back("Stay " + o.gameObject().name); }
    void OnTriggerExit2D(Collider2D& o) override { log.push_back("Exit " + o.gameObject().name); }
};

using PhysicsTrigger2D = PhysicsFixture;

TEST_F(PhysicsTrigger2D, PairingAndShapesTable) {
    struct Case {
        const char* name;
        bool boxItem;  // the item: a circle of radius 0.5 or a unit box rotated 45 degrees
        // Half of the target is 0.5 wide, so a circle of radius 0.5 overlaps below x = 1.0: 0.9
        // goes in by 0.1, while 1.0 only touches. The turned box points a corner at the target and
        // reaches 0.707, which puts its limit near 1.207, between the rows at 1.15 and 1.25.
        float x;       // the item's centre; the target is a unit box at the origin
        RigidbodyType2D body;
        // When false, no Rigidbody2D is added and the row's body type is not read.
        bool withBody;
        bool expectEnter;
    };
    const Case cases[] = {
        {"CircleOverlapsWithDynamicBody", false, 0.9f, RigidbodyType2D::Dynamic, true, true},
        {"CircleOverlapsWithKinematicBody", false, 0.9f, RigidbodyType2D::Kinematic, true, true},
        {"StaticBodyCountsAsNone", false, 0.9f, RigidbodyType2D::Static, true, false},
        {"NoBody", false, 0.9f, RigidbodyType2D::Dynamic, false, false},
        {"CircleTouchingOnly", false, 1.0f, RigidbodyType2D::Kinematic, true, false},
        {"RotatedBoxCornerReaches", true, 1.15f, RigidbodyType2D::Kinematic, true, true},
        {"RotatedBoxTooFar", true, 1.25f, RigidbodyType2D::Kinematic, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = Make("Target", {0, 0, 0});
        target->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* log = target->AddComponent<Recorder2D>();
        GameObject* item = Make("Item", {c.x, 0, 0});
        if (c.boxItem) {
            item->transform().SetEulerAngles({0, 0, 45});
            item->AddComponent<BoxCollider2D>();
        } else {
            item->AddComponent<CircleCollider2D>();
        }
        if (c.withBody) {
            auto* rb = item->AddComponent<Rigidbody2D>();
            rb->SetBodyType(c.body);
            // Without gravity the dynamic item stays at y = 0, so the row's x alone decides the
            // overlap.
            rb->SetGravityScale(0);
        }
        // The first step gives the Enter and the second the Stay, hence exactly two lines.
        StepFixed(2);
        if (c.expectEnter) {
            EXPECT_EQ(log->log, (std::vector<std::string>{"Enter Item", "Stay Item"}));
        } else {
            EXPECT_TRUE(log->log.empty());
        }
        // Each row builds both objects at the same places, so leftovers would overlap the next
        // row's pair and add lines to its log.
        Object::DestroyImmediate(target);
        Object::DestroyImmediate(item);
    }
}

TEST_F(PhysicsTrigger2D, FallingIconEntersThenLeavesAndDestroyedSendsNothing) {
    GameObject* slot = Make("Slot", {0, -1, 0});
    auto* box = slot->AddComponent<BoxCollider2D>();
    // Centred at y = -1, the slot covers -1.25 to -0.75. The icon of radius 0.2 therefore starts
    // clear of it, enters below -0.55 and has left below -1.45.
    box->SetSize({4, 0.5f});
    box->SetIsTrigger(true);
    auto* log = slot->AddComponent<Recorder2D>();
    GameObject* icon = Make("Icon", {0, 0, 0});
    icon->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    icon->AddComponent<Rigidbody2D>();  // dynamic, falls with gravity
    StepFixed(60);
    // Stops the test here if nothing was recorded, because front() and back() need a non-empty
    // vector.
    ASSERT_FALSE(log->log.empty());
    EXPECT_EQ(log->log.front(), "Enter Icon");
    EXPECT_EQ(log->log.back(), "Exit Icon");
    EXPECT_LT(icon->transform().position().y, -1.5f);

    // Picked up on Enter: destroying the icon at once sends no Exit to the slot.
    class PickUp : public MonoBehaviour {
      public:
        void OnTriggerEnter2D(Collider2D& /*other*/) override { Object::DestroyImmediate(&gameObject()); }
    };
    // Drops the icon's lines so that the last comparison sees the coin's messages only.
    log->log.clear();
    GameObject* coin = Make("Coin", {0, -1, 0});
    coin->AddComponent<CircleCollider2D>();
    coin->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    coin->AddComponent<PickUp>();
    // One step is enough for the Enter; the other two would show a Stay or an Exit if one were
    // sent.
    StepFixed(3);
    // The slot (made first) hears the Enter before the coin removes itself; nothing follows.
    EXPECT_EQ(log->log, std::vector<std::string>{"Enter Coin"});
    // The slot and the fallen icon remain; the coin is gone.
    EXPECT_EQ(engine.liveGameObjectCount(), 2);
}

}  // namespace
}  // namespace PhysicsTest
