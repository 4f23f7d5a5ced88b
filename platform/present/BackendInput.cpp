/*
 * Turns a batch of backend events into InputSystem events, keeping just enough state between calls
 * to make them consistent. Queue walks the batch in order and sends each event through the key and
 * button tables or through FingerFor, which gives system touch ids small reusable finger numbers.
 * The lists of fingers down and pad buttons held outlive a batch, so a later lift, pad removal or
 * pause can be matched to what was pressed before. TextEntryWanted stands apart: it reads the
 * current UI selection and changes nothing.
 */
#include "platform/present/BackendInput.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace Platform::Present {

// Letters, digits and function keys are mapped by offset, so both enums must list each of these
// ranges without gaps and in the same order. Other keys need a case of their own in the switch.
KeyCode ToKeyCode(Key key) {
    const int k = static_cast<int>(key);
    // The - 1 relies on Key::A having the value 1. Key::C is then 3, and KeyCode::A + 3 - 1 gives
    // KeyCode::C. The two ranges below subtract their own first key instead and don't depend on
    // its value.
    if (key >= Key::A && key <= Key::Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + k - 1);
    if (key >= Key::Alpha0 && key <= Key::Alpha9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + k - static_cast<int>(Key::Alpha0));
    }
    if (key >= Key::F1 && key <= Key::F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + k - static_cast<int>(Key::F1));
    }
    switch (key) {
        case Key::Space:
            return KeyCode::Space;
        case Key::Return:
            return KeyCode::Return;
        case Key::Escape:
            return KeyCode::Escape;
        case Key::Backspace:
            return KeyCode::Backspace;
        case Key::Tab:
            return KeyCode::Tab;
        case Key::Delete:
            return KeyCode::Delete;
        case Key::Insert:
            return KeyCode::Insert;
        case Key::Home:
            return KeyCode::Home;
        case Key::End:
            return KeyCode::End;
        case Key::PageUp:
            return KeyCode::PageUp;
        case Key::PageDown:
            return KeyCode::PageDown;
        case Key::LeftArrow:
            return KeyCode::LeftArrow;
        case Key::RightArrow:
            return KeyCode::RightArrow;
        case Key::UpArrow:
            return KeyCode::UpArrow;
        case Key::DownArrow:
            return KeyCode::DownArrow;
        case Key::LeftShift:
            return KeyCode::LeftShift;
        case Key::RightShift:
            return KeyCode::RightShift;
        case Key::LeftControl:
            return KeyCode::LeftControl;
        case Key::RightControl:
            return KeyCode::RightControl;
        case Key::LeftAlt:
            return KeyCode::LeftAlt;
        case Key::RightAlt:
            return KeyCode::RightAlt;
        case Key::Minus:
            return KeyCode::Minus;
        case Key::Equals:
            return KeyCode::Equals;
        case Key::Comma:
            return KeyCode::Comma;
        case Key::Period:
            return KeyCode::Period;
        case Key::Slash:
            return KeyCode::Slash;
        // A key without a mapping becomes None, which Queue drops, so a new Key has no effect
        // until it gets a case here.
        default:
            return KeyCode::None;
    }
}

// These numbers are what the input system receives as the button index, so changing one rebinds
// whatever reads that index. Count and values outside the enum fall through to -1, which Queue
// skips.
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

// True only while the selected object has an InputField that is focused and editable. With no
// current engine, no event system or nothing selected the answer is false; the engine check has to
// come first because Engine::Current() is used right after it.
bool TextEntryWanted() {
    if (!Engine::HasCurrent()) return false;
    auto* es = Engine::Current().FindSystem<EventSystem>();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    auto* field = selected->GetComponent<InputField>();
    return field && field->isFocused() && !field->readOnly;
}

// Returns the finger number of a system touch id, or -1 when it is unknown and `create` is false.
// A new finger is appended at the end of _fingers, which the TouchDown case relies on when it
// writes to back().
int BackendInput::FingerFor(std::int64_t systemId, bool create) {
    for (const Finger& f : _fingers)
        if (f.systemId == systemId) return f.id;
    if (!create) return -1;
    // Takes the lowest number not in use. With fingers 0, 1 and 2 down, lifting 1 frees it, and
    // the next touch gets 1 rather than 3.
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
                // This lookup must not create an entry: with `create` true it would never return a
                // negative number, and new touches could not be told from repeated ones.
                if (FingerFor(e.touchId, false) >= 0) break;  // a second down for the same finger
                int id = FingerFor(e.touchId, true);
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
                // Erasing the finger frees its number for the next TouchDown, even one in the same
                // batch. `id` is a copy, so the Ended event still carries the right number.
                std::erase_if(_fingers, [&](const Finger& f) { return f.id == id; });
                input.Queue(InputEvent::TouchEvent(id, TouchPhase::Ended, e.position));
                break;
            }
            case BackendEventType::KeyDown:
            case BackendEventType::KeyUp: {
                const bool down = e.type == BackendEventType::KeyDown;
                const KeyCode code = ToKeyCode(e.key);
                if (code == KeyCode::None) break;
                // Auto-repeat doesn't queue a second key press, but it still reaches the two lines
                // below, so holding Backspace queues one key event and a "\b" for each repeat.
                if (!e.repeat) input.Queue(InputEvent::Key(code, down));
                // Backspace and Return are also sent as text, after their key event, so a reader
                // of the text stream sees edits and line breaks in the order they were typed.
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
                // The queued button event carries only the number, not the pad. This pad and
                // button pair is what lets GamepadRemoved find the buttons to lift.
                const std::pair<int, int> held{e.gamepad, n};
                auto it = std::find(_padButtonsHeld.begin(), _padButtonsHeld.end(), held);
                // A repeated down is not recorded twice, so one up is enough to clear the pair and
                // a removal lifts each held button once.
                if (down && it == _padButtonsHeld.end()) _padButtonsHeld.push_back(held);
                if (!down && it != _padButtonsHeld.end()) _padButtonsHeld.erase(it);
                input.Queue(InputEvent::GamepadButton(n, down));
                break;
            }
            case BackendEventType::GamepadAxisMoved:
                input.Queue(InputEvent::GamepadAxisEvent(e.gamepadAxis, e.value));
                break;
            case BackendEventType::GamepadRemoved:
                // A pad that is gone sends no more ups, so its held buttons are released here. The
                // pairs are erased only after the loop, because erasing inside it would invalidate
                // the iteration.
                for (auto [pad, n] : _padButtonsHeld) {
                    if (pad == e.gamepad) input.Queue(InputEvent::GamepadButton(n, false));
                }
                std::erase_if(_padButtonsHeld, [&](const auto& h) { return h.first == e.gamepad; });
                // Axis positions are not recorded per pad, so every axis is set to 0. Without this
                // a stick held at 0.8 when the pad was unplugged would keep that value.
                for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) {
                    input.Queue(InputEvent::GamepadAxisEvent(static_cast<GamepadAxis>(a), 0.0f));
                }
                break;
            case BackendEventType::Paused:
                // The input system cancels the touches and lifts every key and button itself.
                _fingers.clear();
                // With both lists empty, a late move or up of a touch from before the pause finds
                // no finger and is ignored.
                _padButtonsHeld.clear();
                input.Queue(InputEvent::ReleaseAll());
                break;
            // These events carry no input and are consumed without queuing anything.
            case BackendEventType::Quit:
            case BackendEventType::Resized:
            case BackendEventType::Resumed:
            case BackendEventType::GamepadAdded:
                break;
        }
    }
}

}  // namespace Platform::Present
