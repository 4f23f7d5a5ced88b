// Which pairs send trigger and collision messages, when, and to whom.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class TriggerMessages : public PhysicsFixture {
  protected:
    void SetUp() override { Physics::SetGravity({0, 0, 0}); }
};

struct PairCase {
    const char* name;
    BodyKind kindA;
    bool triggerA;
    BodyKind kindB;
    bool triggerB;
    bool triggerMessages;
    bool collisionMessages;
    bool ignoredLayers = false;
};

// One row per pairing rule (PhysicsWorld.h, T1, T6, C1). A and B overlap by 0.2 m.
const PairCase kPairs[] = {
    {"StaticTriggerStaticSolid", BodyKind::None, true, BodyKind::None, false, false, false},
    {"StaticTriggerStaticTrigger", BodyKind::None, true, BodyKind::None, true, false, false},
    {"StaticTriggerDynamic", BodyKind::None, true, BodyKind::Dynamic, false, true, false},
    {"StaticTriggerKinematic", BodyKind::None, true, BodyKind::Kinematic, false, true, false},
    {"StaticTriggerCharacter", BodyKind::None, true, BodyKind::Character, false, true, false},
    {"KinematicTriggerStaticSolid", BodyKind::Kinematic, true, BodyKind::None, false, true, false},
    {"KinematicTriggerStaticTrigger", BodyKind::Kinematic, true, BodyKind::None, true, true, false},
    {"DynamicTriggerDynamic", BodyKind::Dynamic, true, BodyKind::Dynamic, false, true, false},
    {"DynamicStaticSolid", BodyKind::Dynamic, false, BodyKind::None, false, false, true},
    {"DynamicKinematic", BodyKind::Dynamic, false, BodyKind::Kinematic, false, false, true},
    {"DynamicDynamic", BodyKind::Dynamic, false, BodyKind::Dynamic, false, false, true},
    {"KinematicStaticSolid", BodyKind::Kinematic, false, BodyKind::None, false, false, false},
    {"KinematicKinematic", BodyKind::Kinematic, false, BodyKind::Kinematic, false, false, false},
    {"CharacterStaticSolid", BodyKind::Character, false, BodyKind::None, false, false, false},
    {"CharacterDynamic", BodyKind::Character, false, BodyKind::Dynamic, false, false, true},
    {"IgnoredLayersTrigger", BodyKind::None, true, BodyKind::Dynamic, false, false, false, true},
    {"IgnoredLayersSolid", BodyKind::Dynamic, false, BodyKind::None, false, false, false, true},
};

TEST_F(TriggerMessages, PairingRulesTable) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        GameObject* a = Actor("A", {0, 5, 0}, c.kindA, c.triggerA);
        GameObject* b = Actor("B", {0.8f, 5, 0}, c.kindB, c.triggerB);
        if (c.ignoredLayers) {
            a->SetLayer(9);
            b->SetLayer(10);
            Physics::IgnoreLayerCollision(9, 10);
        }
        StepFixed();
        auto* ra = a->GetComponent<Recorder>();
        auto* rb = b->GetComponent<Recorder>();
        EXPECT_EQ(ra->Count("TriggerEnter B"), c.triggerMessages ? 1 : 0);
        EXPECT_EQ(rb->Count("TriggerEnter A"), c.triggerMessages ? 1 : 0);
        EXPECT_EQ(ra->Count("CollisionEnter B"), c.collisionMessages ? 1 : 0);
        EXPECT_EQ(rb->Count("CollisionEnter A"), c.collisionMessages ? 1 : 0);
        if (!c.triggerMessages && !c.collisionMessages) {
            EXPECT_TRUE(ra->log.empty());
            EXPECT_TRUE(rb->log.empty());
        }
        Physics::IgnoreLayerCollision(9, 10, false);
        Object::DestroyImmediate(a);
        Object::DestroyImmediate(b);
    }
}

