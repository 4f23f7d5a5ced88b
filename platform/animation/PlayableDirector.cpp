#include "platform/animation/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"

namespace Platform {

void PlayableDirector::SetTime(double seconds) {
    _time = std::clamp(seconds, 0.0, _duration);
    _lastFired = _time;
    ApplyClips();
}

void PlayableDirector::AddActivationClip(GameObject* target, double start, double end) {
    _clips.push_back({target, start, end});
}

void PlayableDirector::AddSignal(double time, std::function<void()> callback) {
    _signals.push_back({time, std::move(callback)});
}

void PlayableDirector::Play() {
    _autoPlayPending = false;
    if (_state == PlayState::Playing) return;
    _state = PlayState::Playing;
    ++_serial;
    Evaluate();
    played.Raise(*this);
}

void PlayableDirector::Pause() {
    if (_state != PlayState::Playing) return;
    _state = PlayState::Paused;
    paused.Raise(*this);
}

void PlayableDirector::Stop() {
    bool wasActive = _state == PlayState::Playing || _time > 0.0 || _lastFired >= 0.0;
    _autoPlayPending = false;
    _state = PlayState::Paused;
    _time = 0.0;
    _lastFired = -1.0;
    ++_serial;
    if (wasActive) stopped.Raise(*this);
}

void PlayableDirector::Evaluate() {
    ApplyClips();
    FireSignals(_lastFired, _time);
    _lastFired = _time;
}

void PlayableDirector::ApplyClips() {
    // Index loop: activation runs the target's own hooks, which may add clips.
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        const ActivationClip c = _clips[i];
        if (GameObject* go = c.target.get()) go->SetActive(_time >= c.start && _time < c.end);
    }
}

void PlayableDirector::FireSignals(double from, double to) {
    // Index loop: a callback may add signals (they wait for the next pass). It runs as a copy, since
    // adding may move the list and the callback stored in it while it runs.
    for (std::size_t i = 0, n = _signals.size(); i < n; ++i) {
        double t = _signals[i].time;
        bool reached = (from < 0.0 ? t >= 0.0 : t > from) && t <= to;
        if (!reached || !_signals[i].callback) continue;
        const unsigned serial = _serial;
        const std::function<void()> callback = _signals[i].callback;
        CallHook("a timeline signal", this, callback);
        if (_serial != serial) return;  // the callback stopped or restarted the director
    }
}

void PlayableDirector::Advance(float deltaTime) {
    if (_autoPlayPending) {
        // The first frame after enabling: play starts here, at time 0.
        _autoPlayPending = false;
        if (playOnAwake) {
            Play();
            return;
        }
    }
    if (_state != PlayState::Playing || timeUpdateMode == DirectorUpdateMode::Manual) return;
    double next = _time + static_cast<double>(Mathf::Max(0.0f, deltaTime));
    if (next < _duration) {
        _time = next;
        Evaluate();
        return;
    }
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            _time = _duration;
            Evaluate();
            return;
        case DirectorWrapMode::Loop: {
            if (_duration <= 0.0) {
                _time = 0.0;
                Evaluate();
                return;
            }
            // Finish this pass, then start the next one from 0 with the time left over.
            _time = _duration;
            Evaluate();
            if (_state != PlayState::Playing) return;
            _time = std::fmod(next, _duration);
            _lastFired = -1.0;
            Evaluate();
            return;
        }
        case DirectorWrapMode::None:
            _time = _duration;
            Evaluate();
            if (_state == PlayState::Playing) Stop();
            return;
    }
}

void PlayableDirector::OnEnable() {
    Engine::Current().System<AnimationSystem>().directors.Add(this);
    if (!_enabledOnce) {
        _enabledOnce = true;
        _autoPlayPending = true;
    }
}

void PlayableDirector::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->directors.Remove(this);
}

}  // namespace Platform
