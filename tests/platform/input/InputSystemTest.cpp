/*
 * Feeds scripted input events to the engine and checks what the static Input calls report after
 * each frame. A test queues events on the fixture's script, where Wait marks the start of the next
 * frame's events, then calls Step to run frames and reads the result. Transition flags, touch
 * deltas, wheel movement and typed text last one frame, while held state carries over until a
 * release. Reads see only the latest frame, so the number of steps has to match the waits in the
 * script.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

using namespace Platform;

namespace {
// Frames of 0.1 s, so a key axis (3 units per second) moves 0.3 per frame.
constexpr float kFrame = 0.1f;

// The engine is declared before the script because members are initialised in that order and the
// script attaches to the engine. The aliases below reuse this one fixture under several suite
// names.
struct InputFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    // Only the last of these frames can be inspected afterwards. A transition in an earlier one
    // has already been cleared, so a test that cares about each frame steps once at a time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
};

// Expected flags after one frame. A plain press sets down and held together, and a plain release
// sets up with held already false.
struct ButtonFrame {
    bool down, held, up;
};
}  // namespace

using InputMouse = InputFixture;

TEST_F(InputMouse, WentDownHeldAndWentUpPerFrame) {
    // The press lands in frame 1, the two waits leave frame 2 empty, and the release lands in
    // frame 3. The fourth expected row checks that the up flag clears by itself.
    script->PointerDown({10, 20}).Wait().Wait().PointerUp({30, 40});
    const ButtonFrame expected[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const auto& e : expected) {
        Step();
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down) << Time::frameCount();
        EXPECT_EQ(Input::GetMouseButton(0), e.held) << Time::frameCount();
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up) << Time::frameCount();
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
    // The pointer stays at the release point, one frame after the button went up.
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
}

TEST_F(InputMouse, PressAndReleaseInOneFrameShowBothTransitions) {
    // Press and release in one frame: both flags, not held afterwards.
    script->Click({5, 5});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    const auto& records = engine.System<InputSystem>().pointerRecords();
    // Stops here if the count is wrong, since the lines below index both records. They also fix
    // the order: the press is recorded before the release.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, PointerRecord::Kind::Down);
    EXPECT_EQ(records[1].kind, PointerRecord::Kind::Up);
    EXPECT_TRUE(records[0].primary);

    // Held, then released and pressed again within one frame: both flags, still held.
    script->PointerDown({5, 5}).Wait().PointerUp({5, 5}).PointerDown({6, 6});
    // The first frame takes the press alone and the second takes the release and the new press.
    // The down flag read here therefore belongs to the second press.
    Step(2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputMouse, RepeatedOrUnmatchedTransitionsChangeNothing) {
    // Frame 1 releases a button that is not held, frame 2 is a real press, and frame 3 presses
    // again while it is held. Step(2) lands on frame 3, so the first press cannot hide a wrong
    // down flag.
    script->PointerUp({1, 1}).Wait().PointerDown({1, 1}).Wait().PointerDown({2, 2});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Step(2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

using InputTouch = InputFixture;

TEST_F(InputTouch, FirstTouchDrivesMouseButtonZeroAndOthersDoNot) {
    // Finger 3 begins in frame 1, moves in frame 2 while finger 4 begins, and ends in frame 3. The
    // ids differ from the list indexes so that mixing them up would show.
    script->TouchBegin(3, {100, 200})
        .Wait()
        .TouchBegin(4, {300, 300})
        .TouchMove(3, {110, 190})
        .Wait()
        .TouchEnd(3, {110, 190});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));

    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the change since the previous frame: 110 - 100 = 10 and 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 190, 0));  // the second finger does not move the mouse

    Step();
    // An ended touch stays listed for the frame in which it ends, so its phase can still be read.
    // Finger 4 had no event in this frame and reads as Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Step();
    ASSERT_EQ(Input::touchCount(), 1);  // the ended touch is gone
    // Finger 4 has moved from index 1 to index 0, so a touch must be followed by its fingerId and
    // not by its index. It does not take over the mouse button either.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTouch, TapWithinOneFrameIsReportedAsEndedWithBothMouseTransitions) {
    script->Tap(0, {50, 60});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // A touch has one phase per frame, and the later one wins. The beginning of the tap shows only
    // in the mouse button's down flag.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTouch, ReleaseAllCancelsTouchesAndReleasesKeys) {
    script->TouchBegin(0, {1, 1}).KeyDown(KeyCode::W).Wait().Event(InputEvent::ReleaseAll());
    Step(2);
    // ReleaseAll gives the touch Canceled instead of Ended, yet the mouse button it was driving
    // still reports a normal release.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
}

using InputAxes = InputFixture;

TEST_F(InputAxes, KeyAxisSmoothsTowardsTargetFallsBackAndSnaps) {
    script->KeyDown(KeyCode::RightArrow).Wait(5).KeyUp(KeyCode::RightArrow).Wait(1).KeyDown(KeyCode::A);
    // Right held for five frames, released for one (gravity 3), then the opposite key: snap to 0 first.
    const float smoothed[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f, 0.7f, -0.3f, -0.6f};
    const float raw[] = {1, 1, 1, 1, 1, 0, -1, -1};
    for (int i = 0; i < 8; ++i) {
        Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), smoothed[i], 1e-5f) << "frame " << i;
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), raw[i]) << "frame " << i;
    }
}

TEST_F(InputAxes, SmoothingAdvancesInFramesNobodyReadsAndAtTimeScaleZero) {
    Time::SetTimeScale(0.0f);
    script->KeyDown(KeyCode::W);
    Step(3);  // no reads in these frames
    // Three frames of 0.1 s at 3 units per second give 0.9, so the smoothing must use time that
    // the time scale does not affect.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.9f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.9f, 1e-5f);  // a second read in the frame does not advance
    // The time scale is set through a static call and not on the fixture, so it is put back. A
    // failed EXPECT does not leave the test, so this line still runs.
    Time::SetTimeScale(1.0f);
}

TEST_F(InputAxes, MouseAxesReadMovementAndWheelTimesSensitivity) {
    // The first frame only sets a starting point. The second moves by (30, -20) and scrolls by 2,
    // and a sensitivity of 0.1 turns these into 3, -2 and 0.2.
    script->PointerMove({100, 100}).Wait().PointerMove({130, 80}).Scroll(2.0f).Wait();
    Step(2);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputAxes, ButtonsAndGamepadFeedTheNamedAxes) {
    // Frame 1 has the key, pad button 1 and a slight stick push. Frame 2 has the full push and
    // mouse button 2.
    script->KeyDown(KeyCode::Space).GamepadButton(1, true).GamepadStick(GamepadAxis::LeftX, 0.1f).Wait();
    script->GamepadStick(GamepadAxis::LeftX, -0.8f).PointerDown({0, 0}, 2);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 1.0f);  // buttons are fully on within one frame
    EXPECT_FALSE(Input::GetKeyDown(GamepadKey(0)));
    EXPECT_TRUE(Input::GetKeyDown(GamepadKey(1)));
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // 0.1 is inside the stick's dead zone
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    // The stick value arrives whole in one frame, without the smoothing of the key axes, which
    // would have given -0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.8f, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Fire3"), 1.0f);  // middle mouse button
}

TEST_F(InputAxes, UnknownAxisReadsZeroAndLogsOnce) {
    LogCapture log;
    Step();
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Strafe"));
    // Both reads above fail on the same name but leave one message. Comparing the whole list also
    // rules out other errors.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Input axis \"Strafe\" is not set up."});
}

using InputText = InputFixture;

TEST_F(InputText, TypedTextLastsOneFrame) {
    script->Type("h\xC3\xA9").Type("\b").Wait();
    Step();
    // The two strings are joined in order. The backspace stays in the text as a character and does
    // not erase the two-byte UTF-8 letter before it.
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9\b");
    Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTouch, EveryFingerKeepsItsOwnPositionAndDeltaWhenSeveralMoveInOneFrame) {
    script->TouchBegin(0, {100, 100}).TouchBegin(1, {400, 400}).Wait();
    // Finger 1 moves first and finger 0 moves twice. The list must keep the order in which the
    // touches began, and finger 0's delta must cover the whole frame, (10, -10), not just its last
    // move of (5, -10).
    script->TouchMove(1, {390, 420}).TouchMove(0, {105, 100}).TouchMove(0, {110, 90}).Wait();
    Step(2);
    const std::vector<Touch>& touches = Input::touches();
    ASSERT_EQ(touches.size(), 2u);
    struct Expected {
        int fingerId;
        Vector2 position, delta, raw;
    };
    const Expected expected[] = {{0, {110, 90}, {10, -10}, {100, 100}},
                                 {1, {390, 420}, {-10, 20}, {400, 400}}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(touches[i].fingerId, expected[i].fingerId);
        EXPECT_EQ(touches[i].phase, TouchPhase::Moved);
        EXPECT_EQ(touches[i].position, expected[i].position);
        EXPECT_EQ(touches[i].deltaPosition, expected[i].delta);
        EXPECT_EQ(touches[i].rawPosition, expected[i].raw);
        EXPECT_EQ(Input::GetTouch(i).position, expected[i].position);
    }
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 90, 0));  // the first finger drives the mouse
}

TEST_F(InputMouse, EventsQueuedBeforeTheFirstFrameShowInTheFirstFrame) {
    auto& input = engine.System<InputSystem>();
    // These events go straight to the system, without the script, before any frame has run.
    input.Queue(InputEvent::MouseButton(0, true, {7, 8}));
    input.Queue(InputEvent::Key(KeyCode::Escape, true));
    input.Queue(InputEvent::Text("a"));
    Step();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "a");
    EXPECT_EQ(Input::mousePosition(), Vector3(7, 8, 0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputMouse, TransitionsStillLastOneFrameEachAtTimeScaleZero) {
    Time::SetTimeScale(0.0f);
    // One event group per frame: key down, key up, then the tap. The loop ends on the third frame,
    // so the mouse flags can be read after it.
    script->KeyDown(KeyCode::Space).Wait().KeyUp(KeyCode::Space).Wait().Tap(0, {3, 3});
    const ButtonFrame expected[] = {{true, true, false}, {false, false, true}, {false, false, false}};
    for (const auto& e : expected) {
        Step();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.down) << Time::frameCount();
        EXPECT_EQ(Input::GetKey(KeyCode::Space), e.held) << Time::frameCount();
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), e.up) << Time::frameCount();
    }
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the tap, in the third frame
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Time::SetTimeScale(1.0f);
}
