/*
 * Keeps a queue of future frames, each a list of input events, and gives the front one to the
 * input system at each poll. The builder methods turn their arguments into events and append them
 * at the write point through Event and At, returning the script so calls can be chained. Writing
 * and polling share the queue and the write point, which is counted from the next frame to be
 * played.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace Platform {

std::shared_ptr<ScriptedInput> ScriptedInput::Attach(Engine& engine) {
    auto s = std::make_shared<ScriptedInput>();
    engine.System<InputSystem>().AddSource(s);
    return s;
}

void ScriptedInput::Detach(Engine& engine) {
    engine.System<InputSystem>().RemoveSource(this);
}

void ScriptedInput::Poll(InputSystem& input) {
    // With no frames left the write point returns to 0, so steps written now play at the next
    // poll, even after a Wait that had no step behind it.
    if (_frames.empty()) {
        _cursor = 0;
        return;
    }
    std::vector<InputEvent> now = std::move(_frames.front());
    _frames.pop_front();
    // Removing the front frame shifts the rest down by one, so the write point moves with them: a
    // step waiting at offset 2 is now at offset 1. It stops at 0, the next frame.
    _cursor = std::max(0, _cursor - 1);
    for (auto& e : now) input.Queue(std::move(e));
}

// Grows the queue with empty frames up to the offset, so a Wait(3) before an event yields three
// silent frames and then the event. The offset must not be negative; Wait and KeyPress clamp their
// counts to keep it so.
std::vector<InputEvent>& ScriptedInput::At(int frameOffset) {
    while (static_cast<int>(_frames.size()) <= frameOffset) _frames.emplace_back();
    return _frames[static_cast<std::size_t>(frameOffset)];
}

ScriptedInput& ScriptedInput::Event(InputEvent e) {
    At(_cursor).push_back(std::move(e));
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    _cursor += std::max(0, frames);
    return *this;
}

ScriptedInput& ScriptedInput::PointerDown(Vector2 p, int button) {
    return Event(InputEvent::MouseButton(button, true, p));
}
ScriptedInput& ScriptedInput::PointerMove(Vector2 p) {
    return Event(InputEvent::MouseMove(p));
}
ScriptedInput& ScriptedInput::PointerUp(Vector2 p, int button) {
    return Event(InputEvent::MouseButton(button, false, p));
}
ScriptedInput& ScriptedInput::Click(Vector2 p, int button) {
    return PointerDown(p, button).PointerUp(p, button);
}

// From x 0 to 10 over 2 frames: press at 0, then a move to 5 one frame later, then a move to 10
// and the release in the frame after. The write point stays on that release frame.
ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames) {
    frames = std::max(1, frames);
    PointerDown(from);
    for (int i = 1; i <= frames; ++i) {
        Wait();
        PointerMove(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    return PointerUp(to);
}

ScriptedInput& ScriptedInput::Scroll(float notches) {
    return Event(InputEvent::MouseWheel({0.0f, notches}));
}

ScriptedInput& ScriptedInput::TouchBegin(int fingerId, Vector2 p) {
    return Event(InputEvent::TouchEvent(fingerId, TouchPhase::Began, p));
}
ScriptedInput& ScriptedInput::TouchMove(int fingerId, Vector2 p) {
    return Event(InputEvent::TouchEvent(fingerId, TouchPhase::Moved, p));
}
ScriptedInput& ScriptedInput::TouchEnd(int fingerId, Vector2 p) {
    return Event(InputEvent::TouchEvent(fingerId, TouchPhase::Ended, p));
}
ScriptedInput& ScriptedInput::TouchCancel(int fingerId, Vector2 p) {
    return Event(InputEvent::TouchEvent(fingerId, TouchPhase::Canceled, p));
}
ScriptedInput& ScriptedInput::Tap(int fingerId, Vector2 p) {
    return TouchBegin(fingerId, p).TouchEnd(fingerId, p);
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    return Event(InputEvent::Key(key, true));
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    return Event(InputEvent::Key(key, false));
}
ScriptedInput& ScriptedInput::KeyPress(KeyCode key, int frames) {
    KeyDown(key);
    At(_cursor + std::max(0, frames)).push_back(InputEvent::Key(key, false));
    return *this;
}
ScriptedInput& ScriptedInput::Type(std::string utf8) {
    return Event(InputEvent::Text(std::move(utf8)));
}
ScriptedInput& ScriptedInput::GamepadButton(int button, bool down) {
    return Event(InputEvent::GamepadButton(button, down));
}
ScriptedInput& ScriptedInput::GamepadStick(GamepadAxis axis, float value) {
    return Event(InputEvent::GamepadAxisEvent(axis, value));
}

}  // namespace Platform
