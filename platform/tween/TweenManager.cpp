// Sections: current manager, slots (allocation, ending, flushing), construction, handle operations,
// sequence building, per-target operations. Advancing and rendering are in TweenUpdate.cpp.
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/HookGuard.h"
#include "platform/core/Transform.h"

namespace Platform {

// ---- current manager ----

namespace {
// The manager last looked up, with its engine: handle operations run often and the engine's system
// lookup is a hash-map search. The manager clears this when it is destroyed.
Engine* gCachedEngine = nullptr;
TweenManager* gCachedManager = nullptr;

// Keeps releases deferred while the manager's state is being walked or callbacks run.
struct DepthScope {
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    int& depth;
};
}  // namespace

// Room is reserved up front so that usual tween counts do not reallocate these index lists. No
// chunk is made here; the first Allocate or Reserve adds one.
TweenManager::TweenManager(Engine& engine) : _engine(engine) {
    _active.reserve(1024);
    _pending.reserve(1024);
    _killQueue.reserve(256);
    _freedLater.reserve(1024);
}

// The cache is cleared only when it points at this manager, since another engine's manager may
// hold it by now. Left in place, it would dangle, and a later engine built at the same address
// would match gCachedEngine and get the dead manager.
TweenManager::~TweenManager() {
    if (gCachedManager == this) {
        gCachedManager = nullptr;
        gCachedEngine = nullptr;
    }
}

// The shutdown test comes before the cache test, so a cached manager is not handed out once its
// engine has shut down. Callers must expect null in that case and when there is no engine.
TweenManager* TweenManager::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    if (e.isShutDown()) return nullptr;
    if (gCachedEngine == &e && gCachedManager) return gCachedManager;
    gCachedManager = &e.System<TweenManager>();
    gCachedEngine = &e;
    return gCachedManager;
}

// KillSlot only marks and queues slots and leaves both lists untouched, so they can be walked
// directly. Flush then releases everything in one go.
void TweenManager::OnShutdown() {
    for (std::uint32_t i : _active) KillSlot(i, false);
    for (std::uint32_t i : _pending) KillSlot(i, false);
    Flush();
}

// ---- slots ----

void TweenManager::AddChunk() {
    // The chunk number forms the high bits of a slot index and the place within the chunk the low
    // 12 bits. The second chunk therefore starts at 4096, and slot 5000 is place 904 of chunk 1.
    const std::uint32_t base = static_cast<std::uint32_t>(_chunks.size()) << kChunkShift;
    _chunks.push_back(std::make_unique<Chunk>());
    _free.reserve(_free.size() + kChunkSize);
    // Lowest index on top, so that tweens started together sit next to each other in memory.
    for (int k = kChunkSize - 1; k >= 0; --k) {
        std::uint32_t i = base + static_cast<std::uint32_t>(k);
        if (i != 0) _free.push_back(i);  // slot 0 is the null handle
    }
}

// Free slots already at hand count towards the request. With nothing allocated, Reserve(5000) adds
// two chunks: the first yields 4095 slots because slot 0 is held back, the second brings the total
// to 8191.
void TweenManager::Reserve(int tweens) {
    while (static_cast<int>(_free.size()) < tweens) AddChunk();
    const auto n = static_cast<std::size_t>(tweens);
    _active.reserve(_active.size() + n);
    _pending.reserve(_pending.size() + n);
    _freedLater.reserve(n);
    _killQueue.reserve(n);
}

// The new tween goes on _pending, not _active, so it may be made during a walk of _active. It
// first advances in the next tween phase.
Tween TweenManager::Allocate(Kind kind, float duration) {
    if (_free.empty()) AddChunk();
    const std::uint32_t i = _free.back();
    _free.pop_back();
    Hot& h = HotOf(i);
    h = Hot{};
    h.kind = kind;
    // Negative durations, and NaN, which fails the comparison, become 0, so later code only has to
    // tell zero from positive.
    h.duration = duration > 0.0f ? duration : 0.0f;
    h.flags = kPlaying | kAutoKill;
    h.ease =
        (kind == Kind::Sequence || kind == Kind::Jump || kind == Kind::Empty) ? Ease::Linear : Ease::OutQuad;
    Warm& w = WarmOf(i);
    // The generation must survive the reset of the record. Starting again at 1 would let old
    // handles to this slot match the new tween.
    const std::uint32_t gen = w.generation;
    w = Warm{};
    w.generation = gen;
    _pending.push_back(i);
    ++_liveTopLevel;
    return Tween(i, gen);
}

