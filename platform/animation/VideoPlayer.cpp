/*
 * Turns play and prepare calls into a pending request that a later step answers: Play and Prepare
 * only set _request, and Advance then checks the source and ends the request in Fail. SetUrl and
 * SetClip choose the source and drop the prepared state. OnEnable registers the player with the
 * AnimationSystem and arms the automatic start, while OnDisable unregisters it and stops.
 */
#include "platform/animation/VideoPlayer.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Debug.h"

namespace Platform {

void VideoPlayer::SetUrl(std::string url) {
    _url = std::move(url);
    source = VideoSource::Url;
    _prepared = false;
}

void VideoPlayer::SetClip(VideoClipPtr clip) {
    _clip = std::move(clip);
    source = VideoSource::VideoClip;
    _prepared = false;
}

void VideoPlayer::Play() {
    _autoPlayPending = false;
    if (_playing) return;
    _request = Request::Play;
}

void VideoPlayer::Prepare() {
    if (_request == Request::None && !_prepared) _request = Request::Prepare;
}

void VideoPlayer::Pause() {
    _playing = false;
    // A Play still waiting is reduced to Prepare, so pausing before the next Advance withdraws the
    // start but keeps the check of the source.
    if (_request == Request::Play) _request = Request::Prepare;
}

void VideoPlayer::Stop() {
    _autoPlayPending = false;
    _request = Request::None;
    _playing = false;
    _prepared = false;
    _time = 0.0;
}

std::string VideoPlayer::SourceName() const {
    return source == VideoSource::Url ? _url : _clip->originalPath;
}

void VideoPlayer::Fail(const std::string& message) {
    // The state is cleared before the event is raised, so a handler that calls Play leaves a fresh
    // request for the next Advance.
    _request = Request::None;
    _playing = false;
    _prepared = false;
    if (errorReceived.HasSubscribers()) {
        errorReceived.Raise(*this, message);
    } else {
        Debug::LogError(message, this);
    }
}

void VideoPlayer::Advance(float /*deltaTime*/) {
    if (_autoPlayPending) {
        _autoPlayPending = false;
        bool hasSource = source == VideoSource::Url ? !_url.empty() : static_cast<bool>(_clip);
        // With no source the automatic start makes no request, so an empty player stays quiet
        // here, while an explicit Play reports the error.
        if (playOnAwake && hasSource) _request = Request::Play;
    }
    if (_request == Request::None) return;
    if (source == VideoSource::Url && _url.empty()) {
        Fail("VideoPlayer has no url to play.");
    } else if (source == VideoSource::VideoClip && !_clip) {
        Fail("VideoPlayer has no video clip to play.");
    } else {
        // Preparing means opening and decoding the first frame; with no decoder it cannot succeed.
        Fail("VideoPlayer cannot play " + SourceName() + ": this build has no video decoder.");
    }
}

void VideoPlayer::OnEnable() {
    Engine::Current().System<AnimationSystem>().videoPlayers.Add(this);
    if (!_enabledOnce) {
        _enabledOnce = true;
        _autoPlayPending = true;
    }
}

void VideoPlayer::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->videoPlayers.Remove(this);
    // A disabled player stops, as a hidden surface shows nothing.
    Stop();
}

}  // namespace Platform
