#pragma once
// InputSystem: the engine system that turns queued device events into each frame's input state. It
// runs first in every frame (FramePhase::Input): it clears last frame's went-down / went-up flags,
// polls its sources, then applies the queued events in order. A press and a release queued for the
// same frame therefore both show (went down and went up), and the button reads as not held.
//
// The first touch also drives mouse button 0 and the mouse position (simulateMouseWithTouches), so
// code that reads the mouse works with a finger. Game code reads this state through the static
// `Input` facade (Input.h); window backends and scripts call Queue / AddSource.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace Platform {

// Pointer ids of the mouse buttons in pointer records; touches use their finger id (0 and up).
inline constexpr int kMouseLeftPointerId = -1;
inline constexpr int kMouseRightPointerId = -2;
inline constexpr int kMouseMiddlePointerId = -3;

// One pointer transition of this frame, in the order it happened (what the interface event system
// and the immediate-mode GUI consume, so that a press and release within one frame still click).
struct PointerRecord {
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int pointerId = kMouseLeftPointerId;
    int button = 0;  // 0 left, 1 right, 2 middle; 0 for touches
    Vector2 position;
    bool isTouch = false;
    // The left mouse button, or the touch that drives mouse button 0.
    bool primary = false;
};

class InputSystem final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Input);
    static constexpr int kOrder = 0;  // before every other input-phase system

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    void RunPhase(FramePhase phase) override;

    // ---- feeding (backends, scripts) ----
    // Applied at the start of the next frame, in order.
    void Queue(InputEvent e);
    // Sources are polled every frame before the queue is applied, in the order they were added.
    void AddSource(std::shared_ptr<InputSource> source);
    void RemoveSource(const InputSource* source);
    // Sees, and may replace, the whole of each frame's events (every source's and every queued one, in
    // order) just before they are applied: a recording keeps them, a playback puts the recorded ones
    // in their place. Null for none (the default).
    using FrameFilter = std::function<void(std::vector<InputEvent>& events)>;
    void SetFrameFilter(FrameFilter filter) { _frameFilter = std::move(filter); }

    // ---- mouse ----
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    // Pixels, origin bottom left, z = 0.
    [[nodiscard]] Vector3 mousePosition() const { return Vector3(_mousePosition.x, _mousePosition.y, 0.0f); }
    // Movement of the mouse position during this frame, pixels.
    [[nodiscard]] Vector2 mouseDelta() const { return _mousePosition - _mousePositionAtFrameStart; }
    // Wheel notches this frame.
    [[nodiscard]] Vector2 mouseScrollDelta() const { return _scroll; }
    bool simulateMouseWithTouches = true;

    // ---- touches ----
    [[nodiscard]] int touchCount() const { return static_cast<int>(_touches.size()); }
    // The touch at index (in the order the fingers went down); a default Touch when out of range.
    [[nodiscard]] Touch GetTouch(int index) const;
    [[nodiscard]] const std::vector<Touch>& touches() const { return _touches; }

    // ---- keys and gamepad buttons ----
    [[nodiscard]] bool GetKey(KeyCode key) const;
    [[nodiscard]] bool GetKeyDown(KeyCode key) const;
    [[nodiscard]] bool GetKeyUp(KeyCode key) const;
    [[nodiscard]] bool anyKey() const { return _heldCount > 0; }
    [[nodiscard]] bool anyKeyDown() const { return _anyDown; }
    // Gamepad stick and trigger values, as last reported.
    [[nodiscard]] float GetGamepadAxis(GamepadAxis axis) const;
    // UTF-8 text typed this frame; a backspace is "\b" and Return is "\n", as text fields expect.
    [[nodiscard]] const std::string& inputString() const { return _inputString; }
    // This frame's text entry in the order it happened: runs of typed text (as in inputString) and
    // the caret and deletion keys going down (arrows, Home, End, Delete), so that a text field applies
    // a quick "a, Left, b" in turn rather than all the keys first.
    [[nodiscard]] const std::vector<TextEdit>& textEdits() const { return _textEdits; }

    // ---- named axes ----
    // Smoothed value, -1 to 1 for key axes. An unknown name logs an error (once per name) and reads 0.
    [[nodiscard]] float GetAxis(std::string_view name);
    [[nodiscard]] float GetAxisRaw(std::string_view name);
    // Whether any button of the named axis is held / went down / went up this frame.
    [[nodiscard]] bool GetButton(std::string_view name);
    [[nodiscard]] bool GetButtonDown(std::string_view name);
    [[nodiscard]] bool GetButtonUp(std::string_view name);
    // Replaces the axis settings (values restart at 0).
    void SetAxes(std::vector<InputAxis> axes);
    [[nodiscard]] const std::vector<InputAxis>& axes() const { return _axes; }

    // ---- this frame's pointer transitions ----
    [[nodiscard]] const std::vector<PointerRecord>& pointerRecords() const { return _pointerRecords; }

  private:
    struct KeyState {
        bool held = false;
        bool down = false;  // went down this frame
        bool up = false;    // went up this frame
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void BeginFrame();
    void Apply(const InputEvent& e);
    void SetKey(KeyCode key, bool down);
    void MouseButton(int button, bool down, Vector2 position, bool fromTouch, int pointerId);
    void ApplyTouch(const InputEvent& e);
    void ReleaseAll();
    // Advances the smoothed axes by one frame unless that was done for the current frame already.
    void AdvanceAxes();
    [[nodiscard]] float RawOf(const InputAxis& a) const;
    [[nodiscard]] const std::vector<int>* Find(std::string_view name);
    // Whether `state` holds for any button of any axis entry named `name`.
    [[nodiscard]] bool AnyButtonOf(std::string_view name, bool (InputSystem::*state)(KeyCode) const);

    std::vector<std::shared_ptr<InputSource>> _sources;
    FrameFilter _frameFilter;
    std::vector<std::shared_ptr<InputSource>> _polling;  // the copy of _sources walked in a frame
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _applying;

    std::array<KeyState, kKeyCodeCount> _keys{};
    int _heldCount = 0;
    bool _anyDown = false;
    Vector2 _mousePosition;
    Vector2 _mousePositionAtFrameStart;
    Vector2 _scroll;
    std::array<float, static_cast<int>(GamepadAxis::Count)> _gamepad{};
    std::vector<Touch> _touches;
    int _mouseTouchFinger = -1;  // finger that drives mouse button 0, -1 when none
    std::string _inputString;
    std::vector<TextEdit> _textEdits;
    std::vector<PointerRecord> _pointerRecords;

    std::vector<InputAxis> _axes;
    std::vector<float> _axisValues;
    std::unordered_map<std::string, std::vector<int>, StringHash, std::equal_to<>> _axisIndex;
    std::unordered_map<std::string, bool, StringHash, std::equal_to<>> _reportedUnknown;
    int _axesFrame = 0;  // frame whose smoothing step has been applied
};

}  // namespace Platform