// The chunk test must come first, as WarmOf does no bounds check. A killed tween stops resolving
// at once, even though its slot is released only at a later flush.
std::uint32_t TweenManager::Resolve(const Tween& t) const {
    const std::uint32_t i = t._index;
    if (i == 0 || (i >> kChunkShift) >= _chunks.size()) return 0;
    if (WarmOf(i).generation != t._generation) return 0;
    if (HotOf(i).flags & (kFree | kKilled)) return 0;
    return i;
}

std::uint32_t TweenManager::ResolveTopLevel(const Tween& t, const char* operation) const {
    const std::uint32_t i = Resolve(t);
    if (i && (HotOf(i).flags & kNested)) {
        Debug::LogWarning(std::string("Tween: ") + operation +
                          " on a tween inside a sequence is ignored; drive the sequence");
        return 0;
    }
    return i;
}

// Killing happens in two steps: the slot is marked and queued here, then released by Flush when
// nothing is walking. References to its records thus stay usable for the code further up the
// stack.
void TweenManager::KillSlot(std::uint32_t i, bool runOnKill) {
    Hot& h = HotOf(i);
    if (h.flags & (kKilled | kFree)) return;
    // Marked before onKill runs, so a callback that kills the same tween again returns at the
    // first test and neither the count nor the queue is touched twice.
    h.flags = static_cast<std::uint16_t>((h.flags | kKilled) & ~kPlaying);
    if (!(h.flags & kNested)) --_liveTopLevel;
    if (h.kind == Kind::Sequence) {
        // Children are marked without running their onKill and are not queued themselves;
        // ReleaseSlot frees them along with their sequence.
        for (std::uint32_t c = WarmOf(i).firstChild; c; c = WarmOf(c).nextSibling) {
            HotOf(c).flags |= kKilled;
        }
    }
    if (runOnKill && !(h.flags & kSilent)) Call(i, &Callbacks::onKill);
    if (!(h.flags & kNested)) _activeDirty = true;
    _killQueue.push_back(i);
}

// Frees a sequence's children recursively before the sequence itself. The kFree test makes a
// second release harmless, so one slot cannot enter the free list twice.
void TweenManager::ReleaseSlot(std::uint32_t i) {
    Hot& h = HotOf(i);
    if (h.flags & kFree) return;
    Warm& w = WarmOf(i);
    if (h.kind == Kind::Sequence) {
        for (std::uint32_t c = w.firstChild; c;) {
            std::uint32_t next = WarmOf(c).nextSibling;
            ReleaseSlot(c);
            c = next;
        }
    }
    Callbacks& cb = CallbacksOf(i);
    cb.onComplete = nullptr;
    cb.onUpdate = nullptr;
    cb.onKill = nullptr;
    cb.getFloat = nullptr;
    cb.setInt = nullptr;
    cb.getVector = nullptr;
    cb.setVector = nullptr;
    SetterOf(i) = nullptr;
    h.flags = kFree;
    h.target = nullptr;
    h.targetId = {};
    // Raising the generation invalidates the handles to the ended tween. Zero is skipped on
    // wrap-around, so no slot ever carries generation 0.
    if (++w.generation == 0) w.generation = 1;
    _freedLater.push_back(i);
}

void TweenManager::Flush() {
    // Inside a walk or callback this does nothing; the outermost caller flushes once its
    // DepthScope has closed.
    if (_depth > 0) return;
    // The raised depth turns any nested Flush into a no-op. The loop below rereads the queue's
    // size, so an entry added while captures are destroyed is still handled.
    DepthScope scope(_depth);
    // Releasing clears callbacks, whose captures may own handles; nothing here calls user code.
    for (std::size_t k = 0; k < _killQueue.size(); ++k) ReleaseSlot(_killQueue[k]);
    _killQueue.clear();
    // The lists are swept once per flush, however many tweens ended, and keep their creation
    // order. Nested tweens are dropped too, because their sequence drives them.
    if (_activeDirty) {
        auto gone = [this](std::uint32_t i) { return (HotOf(i).flags & (kFree | kKilled | kNested)) != 0; };
        std::erase_if(_active, gone);
        std::erase_if(_pending, gone);
        _activeDirty = false;
    }
    // Released slots become reusable only after the lists were swept. If an index were reused
    // while still listed, the new tween would be listed twice and advance twice a frame.
    _free.insert(_free.end(), _freedLater.begin(), _freedLater.end());
    _freedLater.clear();
}

