// Sections: the tween phase, advancing one tween, start values, rendering values (with the jump,
// punch and shake curves), sequences' timelines, completing and restarting.
#include <algorithm>
#include <cmath>

#include "platform/core/HookGuard.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

namespace {

// While one of these lives on _depth, Flush returns at once. The destructor also lowers the depth
// when a setter throws, so a failed tween cannot block releases for good.
struct DepthScope {
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    int& depth;
};

// The easings most tweens use, inlined into the walk; the rest go through EaseEvaluate.
inline float EaseCommon(Ease e, float t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            // Two parabolas that meet halfway: both give 0.5 at t = 0.5, and the second gives
            // 0.875 at 0.75 and exactly 1 at 1.
            return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
        default:
            return EaseEvaluate(e, t);
    }
}

bool IsRotation(TweenManager::Property p) {
    return p == TweenManager::Property::Rotation || p == TweenManager::Property::LocalRotation;
}

}  // namespace

// ---- the tween phase ----

void TweenManager::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    // Slots killed since the last phase are released first, so tweens that were started and killed
    // in between leave _pending before it is joined to _active.
    Flush();
    _active.insert(_active.end(), _pending.begin(), _pending.end());
    _pending.clear();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    {
        DepthScope scope(_depth);
        // The count can be fixed because the list keeps its size during the walk: new tweens go to
        // _pending, and Flush does nothing while the depth is raised.
        const std::size_t n = _active.size();
        std::size_t k = 0;
        while (k < n) {
            // One guard round the whole walk keeps the walk itself as tight as without one. A setter or
            // getter that throws ends its tween (killed, no callbacks), which would otherwise throw again
            // in every frame; the walk goes on with the next tween.
            try {
                for (; k < n; ++k) StepTween(_active[k], scaled, unscaled);
            } catch (...) {
                // The throw skipped the loop's increment, so k still names the tween that failed.
                const std::uint32_t i = _active[k];
                Hot& h = HotOf(i);
                detail::LogHookException("a tween", h.targetId.index ? h.target : nullptr, h.targetId);
                if (!(h.flags & (kKilled | kFree))) KillSlot(i, false);
                ++k;
            }
        }
    }
    Flush();
}

inline void TweenManager::StepTween(std::uint32_t i, float scaled, float unscaled) {
    Hot& h = HotOf(i);
    // True unless the tween is playing and none of the three blocking flags is set, so one
    // comparison covers all four states.
    if ((h.flags & (kPlaying | kKilled | kNested | kComplete)) != kPlaying) {
        // Paused or finished (auto-kill off) tweens still end with their target.
        if (!(h.flags & (kKilled | kNested)) && TargetDead(h)) {
            // kSilent goes on before the kill, so later code can tell that the target ended this
            // tween.
            h.flags |= kSilent;
            KillSlot(i, false);
        }
        return;
    }
    const float dt = (h.flags & kUnscaled) ? unscaled : scaled;
    // Fast path: a started single-play value tween in mid-flight, target alive.
    if (h.kind <= Kind::Lerp && h.kind != Kind::Empty && (h.flags & kStarted) && h.loops == 1 &&
        h.position >= 0.0f) {
        // Only kinds ordered up to Lerp come here, and with one loop the loop type has no effect.
        // A step that reaches the duration is left to Advance, which handles completion; this also
        // keeps zero durations away from the division.
        const float pos = h.position + dt;
        if (pos < h.duration && !TargetDead(h)) {
            h.position = pos;
            const float linear = pos / h.duration;
            // Easings without parameters avoid the Warm record, so the usual step reads little
            // beyond the 64-byte Hot record.
            const float eased = EaseUsesParams(h.ease) ? Eased(h, i, linear) : EaseCommon(h.ease, linear);
            if (h.kind == Kind::Float) {
                std::function<void(float)>& set = SetterOf(i);
                if (set) set(h.start.x + h.change.x * eased);
            } else {
                WriteValue(h, i, eased, 0, linear);
            }
            if (h.flags & kHasOnUpdate) Call(i, &Callbacks::onUpdate);
            return;
        }
    }
    // The fast path stores the position only when it handles the step, so Advance starts from the
    // old position and dt is not added twice.
    Advance(i, dt);
}

