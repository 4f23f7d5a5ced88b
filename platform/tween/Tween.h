#pragma once
// Tween: a handle to one running tween of the current engine's TweenManager (index + generation,
// zero = none). Handles are copied freely and checked on every use: once the tween has been killed
// (or auto-killed on completion) its slot is reused for new tweens, and every old handle reads as
// inactive and does nothing, so a stale handle can never drive someone else's tween.
//
// Contract, as the game's motions rely on it:
// - A tween starts playing at once and advances in the frame's tween phase, first in the phase after
//   its creation; its start value is read from its target when it first advances (after any delay).
// - Default easing OutQuad (Linear for a sequence and a jump); auto-kill on; scaled time.
// - Complete jumps to the end value and runs OnComplete; Kill runs no OnComplete (only OnKill).
// - A tween whose target has been destroyed ends silently in the next tween phase, even when paused
//   or finished with auto-kill off: nothing is written, no callback runs.
// - Tweens placed in a sequence are driven by it: their own Play / Pause / Kill / Complete are
//   refused with a warning; their delay becomes an offset in the sequence's timeline.
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace Platform {

class Object;

enum class LoopType : std::uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the previous ended (start + change × loop)
};

class Tween {
  public:
    constexpr Tween() = default;

    // Alive: neither killed nor auto-killed. A completed tween with auto-kill off stays active.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    // True for tweens placed inside a sequence.
    [[nodiscard]] bool IsNested() const;
    // One loop, in seconds (the timeline length for a sequence).
    [[nodiscard]] float duration() const;
    // Seconds into the current loop (negative while a delay runs).
    [[nodiscard]] float elapsed() const;
    [[nodiscard]] int completedLoops() const;
    [[nodiscard]] int loops() const;
    [[nodiscard]] Ease ease() const;

    // Settings. They return the handle for chaining; on an inactive handle they do nothing.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    // loops: the number of plays (1 = once, -1 = forever). Ignored once the tween has started.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the first loop starts.
    Tween& SetDelay(float seconds);
    // The end value is an offset from the start value. Ignored (with a warning) once started.
    Tween& SetRelative(bool relative = true);
    // Default on: the tween is killed right after it completes.
    Tween& SetAutoKill(bool autoKill);
    // true: advance with the unscaled frame time (ignoring Time::timeScale).
    Tween& SetUpdate(bool ignoreTimeScale);
    // The object the tween belongs to, for the per-target operations and the liveness check.
    // Transform motions set it themselves.
    Tween& SetTarget(const Object* target);

    // Callbacks run on the main thread in the tween phase (or inside Complete / Kill).
    Tween& OnComplete(std::function<void()> callback);
    // After every advance that wrote a value.
    Tween& OnUpdate(std::function<void()> callback);
    // When the tween is killed for any reason, including auto-kill after completion (not when its
    // target's destruction ends it silently).
    Tween& OnKill(std::function<void()> callback);

    void Play();
    void Pause();
    // Back to the start value and playing again; includeDelay runs the delay again.
    void Restart(bool includeDelay = true);
    // complete: jump to the end first (running OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end value (the end of the last loop). No effect on tweens that loop forever.
    void Complete(bool withCallbacks = true);

    [[nodiscard]] std::uint32_t index() const { return _index; }
    [[nodiscard]] std::uint32_t generation() const { return _generation; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

  protected:
    friend class TweenManager;
    constexpr Tween(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// A tween made of other tweens laid on a timeline. Tweens can be added until the sequence first
// advances. Its own easing (default Linear) warps the time of the whole timeline; its loops repeat
// the timeline. Callbacks placed on the timeline run when the timeline passes them playing forward.
class Sequence : public Tween {
  public:
    constexpr Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the tween appended or inserted last.
    Sequence& Join(Tween tween);
    // At an absolute time, in seconds from the start of the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    // Before everything already placed (which moves later by the tween's length).
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  private:
    friend class TweenManager;
    constexpr Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

}  // namespace Platform
