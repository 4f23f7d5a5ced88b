// The counters' cash lands on the lobby's floor, where the player can walk onto it. A throw is a base
// impulse (0, 1, 1) x 5 / sqrt 2 plus random parts: up to 0.5 on x and y, and a random point of the unit
// ball scaled by up to 3. The weakest throw northwards is the base with the ball's 3 taken off its z:
// thrown from above a counter, such a piece fell back onto the counter top, out of reach, for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/CashThrowerAnimation.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Platform;
namespace G = Content::Gameplay;

TEST(CashThrow, TheWeakestThrowOfEveryCounterLandsOnTheFloor) {
    TestSupport::TestDataDir dir;
    PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
    PlayerPrefs::SetInt(G::kTutorialDoneKey, 1);
    Screen::SetSize(540, 960);
    {
        Engine engine;
        Content::RegisterAll();
        SceneManager::LoadScene(G::kSceneName);
        engine.Step(1.0f / 60.0f);
        struct Counter {
            const char* thrower;
            Vector3 at;       // the counter's centre
            float halfWidth;  // along x; every counter is 0.9 m deep and 1.1 m high
        };
        const Counter counters[] = {{"Ticket Cash Thrower", G::kTicketDesk, 1.05f},
                                    {"Popcorn Cash Thrower", G::kPopcornStand, 1.3f},
                                    {"Drinks Cash Thrower", G::kDrinkBar, 1.3f}};
        for (const Counter& c : counters) {
            SCOPED_TRACE(c.thrower);
            GameObject* go = GameObject::Find(c.thrower);
            ASSERT_NE(go, nullptr);
            auto* thrower = go->GetComponent<CashThrowerAnimation>();
            const float base = thrower->throwForce / std::sqrt(2.0f);
            // Its random parts fixed at their weakest northwards: y down by 0.5, z down by the ball's 3.
            thrower->randomizeDirection = false;
            thrower->randomForceRange = {0, 0};
            thrower->throwDirection = {0, base - thrower->randomDirectionRange.y, base - 3.0f};
            thrower->throwForce = thrower->throwDirection.magnitude();
            const std::vector<GameObject*> before = GameObject::FindGameObjectsWithTag(G::kCashTag);
            thrower->ThrowCash();
            // Customers pay meanwhile: the piece is the one the throw made.
            Ref<GameObject> piece;
            for (GameObject* p : GameObject::FindGameObjectsWithTag(G::kCashTag))
                if (std::ranges::find(before, p) == before.end()) piece = p;
            ASSERT_TRUE(piece);
            for (int f = 0; f < 3 * 60; ++f) engine.Step(1.0f / 60.0f);
            ASSERT_TRUE(piece) << "nobody picks it up";
            const Vector3 p = piece->transform().position();
            EXPECT_LT(p.y, 0.2f) << "on the floor: " << p.x << ", " << p.y << ", " << p.z;
            EXPECT_GT(p.z, c.at.z + 0.45f) << "north of the counter, on the lobby's side";
            EXPECT_LT(std::fabs(p.x - c.at.x), c.halfWidth + 0.6f);
        }
        engine.Shutdown();
    }
    Assets::Clear();
}
