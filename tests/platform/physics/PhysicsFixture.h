/*
 * A test places objects with the builders, advances time by hand and then reads what was recorded.
 * Actor combines the smaller builders: a named object gets a shape, then a body if its kind asks
 * for one, and a Recorder last. The builders never step the engine, so a scene can be finished
 * before any of it is simulated. Object names matter, since they become part of the recorded lines
 * that tests compare as text.
 */
#pragma once
// Shared set-up of the physics tests: a headless engine stepped one fixed step (0.02 s) per frame, and
// helpers that build small scenes of colliders and bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace PhysicsTest {

using namespace Platform;

// Records every physics message as "<Kind> <other object's name>".
class Recorder : public MonoBehaviour {
  public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& o) override { log.push_back("TriggerEnter " + o.gameObject().name); }
    void OnTriggerStay(Collider& o) override { log.push_back("TriggerStay " + o.gameObject().name); }
    void OnTriggerExit(Collider& o) override { log.push_back("TriggerExit " + o.gameObject().name); }
    void OnCollisionEnter(Collision& c) override { log.push_back("CollisionEnter " + c.gameObject()->name); }
    void OnCollisionStay(Collision& c) override { log.push_back("CollisionStay " + c.gameObject()->name); }
    void OnCollisionExit(Collision& c) override { log.push_back("CollisionExit " + c.gameObject()->name); }
    // Counts exact matches of the whole line, kind and name together: "TriggerEnter B" does not
    // count "TriggerEnter Body".
    [[nodiscard]] int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += (l == line);
        return n;
    }
};

// None means a collider without a Rigidbody, which makes it static.
enum class BodyKind { None, Kinematic, Dynamic, Character };

class PhysicsFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;
    // GoogleTest builds a new fixture object for each test, so every test starts with an engine of
    // its own.
    Engine engine;

    // Fifty steps make one simulated second; a count of zero or less does nothing.
    void StepFixed(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Step(kStep);
    }

    static GameObject* Make(const std::string& name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        return go;
    }
    static BoxCollider* Box(GameObject* go, Vector3 size, bool trigger = false) {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    static SphereCollider* Sphere(GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    static Rigidbody* Body(GameObject* go, bool kinematic) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    // A unit cube at `position` with the given body; the character is a capsule 1 high, radius 0.5.
    static GameObject* Actor(const std::string& name, Vector3 position, BodyKind kind, bool trigger) {
        GameObject* go = Make(name, position);
        if (kind == BodyKind::Character) {
            auto* cc = go->AddComponent<CharacterController>();
            // A height of twice the radius leaves no straight part, so the character is as wide as
            // the unit cube and both kinds overlap alike along an axis through their centres.
            cc->SetHeight(1.0f);
            cc->SetRadius(0.5f);
        } else {
            Box(go, {1, 1, 1}, trigger);
            // Only Kinematic passes true here, so Dynamic gets a simulated body.
            if (kind != BodyKind::None) Body(go, kind == BodyKind::Kinematic);
        }
        go->AddComponent<Recorder>();
        return go;
    }
    static GameObject* Floor(Vector3 size = {40, 1, 40}, Vector3 top = {0, 0, 0}) {
        // `top` is the centre of the upper face, so the box's centre lies half its height lower:
        // the default size puts it at y = -0.5 and the surface at y = 0.
        GameObject* go = Make("Floor", top - Vector3{0, size.y * 0.5f, 0});
        Box(go, size);
        return go;
    }
};

}  // namespace PhysicsTest