TEST_F(TriggerMessages, EnterThenStayEveryStepThenExit) {
    GameObject* zone = Actor("Zone", {0, 0, 0}, BodyKind::None, true);
    GameObject* mover = Actor("Mover", {3, 0, 0}, BodyKind::Kinematic, false);
    auto* log = zone->GetComponent<Recorder>();
    StepFixed();
    EXPECT_TRUE(log->log.empty());

    mover->transform().SetPosition({0.5f, 0, 0});
    StepFixed(3);
    EXPECT_EQ(log->log,
              (std::vector<std::string>{"TriggerEnter Mover", "TriggerStay Mover", "TriggerStay Mover"}));

    // Faces that only touch do not overlap.
    log->log.clear();
    mover->transform().SetPosition({1.0f, 0, 0});
    StepFixed(2);
    EXPECT_EQ(log->log, (std::vector<std::string>{"TriggerExit Mover"}));
    EXPECT_EQ(mover->GetComponent<Recorder>()->Count("TriggerExit Zone"), 1);
}

// How each way of switching a side off while it overlaps behaves (T5): no Exit, and a fresh Enter once
// it is back while still overlapping.
enum class SwitchOff { DeactivateObject, DisableCollider, DeactivateZone, DestroyObject };

TEST_F(TriggerMessages, SwitchingOffInsideSendsNoExitTable) {
    const SwitchOff cases[] = {SwitchOff::DeactivateObject, SwitchOff::DisableCollider,
                               SwitchOff::DeactivateZone, SwitchOff::DestroyObject};
    for (SwitchOff how : cases) {
        SCOPED_TRACE(static_cast<int>(how));
        GameObject* zone = Actor("Zone", {0, 0, 0}, BodyKind::None, true);
        GameObject* body = Actor("Body", {0.5f, 0, 0}, BodyKind::Dynamic, false);
        auto* zoneLog = zone->GetComponent<Recorder>();
        StepFixed(2);
        ASSERT_EQ(zoneLog->log, (std::vector<std::string>{"TriggerEnter Body", "TriggerStay Body"}));
        zoneLog->log.clear();

        switch (how) {
            case SwitchOff::DeactivateObject:
                body->SetActive(false);
                break;
            case SwitchOff::DisableCollider:
                body->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case SwitchOff::DeactivateZone:
                zone->SetActive(false);
                break;
            case SwitchOff::DestroyObject:
                Object::Destroy(body);
                break;
        }
        StepFixed(3);
        // Destroy takes effect at the end of the frame, after that frame's step.
        if (how == SwitchOff::DestroyObject) {
            EXPECT_EQ(zoneLog->log, std::vector<std::string>{"TriggerStay Body"});
        } else {
            EXPECT_EQ(zoneLog->log, std::vector<std::string>{});
        }
        if (how != SwitchOff::DestroyObject) {
            EXPECT_EQ(body->GetComponent<Recorder>()->Count("TriggerExit Zone"), 0);
            switch (how) {
                case SwitchOff::DeactivateObject:
                    body->SetActive(true);
                    break;
                case SwitchOff::DisableCollider:
                    body->GetComponent<BoxCollider>()->SetEnabled(true);
                    break;
                case SwitchOff::DeactivateZone:
                    zone->SetActive(true);
                    break;
                default:
                    break;
            }
            StepFixed();
            EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"TriggerEnter Body"}));
            Object::DestroyImmediate(body);
        }
        Object::DestroyImmediate(zone);
        StepFixed();
    }
}

// A receiver that switches its own object off on Enter, as a one-shot pick-up does.
class SelfDisabling : public MonoBehaviour {
  public:
    int enters = 0;
    void OnTriggerEnter(Collider& /*other*/) override {
        ++enters;
        gameObject().SetActive(false);
    }
};

TEST_F(TriggerMessages, ReceiversCoverDisabledBehavioursAndTheBodyObject) {
    // The body's trigger sits on a child; the child's and the body's behaviours both hear about it,
    // a disabled one too.
    GameObject* player = Actor("Player", {0, 0, 0}, BodyKind::Kinematic, false);
    GameObject* hand = Make("Hand", {0, 0, 0});
    hand->transform().SetParent(&player->transform(), false);
    hand->transform().SetLocalPosition({3, 0, 0});
    Sphere(hand, 0.5f, true);
    auto* handLog = hand->AddComponent<Recorder>();
    handLog->SetEnabled(false);
    GameObject* pickup = Actor("Pickup", {3, 0, 0}, BodyKind::None, false);
    StepFixed();
    EXPECT_EQ(handLog->Count("TriggerEnter Pickup"), 1);
    EXPECT_EQ(player->GetComponent<Recorder>()->Count("TriggerEnter Pickup"), 1);
    EXPECT_EQ(pickup->GetComponent<Recorder>()->Count("TriggerEnter Hand"), 1);
    EXPECT_EQ(hand->GetComponent<SphereCollider>()->attachedRigidbody(), player->GetComponent<Rigidbody>());

    // Turning itself off inside the message stops later messages to it and sends no Exit.
    GameObject* coin = Make("Coin", {6, 0, 0});
    Sphere(coin, 0.3f, true);
    auto* once = coin->AddComponent<SelfDisabling>();
    player->transform().SetPosition({3, 0, 0});
    StepFixed(3);
    EXPECT_EQ(once->enters, 1);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(player->GetComponent<Recorder>()->Count("TriggerExit Coin"), 0);
}

