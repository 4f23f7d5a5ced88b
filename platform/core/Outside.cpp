/*
 * Passes each reading through the current engine's tape when there is one, and otherwise hands
 * back the live value the caller already obtained. The tape is looked up afresh on each call, so a
 * reading follows whichever engine is current at that moment. WallClock::Now gathers both its live
 * values first, then sends them down this same path as two integer readings.
 */
#include "platform/core/Outside.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/core/Engine.h"

namespace Platform {

namespace {
// Null covers both no current engine and an engine without a tape, so callers handle the two
// alike.
OutsideTape* Tape() {
    return Engine::HasCurrent() ? Engine::Current().outsideTape() : nullptr;
}
}  // namespace

const char* OutsideChannelName(OutsideChannel channel) {
    switch (channel) {
        case OutsideChannel::WallClock:
            return "the wall clock";
        case OutsideChannel::UtcOffset:
            return "the time zone";
        case OutsideChannel::Reachability:
            return "the network reachability";
        case OutsideChannel::MemorySize:
            return "the memory size";
        case OutsideChannel::DeviceModel:
            return "the device model";
        case OutsideChannel::Entropy:
            return "the system's random bits";
        case OutsideChannel::UrlOpened:
            return "the opening of an address";
        case OutsideChannel::WebAnswer:
            return "an HTTP answer";
    }
    // Reached only by a number that matches no enumerator.
    return "an unknown reading";
}

std::int64_t Outside::ReadInt(OutsideChannel channel, std::int64_t live) {
    OutsideTape* tape = Tape();
    return tape ? tape->ReadInt(channel, live) : live;
}

std::string Outside::ReadText(OutsideChannel channel, std::string live) {
    OutsideTape* tape = Tape();
    return tape ? tape->ReadText(channel, std::move(live)) : live;
}

void Outside::Arrived(OutsideChannel channel, const std::string& what) {
    if (OutsideTape* tape = Tape()) tape->Arrived(channel, what);
}

bool Outside::TakeArrival(OutsideChannel channel, std::string& what) {
    OutsideTape* tape = Tape();
    return tape && tape->TakeArrival(channel, what);
}

bool Outside::Replaying() {
    OutsideTape* tape = Tape();
    return tape && tape->replaying();
}

WallTime WallClock::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    long offset = 0;
    // If the conversion fails the offset stays 0, and local time equals UTC.
    if (localtime_r(&seconds, &local)) offset = local.tm_gmtoff;
    constexpr std::int64_t kMaxOffset = 18 * 3600;
    WallTime t;
    t.unixMicroseconds = Outside::ReadInt(OutsideChannel::WallClock, micros);
    // Clamped after the tape has answered, so a played-back offset is bounded too; 64800 at most,
    // it fits 32 bits.
    t.utcOffsetSeconds = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        Outside::ReadInt(OutsideChannel::UtcOffset, offset), -kMaxOffset, kMaxOffset));
    return t;
}

}  // namespace Platform
