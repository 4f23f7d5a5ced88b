#pragma once
// ScriptedInput: an input source that plays a written script of device events, for tests and the bot.
// Steps are written into a "current" future frame; Wait(n) moves that point n frames on. Each frame
// the source hands the input system the events of the next frame in the script, so
//
//   script->PointerDown(p).Wait().PointerMove(q).Wait().PointerUp(q);
//
// presses in the next frame, drags in the one after and releases in the third. Steps written with no
// Wait between them land in the same frame (Click = press and release in one frame).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"

namespace Platform {

class ScriptedInput final : public InputSource {
  public:
    // A new script registered as a source of the engine's input system.
    [[nodiscard]] static std::shared_ptr<ScriptedInput> Attach(Engine& engine);
    // Stops feeding the engine's input system.
    void Detach(Engine& engine);

    void Poll(InputSystem& input) override;

    ScriptedInput& Event(InputEvent e);
    ScriptedInput& Wait(int frames = 1);

    // The mouse (button 0 left, 1 right, 2 middle), at screen pixels from the bottom left.
    ScriptedInput& PointerDown(Vector2 p, int button = 0);
    ScriptedInput& PointerMove(Vector2 p);
    ScriptedInput& PointerUp(Vector2 p, int button = 0);
    ScriptedInput& Click(Vector2 p, int button = 0);
    // Press at `from`, move in a straight line over `frames` frames, release at `to` in the last one.
    ScriptedInput& Drag(Vector2 from, Vector2 to, int frames);
    ScriptedInput& Scroll(float notches);

    ScriptedInput& TouchBegin(int fingerId, Vector2 p);
    ScriptedInput& TouchMove(int fingerId, Vector2 p);
    ScriptedInput& TouchEnd(int fingerId, Vector2 p);
    ScriptedInput& TouchCancel(int fingerId, Vector2 p);
    ScriptedInput& Tap(int fingerId, Vector2 p);

    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    // Down now, up `frames` frames later; the write point stays where it was.
    ScriptedInput& KeyPress(KeyCode key, int frames = 1);
    ScriptedInput& Type(std::string utf8);
    ScriptedInput& GamepadButton(int button, bool down);
    ScriptedInput& GamepadStick(GamepadAxis axis, float value);

    // True when every written step has been delivered.
    [[nodiscard]] bool done() const { return _frames.empty(); }
    // Frames from now to the write point.
    [[nodiscard]] int cursor() const { return _cursor; }

  private:
    std::vector<InputEvent>& At(int frameOffset);

    std::deque<std::vector<InputEvent>> _frames;
    int _cursor = 0;
};

}  // namespace Platform
