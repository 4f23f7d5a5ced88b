#pragma once
// Shared world for the thief tests: the cinema fixture (CinemaTestSupport.h) with the play-scene
// button bar (its slap picture), path points, and thief bodies: a trigger capsule on a kinematic body
// with an animator holding the given bool parameters, so the player's touch is a real trigger contact.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/meta/HUDButtonListener.h"
#include "tests/game/cinema/CinemaTestSupport.h"

namespace ThievesTest {

using namespace CinemaTest;

class ThievesFixture : public CinemaFixture {
  protected:
    void SetUp() override {
        CinemaFixture::SetUp();
        slap = GameObject::Create("Slap");
        slap->SetActive(false);
        GameObject::Create("HUD")->AddComponent<HUDButtonListener>()->slapImage = slap;
    }

    // Path points at the given positions, each turned to face +Z.
    static std::vector<Ref<Transform>> Path(std::initializer_list<Vector3> points) {
        std::vector<Ref<Transform>> path;
        for (Vector3 at : points) {
            GameObject* go = GameObject::Create("Path Point");
            go->transform().SetPosition(at);
            path.emplace_back(&go->transform());
        }
        return path;
    }
    static std::vector<Vector3> Positions(const std::vector<Ref<Transform>>& path) {
        std::vector<Vector3> out;
        for (const Ref<Transform>& t : path) out.push_back(t ? t->position() : Vector3::zero());
        return out;
    }
    // A thief body named `name`: kinematic, with a trigger capsule and an animator of `bools`.
    static GameObject* ThiefBody(const std::string& name, std::initializer_list<const char*> bools) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(kIgnoreRaycast);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetIsTrigger(true);
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        auto* animator = go->AddComponent<Animator>();
        for (const char* b : bools) animator->AddParameter(b, AnimatorControllerParameterType::Bool);
        return go;
    }

    GameObject* slap = nullptr;
};

}  // namespace ThievesTest
