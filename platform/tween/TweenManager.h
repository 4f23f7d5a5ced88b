#pragma once
// TweenManager: the engine system that owns and advances every tween of one engine
// (Engine::System<TweenManager>(), or TweenManager::Current()). It runs in FramePhase::Tweens,
// after Update: each playing tween advances by Time::deltaTime() (or Time::unscaledDeltaTime()
// when it ignores the time scale) and writes its value; completion callbacks run here.
//
// Storage: tweens live in fixed-size chunks of slots that never move (so a callback may start or
// kill tweens while the manager walks them), with the values used every frame packed in 64-byte
// records and callbacks kept apart. Ended tweens free their slot at the end of the phase and the
// slot is reused by a later start, so after warm-up a tween start allocates nothing as long as its
// callbacks fit std::function's small buffer (two pointers, trivially copyable, e.g. a Ref).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Platform {

class Transform;

class TweenManager final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Tweens);
    static constexpr int kOrder = 0;

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager, made on first use; null when no engine exists.
    [[nodiscard]] static TweenManager* Current();

    void RunPhase(FramePhase phase) override;
    // Drops every tween without running callbacks.
    void OnShutdown() override;

    // Live tweens that are not inside a sequence (sequences count once).
    [[nodiscard]] int activeCount() const { return _liveTopLevel; }
    // Slots allocated so far: the peak number of live tweens, rounded up to whole chunks.
    [[nodiscard]] int slotCapacity() const { return static_cast<int>(_chunks.size()) * kChunkSize; }
    // Allocates room for this many live tweens now, so that starting them later allocates nothing.
    void Reserve(int tweens);

    // Per-target operations. They reach every tween outside a sequence whose target is `target`,
    // and every sequence that holds such a tween (the whole sequence is affected, since its parts
    // cannot be driven alone). Each returns the number of tweens reached.
    int KillTarget(ObjectId target, bool complete = false);
    // Jumps them to their end; callbacks run only when asked (tweens that loop forever are left).
    int CompleteTarget(ObjectId target, bool withCallbacks = false);
    int PauseTarget(ObjectId target);
    int PlayTarget(ObjectId target);
    [[nodiscard]] int CountTarget(ObjectId target) const;
    // Every tween, without callbacks unless complete is set.
    void KillAll(bool complete = false);

    // ---- construction, used by the motion functions of Tweens.h ----
    enum class Kind : std::uint8_t { Empty, Float, Int, Vector, Lerp, Jump, Punch, Shake, Sequence };
    // The transform value a motion writes. Rotations are Euler angles in degrees.
    enum class Property : std::uint8_t { None, Position, LocalPosition, Rotation, LocalRotation, LocalScale };
    enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

    // A motion of one transform value: end value (Lerp, Jump), punch (Punch) or strength (Shake).
    Tween NewTransformTween(Kind kind, Property property, Transform& target, Vector3 value, float duration);
    Tween NewFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
    Tween NewFloatFrom(float from, float to, std::function<void(float)> setter, float duration);
    Tween NewInt(int from, int to, std::function<void(int)> setter, float duration);
    // A vector read from `getter` when the tween starts and written through `setter` (interface
    // positions and other values that are not a transform's).
    Tween NewVector(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    // Does nothing for `seconds`, then completes (delayed calls, intervals).
    Tween NewEmpty(float seconds);
    Sequence NewSequence();

    void SetJumpOptions(Tween t, float jumpPower, int numJumps);
    // Segments: the number of swings (vibrato × duration, at least 2).
    void SetPunchOptions(Tween t, int segments, float elasticity);
    void SetShakeOptions(Tween t, int segments, float randomnessDegrees, bool fadeOut, std::uint32_t seed);
    void SetRotateMode(Tween t, RotateMode mode);

  private:
    friend class Tween;
    friend class Sequence;

    static constexpr int kChunkShift = 12;
    static constexpr int kChunkSize = 1 << kChunkShift;  // slots per chunk

    enum Flag : std::uint16_t {
        kPlaying = 1u << 0,
        kStarted = 1u << 1,  // start value read
        kComplete = 1u << 2,
        kKilled = 1u << 3,  // ended; the slot is freed at the next flush
        kFree = 1u << 4,
        kNested = 1u << 5,
        kAutoKill = 1u << 6,
        kRelative = 1u << 7,
        kUnscaled = 1u << 8,
        kHasFrom = 1u << 9,     // start value given at creation
        kFadeOut = 1u << 10,    // shakes
        kBeyond360 = 1u << 11,  // rotations: no shortest-way adjustment
        kSilent = 1u << 13,     // ended by its target's destruction: no callbacks
        kHasOnUpdate = 1u << 14,
    };

    // Read and written every frame; 64 bytes.
    struct alignas(64) Hot {
        float position = 0.0f;  // seconds into the current loop; negative while a delay runs
        float duration = 0.0f;  // one loop
        int loops = 1;          // -1 = forever
        int completedLoops = 0;
        Vector3 start;
        Vector3 change;            // end − start once started; before that the end value (or offset)
        Object* target = nullptr;  // valid while targetId is alive
        ObjectId targetId;
        Kind kind = Kind::Empty;
        Property property = Property::None;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        std::uint16_t flags = kFree;
    };
    // Read on starts, for parameterised easings, motions and sequences.
    struct Warm {
        std::uint32_t generation = 1;
        float delay = 0.0f;
        EaseParams easeParams;
        float motion = 0.0f;  // jump height, punch elasticity or shake randomness (degrees)
        int count = 0;        // number of jumps, punch or shake segments
        std::uint32_t seed = 0;
        Vector3 end;  // the exact end value of a value tween, set when it starts
        // Sequences: children in timeline order of insertion, and the timeline state.
        std::uint32_t parent = 0;
        std::uint32_t firstChild = 0;
        std::uint32_t lastChild = 0;
        std::uint32_t nextSibling = 0;
        std::uint32_t prevSibling = 0;
        float sequenceStart = 0.0f;  // this tween's start in its parent's timeline (delay included)
        float timeline = 0.0f;       // a sequence's timeline position last rendered
        float lastInsert = 0.0f;     // a sequence's insertion time for Join
    };
    struct Callbacks {
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        std::function<void()> onKill;
        std::function<float()> getFloat;
        std::function<void(int)> setInt;
        std::function<Vector3()> getVector;
        std::function<void(Vector3)> setVector;
    };
    struct Chunk {
        Hot hot[kChunkSize];
        Warm warm[kChunkSize];
        std::function<void(float)> setFloat[kChunkSize];
        Callbacks callbacks[kChunkSize];
    };

    Hot& HotOf(std::uint32_t i) { return _chunks[i >> kChunkShift]->hot[i & (kChunkSize - 1)]; }
    const Hot& HotOf(std::uint32_t i) const { return _chunks[i >> kChunkShift]->hot[i & (kChunkSize - 1)]; }
    Warm& WarmOf(std::uint32_t i) { return _chunks[i >> kChunkShift]->warm[i & (kChunkSize - 1)]; }
    const Warm& WarmOf(std::uint32_t i) const {
        return _chunks[i >> kChunkShift]->warm[i & (kChunkSize - 1)];
    }
    Callbacks& CallbacksOf(std::uint32_t i) {
        return _chunks[i >> kChunkShift]->callbacks[i & (kChunkSize - 1)];
    }
    std::function<void(float)>& SetterOf(std::uint32_t i) {
        return _chunks[i >> kChunkShift]->setFloat[i & (kChunkSize - 1)];
    }

    // Slot of a live handle, or 0.
    [[nodiscard]] std::uint32_t Resolve(const Tween& t) const;
    // Slot of a live handle that may be driven directly (not nested), or 0 with a warning.
    std::uint32_t ResolveTopLevel(const Tween& t, const char* operation) const;
    Tween Allocate(Kind kind, float duration);
    void AddChunk();

    // Ending and freeing.
    void KillSlot(std::uint32_t i, bool runOnKill);
    void ReleaseSlot(std::uint32_t i);
    void Flush();

    // Advancing (TweenUpdate.cpp).
    void Advance(std::uint32_t i, float dt);
    bool Startup(std::uint32_t i);
    void Render(std::uint32_t i, int loopIndex, float local, bool callbacks);
    void WriteValue(Hot& h, std::uint32_t i, float eased, int loopIndex, float linear);
    [[nodiscard]] float Eased(const Hot& h, std::uint32_t i, float linear) const;
    void GotoNested(std::uint32_t i, float time, bool callbacks);
    // A zero-length part of a timeline put back before its time: start value, not complete.
    void Rewind(std::uint32_t i);
    void TimelinePass(std::uint32_t seq, float from, float to, bool callbacks);
    void CompleteSlot(std::uint32_t i, bool withCallbacks);
    void RestartSlot(std::uint32_t i, bool includeDelay);
    [[nodiscard]] float FullDuration(std::uint32_t i) const;
    [[nodiscard]] bool TargetDead(const Hot& h) const;
    // One tween's share of the tween phase.
    void StepTween(std::uint32_t i, float scaled, float unscaled);
    [[nodiscard]] bool HoldsTarget(std::uint32_t i, ObjectId target) const;
    // Runs one of the slot's callbacks (if set) with releases deferred.
    void Call(std::uint32_t i, std::function<void()> Callbacks::*member);
    enum class Placement { Append, Join, Insert, Prepend };
    void PlaceInSequence(const Tween& seq, const Tween& child, Placement where, float at);

    Engine& _engine;
    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<std::uint32_t> _free;        // reusable slots (LIFO)
    std::vector<std::uint32_t> _freedLater;  // released this frame; reusable after the next flush
    std::vector<std::uint32_t> _active;      // top-level tweens in creation order
    std::vector<std::uint32_t> _pending;     // created since the last phase; join _active then
    std::vector<std::uint32_t> _killQueue;   // killed while callbacks ran
    int _depth = 0;                          // > 0 while walking or inside callbacks
    int _liveTopLevel = 0;
    bool _activeDirty = false;
};

}  // namespace Platform
