#pragma once
// Touch: one finger on the screen during this frame. Positions are in screen pixels, origin bottom left.
#include "platform/core/Vector2.h"

namespace Platform {

enum class TouchPhase {
    Began,       // the finger touched the screen this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it was lifted this frame (also when it touched and lifted within the frame)
    Canceled,    // the system took it away (a call, a gesture); no click follows
};

struct Touch {
    int fingerId = 0;  // stable for the life of the touch; 0 and up
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame, pixels
    Vector2 rawPosition;    // where it began
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace Platform
