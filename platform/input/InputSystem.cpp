// Sections: event constructors; frame processing; queries; named axes.
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {
// Keys a text field applies in order with the typed text.
bool IsTextEditKey(KeyCode k) {
    // Backspace and Return are absent because they belong to the typed text, as "\b" and "\n" (see
    // inputString).
    return k == KeyCode::LeftArrow || k == KeyCode::RightArrow || k == KeyCode::Home || k == KeyCode::End ||
           k == KeyCode::Delete;
}
}  // namespace

// ---- event constructors ----

InputEvent InputEvent::MouseMove(Vector2 p) {
    InputEvent e;
    e.type = Type::MouseMove;
    e.position = p;
    return e;
}
InputEvent InputEvent::MouseButton(int button, bool down, Vector2 p) {
    InputEvent e;
    e.type = Type::MouseButton;
    e.button = button;
    e.down = down;
    e.position = p;
    return e;
}
InputEvent InputEvent::MouseWheel(Vector2 notches) {
    InputEvent e;
    e.type = Type::MouseWheel;
    e.scroll = notches;
    return e;
}
InputEvent InputEvent::TouchEvent(int fingerId, TouchPhase phase, Vector2 p) {
    InputEvent e;
    e.type = Type::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = p;
    return e;
}
InputEvent InputEvent::Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = Type::Key;
    e.key = key;
    e.down = down;
    return e;
}
// Although `down` is set too, Apply tests `repeat` first, so this never reaches SetKey.
InputEvent InputEvent::KeyRepeat(KeyCode key) {
    InputEvent e = Key(key, true);
    e.repeat = true;
    return e;
}
InputEvent InputEvent::GamepadButton(int button, bool down) {
    InputEvent e;
    e.type = Type::GamepadButton;
    e.button = button;
    e.down = down;
    return e;
}
InputEvent InputEvent::GamepadAxisEvent(GamepadAxis axis, float value) {
    InputEvent e;
    e.type = Type::GamepadAxis;
    e.axis = axis;
    e.value = value;
    return e;
}
InputEvent InputEvent::Text(std::string utf8) {
    InputEvent e;
    e.type = Type::Text;
    e.text = std::move(utf8);
    return e;
}
InputEvent InputEvent::ReleaseAll() {
    InputEvent e;
    e.type = Type::ReleaseAll;
    return e;
}

// ---- frame processing ----

InputSystem::InputSystem(Engine& /*engine*/) {
    SetAxes(InputAxis::Defaults());
    // Counts the current frame as already stepped, so smoothing begins with a later frame.
    _axesFrame = Time::frameCount();
}

InputSystem::~InputSystem() = default;

// What a source queues while polled is applied in the same frame; what arrives after the swap in
// RunPhase waits for the next.
void InputSystem::Queue(InputEvent e) {
    _queue.push_back(std::move(e));
}

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    // Null is ignored, and so is a source already listed, which would otherwise be polled twice a
    // frame.
    if (source && std::find(_sources.begin(), _sources.end(), source) == _sources.end()) {
        _sources.push_back(std::move(source));
    }
}

void InputSystem::RemoveSource(const InputSource* source) {
    // Matches by address. A source removed by another one during polling may still get its Poll
    // this frame, since the walk uses the copy.
    std::erase_if(_sources, [source](const auto& s) { return s.get() == source; });
}

void InputSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Must come before BeginFrame, which zeroes the mouse movement and the wheel that this step
    // reads.
    AdvanceAxes();  // the frame that just ended, if nobody read an axis in it
    BeginFrame();
    // A source may remove itself while polled: walk a copy of the handles (kept, so a frame allocates
    // nothing; cleared after, so a removed source is not held on to).
    _polling.assign(_sources.begin(), _sources.end());
    for (auto& s : _polling) s->Poll(*this);
    _polling.clear();
    // Trades buffers instead of copying: _applying was left empty last frame, so _queue is empty
    // again and both keep their capacity. Events queued from here on, say by the filter, stay for
    // the next frame.
    _applying.swap(_queue);
    if (_frameFilter) _frameFilter(_applying);
    for (const InputEvent& e : _applying) Apply(e);
    _applying.clear();
}