// A tween without a target has id index 0 and never counts as dead, so float, int and empty tweens
// run on regardless of objects.
bool TweenManager::TargetDead(const Hot& h) const {
    return h.targetId.index != 0 && !Object::IsAlive(h.targetId);
}

// The length a part takes up in its sequence's timeline: 2 seconds looped 3 times is 6. A loop
// count of 0 plays once, and an endless one gets an infinite end.
float TweenManager::FullDuration(std::uint32_t i) const {
    const Hot& h = HotOf(i);
    if (h.loops < 0) return Mathf::Infinity;
    return h.duration * static_cast<float>(h.loops < 1 ? 1 : h.loops);
}

// ---- advancing one tween ----

void TweenManager::Advance(std::uint32_t i, float dt) {
    // This reference stays usable through the callbacks below: chunks do not move, and RunPhase
    // keeps the depth raised, so a killed slot is not released or reused meanwhile.
    Hot& h = HotOf(i);
    if (TargetDead(h)) {
        h.flags |= kSilent;
        KillSlot(i, false);
        return;
    }
    // A delay is a negative position, and its overshoot carries into the motion. At −0.5 with a
    // step of 0.6, the tween begins 0.1 seconds in.
    float pos = h.position + dt;
    if (pos < 0.0f) {  // still in its delay
        h.position = pos;
        return;
    }
    // Start values are read only once the delay is over. Startup fails when a getter killed the
    // tween, and nothing may be written then.
    if (!(h.flags & kStarted) && !Startup(i)) return;

    const float d = h.duration;
    const int previousLoop = h.completedLoops;
    bool completes = false;
    int loopIndex = h.completedLoops;
    if (d <= 0.0f) {
        completes = true;  // a zero-length tween ends at its first advance, even when looping forever
        pos = 0.0f;
        // With 3 loops this gives 3 completed loops and index 2, the loop whose end is shown; an
        // endless tween gets 1 and index 0.
        h.completedLoops = h.loops < 1 ? 1 : h.loops;
        loopIndex = h.completedLoops - 1;
    } else if (pos >= d) {
        // A long frame can cross several loops. With d = 1 and pos = 2.3 there are 2 wraps and 0.3
        // is left over.
        const int wraps = static_cast<int>(pos / d);
        if (h.loops >= 0 && h.completedLoops + wraps >= h.loops) {
            completes = true;
            h.completedLoops = h.loops < 1 ? 1 : h.loops;
            // The index is that of the last loop, not one past it, because it decides which way a
            // yoyo ends and how far an incremental tween has moved. Setting pos to d makes
            // progress exactly 1.
            loopIndex = h.completedLoops - 1;
            pos = d;
        } else {
            h.completedLoops += wraps;
            pos -= static_cast<float>(wraps) * d;
            // Rounding in the subtraction can leave a tiny negative remainder or one equal to d;
            // either would put the tween outside its new loop.
            if (pos < 0.0f || pos >= d) pos = 0.0f;
            loopIndex = h.completedLoops;
        }
    }
    h.position = pos;

    if (h.kind == Kind::Sequence && loopIndex != previousLoop && d > 0.0f) {
        // Finish the loop that ended (its callbacks run), then rewind a restarting timeline.
        Warm& w = WarmOf(i);
        // Odd yoyo loops run from the end of the timeline to its start, so the loop being left
        // finishes at the eased value of 0 instead of 1.
        const bool backwards = h.loopType == LoopType::Yoyo && (previousLoop % 2 == 1);
        const float endOfLoop = EaseEvaluate(h.ease, backwards ? 0.0f : 1.0f, w.easeParams) * d;
        TimelinePass(i, w.timeline, endOfLoop, true);
        // The pass may have run a callback that killed this sequence, so nothing more may be
        // rendered.
        if (h.flags & kKilled) return;
        // Going back is silent, since it only sets the parts up for the next loop. A yoyo is
        // already where its next loop begins.
        if (h.loopType != LoopType::Yoyo) TimelinePass(i, w.timeline, 0.0f, false);
    }

    Render(i, loopIndex, pos, true);
    if (h.flags & kKilled) return;
    if (h.flags & kHasOnUpdate) Call(i, &Callbacks::onUpdate);
    if (!completes || (h.flags & kKilled)) return;
    // The state changes before onComplete, so the callback meets a finished tween that is no
    // longer playing.
    h.flags = static_cast<std::uint16_t>((h.flags | kComplete) & ~kPlaying);
    Call(i, &Callbacks::onComplete);
    // Auto-kill follows onComplete, so onKill is the last callback. The kKilled test covers an
    // onComplete that killed the tween itself.
    if ((h.flags & kAutoKill) && !(h.flags & kKilled)) KillSlot(i, true);
}

