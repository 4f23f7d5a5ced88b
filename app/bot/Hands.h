#pragma once
// Hands: the bot's fingers on the player's own input (the scripted input source of the engine): a
// finger held on the floating joystick and steered, taps on buttons, and typing. What is written in a
// frame reaches the game in the next one.
#include <memory>
#include <string>

#include "platform/core/Vector2.h"

namespace Platform {
class Engine;
class ScriptedInput;
}  // namespace Platform

namespace Bot {

class Hands {
  public:
    explicit Hands(Platform::Engine& engine);
    ~Hands();
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;

    // Holds the joystick and pushes it towards `direction` (screen pixels; only its direction counts),
    // at `deflection` of the way (0 to 1). The finger goes down where a thumb rests.
    void Steer(Platform::Vector2 direction, float deflection = 1.0f);
    // Lets the joystick go (the character stops); nothing when it is not held.
    void Release();
    [[nodiscard]] bool Steering() const { return _holding; }
    // A tap: press and release in one frame. The joystick is let go first.
    void Tap(Platform::Vector2 pixel);
    void Type(const std::string& text);

  private:
    std::shared_ptr<Platform::ScriptedInput> _script;
    Platform::Vector2 _rest;
    bool _holding = false;
};

}  // namespace Bot
