#pragma once
// VideoPlayer: plays a video from a link (url) or a clip onto the surface that shows it. This build
// has no video decoder, so playback never starts: Play prepares the source in the next animator phase
// and, finding it cannot be played, raises `errorReceived` with the reason (logged as an error as well
// when nobody listens) and leaves the player stopped. That is the path callers must handle anyway for
// a bad link; nothing is faked as playing.
//
// Messages: "VideoPlayer has no url to play.", "VideoPlayer has no video clip to play.",
// "VideoPlayer cannot play <source>: this build has no video decoder."
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {

// A video file shipped with the game.
class VideoClip final : public Object {
  public:
    explicit VideoClip(std::string path, double lengthSeconds = 0.0)
        : Object(path), originalPath(std::move(path)), length(lengthSeconds) {}
    std::string originalPath;
    double length = 0.0;  // seconds, as authored
};

using VideoClipPtr = std::shared_ptr<VideoClip>;

enum class VideoSource { VideoClip, Url };

class VideoPlayer final : public Behaviour {
  public:
    // Setting a url makes the url the source; setting a clip makes the clip the source.
    VideoSource source = VideoSource::VideoClip;
    [[nodiscard]] const std::string& url() const { return _url; }
    void SetUrl(std::string url);
    [[nodiscard]] const VideoClipPtr& clip() const { return _clip; }
    void SetClip(VideoClipPtr clip);

    // Plays the source when first enabled, if it has one; default true.
    bool playOnAwake = true;
    bool isLooping = false;

    void Play();
    void Prepare();
    void Pause();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return _playing; }
    [[nodiscard]] bool isPrepared() const { return _prepared; }
    // Seconds into the video.
    [[nodiscard]] double time() const { return _time; }

    // (player, message) when the source cannot be prepared or played.
    Event<VideoPlayer&, const std::string&> errorReceived;
    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> started;
    Event<VideoPlayer&> loopPointReached;

    // Finishes a pending Prepare or Play; called by the animation system.
    void Advance(float deltaTime);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class Request { None, Prepare, Play };
    void Fail(const std::string& message);
    [[nodiscard]] std::string SourceName() const;

    std::string _url;
    VideoClipPtr _clip;
    Request _request = Request::None;
    bool _playing = false;
    bool _prepared = false;
    bool _enabledOnce = false;
    bool _autoPlayPending = false;
    double _time = 0.0;
};

}  // namespace Platform
