/*
 * Builds the art models inside a live engine and checks what the game relies on: their size, their
 * footing and the names of their parts. One test joins the boxes of a model's mesh renderers and
 * compares the lowest and highest point with a table. The other sets a walking speed on a
 * character's animator, steps some frames and looks for a turned leg. Both create the engine
 * before they build a model.
 */
#include "content/art/Models.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace Platform;

// World box around every mesh below `root`.
Bounds BoundsOf(GameObject& root) {
    // The first renderer's box replaces the default one instead of being joined to it; otherwise
    // the default box would count as part of the model. With no renderer the default box is
    // returned, so the caller checks for renderers separately.
    Bounds b;
    bool first = true;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        Bounds rb = r->bounds();
        if (first) {
            b = rb;
            first = false;
        } else {
            b.Encapsulate(rb.min());
            b.Encapsulate(rb.max());
        }
    }
    return b;
}

TEST(ArtModels, EveryModelStandsOnTheGroundAtItsStatedSize) {
    Engine engine;
    struct Case {
        const char* name;
        std::function<GameObject*()> build;
        // The tolerance grows with the model: the 4 m screen may measure 3.4 to 4.6 m, the 0.3 m
        // popcorn 0.255 to 0.345 m.
        float height;  // metres, within 15 %
    };
    const Case cases[] = {
        {"character", [] { return Art::Models::Character("C", Art::Models::StaffLook()); }, 1.7f},
        {"ticket station", Art::Models::TicketStation, 2.55f},
        {"snack station", Art::Models::SnackStation, 2.0f},
        {"chair", Art::Models::Chair, 1.25f},
        {"screen", Art::Models::MovieScreen, 4.0f},
        {"popcorn", Art::Models::PopcornBucket, 0.3f},
        {"soda", Art::Models::SodaCup, 0.36f},
        {"plant", Art::Models::Plant, 1.15f},
        {"rope post", Art::Models::RopePost, 1.04f},
    };
    for (const Case& c : cases) {
        GameObject* root = c.build();
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_FALSE(root->GetComponentsInChildren<MeshRenderer>().empty()) << c.name;
        Bounds b = BoundsOf(*root);
        EXPECT_NEAR(b.min().y, 0.0f, 0.02f) << c.name;
        EXPECT_NEAR(b.max().y, c.height, c.height * 0.15f) << c.name;
    }
}

TEST(ArtModels, TheCharactersPartsAreThoseThePoseDriverSwings) {
    Engine engine;
    GameObject* c = Art::Models::Character("Walker", Art::Models::CustomerLook(3));
    // Searches by object name at any depth and gives null when no part has it.
    auto below = [&](const std::string& name) -> Transform* {
        for (Transform* t : c->GetComponentsInChildren<Transform>())
            if (t->gameObject().name == name) return t;
        return nullptr;
    };
    for (const char* part : {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
        EXPECT_NE(below(part), nullptr) << part;
    }
    Transform* leg = below("LeftLeg");
    ASSERT_NE(leg, nullptr);
    // A copy taken before the speed is set, to compare with the turned leg later.
    const Quaternion rest = leg->localRotation();
    c->GetComponent<Animator>()->SetFloat("Speed", 1.0f);
    // Ten frames are a sixth of a second, within which the walk must have blended in past one
    // half.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_GT(Quaternion::Angle(rest, leg->localRotation()), 5.0f);
    EXPECT_GT(c->GetComponent<CharacterPoseDriver>()->pose().locomotion, 0.5f);
}

}  // namespace