// Resets only what lasts one frame. Held keys, the mouse position, stick values and live touches
// carry over.
void InputSystem::BeginFrame() {
    for (auto& k : _keys) k.down = k.up = false;
    _anyDown = false;
    _scroll = {};
    _inputString.clear();
    _textEdits.clear();
    _pointerRecords.clear();
    // mouseDelta() measures from this point, so it must be taken before any event of the new frame
    // moves the mouse.
    _mousePositionAtFrameStart = _mousePosition;
    // Finished touches stayed listed through the frame they ended in, so that readers could see
    // the final phase; now they go.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A finger that reports nothing this frame keeps these values; ApplyTouch overwrites them when
    // it moves or lifts.
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

// Held flags change only here, which keeps _heldCount equal to the number of held keys.
void InputSystem::SetKey(KeyCode key, bool down) {
    if (!IsValidKey(key)) return;
    KeyState& k = _keys[static_cast<std::size_t>(key)];
    // Without this test a second press would raise _heldCount twice, and anyKey() would stay true
    // after the release.
    if (k.held == down) return;  // repeats and unmatched releases change nothing
    k.held = down;
    if (down) {
        k.down = true;
        _anyDown = true;
        ++_heldCount;
    } else {
        k.up = true;
        --_heldCount;
    }
}

// Shared by real buttons, mouse key codes and the touch-driven button 0. The position is taken
// over even when the button state does not change.
void InputSystem::MouseButton(int button, bool down, Vector2 position, bool fromTouch, int pointerId) {
    if (button < 0 || button >= kMouseButtonCount) return;
    _mousePosition = position;
    // Read before SetKey overwrites it; the test below needs the old state to tell a real
    // transition from a repeat.
    const bool was = _keys[static_cast<std::size_t>(MouseKey(button))].held;
    SetKey(MouseKey(button), down);
    // Touches get their record from ApplyTouch, so one here would report the press twice. Buttons
    // above 2 still change their key state but leave no record.
    if (fromTouch || was == down || button > 2) return;
    PointerRecord r;
    r.kind = down ? PointerRecord::Kind::Down : PointerRecord::Kind::Up;
    r.pointerId = pointerId;
    r.button = button;
    r.position = position;
    r.primary = button == 0;
    _pointerRecords.push_back(r);
}

void InputSystem::ApplyTouch(const InputEvent& e) {
    // Only a live touch matches. If finger 0 lifts and lands again within one frame, the ended
    // entry stays and the new Began adds a second one with the same id.
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) {
        return t.fingerId == e.fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    PointerRecord r;
    r.pointerId = e.fingerId;
    r.position = e.position;
    r.isTouch = true;
    const bool begins = e.phase == TouchPhase::Began;
    if (it == _touches.end()) {
        if (!begins) return;  // a move or end for a finger that never went down
        Touch t;
        t.fingerId = e.fingerId;
        t.position = t.rawPosition = e.position;
        t.phase = TouchPhase::Began;
        _touches.push_back(t);
        r.kind = PointerRecord::Kind::Down;
        // Ownership of the mouse is taken only when a touch begins and no finger has it. When the
        // owner lifts, a second finger that is already down does not inherit it.
        if (simulateMouseWithTouches && _mouseTouchFinger < 0) {
            _mouseTouchFinger = e.fingerId;
            MouseButton(0, true, e.position, true, 0);
        }
        r.primary = _mouseTouchFinger == e.fingerId;
    } else {
        Touch& t = *it;
        // Read now because the Ended branch clears _mouseTouchFinger; later, the owner's Up or
        // Cancel record would lose its primary mark.
        r.primary = _mouseTouchFinger == t.fingerId;
        // Adds up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        switch (e.phase) {
            // A touch that began this frame keeps the phase Began through its moves, so readers do
            // not miss the start.
            case TouchPhase::Began:
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A second Began for a finger already down is taken as a move.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                r.kind = PointerRecord::Kind::Move;
                if (_mouseTouchFinger == t.fingerId) _mousePosition = e.position;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A tap that begins and ends in one frame therefore lists only its final phase;
                // the pointer records still hold both the Down and the Up.
                t.phase = e.phase;
                r.kind = e.phase == TouchPhase::Ended ? PointerRecord::Kind::Up : PointerRecord::Kind::Cancel;
                if (_mouseTouchFinger == t.fingerId) {
                    _mouseTouchFinger = -1;
                    // Releases the simulated button for a canceled touch too, so it cannot stay
                    // held without a finger.
                    MouseButton(0, false, e.position, true, 0);
                }
                break;
        }
    }
    _pointerRecords.push_back(r);
}