void TweenManager::Call(std::uint32_t i, std::function<void()> Callbacks::*member) {
    std::function<void()>& slotFn = CallbacksOf(i).*member;
    if (!slotFn) return;
    // Run a moved-out copy: the callback may replace its own slot's callbacks.
    std::function<void()> fn;
    // While the callback runs its slot is empty, so a nested Call for the same member returns
    // early instead of recursing.
    fn.swap(slotFn);
    const std::uint32_t gen = WarmOf(i).generation;
    {
        DepthScope scope(_depth);
        const Hot& h = HotOf(i);
        CallHook("a tween callback", h.targetId.index && Object::IsAlive(h.targetId) ? h.target : nullptr,
                 fn);
    }
    // The callback is put back for later runs, such as after a restart, but only if the slot still
    // holds the same tween and the callback did not install a replacement.
    if (WarmOf(i).generation == gen && !(HotOf(i).flags & kFree)) {
        std::function<void()>& again = CallbacksOf(i).*member;
        if (!again) again.swap(fn);
    }
}

// ---- construction ----

Tween TweenManager::NewTransformTween(Kind kind, Property property, Transform& target, Vector3 value,
                                      float duration) {
    // Until Startup runs, change holds the value as given: an end value, an offset, a punch or a
    // strength. The id is kept beside the pointer so that the target's life can be tested before
    // the pointer is used.
    Tween t = Allocate(kind, duration);
    Hot& h = HotOf(t._index);
    h.property = property;
    h.change = value;
    h.target = &target;
    h.targetId = target.id();
    return t;
}

// The getter is not called here but in Startup, after any delay, so the tween starts from the
// value found at that moment.
Tween TweenManager::NewFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
    Tween t = Allocate(Kind::Float, duration);
    HotOf(t._index).change = Vector3(end, 0.0f, 0.0f);
    CallbacksOf(t._index).getFloat = std::move(getter);
    SetterOf(t._index) = std::move(setter);
    return t;
}

// kHasFrom makes Startup keep this start value instead of looking for a getter, which this tween
// does not have.
Tween TweenManager::NewFloatFrom(float from, float to, std::function<void(float)> setter, float duration) {
    Tween t = Allocate(Kind::Float, duration);
    Hot& h = HotOf(t._index);
    h.start = Vector3(from, 0.0f, 0.0f);
    h.change = Vector3(to, 0.0f, 0.0f);
    h.flags |= kHasFrom;
    SetterOf(t._index) = std::move(setter);
    return t;
}

// Both ends are held as floats, which represent whole numbers exactly up to 16,777,216. WriteValue
// rounds each step back to an int.
Tween TweenManager::NewInt(int from, int to, std::function<void(int)> setter, float duration) {
    Tween t = Allocate(Kind::Int, duration);
    Hot& h = HotOf(t._index);
    h.start = Vector3(static_cast<float>(from), 0.0f, 0.0f);
    h.change = Vector3(static_cast<float>(to), 0.0f, 0.0f);
    h.flags |= kHasFrom;
    CallbacksOf(t._index).setInt = std::move(setter);
    return t;
}

Tween TweenManager::NewVector(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                              Vector3 end, float duration) {
    Tween t = Allocate(Kind::Vector, duration);
    HotOf(t._index).change = end;
    CallbacksOf(t._index).getVector = std::move(getter);
    CallbacksOf(t._index).setVector = std::move(setter);
    return t;
}

Tween TweenManager::NewEmpty(float seconds) {
    return Allocate(Kind::Empty, seconds);
}

Sequence TweenManager::NewSequence() {
    Tween t = Allocate(Kind::Sequence, 0.0f);
    return Sequence(t._index, t._generation);
}

// At least one jump is kept, because WriteValue multiplies progress by the count and 0 would
// flatten the arc.
void TweenManager::SetJumpOptions(Tween t, float jumpPower, int numJumps) {
    if (std::uint32_t i = Resolve(t)) {
        WarmOf(i).motion = jumpPower;
        WarmOf(i).count = numJumps < 1 ? 1 : numJumps;
    }
}

// Two segments are the minimum that moves anything: one swing out and one back to rest. With one,
// the only waypoint would be the rest value.
void TweenManager::SetPunchOptions(Tween t, int segments, float elasticity) {
    if (std::uint32_t i = Resolve(t)) {
        WarmOf(i).count = segments < 2 ? 2 : segments;
        WarmOf(i).motion = std::clamp(elasticity, 0.0f, 1.0f);
    }
}

// Fading also changes the timing: WriteValue gives fading shakes segments that grow longer and
// steady ones equal segments. The same seed and options repeat the same path.
void TweenManager::SetShakeOptions(Tween t, int segments, float randomnessDegrees, bool fadeOut,
                                   std::uint32_t seed) {
    if (std::uint32_t i = Resolve(t)) {
        WarmOf(i).count = segments < 2 ? 2 : segments;
        WarmOf(i).motion = std::clamp(randomnessDegrees, 0.0f, 180.0f);
        WarmOf(i).seed = seed;
        if (fadeOut)
            HotOf(i).flags |= kFadeOut;
        else
            HotOf(i).flags &= static_cast<std::uint16_t>(~kFadeOut);
    }
}

