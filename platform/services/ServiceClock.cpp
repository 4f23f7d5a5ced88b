/*
 * Keeps delayed calls in one list: After stamps each with a due time and the current frame, and
 * RunPhase runs the ripe ones in the order they were asked for, not by due time.
 */
#include "platform/services/ServiceClock.h"

#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace Platform {

void ServiceClock::After(float seconds, std::function<void()> action) {
    if (!action) return;
    ServiceClock& clock = Engine::Current().System<ServiceClock>();
    clock._calls.push_back(Call{Time::unscaledTimeAsDouble() + (seconds > 0.0f ? seconds : 0.0f),
                                Time::frameCount(), std::move(action)});
}

void ServiceClock::RunPhase(FramePhase) {
    if (_calls.empty()) return;
    const double now = Time::unscaledTimeAsDouble();
    const int frame = Time::frameCount();
    // Due calls are taken out first: an action may ask for new calls.
    std::vector<Call> due;
    for (auto it = _calls.begin(); it != _calls.end();) {
        // The frame test holds a zero-delay call back to a later frame; the 1e-9 absorbs rounding.
        if (it->frame < frame && it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = _calls.erase(it);
        } else {
            ++it;
        }
    }
    for (Call& c : due) {
        // A throwing action is logged and not retried, since it has already left the list; the
        // others still run.
        try {
            c.action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("A service answer failed: ") + e.what());
        }
    }
}

}  // namespace Platform
