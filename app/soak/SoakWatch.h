#pragma once
// SoakWatch: samples, over a long run, every count that must stay bounded: the engine's (live objects,
// object slots, routines and their slots, timers, queued destruction, loaded scenes, behaviours on the
// hook lists), the tweens' (live, slots), physics' (colliders, bodies, trigger pairs), the main-thread
// dispatcher's queue, the listeners of scene loads, each object pool's idle copies and, when asked, the
// process's resident memory. It reads them only; nothing in the game changes.
//
// Rules:
//  W1. A sample is taken at the start of a frame (what the last one left, its destruction done) once
//      `sampleSeconds` of unscaled time have passed since the last, and the first at the first frame.
//      Series appear when their count first exists (a pool made later starts later).
//  W2. Growth (after `warmupSeconds`): the samples of each series past the warm-up are cut in thirds
//      by time; the series grew when the lowest value of the last third is above the lowest of the
//      first by more than the allowance: the most of 3, 5% of the first third's highest value and half
//      the swing of the first third (highest − lowest; the counts of a cinema swing with every show:
//      customers come and go, cash and litter lie about). Memory: 10%, at least 8 MiB. A leak raises the
//      floor a count comes back to; a burst only its peaks, so peaks are not compared. Fewer than six
//      samples past the warm-up say nothing.
//  W3. A pool whose idle copies are more than its limit + 1 breaks its own rule; that is reported too.
//      W2 does not judge a pool's idle copies: they are kept for reuse and grow with the most ever in
//      use at once (a pool first used late in a run, as the harvest's corn, rises from 0 then), and a
//      copy that is never given back still counts among the live objects, which W2 judges.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace Soak {

struct SoakSeries {
    std::string name;
    std::vector<std::pair<double, long long>> points;  // (seconds, value)
};

class SoakWatch final : public Platform::EngineSystem {
  public:
    static constexpr unsigned kPhases = Platform::PhaseBit(Platform::FramePhase::Input);
    static constexpr int kOrder = -900;

    explicit SoakWatch(Platform::Engine& engine) : _engine(engine) {}

    double sampleSeconds = 10.0;  // W1
    bool watchMemory = false;     // resident memory (meaningless under the address sanitizer)

    void RunPhase(Platform::FramePhase phase) override;
    // Takes a sample now, whatever the time.
    void Sample();

    [[nodiscard]] const std::vector<SoakSeries>& series() const { return _series; }
    [[nodiscard]] const SoakSeries* Find(const std::string& name) const;
    // W2 and W3: one line per series that grew or pool over its limit; empty when all held.
    [[nodiscard]] std::vector<std::string> Problems(double warmupSeconds) const;

  private:
    void Put(const std::string& name, long long value);

    Platform::Engine& _engine;
    std::vector<SoakSeries> _series;
    std::vector<std::string> _poolFaults;
    double _now = 0;
    double _nextSample = 0;
};

// The growth test of W2 on one series; the reason when it grew, else empty.
[[nodiscard]] std::string GrowthOf(const SoakSeries& series, double warmupSeconds);

// Resident memory of this process, KiB (0 where it cannot be read).
[[nodiscard]] long long ResidentKiB();

}  // namespace Soak
