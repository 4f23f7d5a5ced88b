#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestSupport.h"
#include "platform/animation/LookAtConstraint.h"
#include "platform/core/MonoBehaviour.h"

using namespace Platform;
using AnimationTest::ExpectNear;

namespace {

// Moves its object in LateUpdate, so the constraint must run after it to face the final position.
class LateMover : public MonoBehaviour {
  public:
    Vector3 to;
    void LateUpdate() override { transform().SetPosition(to); }
};

class LookAtTest : public AnimationTest::AnimationFixture {
  protected:
    LookAtConstraint* MakePopup(Vector3 at) {
        GameObject* go = GameObject::Create("popup");
        go->transform().SetPosition(at);
        return go->AddComponent<LookAtConstraint>();
    }
    Transform* MakePoint(Vector3 at) {
        Transform* t = &GameObject::Create("point")->transform();
        t->SetPosition(at);
        return t;
    }
};

TEST_F(LookAtTest, FacesItsSourceAfterLateUpdate) {
    LookAtConstraint* c = MakePopup({1, 2, 3});
    Transform* camera = MakePoint({0, 0, 0});
    auto* mover = camera->gameObject().AddComponent<LateMover>();
    mover->to = {1, 2, -7};
    EXPECT_EQ(c->AddSource({camera, 1.0f}), 0);
    Step();
    ExpectNear(c->transform().forward(), {0, 0, -1});
    ExpectNear(c->transform().up(), {0, 1, 0});

    mover->to = {11, 2, 3};
    Step();
    ExpectNear(c->transform().forward(), {1, 0, 0});
    // Roll turns it about the look direction.
    c->roll = 90;
    Step();
    ExpectNear(c->transform().forward(), {1, 0, 0});
    EXPECT_NEAR(std::fabs(c->transform().up().z), 1.0f, 1e-3f);
}

TEST_F(LookAtTest, WeightsBlendSourcesAndTheRestRotation) {
    LookAtConstraint* c = MakePopup({0, 0, 0});
    Transform* a = MakePoint({10, 0, 10});
    Transform* b = MakePoint({-10, 0, 10});
    c->AddSource({a, 1.0f});
    c->AddSource({b, 1.0f});
    Step();
    ExpectNear(c->transform().forward(), {0, 0, 1});  // the average lies straight ahead
    c->SetSource(1, {b, 0.0f});                       // a weight of 0 is ignored
    Step();
    ExpectNear(c->transform().forward(), Vector3{1, 0, 1}.normalized());

    // Half weight: halfway from the rest rotation (facing +Z) to facing +X.
    c->SetSource(0, {MakePoint({10, 0, 0}), 1.0f});
    c->weight = 0.5f;
    Step();
    ExpectNear(c->transform().forward(), Vector3{1, 0, 1}.normalized());
}

TEST_F(LookAtTest, LeavesTheRotationAloneWhenInactiveOrWithoutLiveSources) {
    LookAtConstraint* c = MakePopup({0, 0, 0});
    Transform* target = MakePoint({5, 0, 0});
    c->AddSource({target, 1.0f});
    c->constraintActive = false;
    Step();
    ExpectNear(c->transform().forward(), {0, 0, 1});
    c->constraintActive = true;
    c->SetEnabled(false);
    Step();
    ExpectNear(c->transform().forward(), {0, 0, 1});
    c->SetEnabled(true);
    Step();
    ExpectNear(c->transform().forward(), {1, 0, 0});

    // A destroyed source is skipped: the rotation is no longer touched.
    Object::Destroy(&target->gameObject());
    Step();
    c->transform().SetRotation(Quaternion::identity());
    Step();
    ExpectNear(c->transform().forward(), {0, 0, 1});
    EXPECT_EQ(c->sourceCount(), 1);
    c->RemoveSource(0);
    c->RemoveSource(5);  // out of range: ignored
    EXPECT_EQ(c->sourceCount(), 0);
}

}  // namespace

namespace {

// Degenerate set-ups never leave a NaN rotation behind: a source straight above (parallel to the up
// direction) still gets faced; a source on the object itself, or only zero weights, leave it alone.
TEST_F(LookAtTest, DegenerateSourcesLeaveAUsableRotation) {
    auto finite = [](Quaternion q) {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    };
    LookAtConstraint* c = MakePopup({0, 0, 0});
    c->transform().SetEulerAngles({0, 30, 0});
    Quaternion start = c->transform().rotation();

    c->AddSource({MakePoint({0, 0, 0}), 1.0f});  // on the popup itself
    Step();
    EXPECT_TRUE(finite(c->transform().rotation()));
    EXPECT_GT(Quaternion::Dot(c->transform().rotation(), start), 0.9999f);

    c->SetSource(0, {MakePoint({0, 5, 0}), 0.0f});  // only zero weights
    Step();
    EXPECT_GT(Quaternion::Dot(c->transform().rotation(), start), 0.9999f);

    c->SetSource(0, {MakePoint({0, 5, 0}), 1.0f});  // straight up, along world up
    Step();
    EXPECT_TRUE(finite(c->transform().rotation()));
    ExpectNear(c->transform().forward(), {0, 1, 0});

    // An up object that is gone falls back to world up.
    Transform* up = MakePoint({0, 0, 0});
    up->SetEulerAngles({0, 0, 90});
    c->useUpObject = true;
    c->worldUpObject = up;
    c->SetSource(0, {MakePoint({0, 0, 5}), 1.0f});
    Step();
    ExpectNear(c->transform().up(), up->up());
    Object::Destroy(&up->gameObject());
    Step(2);
    ExpectNear(c->transform().forward(), {0, 0, 1});
    ExpectNear(c->transform().up(), {0, 1, 0});
}

}  // namespace