void InputSystem::ReleaseAll() {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (!_keys[static_cast<std::size_t>(i)].held) continue;
        // Negative for codes before Mouse0 and too large for those after the mouse range; both go
        // to SetKey below.
        const int mb = i - static_cast<int>(KeyCode::Mouse0);
        if (mb == 0 && _mouseTouchFinger >= 0) continue;  // released with its touch below
        if (mb >= 0 && mb < kMouseButtonCount) {
            // Goes through MouseButton rather than SetKey so that the interface also gets an Up
            // record for buttons 0 to 2. The id is -1 - mb, for example -2 for the right button.
            MouseButton(mb, false, _mousePosition, false, -1 - mb);
        } else {
            SetKey(static_cast<KeyCode>(i), false);
        }
    }
    for (Touch& t : _touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // Safe to call inside the loop: a Canceled event for a live finger changes its entry in
        // place and never grows or shrinks _touches. Passing the touch's own position adds no
        // movement.
        ApplyTouch(InputEvent::TouchEvent(t.fingerId, TouchPhase::Canceled, t.position));
    }
    // Sticks and triggers read 0 until the next axis event reports them again.
    _gamepad.fill(0.0f);
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::MouseMove: {
            if (_mouseTouchFinger >= 0) break;  // a finger owns the simulated mouse
            // An unchanged position leaves no Move record.
            if (_mousePosition == e.position) break;
            _mousePosition = e.position;
            PointerRecord r;
            r.kind = PointerRecord::Kind::Move;
            r.position = e.position;
            r.primary = true;
            _pointerRecords.push_back(r);
            break;
        }
        case InputEvent::Type::MouseButton:
            MouseButton(e.button, e.down, e.position, false, -1 - e.button);
            break;
        case InputEvent::Type::MouseWheel:
            // Several wheel events in one frame add up.
            _scroll += e.scroll;
            break;
        case InputEvent::Type::Touch:
            ApplyTouch(e);
            break;
        case InputEvent::Type::Key:
            if (e.repeat) {
                // Other repeated keys are dropped, and so is a repeat for a key that is not held,
                // for example one arriving after ReleaseAll.
                if (IsTextEditKey(e.key) && GetKey(e.key)) _textEdits.push_back({e.key, {}});
                break;
            }
            // Mouse buttons sent as key codes take the same path as MouseButton events and so get
            // pointer records. Key events carry no position, so the last known one is used.
            if (e.key >= KeyCode::Mouse0 && e.key <= KeyCode::Mouse6) {
                MouseButton(static_cast<int>(e.key) - static_cast<int>(KeyCode::Mouse0), e.down,
                            _mousePosition, false,
                            -1 - (static_cast<int>(e.key) - static_cast<int>(KeyCode::Mouse0)));
            } else {
                // GetKey must be asked before SetKey marks the key as held; otherwise the first
                // press would look like a repeat and add no edit.
                if (e.down && IsTextEditKey(e.key) && !GetKey(e.key)) _textEdits.push_back({e.key, {}});
                SetKey(e.key, e.down);
            }
            break;
        case InputEvent::Type::GamepadButton:
            if (e.button >= 0 && e.button < kGamepadButtonCount) SetKey(GamepadKey(e.button), e.down);
            break;
        case InputEvent::Type::GamepadAxis:
            // A NaN would pass through std::clamp unchanged, so non-finite values are dropped and
            // the last good one stays.
            if (e.axis < GamepadAxis::Count && std::isfinite(e.value)) {
                _gamepad[static_cast<std::size_t>(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
            }
            break;
        case InputEvent::Type::Text:
            _inputString += e.text;
            // Neighbouring text events share one entry, and a key entry starts a new run: "a",
            // "b", Left, "c" become "ab", Left, "c".
            if (_textEdits.empty() || _textEdits.back().key != KeyCode::None) _textEdits.push_back({});
            _textEdits.back().text += e.text;
            break;
        case InputEvent::Type::ReleaseAll:
            ReleaseAll();
            break;
    }
}

