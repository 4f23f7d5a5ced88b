/*
 * Checks that backend events, once BackendInput has queued them on the engine's InputSystem,
 * appear as the expected state in the static Input queries. Each test builds plain BackendEvent
 * values with the small helpers, passes them in batches to the fixture's Frame, and reads Input
 * after the step. The engine and the bridge live for the whole test, so held keys, sticks and
 * finger ids carry over from one batch to the next.
 */
#include "platform/backend/BackendInput.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace {

using namespace Platform;

BackendEvent Ev(BackendEventType type) {
    BackendEvent e;
    e.type = type;
    return e;
}
BackendEvent KeyEv(KeyCode key, bool down, bool repeat = false) {
    BackendEvent e = Ev(down ? BackendEventType::KeyDown : BackendEventType::KeyUp);
    e.key = key;
    e.repeat = repeat;
    return e;
}
BackendEvent TouchEv(BackendEventType type, std::int64_t id, Vector2 p) {
    BackendEvent e = Ev(type);
    e.touchId = id;
    e.position = p;
    return e;
}

// Members are built in the order they are declared, so engine has to stay above input, whose
// initialiser asks it for the system.
struct BackendInputBridge : ::testing::Test {
    Engine engine;
    InputSystem& input = engine.System<InputSystem>();
    BackendInput bridge;

    // Queues before stepping, so the batch takes effect in this very step and the pressed and
    // released flags read afterwards belong to it.
    void Frame(const std::vector<BackendEvent>& events) {
        bridge.Queue(input, events);
        engine.Step(1.0f / 60.0f);
    }
};

TEST_F(BackendInputBridge, KeyEventsPressTheirKeyCodeAndCodesOutOfRangeAreDropped) {
    const KeyCode keys[] = {KeyCode::A,        KeyCode::Alpha9, KeyCode::F12,    KeyCode::UpArrow,
                            KeyCode::RightAlt, KeyCode::Slash,  KeyCode::Keypad5};
    std::vector<BackendEvent> down;
    for (KeyCode k : keys) down.push_back(KeyEv(k, true));
    down.push_back(KeyEv(KeyCode::None, true));
    // The count itself is the first value past the valid codes. It shares a batch with real keys,
    // which must still arrive.
    down.push_back(KeyEv(static_cast<KeyCode>(kKeyCodeCount), true));
    Frame(down);
    for (KeyCode k : keys) EXPECT_TRUE(Input::GetKeyDown(k)) << KeyName(k);
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    std::vector<BackendEvent> up;
    for (KeyCode k : keys) up.push_back(KeyEv(k, false));
    Frame(up);
    for (KeyCode k : keys) EXPECT_TRUE(Input::GetKeyUp(k)) << KeyName(k);
}

TEST_F(BackendInputBridge, KeysDriveTheAxesAndTypeEditingCharacters) {
    Frame({KeyEv(KeyCode::D, true), KeyEv(KeyCode::Backspace, true)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // D adds no character here: letters reach the string through TextInput events, while Backspace
    // types its own.
    EXPECT_EQ(Input::inputString(), "\b");
    // A repeat types again but is not a second press.
    Frame({KeyEv(KeyCode::Backspace, true, true), KeyEv(KeyCode::Return, true)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    // The repeated Backspace and the fresh Return both type, in the order they were sent.
    EXPECT_EQ(Input::inputString(), "\b\n");
    BackendEvent text = Ev(BackendEventType::TextInput);
    text.text = "é!";
    Frame({KeyEv(KeyCode::D, false), text});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_EQ(Input::inputString(), "é!");
    // Held caret keys repeat for text fields, in order with the text, without a second press.
    Frame({KeyEv(KeyCode::LeftArrow, true), text, KeyEv(KeyCode::LeftArrow, true, true)});
    Frame({KeyEv(KeyCode::LeftArrow, true, true), KeyEv(KeyCode::D, true, true)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    // Two repeats were sent and D's leaves no entry. The caret presses and the text of the
    // previous frame are gone too, so the list covers one step.
    ASSERT_EQ(Input::textEdits().size(), 1u) << "only editing keys repeat into the text";
    EXPECT_EQ(Input::textEdits()[0].key, KeyCode::LeftArrow);
}

TEST_F(BackendInputBridge, SystemFingerIdsBecomeSmallStableIds) {
    // One id does not fit in 32 bits and the other is negative, so neither could pass through
    // unchanged as a small finger id.
    const std::int64_t big = 0x7fff'0000'1234, other = -5;
    Frame({TouchEv(BackendEventType::TouchDown, big, {100, 200})});
    Frame({TouchEv(BackendEventType::TouchDown, other, {300, 400}),
           TouchEv(BackendEventType::TouchMove, big, {110, 210})});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{110, 210}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));  // the first finger drives the mouse

    // The first finger lifts; a new one takes the lowest free id again.
    Frame({TouchEv(BackendEventType::TouchUp, big, {110, 210})});
    // The second finger still holds id 1, so 99 gets the freed 0. It is listed at index 1 all the
    // same, which shows that the index in the list and the finger id are separate things.
    Frame({TouchEv(BackendEventType::TouchDown, 99, {50, 60}),
           TouchEv(BackendEventType::TouchMove, 12345, {1, 1})});  // a finger never seen: ignored
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(bridge.fingersDown(), 2u);
}

TEST_F(BackendInputBridge, PointerAndGamepadEventsAndFocusLoss) {
    BackendEvent down = Ev(BackendEventType::PointerDown);
    down.position = {40, 50};
    BackendEvent button = Ev(BackendEventType::GamepadButtonDown);
    button.gamepadButton = GamepadButton::North;
    BackendEvent stick = Ev(BackendEventType::GamepadAxisMoved);
    stick.gamepadAxis = GamepadAxis::LeftX;
    stick.value = -1.0f;
    Frame({down, button, stick, KeyEv(KeyCode::W, true)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{40, 50, 0}));
    EXPECT_TRUE(Input::GetKey(GamepadKey(3)));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -1.0f);

    // Focus lost: everything held goes up.
    Frame({Ev(BackendEventType::Paused)});
    // No release event was sent for the pointer, the key, the button or the stick; Paused alone
    // has to bring them back to rest.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(GamepadKey(3)));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);

    // A pad removed while a button is held releases it.
    BackendEvent removed = Ev(BackendEventType::GamepadRemoved);
    // The pause released this button, so the same event counts as a new press.
    Frame({button});
    ASSERT_TRUE(Input::GetKey(GamepadKey(3)));
    Frame({removed});
    EXPECT_TRUE(Input::GetKeyUp(GamepadKey(3)));
}

}  // namespace
