#pragma once
// A test fixture that plays the cinema headless as a person does: an engine stepped a 60th of a second
// at a time, scripted pointer input, and the player character walked with the joystick (a finger put
// down at one spot and moved towards where to go). The fixtures of the cinema's scenarios derive from
// it and find `player` once their scene is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/ScriptedInput.h"

namespace ScenarioSupport {

class GameplayPilot : public ::testing::Test {
  protected:
    virtual ~GameplayPilot() = default;
    // A fixture that watches every frame steps its own way; the walks go through it.
    virtual void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    // Steps until `done` holds, at most `seconds` of play; whether it held.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The player's place on the floor (x, z).
    [[nodiscard]] Platform::Vector2 At() const {
        const Platform::Vector3 p = player->transform().position();
        return {p.x, p.z};
    }
    // Holds the joystick towards each point in turn until the player is within `within` of the last
    // (or `stop` holds); the mover walks the joystick's directions along the world's x and z. False
    // when it takes longer than `seconds`.
    bool Walk(std::vector<Platform::Vector2> points, float within = 0.35f, float seconds = 20.0f,
              const std::function<bool()>& stop = {}) {
        const Platform::Vector2 rest{270, 300};
        script->PointerDown(rest).Wait();
        Step();
        std::size_t next = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            const Platform::Vector2 way = points[next] - At();
            const bool last = next + 1 == points.size();
            if (stop && stop()) break;
            if (way.magnitude() <= (last ? within : 0.6f)) {
                if (!last) {
                    ++next;
                    continue;
                }
                script->PointerUp(rest);
                Step(2);
                return true;
            }
            const float push = last ? std::clamp(way.magnitude() / 1.2f, 0.35f, 1.0f) : 1.0f;
            script->PointerMove(rest + way.normalized() * (60.0f * push)).Wait();
            Step();
        }
        script->PointerUp(rest);
        Step();
        return stop && stop();
    }

    Platform::Engine engine;
    std::shared_ptr<Platform::ScriptedInput> script = Platform::ScriptedInput::Attach(engine);
    Platform::GameObject* player = nullptr;
};

}  // namespace ScenarioSupport