// ---- start values ----

namespace {

Vector3 Read(TweenManager::Property p, const Transform& t) {
    switch (p) {
        case TweenManager::Property::Position:
            return t.position();
        case TweenManager::Property::LocalPosition:
            return t.localPosition();
        case TweenManager::Property::Rotation:
            return t.eulerAngles();
        case TweenManager::Property::LocalRotation:
            return t.localEulerAngles();
        case TweenManager::Property::LocalScale:
            return t.localScale();
        case TweenManager::Property::None:
            break;
    }
    return {};
}

// Rotations are tweened as Euler angles on each axis and become a quaternion only here, so angles
// beyond 360 degrees can be passed through on the way.
void Write(TweenManager::Property p, Transform& t, Vector3 v) {
    switch (p) {
        case TweenManager::Property::Position:
            t.SetPosition(v);
            break;
        case TweenManager::Property::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case TweenManager::Property::Rotation:
            t.SetRotation(Quaternion::Euler(v));
            break;
        case TweenManager::Property::LocalRotation:
            t.SetLocalRotation(Quaternion::Euler(v));
            break;
        case TweenManager::Property::LocalScale:
            t.SetLocalScale(v);
            break;
        case TweenManager::Property::None:
            break;
    }
}

}  // namespace

bool TweenManager::Startup(std::uint32_t i) {
    // Turns change from the given end into a distance. With start 2 and end 5 it becomes 3; a
    // relative tween given 5 keeps 5 and ends at 7. This must run once only, which kStarted
    // ensures, or the start would be subtracted again.
    Hot& h = HotOf(i);
    const bool relative = (h.flags & kRelative) != 0;
    // Copied before the switch overwrites change, so the end can be stored later without rounding.
    const Vector3 givenEnd = h.change;  // the end value, or the offset of a relative tween
    switch (h.kind) {
        case Kind::Float:
            if (!(h.flags & kHasFrom)) {
                std::function<float()>& get = CallbacksOf(i).getFloat;
                h.start.x = get ? get() : 0.0f;
                // The getter is outside code and may have killed this very tween. Returning false
                // tells the callers to stop before they write anything.
                if (h.flags & (kKilled | kFree)) return false;
            }
            if (!relative) h.change.x -= h.start.x;
            break;
        case Kind::Int:
            if (!relative) h.change.x -= h.start.x;
            break;
        case Kind::Vector: {
            std::function<Vector3()>& get = CallbacksOf(i).getVector;
            h.start = get ? get() : Vector3();
            if (h.flags & (kKilled | kFree)) return false;
            if (!relative) h.change -= h.start;
            break;
        }
        case Kind::Lerp:
        case Kind::Jump: {
            auto& t = *static_cast<Transform*>(h.target);
            h.start = Read(h.property, t);
            // A relative offset is already a distance. For rotations it also skips the
            // shortest-way step, so an offset of 720 degrees still makes two full turns.
            if (relative) break;
            // From 350 to 10 degrees the shortest way is +20, not −340. With kBeyond360 the plain
            // difference of −340 is kept.
            if (IsRotation(h.property) && !(h.flags & kBeyond360)) {
                // The shortest way on each axis.
                h.change = Vector3(Mathf::DeltaAngle(h.start.x, h.change.x),
                                   Mathf::DeltaAngle(h.start.y, h.change.y),
                                   Mathf::DeltaAngle(h.start.z, h.change.z));
            } else {
                h.change -= h.start;
            }
            break;
        }
        case Kind::Punch:
        case Kind::Shake:
            // The start is the rest value the swings move around. change stays as given, because
            // it holds the punch or the strength and not an end.
            h.start = Read(h.property, *static_cast<Transform*>(h.target));
            break;
        case Kind::Empty:
        case Kind::Sequence:
            break;
    }
    // The exact end: the given value, or start + offset for relative tweens and shortest-way turns.
    const bool givenIsEnd =
        !relative && (h.kind == Kind::Float || h.kind == Kind::Vector ||
                      ((h.kind == Kind::Lerp || h.kind == Kind::Jump) && !IsRotation(h.property)));
    // For the turn from 350 to 10 degrees this stores 370, the same orientation, which the motion
    // reaches without jumping back a full turn.
    WarmOf(i).end = givenIsEnd ? givenEnd : h.start + h.change;
    h.flags |= kStarted;
    return true;
}

