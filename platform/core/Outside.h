#pragma once
// Outside: what a run reads from outside the process, other than device input, behind one seam, so
// that a run can be recorded and played back to the same end (platform/replay/RunTape.h). Device
// input is seen by the same tape through the input system (InputSystem::SetFrameFilter).
//
// Rules:
//   O1. Engine and game code never read the wall clock, the network state, the device's properties or
//       the system's entropy directly: they ask through Outside (or WallClock). With no tape on the
//       current engine every call answers the live value at once.
//   O2. A tape on the engine sees, in the order they happen: every frame start with its measured frame
//       time (Engine::Step), every application notification (pause, focus, quit) and every reading.
//   O3. While a recording plays back (Replaying), the tape answers each reading with the recorded one,
//       and code that would reach outside (start a transfer, open a browser) does not: its answer is
//       in the recording too.
//   O4. Arrivals are what came in by itself at a fixed point of a frame (an HTTP answer from a worker
//       thread): recorded where they were taken in, and handed out at the same point on playback.
#include <cstdint>
#include <string>

namespace Platform {

// Kinds of readings. The numbers are kept in recordings: never change or reuse one.
enum class OutsideChannel : std::uint8_t {
    WallClock = 1,     // microseconds since 1 January 1970 UTC
    UtcOffset = 2,     // seconds the local time zone is ahead of UTC at that moment
    Reachability = 3,  // Application::internetReachability, as its enumeration's number
    MemorySize = 4,    // SystemInfo::systemMemorySize, megabytes
    DeviceModel = 5,   // SystemInfo::deviceModel, text
    Entropy = 6,       // 32 random bits from the system's generator
    UrlOpened = 7,     // whether Application::OpenURL handed an address on (1) or not (0)
    WebAnswer = 8,     // arrival: the outcome of an HTTP request (WebRequest)
};
inline constexpr int kOutsideChannelLast = 8;
[[nodiscard]] const char* OutsideChannelName(OutsideChannel channel);

// Application notifications. The numbers are kept in recordings.
enum class Notification : std::uint8_t { Pause = 1, Focus = 2, Quit = 3 };

// The interface a tape implements (platform/replay/RunTape.h). Installed on an engine with
// Engine::SetOutsideTape; the engine does not own it.
class OutsideTape {
  public:
    virtual ~OutsideTape() = default;
    // The start of a frame, before anything of it runs: the frame time to use, given the measured one.
    virtual float BeginFrame(float measuredSeconds) = 0;
    // A notification about to be sent (value: paused / focused; true for a quit). False drops it.
    virtual bool Notify(Notification kind, bool value) = 0;
    virtual std::int64_t ReadInt(OutsideChannel channel, std::int64_t live) = 0;
    virtual std::string ReadText(OutsideChannel channel, std::string live) = 0;
    // Something that came in by itself was taken in now.
    virtual void Arrived(OutsideChannel channel, const std::string& what) = 0;
    // Playing back: the recorded arrival due at this point, if any (consumed).
    virtual bool TakeArrival(OutsideChannel channel, std::string& what) = 0;
    [[nodiscard]] virtual bool replaying() const = 0;
};

class Outside {
  public:
    [[nodiscard]] static std::int64_t ReadInt(OutsideChannel channel, std::int64_t live);
    [[nodiscard]] static std::string ReadText(OutsideChannel channel, std::string live);
    static void Arrived(OutsideChannel channel, const std::string& what);
    [[nodiscard]] static bool TakeArrival(OutsideChannel channel, std::string& what);
    // Whether a recording plays back on the current engine (O3).
    [[nodiscard]] static bool Replaying();
};

// A moment of the wall clock with the local time zone's offset at that moment.
struct WallTime {
    std::int64_t unixMicroseconds = 0;  // since 1 January 1970 UTC
    std::int32_t utcOffsetSeconds = 0;  // local time = UTC + offset; -18 h to +18 h
};

class WallClock {
  public:
    // Now, through Outside (two readings: WallClock, then UtcOffset).
    [[nodiscard]] static WallTime Now();
};

}  // namespace Platform