// ---- queries ----

bool InputSystem::GetMouseButton(int button) const {
    // The range is checked first, here and in the two queries below, so a bad number reads false
    // and never reaches MouseKey.
    return button >= 0 && button < kMouseButtonCount && GetKey(MouseKey(button));
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtonCount && GetKeyDown(MouseKey(button));
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtonCount && GetKeyUp(MouseKey(button));
}
bool InputSystem::GetKey(KeyCode key) const {
    return IsValidKey(key) && _keys[static_cast<std::size_t>(key)].held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return IsValidKey(key) && _keys[static_cast<std::size_t>(key)].down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return IsValidKey(key) && _keys[static_cast<std::size_t>(key)].up;
}

Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return _touches[static_cast<std::size_t>(index)];
}

float InputSystem::GetGamepadAxis(GamepadAxis axis) const {
    return axis < GamepadAxis::Count ? _gamepad[static_cast<std::size_t>(axis)] : 0.0f;
}

// ---- named axes ----

void InputSystem::SetAxes(std::vector<InputAxis> axes) {
    _axes = std::move(axes);
    _axisValues.assign(_axes.size(), 0.0f);
    _axisIndex.clear();
    for (int i = 0; i < static_cast<int>(_axes.size()); ++i)
        _axisIndex[_axes[static_cast<std::size_t>(i)].name].push_back(i);
}

// The returned list belongs to _axisIndex and is valid until the next SetAxes. StringHash lets the
// lookup take a string_view without building a string.
const std::vector<int>* InputSystem::Find(std::string_view name) {
    auto it = _axisIndex.find(name);
    if (it != _axisIndex.end()) return &it->second;
    // Names already reported are remembered, as a query repeated every frame would otherwise flood
    // the log.
    if (_reportedUnknown.find(name) == _reportedUnknown.end()) {
        _reportedUnknown.emplace(std::string(name), true);
        Debug::LogError("Input axis \"" + std::string(name) + "\" is not set up.");
    }
    return nullptr;
}

// The unsmoothed value from the current state. Key axes give -1, 0 or 1, and with both directions
// held they cancel to 0.
float InputSystem::RawOf(const InputAxis& a) const {
    float v = 0.0f;
    switch (a.type) {
        case AxisType::KeyOrMouseButton: {
            const bool pos = GetKey(a.positiveButton) || GetKey(a.altPositiveButton);
            const bool neg = GetKey(a.negativeButton) || GetKey(a.altNegativeButton);
            v = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
            break;
        }
        case AxisType::MouseMovement: {
            const Vector2 d = mouseDelta();
            // Any index other than 0 and 1 reads the vertical wheel. With sensitivity 0.1, moving
            // from x 100 to 112 gives 12 * 0.1 = 1.2.
            const float m = a.mouseAxis == 0 ? d.x : (a.mouseAxis == 1 ? d.y : _scroll.y);
            v = m * a.sensitivity;
            break;
        }
        case AxisType::GamepadAxis: {
            const float s = GetGamepadAxis(a.gamepadAxis);
            v = std::fabs(s) < a.dead ? 0.0f : s * a.sensitivity;
            break;
        }
    }
    return a.invert ? -v : v;
}