// ---- rendering values ----

float TweenManager::Eased(const Hot& h, std::uint32_t i, float linear) const {
    if (EaseUsesParams(h.ease)) return EaseEvaluate(h.ease, linear, WarmOf(i).easeParams);
    return EaseEvaluate(h.ease, linear);
}

void TweenManager::Render(std::uint32_t i, int loopIndex, float local, bool callbacks) {
    Hot& h = HotOf(i);
    if (h.kind == Kind::Empty) return;
    // A zero-length tween counts as being at its end, which also avoids dividing by zero.
    float linear = h.duration > 0.0f ? local / h.duration : 1.0f;
    // Odd yoyo loops are mirrored before easing, so the way back retraces the way out: a quarter
    // into loop 1 shows the value for 0.75.
    if (h.loopType == LoopType::Yoyo && (loopIndex % 2 == 1)) linear = 1.0f - linear;
    const float eased = Eased(h, i, linear);
    if (h.kind == Kind::Sequence) {
        // A sequence's ease bends its whole timeline, so the position may run backwards or
        // overshoot. TimelinePass therefore needs the last position as well as the new one.
        TimelinePass(i, WarmOf(i).timeline, eased * h.duration, callbacks);
        return;
    }
    WriteValue(h, i, eased, loopIndex, linear);
}