// Acts on the first Enter of the body named "A", from inside the message.
class FirstEnterAction : public MonoBehaviour {
  public:
    enum Action { DestroyOther, DestroySelf, ReEnableOtherCollider, DestroyOthersBody, SpawnCollider };
    Action action = DestroyOther;
    bool done = false;
    void OnTriggerEnter(Collider& other) override {
        if (done || other.gameObject().name != "A") return;
        done = true;
        switch (action) {
            case DestroyOther:
                Object::DestroyImmediate(&other.gameObject());
                break;
            case DestroySelf:
                Object::DestroyImmediate(&gameObject());
                break;
            case ReEnableOtherCollider:
                other.SetEnabled(false);
                other.SetEnabled(true);
                break;
            case DestroyOthersBody:
                Object::DestroyImmediate(other.GetComponent<Rigidbody>());
                break;
            case SpawnCollider: {
                GameObject* extra = GameObject::Create("Extra");
                extra->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
                extra->AddComponent<Rigidbody>()->SetIsKinematic(true);
                break;
            }
        }
    }
};

TEST_F(TriggerMessages, ChangingTheWorldInsideAMessageIsSafeTable) {
    struct Case {
        FirstEnterAction::Action action;
        int enterA;  // later Enters of A heard by the zone (a re-registered collider enters again)
        bool zoneGone;
        bool extraEnters;
        bool checkA = true;  // a collider whose body went is static: what it hears is not asserted here
    };
    const Case cases[] = {
        {FirstEnterAction::DestroyOther, 0, false, false},
        {FirstEnterAction::DestroySelf, 0, true, false},
        {FirstEnterAction::ReEnableOtherCollider, 1, false, false},
        {FirstEnterAction::DestroyOthersBody, 0, false, false, false},
        {FirstEnterAction::SpawnCollider, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        GameObject* zone = Actor("Zone", {0, 0, 0}, BodyKind::None, true);
        zone->AddComponent<FirstEnterAction>()->action = c.action;
        ObjectId zoneId = zone->id();
        GameObject* a = Actor("A", {0.6f, 0, 0}, BodyKind::Dynamic, false);
        ObjectId aId = a->id();
        GameObject* b = Actor("B", {-0.6f, 0, 0}, BodyKind::Dynamic, false);
        auto* bLog = b->GetComponent<Recorder>();
        StepFixed(3);
        if (c.zoneGone) {
            EXPECT_EQ(bLog->Count("TriggerStay Zone"), 0);
            EXPECT_EQ(bLog->Count("TriggerExit Zone"), 0);
        } else {
            auto* zoneLog = zone->GetComponent<Recorder>();
            // The other pair carries on as if nothing happened.
            EXPECT_EQ(zoneLog->Count("TriggerEnter B"), 1);
            EXPECT_EQ(zoneLog->Count("TriggerStay B"), 2);
            if (c.checkA) {
                EXPECT_EQ(zoneLog->Count("TriggerEnter A"), 1 + c.enterA);
                EXPECT_EQ(zoneLog->Count("TriggerExit A"), 0);
            }
            EXPECT_EQ(zoneLog->Count("TriggerEnter Extra"), c.extraEnters ? 1 : 0);
        }
        if (GameObject* extra = GameObject::Find("Extra")) Object::DestroyImmediate(extra);
        if (Object::IsAlive(aId)) Object::DestroyImmediate(a);
        if (Object::IsAlive(zoneId)) Object::DestroyImmediate(zone);
        Object::DestroyImmediate(b);
        StepFixed();
    }
}

TEST_F(TriggerMessages, ACollidersBodyFollowsReparentingAnywhereAboveIt) {
    // A pick-up whose collider sits on a child of its root, as built from a template. Carried, its
    // root goes under the player's kinematic body, and the collider becomes part of that body.
    GameObject* player = Actor("Player", {0, 0, 0}, BodyKind::Kinematic, false);
    GameObject* item = Make("Item", {0, 3, 0});
    GameObject* model = Make("Model", {0, 3, 0});
    model->transform().SetParent(&item->transform());
    auto* collider = Box(model, {0.4f, 0.4f, 0.4f});
    GameObject* zone = Actor("Zone", {6, 3, 0}, BodyKind::None, true);
    auto* zoneLog = zone->GetComponent<Recorder>();
    StepFixed();

    item->transform().SetParent(&player->transform());
    StepFixed();
    EXPECT_EQ(collider->attachedRigidbody(), player->GetComponent<Rigidbody>());
    // Carried into a static trigger, it reports as part of the body: the zone and the player hear it.
    player->transform().SetPosition({6, 0, 0});
    StepFixed();
    EXPECT_EQ(zoneLog->Count("TriggerEnter Model"), 1);
    EXPECT_EQ(player->GetComponent<Recorder>()->Count("TriggerEnter Zone"), 1);

    // Put down again (back at the scene's root), it is a static collider: no more messages.
    zoneLog->log.clear();
    item->transform().SetParent(nullptr);
    StepFixed(2);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(zoneLog->Count("TriggerStay Model"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerEnter Model"), 0);
}

// Overlap is shape against shape (T2): cases whose bounding boxes overlap but whose shapes do not.
TEST_F(TriggerMessages, ExactShapeOverlapTable) {
    enum class S { Box, Sphere, CapsuleX };
    struct Case {
        const char* name;
        S zone;
        float zoneYaw;  // degrees about Y
        S visitor;
        Vector3 at;
        bool overlaps;
    };
    const Case cases[] = {
        {"SphereNearRotatedBoxCornerMisses", S::Box, 45, S::Sphere, {0.75f, 0, 0.75f}, false},
        {"SphereOnRotatedBoxFaceHits", S::Box, 45, S::Sphere, {0.6f, 0, 0.6f}, true},
        {"SphereBesideBoxCornerMisses", S::Box, 0, S::Sphere, {0.9f, 0, 0.9f}, false},
        {"CapsuleEndCapHitsBox", S::Box, 0, S::CapsuleX, {1.9f, 0, 0}, true},
        {"CapsuleEndCapMissesBoxCorner", S::Box, 0, S::CapsuleX, {1.9f, 0.85f, 0}, false},
        {"CapsuleCrossesSphere", S::Sphere, 0, S::CapsuleX, {0, 0.9f, 0}, true},
        {"CapsuleAboveSphereMisses", S::Sphere, 0, S::CapsuleX, {0, 1.05f, 0}, false},
        {"RotatedBoxesEdgeToEdgeMiss", S::Box, 45, S::Box, {1.25f, 0, 0}, false},
        {"RotatedBoxesEdgeToFaceHit", S::Box, 45, S::Box, {1.15f, 0, 0}, true},
    };
    auto shape = [](GameObject* go, S s, bool trigger) {
        if (s == S::Box) {
            Box(go, {1, 1, 1}, trigger);
        } else if (s == S::Sphere) {
            Sphere(go, 0.5f, trigger);
        } else {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetDirection(0);
            c->SetRadius(0.5f);
            c->SetHeight(3.0f);  // segment from x - 1 to x + 1
            c->SetIsTrigger(trigger);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* zone = Make("Zone", {0, 0, 0});
        zone->transform().SetEulerAngles({0, c.zoneYaw, 0});
        shape(zone, c.zone, true);
        auto* log = zone->AddComponent<Recorder>();
        GameObject* visitor = Make("Visitor", c.at);
        shape(visitor, c.visitor, false);
        Body(visitor, true);
        StepFixed();
        EXPECT_EQ(log->Count("TriggerEnter Visitor"), c.overlaps ? 1 : 0);
        Object::DestroyImmediate(zone);
        Object::DestroyImmediate(visitor);
    }
}

class OrderProbe : public MonoBehaviour {
  public:
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(Collider& /*o*/) override { out->push_back("trigger"); }
    void OnCollisionEnter(Collision& /*c*/) override { out->push_back("collision"); }
};

TEST_F(TriggerMessages, TriggersComeBeforeCollisionsAndCollisionsCarryContacts) {
    std::vector<std::string> order;
    GameObject* wall = Make("Wall", {0, 0, 0});
    Box(wall, {1, 1, 1});
    GameObject* zone = Make("Zone", {0.9f, 0, 0});
    Box(zone, {0.5f, 0.5f, 0.5f}, true);
    GameObject* crate = Actor("Crate", {0.95f, 0, 0}, BodyKind::Dynamic, false);
    // Added first so that a creation-order delivery would put collisions first.
    auto* probe = crate->AddComponent<OrderProbe>();
    probe->out = &order;
    StepFixed();
    ASSERT_EQ(order, (std::vector<std::string>{"trigger", "collision"}));

    class ContactProbe : public MonoBehaviour {
      public:
        Vector3 normal;
        int contacts = 0;
        void OnCollisionEnter(Collision& c) override {
            contacts = c.contactCount();
            if (contacts > 0) normal = c.GetContact(0).normal;
        }
    };
    GameObject* other = Actor("Ball", {0, 3, 0}, BodyKind::Dynamic, false);
    auto* contact = other->AddComponent<ContactProbe>();
    Physics::SetGravity({0, -9.81f, 0});
    StepFixed(60);
    ASSERT_GT(contact->contacts, 0);
    EXPECT_NEAR(contact->normal.y, 1.0f, 1e-3f);  // from the wall below towards the ball
}

// Messages of one step go in the order the colliders were registered in this world, not in the order
// of their object slots, which the whole process shares and reuses: a collider made later in a freed
// slot still comes after the ones made before it, so two runs that did the same things in processes
// of different histories (a recorded run and its playback) send the same messages in the same order.
TEST_F(TriggerMessages, MessagesGoInRegistrationOrderWhateverSlotsTheObjectsTook) {
    GameObject* zone = Actor("Zone", {0, 0, 0}, BodyKind::None, true);
    GameObject* gone = Actor("Gone", {5, 0, 0}, BodyKind::Kinematic, false);
    Actor("Early", {0.4f, 0, 0}, BodyKind::Kinematic, false);
    Object::DestroyImmediate(gone);
    GameObject* late = Actor("Late", {-0.4f, 0, 0}, BodyKind::Kinematic, false);
    ASSERT_LT(late->id().index, GameObject::Find("Early")->id().index)
        << "the late one should reuse a lower slot";
    StepFixed();
    EXPECT_EQ(zone->GetComponent<Recorder>()->log,
              (std::vector<std::string>{"TriggerEnter Early", "TriggerEnter Late"}));
}

TEST_F(TriggerMessages, WorldForgetsEverythingOnShutdown) {
    Actor("Zone", {0, 0, 0}, BodyKind::None, true);
    Actor("Body", {0.5f, 0, 0}, BodyKind::Dynamic, false);
    StepFixed();
    PhysicsWorld& world = PhysicsWorld::Current();
    EXPECT_EQ(world.triggerPairCount(), 1);
    engine.Shutdown();
    EXPECT_EQ(world.colliderCount(), 0);
    EXPECT_EQ(world.bodyCount(), 0);
}

}  // namespace
}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

// A receiver that throws is logged; the others on the object still hear the message, and the later
// steps' messages come as before.
TEST_F(TriggerMessages, AThrowingReceiverIsLoggedAndTheOthersHearTheMessage) {
    class Fails : public MonoBehaviour {
      public:
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("no entry"); }
    };
    GameObject* zone = Actor("Zone", {0, 0, 0}, BodyKind::None, true);
    zone->AddComponent<Fails>();
    auto* after = zone->AddComponent<Recorder>();
    Actor("Body", {0.5f, 0, 0}, BodyKind::Dynamic, false);
    LogCapture log;
    StepFixed(2);
    EXPECT_EQ(after->log, (std::vector<std::string>{"TriggerEnter Body", "TriggerStay Body"}));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Exception in OnTriggerEnter of 'Zone': no entry"});
}

}  // namespace
}  // namespace PhysicsTest