void InputSystem::AdvanceAxes() {
    const int frame = Time::frameCount();
    // Many GetAxis calls may fall in one frame; without this test each would move the smoothed
    // values another step.
    if (frame == _axesFrame) return;
    _axesFrame = frame;
    const float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < _axes.size(); ++i) {
        const InputAxis& a = _axes[i];
        float& v = _axisValues[i];
        const float target = RawOf(a);
        // Mouse and stick values are taken as they are; only key axes are smoothed.
        if (a.type != AxisType::KeyOrMouseButton) {
            v = target;
            continue;
        }
        if (target != 0.0f) {
            // A negative product means the value and the target lie on opposite sides. From 0.6
            // with target -1 and a step of 0.05, snap gives 0 and then -0.05; without it the value
            // would be 0.55.
            if (a.snap && v * target < 0.0f) v = 0.0f;
            v = Mathf::MoveTowards(v, target, a.sensitivity * dt);
        } else {
            v = Mathf::MoveTowards(v, 0.0f, a.gravity * dt);
        }
    }
}

// The first call in a frame does the smoothing step, later ones reuse it. AdvanceAxes leaves
// _axisIndex alone, so `entries` stays valid across it.
float InputSystem::GetAxis(std::string_view name) {
    const auto* entries = Find(name);
    if (!entries) return 0.0f;
    AdvanceAxes();
    float best = 0.0f;
    for (int i : *entries) {
        float v = _axisValues[static_cast<std::size_t>(i)];
        if (std::fabs(v) < _axes[static_cast<std::size_t>(i)].dead) v = 0.0f;
        // The sign survives: keys at -1 beat a stick at 0.4 and the result is -1. On a tie the
        // earlier entry wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Reads the live state without AdvanceAxes, so it neither waits for the smoothing nor triggers it.
float InputSystem::GetAxisRaw(std::string_view name) {
    const auto* entries = Find(name);
    if (!entries) return 0.0f;
    float best = 0.0f;
    for (int i : *entries) {
        const float v = RawOf(_axes[static_cast<std::size_t>(i)]);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

namespace {
// Negative buttons count as well, so GetButton("Horizontal") is true for the left arrow too.
template <class F>
bool AnyButton(const InputAxis& a, F&& test) {
    return test(a.positiveButton) || test(a.negativeButton) || test(a.altPositiveButton) ||
           test(a.altNegativeButton);
}
}  // namespace

// The member pointer selects held, went down or went up, so the three queries below share one
// search.
bool InputSystem::AnyButtonOf(std::string_view name, bool (InputSystem::*state)(KeyCode) const) {
    const auto* entries = Find(name);
    if (!entries) return false;
    for (int i : *entries)
        if (AnyButton(_axes[static_cast<std::size_t>(i)], [&](KeyCode k) { return (this->*state)(k); }))
            return true;
    return false;
}
bool InputSystem::GetButton(std::string_view name) {
    return AnyButtonOf(name, &InputSystem::GetKey);
}
// Each key has its own flag: with LeftControl held, pressing Mouse0 makes "Fire1" go down again.
bool InputSystem::GetButtonDown(std::string_view name) {
    return AnyButtonOf(name, &InputSystem::GetKeyDown);
}
// Likewise true when one button is released while another of the same axis is still held.
bool InputSystem::GetButtonUp(std::string_view name) {
    return AnyButtonOf(name, &InputSystem::GetKeyUp);
}

}  // namespace Platform