namespace {

// Cumulative share of the duration at the start of segment k of n, for segments that grow
// linearly in length (each later swing lasts longer) or, when `even`, have equal lengths.
float SegmentStart(int k, int n, bool even) {
    if (even) return static_cast<float>(k) / static_cast<float>(n);
    // With n = 4 the segments start at 0, 0.1, 0.3 and 0.6 and the last ends at 1, so their
    // lengths are in the ratio 1 : 2 : 3 : 4.
    return static_cast<float>(k) * static_cast<float>(k + 1) /
           (static_cast<float>(n) * static_cast<float>(n + 1));
}

int SegmentAt(float linear, int n, bool even, float& fraction) {
    int k;
    if (even) {
        k = static_cast<int>(linear * static_cast<float>(n));
    } else {
        // Inverts SegmentStart by solving k(k + 1) = x. For linear = 0.5 and n = 4, x is 10 and
        // the root gives 2.7, so k = 2; that segment runs from 0.3 to 0.6, and the fraction is
        // about 0.67.
        const float x = linear * static_cast<float>(n) * static_cast<float>(n + 1);
        k = static_cast<int>((std::sqrt(1.0f + 4.0f * x) - 1.0f) * 0.5f);
    }
    // Progress of exactly 1 would give k = n, one past the last segment. The two loops below
    // correct a root that rounding put on the wrong side of a boundary.
    k = std::clamp(k, 0, n - 1);
    while (k + 1 < n && SegmentStart(k + 1, n, even) <= linear) ++k;
    while (k > 0 && SegmentStart(k, n, even) > linear) --k;
    const float a = SegmentStart(k, n, even);
    const float b = SegmentStart(k + 1, n, even);
    fraction = b > a ? Mathf::Clamp01((linear - a) / (b - a)) : 1.0f;
    return k;
}

// Punch waypoint i of n: +punch, then alternately −punch × elasticity and +punch, shrinking
// linearly; the last one is the rest value.
Vector3 PunchPoint(Vector3 punch, int i, int n, float elasticity) {
    // Index −1 is the rest value before the first swing, and n − 1 the return to it. For a punch
    // of 1, n = 4 and elasticity 0.5, the waypoints are 1, −0.375, 0.5 and 0.
    if (i < 0 || i >= n - 1) return {};
    if (i == 0) return punch;
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    return (i % 2 == 1) ? punch * (-fade * elasticity) : punch * fade;
}

// The result depends only on seed and k, so a waypoint can be computed afresh each frame instead
// of being stored.
float Hash01(std::uint32_t seed, std::uint32_t k) {
    std::uint32_t x = seed + 0x9E3779B9u * (k + 1u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // The upper 24 bits fit a float exactly, and dividing by 2 to the power of 24 keeps the result
    // from 0 up to but not including 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// Shake waypoint i of n: a direction that turns about half a circle per swing, varied by up to
// ±randomness degrees in the plane and about the up axis, scaled by the strength per axis.
Vector3 ShakePoint(Vector3 strength, int i, int n, float randomness, bool fadeOut, std::uint32_t seed) {
    if (i < 0 || i >= n - 1) return {};
    const auto u = static_cast<std::uint32_t>(i);
    // Hash 0 gives the first direction, shared by all waypoints. Waypoint i then uses hashes 2i +
    // 1 and 2i + 2, so no two waypoints share a number. With no randomness the shake goes back and
    // forth on one line.
    const float angle = Hash01(seed, 0) * 360.0f + 180.0f * static_cast<float>(i) +
                        (Hash01(seed, 2 * u + 1) * 2.0f - 1.0f) * randomness;
    const float yaw = (Hash01(seed, 2 * u + 2) * 2.0f - 1.0f) * randomness;
    const float rad = angle * Mathf::Deg2Rad;
    // The direction starts in the x-y plane; the yaw about the up axis is what gives it a z part.
    const Vector3 dir =
        Quaternion::AngleAxis(yaw, Vector3::up()) * Vector3(std::cos(rad), std::sin(rad), 0.0f);
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    return Vector3::Scale(dir, strength) * fade;
}

// Height share of one jump at phase u (0..1): out-quad up, then the same curve back down.
float Hop(float u) {
    // At u = 0.25 x is 0.5 and the height 0.75; at 0.5 it is the full 1; at 0.75 it is 0.75 again.
    const float x = u < 0.5f ? 2.0f * u : 2.0f - 2.0f * u;
    return x * (2.0f - x);
}

}  // namespace

void TweenManager::WriteValue(Hot& h, std::uint32_t i, float eased, int loopIndex, float linear) {
    Vector3 base = h.start;
    const bool incremental = h.loopType == LoopType::Incremental;
    // Each finished loop moves the base by one whole change. From 0 with a change of 10, halfway
    // through loop index 2 is 20 + 5 = 25.
    if (incremental && loopIndex > 0) base += h.change * static_cast<float>(loopIndex);
    // At the end the exact end value is written: start + (end − start) can round away a tiny end
    // value (1 + (ε − 1) is 0 in floats), and shrinking to ε must not end at 0.
    const bool exactEnd = eased == 1.0f && !incremental;
    switch (h.kind) {
        case Kind::Float: {
            std::function<void(float)>& set = SetterOf(i);
            if (set) set(exactEnd ? WarmOf(i).end.x : base.x + h.change.x * eased);
            return;
        }
        case Kind::Int: {
            std::function<void(int)>& set = CallbacksOf(i).setInt;
            if (set) set(Mathf::RoundToInt(base.x + h.change.x * eased));
            return;
        }
        case Kind::Vector: {
            std::function<void(Vector3)>& set = CallbacksOf(i).setVector;
            if (set) set(exactEnd ? WarmOf(i).end : base + h.change * eased);
            return;
        }
        case Kind::Lerp:
            // The target is used here without a test, so callers must have checked TargetDead
            // first.
            Write(h.property, *static_cast<Transform*>(h.target),
                  exactEnd ? WarmOf(i).end : base + h.change * eased);
            return;
        case Kind::Jump: {
            const Warm& w = WarmOf(i);
            Vector3 p = exactEnd ? w.end : base + h.change * eased;
            // The whole part counts finished jumps and the fraction is the place within the
            // current one. With 2 jumps and eased at 0.75 the phase is 1.5, the top of the second
            // jump. Both ends are left out below, so take-off and landing keep their exact height.
            const float phase = eased * static_cast<float>(w.count);
            if (phase > 0.0f && phase < static_cast<float>(w.count))
                p.y += w.motion * Hop(phase - std::floor(phase));
            Write(h.property, *static_cast<Transform*>(h.target), p);
            return;
        }
        case Kind::Punch:
        case Kind::Shake: {
            const Warm& w = WarmOf(i);
            const bool punch = h.kind == Kind::Punch;
            const bool even = !punch && !(h.flags & kFadeOut);
            float fraction = 0.0f;
            // The segment comes from linear progress and the ease is applied inside each swing.
            // Easing the whole motion as well would distort the segment lengths.
            const int k = SegmentAt(Mathf::Clamp01(linear), w.count, even, fraction);
            const float f = Eased(h, i, fraction);
            Vector3 a, b;
            if (punch) {
                // In the first segment k − 1 is −1, which yields the rest value, so the motion
                // leaves from the start without a jump.
                a = PunchPoint(h.change, k - 1, w.count, w.motion);
                b = PunchPoint(h.change, k, w.count, w.motion);
            } else {
                const bool fade = (h.flags & kFadeOut) != 0;
                a = ShakePoint(h.change, k - 1, w.count, w.motion, fade, w.seed);
                b = ShakePoint(h.change, k, w.count, w.motion, fade, w.seed);
            }
            // Measured from h.start and not from base, so looping does not shift the rest value.
            // The last waypoint is zero, which brings the target back to its start.
            Write(h.property, *static_cast<Transform*>(h.target), h.start + a + (b - a) * f);
            return;
        }
        case Kind::Empty:
        case Kind::Sequence:
            return;
    }
}

// ---- sequences ----

void TweenManager::GotoNested(std::uint32_t i, float time, bool callbacks) {
    // Places a part at an absolute time within its own span, loops included, instead of adding a
    // step. The same call therefore serves forward, backward and repeated passes.
    Hot& h = HotOf(i);
    if (h.flags & (kKilled | kFree)) return;
    if (TargetDead(h)) return;  // its target is gone: it is skipped, silently
    if (!(h.flags & kStarted) && !Startup(i)) return;
    const int loops = h.loops < 1 ? 1 : h.loops;
    const float d = h.duration;
    // For 3 loops of 2 seconds, time 5 is loop index 2 at 1 second. Time 6 is the end: index 2 at
    // the full 2 seconds.
    const bool atEnd = time >= d * static_cast<float>(loops);
    int loopIndex = loops - 1;
    float local = d;
    if (d <= 0.0f) {
        local = 0.0f;
    } else if (!atEnd) {
        loopIndex = std::min(static_cast<int>(time / d), loops - 1);
        local = std::clamp(time - static_cast<float>(loopIndex) * d, 0.0f, d);
    }
    // A nested sequence entering another loop first takes its timeline to the edge it crossed, d
    // going forward or 0 going back, so that parts near that edge are not left halfway.
    if (h.kind == Kind::Sequence && h.completedLoops != loopIndex && d > 0.0f && !atEnd) {
        Warm& w = WarmOf(i);
        if (h.loopType != LoopType::Yoyo)
            TimelinePass(i, w.timeline, loopIndex > h.completedLoops ? d : 0.0f, callbacks);
    }
    h.position = local;
    h.completedLoops = atEnd ? loops : loopIndex;
    Render(i, loopIndex, local, callbacks);
    if (callbacks && (h.flags & kHasOnUpdate)) Call(i, &Callbacks::onUpdate);
    if (atEnd) {
        // kComplete makes onComplete run once per arrival at the end, though later passes may
        // touch this part again. There is no auto-kill here: the part must outlast its end so the
        // sequence can replay it.
        if (!(h.flags & kComplete)) {
            h.flags |= kComplete;
            if (callbacks) Call(i, &Callbacks::onComplete);
        }
    } else {
        // Moving back before the end re-arms onComplete for the next arrival.
        h.flags &= static_cast<std::uint16_t>(~kComplete);
    }
}

void TweenManager::Rewind(std::uint32_t i) {
    Hot& h = HotOf(i);
    if (h.flags & (kKilled | kFree)) return;
    // A part that never started has no start value to restore, and empty parts and sequences have
    // no value of their own.
    if ((h.flags & kStarted) && h.kind != Kind::Empty && h.kind != Kind::Sequence && !TargetDead(h))
        WriteValue(h, i, Eased(h, i, 0.0f), 0, 0.0f);
    h.flags &= static_cast<std::uint16_t>(~kComplete);
    h.position = 0.0f;
    h.completedLoops = 0;
}

void TweenManager::TimelinePass(std::uint32_t seq, float from, float to, bool callbacks) {
    // Moves the parts from one timeline position to another: forward in list order, backward in
    // reverse. When several parts write the same property, going back thus undoes the later ones
    // first and the earliest start value is what remains.
    const Hot& s = HotOf(seq);
    if (to >= from) {
        for (std::uint32_t c = WarmOf(seq).firstChild; c; c = WarmOf(c).nextSibling) {
            if (s.flags & kKilled) return;
            const float cs = WarmOf(c).sequenceStart;
            const float ce = cs + FullDuration(c);
            // Both bounds are inclusive, so a zero-length part exactly at either position is
            // visited. From 1 to 2, a part spanning 1.5 to 3 is placed at its own time 0.5.
            if (cs > to || ce < from) continue;
            // Compared on the timeline, so that rounding in to − cs cannot stop a tween short of its end.
            GotoNested(c, to >= ce ? FullDuration(c) : std::max(0.0f, to - cs), callbacks);
        }
    } else {
        for (std::uint32_t c = WarmOf(seq).lastChild; c; c = WarmOf(c).prevSibling) {
            if (s.flags & kKilled) return;
            const float cs = WarmOf(c).sequenceStart;
            const float ce = cs + FullDuration(c);
            if (ce < to || cs > from) continue;
            // GotoNested cannot handle this case, because time 0 of a zero-length part is also its
            // end and would mark it complete.
            if (to <= cs && ce <= cs) {
                // A zero-length part (a callback) the timeline went back over: it has not happened
                // yet, so the next forward pass runs it again (every loop, and after a restart).
                Rewind(c);
                continue;
            }
            // Parts passed over completely go to exactly 0, so they show their start value
            // whatever the size of the step.
            GotoNested(c, to <= cs ? 0.0f : (to >= ce ? FullDuration(c) : to - cs), callbacks);
        }
    }
    // The next pass starts from here, so the position is stored even when the parts were moved
    // silently.
    if (!(s.flags & kFree)) WarmOf(seq).timeline = to;
}

// ---- completing and restarting ----

void TweenManager::CompleteSlot(std::uint32_t i, bool withCallbacks) {
    // Jumps over any remaining delay and loops in one step. Tweens that are already complete or
    // loop forever are left as they are.
    Hot& h = HotOf(i);
    if (h.flags & (kKilled | kFree | kComplete) || h.loops < 0) return;
    if (TargetDead(h)) {
        h.flags |= kSilent;
        KillSlot(i, false);
        return;
    }
    // A tween that has not started must read its start first, or change would still hold the given
    // end and the result would be wrong.
    if (!(h.flags & kStarted) && !Startup(i)) return;
    const int loops = h.loops < 1 ? 1 : h.loops;
    h.position = h.duration;
    h.completedLoops = loops;
    // The last loop decides the final value: a yoyo with 2 loops ends back at its start, because
    // loop index 1 is mirrored.
    Render(i, loops - 1, h.duration, withCallbacks);
    if (h.flags & kKilled) return;
    h.flags = static_cast<std::uint16_t>((h.flags | kComplete) & ~kPlaying);
    if (withCallbacks) Call(i, &Callbacks::onComplete);
    if ((h.flags & kAutoKill) && !(h.flags & kKilled)) KillSlot(i, withCallbacks);
}

void TweenManager::RestartSlot(std::uint32_t i, bool includeDelay) {
    Hot& h = HotOf(i);
    Warm& w = WarmOf(i);
    // Winding the timeline back restores the parts' start values and clears their completed state,
    // so their callbacks can run again. It is silent, since nothing has been replayed yet.
    if ((h.flags & kStarted) && h.kind == Kind::Sequence) TimelinePass(i, w.timeline, 0.0f, false);
    if (h.flags & (kKilled | kFree)) return;
    h.completedLoops = 0;
    // The negative position makes Advance wait out the delay again before any motion.
    h.position = includeDelay ? -w.delay : 0.0f;
    h.flags = static_cast<std::uint16_t>((h.flags & ~kComplete) | kPlaying);
    // kStarted stays set, so the replay uses the start value read the first time and not the
    // current one. It is written at once, without waiting for the next phase.
    if ((h.flags & kStarted) && h.kind != Kind::Sequence && !TargetDead(h)) Render(i, 0, 0.0f, false);
}

}  // namespace Platform
