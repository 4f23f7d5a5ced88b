/*
 * Translates the window's events into input system events, in the order they arrived, and
 * remembers what is still held. Two lists carry over between calls: the fingers that are down,
 * with the small ids given to them, and the pad buttons that are down. Touches pass through
 * FingerFor and pad buttons through GamepadButtonNumber before they are queued. Removing a pad
 * takes its entries out of the button list, and a pause empties both lists. TextEntryWanted stands
 * apart from this and only reads the current UI selection.
 */
#include "platform/backend/BackendInput.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace Platform {

// The numbers do not follow the enum's order: Back has the enum value 4 but maps to 6, so a cast
// cannot replace this switch. Count and values outside the enum end at -1, on which Queue skips
// the event.
int GamepadButtonNumber(GamepadButton button) {
    switch (button) {
        case GamepadButton::South:
            return 0;
        case GamepadButton::East:
            return 1;
        case GamepadButton::West:
            return 2;
        case GamepadButton::North:
            return 3;
        case GamepadButton::LeftShoulder:
            return 4;
        case GamepadButton::RightShoulder:
            return 5;
        case GamepadButton::Back:
            return 6;
        case GamepadButton::Start:
            return 7;
        case GamepadButton::LeftStick:
            return 8;
        case GamepadButton::RightStick:
            return 9;
        case GamepadButton::Guide:
            return 10;
        case GamepadButton::DpadUp:
            return 11;
        case GamepadButton::DpadDown:
            return 12;
        case GamepadButton::DpadLeft:
            return 13;
        case GamepadButton::DpadRight:
            return 14;
        case GamepadButton::Count:
            break;
    }
    return -1;
}

// Walks from the engine to the selected object and its InputField and answers false at the first
// missing link, so it may be called with no engine running. A read-only field does not count even
// when focused.
bool TextEntryWanted() {
    if (!Engine::HasCurrent()) return false;
    auto* es = Engine::Current().FindSystem<EventSystem>();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    auto* field = selected->GetComponent<InputField>();
    return field && field->isFocused() && !field->readOnly;
}

int BackendInput::FingerFor(std::int64_t systemId, bool create) {
    for (const Finger& f : _fingers)
        if (f.systemId == systemId) return f.id;
    if (!create) return -1;
    // Tries ids from 0 up until one is unused: with ids 0 and 2 down, the next finger gets 1.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    _fingers.push_back({systemId, id, {}});
    return id;
}

void BackendInput::Queue(InputSystem& input, const std::vector<BackendEvent>& events) {
    for (const BackendEvent& e : events) {
        switch (e.type) {
            case BackendEventType::PointerDown:
            case BackendEventType::PointerUp:
                input.Queue(
                    InputEvent::MouseButton(e.button, e.type == BackendEventType::PointerDown, e.position));
                break;
            case BackendEventType::PointerMove:
                input.Queue(InputEvent::MouseMove(e.position));
                break;
            case BackendEventType::Wheel:
                input.Queue(InputEvent::MouseWheel(e.delta));
                break;
            case BackendEventType::TouchDown: {
                if (FingerFor(e.touchId, false) >= 0) break;  // a second down for the same finger
                int id = FingerFor(e.touchId, true);
                // back() is the right entry only because the check above proved the finger
                // unknown, so FingerFor has just appended it.
                _fingers.back().position = e.position;
                input.Queue(InputEvent::TouchEvent(id, TouchPhase::Began, e.position));
                break;
            }
            case BackendEventType::TouchMove: {
                int id = FingerFor(e.touchId, false);
                if (id < 0) break;  // a finger that went down before we listened
                for (Finger& f : _fingers)
                    if (f.id == id) f.position = e.position;
                input.Queue(InputEvent::TouchEvent(id, TouchPhase::Moved, e.position));
                break;
            }
            case BackendEventType::TouchUp: {
                int id = FingerFor(e.touchId, false);
                if (id < 0) break;
                // The id was copied out before the erase and is free again at once, so a TouchDown
                // later in the same batch can reuse it.
                std::erase_if(_fingers, [&](const Finger& f) { return f.id == id; });
                input.Queue(InputEvent::TouchEvent(id, TouchPhase::Ended, e.position));
                break;
            }
            case BackendEventType::KeyDown:
            case BackendEventType::KeyUp: {
                const bool down = e.type == BackendEventType::KeyDown;
                const KeyCode code = e.key;
                if (!IsValidKey(code)) break;
                // A repeat is not a second press; text fields still act on it.
                input.Queue(e.repeat ? InputEvent::KeyRepeat(code) : InputEvent::Key(code, down));
                // Repeats arrive as KeyDown too, so they type as well: a press followed by three
                // repeats queues one Key, three KeyRepeats and four "\b" texts.
                if (down && code == KeyCode::Backspace) input.Queue(InputEvent::Text("\b"));
                if (down && code == KeyCode::Return) input.Queue(InputEvent::Text("\n"));
                break;
            }
            case BackendEventType::TextInput:
                if (!e.text.empty()) input.Queue(InputEvent::Text(e.text));
                break;
            case BackendEventType::GamepadButtonDown:
            case BackendEventType::GamepadButtonUp: {
                const int n = GamepadButtonNumber(e.gamepadButton);
                if (n < 0) break;
                const bool down = e.type == BackendEventType::GamepadButtonDown;
                const std::pair<int, int> held{e.gamepad, n};
                auto it = std::find(_padButtonsHeld.begin(), _padButtonsHeld.end(), held);
                // Each pair is stored at most once, so a repeated down cannot lead to two releases
                // when the pad is removed.
                if (down && it == _padButtonsHeld.end()) _padButtonsHeld.push_back(held);
                if (!down && it != _padButtonsHeld.end()) _padButtonsHeld.erase(it);
                input.Queue(InputEvent::GamepadButton(n, down));
                break;
            }
            case BackendEventType::GamepadAxisMoved:
                input.Queue(InputEvent::GamepadAxisEvent(e.gamepadAxis, e.value));
                break;
            case BackendEventType::GamepadRemoved:
                // The releases are read from the list, so they must be queued before its entries
                // are erased. A pad removed while holding South and Start releases 0 and 7.
                for (auto [pad, n] : _padButtonsHeld) {
                    if (pad == e.gamepad) input.Queue(InputEvent::GamepadButton(n, false));
                }
                std::erase_if(_padButtonsHeld, [&](const auto& h) { return h.first == e.gamepad; });
                // No record is kept of which pad moved which axis, so all of them are centred.
                for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) {
                    input.Queue(InputEvent::GamepadAxisEvent(static_cast<GamepadAxis>(a), 0.0f));
                }
                break;
            case BackendEventType::Paused:
                // The input system cancels the touches and lifts every key and button itself.
                _fingers.clear();
                // With both lists empty, a late TouchMove or TouchUp finds no finger and is
                // dropped, so a touch cancelled by the pause does not end a second time.
                _padButtonsHeld.clear();
                input.Queue(InputEvent::ReleaseAll());
                break;
            case BackendEventType::Quit:
            case BackendEventType::Resized:
            case BackendEventType::Resumed:
            case BackendEventType::GamepadAdded:
                break;
        }
    }
}

}  // namespace Platform
