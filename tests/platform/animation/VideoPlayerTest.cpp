/*
 * Steps a VideoPlayer through frames and checks how it reports that a video cannot be decoded.
 * Play raises nothing by itself; the following Step delivers one message, to the errorReceived
 * subscribers if there are any and otherwise to the log. The first test collects messages in the
 * fixture's errors list, the second leaves the event unsubscribed and reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/animation/VideoPlayer.h"

using namespace Platform;

namespace {

class VideoTest : public AnimationTest::AnimationFixture {
  protected:
    VideoPlayer* MakePlayer() {
        auto* v = GameObject::Create("promo")->AddComponent<VideoPlayer>();
        v->errorReceived.Subscribe([this](VideoPlayer&, const std::string& m) { errors.push_back(m); });
        return v;
    }
    // Shared by the players a test makes, so a late repeat from an earlier row's player would also
    // show up in a later row's comparison.
    std::vector<std::string> errors;
};

TEST_F(VideoTest, AnythingItCannotDecodeRaisesTheErrorInTheNextAnimatorPhase) {
    struct Case {
        const char* what;
        const char* url;
        bool clip;
        const char* error;
    } cases[] = {
        {"stream", "https://dl.example.com/promo.mp4?dl=1", false,
         "VideoPlayer cannot play https://dl.example.com/promo.mp4?dl=1: this build has no video decoder."},
        {"clip", nullptr, true,
         "VideoPlayer cannot play videos/trailer.mp4: this build has no video decoder."},
        {"empty url", "", false, "VideoPlayer has no url to play."},
        {"no clip", nullptr, false, "VideoPlayer has no video clip to play."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        VideoPlayer* v = MakePlayer();
        v->playOnAwake = false;
        // Null and empty differ here: SetUrl("") selects the "no url" message, while never calling
        // SetUrl leaves the player asking for a clip.
        if (c.url) v->SetUrl(c.url);
        if (c.clip) v->SetClip(std::make_shared<VideoClip>("videos/trailer.mp4", 12.0));
        v->Play();
        EXPECT_TRUE(errors.empty());
        Step();
        EXPECT_EQ(errors, (std::vector<std::string>{c.error}));
        EXPECT_FALSE(v->isPlaying());
        EXPECT_FALSE(v->isPrepared());
        Step();
        EXPECT_EQ(errors.size(), 1u);  // reported once per Play
    }
    EXPECT_TRUE(log.entries().empty());  // listeners were told; nothing logged
}

TEST_F(VideoTest, UnheardErrorsAreLoggedAndStoppedOrDisabledPlayersSayNothing) {
    auto* v = GameObject::Create("screen")->AddComponent<VideoPlayer>();
    v->SetUrl("file:///movie.webm");  // played on awake
    Step();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "VideoPlayer cannot play file:///movie.webm: this build has no video decoder."}));

    log.Clear();
    v->Play();
    // Stop has to come before the Step, while the error is still pending; disabling the player
    // below drops it in the same way.
    v->Stop();
    Step();
    v->Play();
    v->SetEnabled(false);
    Step();
    EXPECT_TRUE(log.entries().empty());
    // An awake player without a source waits quietly for one.
    GameObject::Create("blank")->AddComponent<VideoPlayer>();
    Step();
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
