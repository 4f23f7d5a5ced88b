/*
 * Records named counts of the running engine as series of timed points and judges afterwards
 * whether they grew. RunPhase decides when a sample is due, Sample reads the counts and Put
 * appends each to its series. Problems then runs GrowthOf over the series and adds the pool
 * faults, which come from the latest sample alone. Points carry unscaled engine time, so the
 * warm-up passed in must be on that clock too.
 */
#include "SoakWatch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "layer/pools/AnimatedResourceEntityPool.h"
#include "layer/pools/ItemPool.h"
#include "layer/pools/TextPool.h"
#include "platform/core/Asset.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/MainThreadDispatcher.h"
#include "platform/tween/TweenManager.h"

namespace Soak {

using namespace Platform;

namespace {
// GrowthOf recognises the memory series by this name to choose its allowance, so both uses must
// share it.
constexpr const char* kMemoryName = "resident memory KiB";

// Matches the names PutPools builds; a change to their form there must be made here too, or W2
// would start judging idle copies.
bool IsPoolIdle(const std::string& name) {
    return name.starts_with("pool ") && name.ends_with(" idle");
}

template <class Pool>
void PutPools(std::vector<std::pair<std::string, long long>>& out, std::vector<std::string>& faults) {
    for (Pool* pool : Assets::FindAll<Pool>()) {
        out.emplace_back("pool " + pool->name + " idle", pool->idleCount());
        // With a MaxSize of 20, 21 idle copies pass and 22 are reported. The cap of 10 faults is
        // shared by all pool types, as they fill the same list.
        if (pool->idleCount() > pool->MaxSize + 1 && faults.size() < 10)
            faults.push_back("pool " + pool->name + " keeps " + std::to_string(pool->idleCount()) +
                             " idle copies, over its limit of " + std::to_string(pool->MaxSize) + " + 1");
    }
}
}  // namespace

// The second number in statm is the resident size in pages: 1000 pages of 4096 bytes give 4000
// KiB.
long long ResidentKiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void SoakWatch::RunPhase(FramePhase) {
    _now = Time::unscaledTimeAsDouble();
    // The small slack keeps a rounding error in the summed time from pushing a due sample to the
    // next frame.
    if (_now + 1e-9 < _nextSample) return;
    Sample();
}

void SoakWatch::Sample() {
    _now = Time::unscaledTimeAsDouble();
    // Counted from the actual time, so a late sample shifts those after it, and a direct call to
    // Sample puts off the next one.
    _nextSample = _now + sampleSeconds;
    const EngineCounters c = _engine.counters();
    Put("live objects", c.liveObjects);
    Put("object slots", c.objectSlots);
    Put("running routines", c.runningRoutines);
    Put("routine slots", c.routineSlots);
    Put("invoke timers", c.pendingInvokes);
    Put("queued destructions", c.pendingDestroys);
    Put("loaded scenes", c.loadedScenes);
    Put("hooked behaviours", c.hookedBehaviours);
    if (const TweenManager* tweens = _engine.FindSystem<TweenManager>()) {
        Put("live tweens", tweens->activeCount());
        Put("tween slots", tweens->slotCapacity());
    }
    if (const PhysicsWorld* physics = _engine.FindSystem<PhysicsWorld>()) {
        Put("physics colliders", physics->colliderCount());
        Put("physics bodies", physics->bodyCount());
        Put("trigger pairs", physics->triggerPairCount());
    }
    if (const MainThreadDispatcher* dispatcher = _engine.FindSystem<MainThreadDispatcher>())
        Put("dispatcher queue", static_cast<long long>(dispatcher->pendingCount()));
    Put("scene-load listeners", SceneManager::sceneLoaded().SubscriberCount());
    std::vector<std::pair<std::string, long long>> pools;
    // Emptied at each sample, so a pool that has come back under its limit is no longer reported.
    _poolFaults.clear();
    using namespace Corvane::TillrunEngine::Pools;
    PutPools<ItemPool>(pools, _poolFaults);
    PutPools<TextPool>(pools, _poolFaults);
    PutPools<AnimatedResourceEntityPool>(pools, _poolFaults);
    for (const auto& [name, value] : pools) Put(name, value);
    if (watchMemory) Put(kMemoryName, ResidentKiB());
}

void SoakWatch::Put(const std::string& name, long long value) {
    auto it =
        std::find_if(_series.begin(), _series.end(), [&name](const SoakSeries& s) { return s.name == name; });
    if (it == _series.end()) {
        _series.push_back({name, {}});
        // push_back may move the storage, so the iterator is taken afresh.
        it = _series.end() - 1;
    }
    it->points.emplace_back(_now, value);
}

// The pointer leads into `_series` and may dangle once a later sample adds a new series.
const SoakSeries* SoakWatch::Find(const std::string& name) const {
    for (const SoakSeries& s : _series)
        if (s.name == name) return &s;
    return nullptr;
}

std::string GrowthOf(const SoakSeries& series, double warmupSeconds) {
    if (IsPoolIdle(series.name)) return {};  // W3 judges them
    std::vector<std::pair<double, long long>> after;
    for (const auto& p : series.points)
        if (p.first >= warmupSeconds) after.push_back(p);
    if (after.size() < 6) return {};
    const double from = after.front().first, span = after.back().first - from;
    long long firstLow = std::numeric_limits<long long>::max(),
              firstHigh = std::numeric_limits<long long>::min();
    long long lastLow = firstLow;
    for (const auto& [t, v] : after) {
        // Both bounds are inclusive and the middle third is ignored. For samples from 90 to 390 s,
        // the first third ends at 190 and the last begins at 290. The earliest and latest samples
        // always fall inside, so each low gets a real value.
        if (t <= from + span / 3.0) {
            firstLow = std::min(firstLow, v);
            firstHigh = std::max(firstHigh, v);
        }
        if (t >= from + span * 2.0 / 3.0) lastLow = std::min(lastLow, v);
    }
    const bool memory = series.name == kMemoryName;
    // With a first third between 100 and 140, the allowance is the most of 3, 7 and 20: a last low
    // of 120 passes, 121 is growth. For memory the 8 MiB floor decides until the first high passes
    // 81920 KiB.
    const long long allowance = memory ? std::max<long long>(8 * 1024, firstHigh / 10)
                                       : std::max({3LL, firstHigh / 20, (firstHigh - firstLow) / 2});
    if (lastLow - firstLow <= allowance) return {};
    char line[256];
    std::snprintf(line, sizeof line, "%s grew: its lowest rose from %lld to %lld (allowance %lld)",
                  series.name.c_str(), firstLow, lastLow, allowance);
    return line;
}

std::vector<std::string> SoakWatch::Problems(double warmupSeconds) const {
    std::vector<std::string> out;
    for (const SoakSeries& s : _series)
        if (std::string why = GrowthOf(s, warmupSeconds); !why.empty()) out.push_back(std::move(why));
    out.insert(out.end(), _poolFaults.begin(), _poolFaults.end());
    return out;
}

}  // namespace Soak
