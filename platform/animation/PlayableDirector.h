#pragma once
// PlayableDirector: plays a timeline — a span of `duration` seconds with activation clips (objects
// shown only while the time is inside their clip) and signals (callbacks at a time). Time advances in
// the animator phase of each frame by the scaled frame time (or unscaled, by timeUpdateMode). At the
// end the wrap mode decides: Hold stays on the last frame while still playing, Loop starts over
// (signals fire again), None stops (time back to 0, `stopped` raised).
//
// Signals fire once for each time the playhead passes them (a signal at 0 fires on the first
// evaluation after Play). Activation clips are applied on every evaluation while the director plays
// or is paused; Stop leaves the objects as they were.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Platform {

class GameObject;

enum class PlayState { Paused, Playing };
enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };

class PlayableDirector final : public Behaviour {
  public:
    // Seconds; negative values count as 0.
    [[nodiscard]] double duration() const { return _duration; }
    void SetDuration(double seconds) { _duration = seconds > 0.0 ? seconds : 0.0; }
    [[nodiscard]] double time() const { return _time; }
    // Moves the playhead without firing the signals in between; applies the clips at the new time.
    void SetTime(double seconds);
    [[nodiscard]] PlayState state() const { return _state; }

    // Starts playing in the animator phase of the frame in which it is first enabled, so the code that
    // made it can still set this to false (or configure the timeline) first.
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

    // Shows `target` only while start <= time < end (seconds).
    void AddActivationClip(GameObject* target, double start, double end);
    // Calls `callback` when the playhead reaches `time`.
    void AddSignal(double time, std::function<void()> callback);

    void Play();
    void Pause();
    void Resume() { Play(); }
    void Stop();
    // Applies the timeline at the current time without advancing it (signals at this time fire).
    void Evaluate();

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;

    // Advances a playing director by deltaTime seconds; called by the animation system (not for Manual).
    void Advance(float deltaTime);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ActivationClip {
        Ref<GameObject> target;
        double start;
        double end;
    };
    struct Signal {
        double time;
        std::function<void()> callback;
    };
    void ApplyClips();
    // Fires the signals with from < time <= to (from < 0 includes time 0).
    void FireSignals(double from, double to);

    double _duration = 0.0;
    double _time = 0.0;
    double _lastFired = -1.0;  // signals up to this time have fired; -1: none yet
    PlayState _state = PlayState::Paused;
    bool _enabledOnce = false;
    bool _autoPlayPending = false;
    unsigned _serial = 0;  // moves on each Play and Stop, so a signal's callback can end the pass
    std::vector<ActivationClip> _clips;
    std::vector<Signal> _signals;
};

}  // namespace Platform
