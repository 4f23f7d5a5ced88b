#pragma once
// Routines: resumable work owned by a MonoBehaviour, written as C++20 coroutines.
//
//   Routine Walk() { co_await WaitForSeconds{2}; MoveOn(); co_await NextFrame{}; }
//   StartCoroutine(Walk());
//
// StartCoroutine runs the routine at once up to its first wait. The engine resumes each wait at its
// point of the frame: NextFrame, WaitForSeconds (scaled), WaitForSecondsRealtime, WaitUntil and
// WaitWhile after the tweens; WaitForFixedUpdate after a physics step; WaitForEndOfFrame after
// rendering. A wait never resumes in the frame it began (except WaitForEndOfFrame). Awaiting another
// Routine starts it as a child of this one and resumes when it ends; awaiting a Coroutine handle waits
// for that routine to end. Every routine awaiting one resumes when it ends, however it ends (finished,
// stopped, its owner switched off), in the order they began to wait. A routine ends with its owner's
// deactivation or destruction, or by StopCoroutine; disabling the component alone does not stop it.
// A wait condition may end its own routine (stop it, switch off or destroy its owner): the routine then
// ends once the condition has returned. A routine or condition that throws ends the routine with a
// logged error (HookGuard.h). Waiting allocates nothing.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace Platform {

class MonoBehaviour;

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    Until,  // predicate true
    While,  // predicate false
    FixedUpdate,
    EndOfFrame,
    Child,  // another routine to end
};

// Handle of a running routine, returned by StartCoroutine.
struct Coroutine {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    // True while the routine has not ended.
    [[nodiscard]] bool IsRunning() const;
    bool operator==(const Coroutine&) const = default;
};

class Routine {
  public:
    struct promise_type {
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Wait state, read by the scheduler.
        std::uint32_t slot = 0;
        WaitKind wait = WaitKind::None;
        int waitFrame = 0;      // frame in which the wait began
        double wakeTime = 0.0;  // Seconds / SecondsRealtime
        bool (*predicate)(const void*) = nullptr;
        const void* predicateObject = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the frame over (to the scheduler).
    Handle Release() { return std::exchange(_h, {}); }
    [[nodiscard]] bool valid() const { return static_cast<bool>(_h); }

    // `co_await Child()` inside a routine: the child runs at once as part of this routine.
    struct ChildAwaiter {
        Handle child;
        Coroutine started{};
        bool await_ready();
        // False (go on at once) when the child ended without waiting.
        bool await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double seconds);
void SuspendOnPredicate(Routine::Handle h, WaitKind kind, bool (*pred)(const void*), const void* obj);
// False (go on at once) when the target has already ended or is the waiting routine itself.
bool SuspendOnRoutine(Routine::Handle h, Coroutine target);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::SecondsRealtime, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::FixedUpdate, 0.0); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate holds (checked once a frame).
template <class F>
struct WaitUntil {
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOnPredicate(h, WaitKind::Until, &Call, &predicate);
    }
    void await_resume() const noexcept {}
    static bool Call(const void* p) { return (*static_cast<const F*>(p))(); }
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Resumes in the first later frame in which the predicate no longer holds.
template <class F>
struct WaitWhile {
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOnPredicate(h, WaitKind::While, &Call, &predicate);
    }
    void await_resume() const noexcept {}
    static bool Call(const void* p) { return (*static_cast<const F*>(p))(); }
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

// `co_await handle` waits for a routine started elsewhere to end.
struct CoroutineAwaiter {
    Coroutine target;
    bool await_ready() const { return !target.IsRunning(); }
    bool await_suspend(Routine::Handle h) const { return detail::SuspendOnRoutine(h, target); }
    void await_resume() const noexcept {}
};
inline CoroutineAwaiter operator co_await(Coroutine c) {
    return CoroutineAwaiter{c};
}

}  // namespace Platform
