/*
 * Plays the joystick through scripted pointer events. The first Steer only presses at a rest point
 * and keeps that point; later calls move the finger relative to it, and Release or Tap ends the
 * hold.
 */
#include "Hands.h"

#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"

namespace Bot {

using namespace Platform;

namespace {
// The joystick's reach, screen pixels (the scene authors 60).
constexpr float kReach = 60.0f;
}  // namespace

Hands::Hands(Engine& engine) : _script(ScriptedInput::Attach(engine)) {}

Hands::~Hands() = default;

void Hands::Steer(Vector2 direction, float deflection) {
    const Vector2 rest{static_cast<float>(Screen::width()) * 0.5f,
                       static_cast<float>(Screen::height()) * 0.3f};
    if (!_holding) {
        _rest = rest;
        _script->PointerDown(_rest);
        _holding = true;
        return;
    }
    const float length = direction.magnitude();
    // A near-zero direction leaves the finger at rest instead of dividing by zero; deflection 0.5
    // pushes 30 pixels, whatever the direction's length.
    const Vector2 push = length > 1e-3f ? direction / length * (kReach * deflection) : Vector2{0, 0};
    _script->PointerMove(_rest + push);
}

void Hands::Release() {
    if (!_holding) return;
    _script->PointerUp(_rest);
    _holding = false;
}

void Hands::Tap(Vector2 pixel) {
    Release();
    _script->Click(pixel);
}

void Hands::Type(const std::string& text) {
    _script->Type(text);
}

}  // namespace Bot