// The flag is read only in Startup, so the mode has to be set before the tween starts.
void TweenManager::SetRotateMode(Tween t, RotateMode mode) {
    if (std::uint32_t i = Resolve(t)) {
        if (mode == RotateMode::FastBeyond360)
            HotOf(i).flags |= kBeyond360;
        else
            HotOf(i).flags &= static_cast<std::uint16_t>(~kBeyond360);
    }
}

// ---- per-target operations ----

bool TweenManager::HoldsTarget(std::uint32_t i, ObjectId target) const {
    // The search goes down through nested sequences, so one matching part at any depth makes the
    // whole outer sequence count as holding the target.
    const Hot& h = HotOf(i);
    if (h.targetId == target) return true;
    if (h.kind != Kind::Sequence) return false;
    for (std::uint32_t c = WarmOf(i).firstChild; c; c = WarmOf(c).nextSibling) {
        if (HoldsTarget(c, target)) return true;
    }
    return false;
}

namespace {
// Elements are read by index, so a list that reallocates while it grows does no harm. A flush
// would shrink the lists, so callers whose function can run callbacks must hold a DepthScope.
template <class F>
void ForEachLive(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, F&& f) {
    // Indices first, then calls: callbacks may start tweens and grow the lists.
    for (std::size_t k = 0, n = a.size(); k < n; ++k) f(a[k]);
    for (std::size_t k = 0, n = b.size(); k < n; ++k) f(b[k]);
}
}  // namespace

int TweenManager::KillTarget(ObjectId target, bool complete) {
    if (target.index == 0) return 0;
    int n = 0;
    {
        DepthScope scope(_depth);
        ForEachLive(_active, _pending, [&](std::uint32_t i) {
            const Hot& h = HotOf(i);
            if (h.flags & (kFree | kKilled | kNested) || !HoldsTarget(i, target)) return;
            // CompleteSlot may already have killed the tween through auto-kill, and KillSlot then
            // does nothing. It still ends tweens that loop forever or have auto-kill off.
            if (complete) CompleteSlot(i, true);
            KillSlot(i, complete);
            ++n;
        });
    }
    Flush();
    return n;
}

int TweenManager::CompleteTarget(ObjectId target, bool withCallbacks) {
    if (target.index == 0) return 0;
    int n = 0;
    {
        DepthScope scope(_depth);
        ForEachLive(_active, _pending, [&](std::uint32_t i) {
            const Hot& h = HotOf(i);
            // Tweens that loop forever have no end to jump to, so they are neither changed nor
            // counted.
            if (h.flags & (kFree | kKilled | kNested) || h.loops < 0 || !HoldsTarget(i, target)) return;
            CompleteSlot(i, withCallbacks);
            ++n;
        });
    }
    Flush();
    return n;
}

// No callback runs here, so no DepthScope is needed. Tweens that were already paused are not
// counted.
int TweenManager::PauseTarget(ObjectId target) {
    if (target.index == 0) return 0;
    int n = 0;
    ForEachLive(_active, _pending, [&](std::uint32_t i) {
        Hot& h = HotOf(i);
        if (h.flags & (kFree | kKilled | kNested) || !HoldsTarget(i, target)) return;
        if (h.flags & kPlaying) ++n;
        h.flags &= static_cast<std::uint16_t>(~kPlaying);
    });
    return n;
}

int TweenManager::PlayTarget(ObjectId target) {
    if (target.index == 0) return 0;
    int n = 0;
    ForEachLive(_active, _pending, [&](std::uint32_t i) {
        Hot& h = HotOf(i);
        // Completed tweens are left out, since playing on from the end has no meaning; RestartSlot
        // clears that state.
        if (h.flags & (kFree | kKilled | kNested | kComplete | kPlaying) || !HoldsTarget(i, target)) return;
        h.flags |= kPlaying;
        ++n;
    });
    return n;
}

int TweenManager::CountTarget(ObjectId target) const {
    if (target.index == 0) return 0;
    int n = 0;
    ForEachLive(_active, _pending, [&](std::uint32_t i) {
        if (!(HotOf(i).flags & (kFree | kKilled | kNested)) && HoldsTarget(i, target)) ++n;
    });
    return n;
}

// Marks everything first and releases it in the final Flush, so a callback that kills other tweens
// cannot disturb the walk.
void TweenManager::KillAll(bool complete) {
    {
        DepthScope scope(_depth);
        ForEachLive(_active, _pending, [&](std::uint32_t i) {
            if (HotOf(i).flags & (kFree | kKilled | kNested)) return;
            if (complete && HotOf(i).loops >= 0) CompleteSlot(i, true);
            KillSlot(i, complete);
        });
    }
    Flush();
}

}  // namespace Platform
