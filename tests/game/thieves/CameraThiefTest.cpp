// The camera thief (CameraThief.h T1-T4) and props that vanish after a hit (CameraTrigger.h).
#include "game/thieves/CameraThief.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/thieves/CameraTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/physics/Collision.h"
#include "tests/game/thieves/ThievesTestSupport.h"

namespace ThievesTest {
namespace {

class CameraThiefTest : public ThievesFixture {
  protected:
    // A thief at the origin with the path (0,0,5), (0,0,10), (0,0,15) and the defaults: he films at
    // (0,0,10).
    CameraThief* MakeThief() {
        GameObject* go = ThiefBody("Camera Thief", {"isWalking", "isRunning"});
        go->SetActive(false);
        voice = go->AddComponent<AudioSource>();
        voice->playOnAwake = false;
        voice->SetClip(AudioSynth::Tone("Ow", 300.0f, 0.25f));
        auto* thief = go->AddComponent<CameraThief>();
        thief->waypoints = Path({{0, 0, 5}, {0, 0, 10}, {0, 0, 15}});
        thief->anim = go->GetComponent<Animator>();
        camera = GameObject::Create("Camcorder");
        camera->transform().SetParent(&go->transform(), false);
        thief->camera = camera;
        go->SetActive(true);
        return thief;
    }
    [[nodiscard]] static std::vector<std::string> Lines(const LogCapture& log) {
        return log.Messages(LogLevel::Info);
    }

    GameObject* camera = nullptr;
    AudioSource* voice = nullptr;
};

// T2, T3: each point's index is logged before the walk to it; at index 1 he films for exactly 10 s
// (160 frames), then runs the reversed path from its far end and is destroyed past its last point.
TEST_F(CameraThiefTest, HeFilmsTenSecondsAtTheSecondPointThenRunsOut) {
    LogCapture log;
    CameraThief* thief = MakeThief();
    Ref<CameraThief> ref = thief;
    int recordingFrames = 0;
    Vector3 filmedAt;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (ref && ref->isRecording) {
                ++recordingFrames;
                filmedAt = ref->transform().position();
                EXPECT_FALSE(ref->anim->GetBool("isWalking"));
            }
            return !ref;
        },
        30.0f));
    EXPECT_EQ(recordingFrames, 160);
    EXPECT_LT(Vector3::Distance(filmedAt, {0, 0, 10}), 0.1f + 1e-4f);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"0", "1", "Recording movie...", "0", "1", "2",
                                                    "Thief has exited the cinema!"}));
    EXPECT_FALSE(slap->activeSelf());
    EXPECT_EQ(Count("Camera Thief"), 0);
}

// T4: touched while filming, the filming ends at once: the camera goes, the slap flashes, his voice
// plays, and he leaves from the reversed path's index 1 (where he stands) without ever filming again.
// A second touch while he leaves changes nothing: no second slap, no second turn.
TEST_F(CameraThiefTest, CaughtWhileFilmingHeLeavesAndASecondTouchDoesNothing) {
    CameraThief* thief = MakeThief();
    Ref<CameraThief> ref = thief;
    Player p = MakePlayer({6, 0, 10});
    ASSERT_TRUE(StepUntil([&] { return thief->isRecording; }, 10.0f));
    StepSeconds(1);
    LogCapture log;
    p.go->transform().SetPosition({0, 0, 10});
    ASSERT_TRUE(StepUntil([&] { return thief->isExiting; }, 1.0f));
    EXPECT_FALSE(thief->isRecording);
    EXPECT_TRUE(thief->hasRecorded);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(slap->activeSelf());
    EXPECT_TRUE(voice->isPlaying());

    voice->Stop();
    p.go->transform().SetPosition({6, 0, 6});
    StepSeconds(0.5f);
    EXPECT_FALSE(slap->activeSelf());
    ASSERT_TRUE(ref);
    const Vector3 there = thief->transform().position();
    p.go->transform().SetPosition(there);  // stands in his way as he runs out
    Step(2);
    EXPECT_FALSE(slap->activeSelf()) << "a thief already leaving is not slapped again";
    EXPECT_FALSE(voice->isPlaying());

    Vector3 last;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (ref) {
                EXPECT_FALSE(ref->isRecording);
                last = ref->transform().position();
            }
            return !ref;
        },
        10.0f));
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"1", "2", "Thief has exited the cinema!"}));
    EXPECT_LT(Vector3::Distance(last, {0, 0, 5}), 0.1f + 1e-4f) << "out by the way he came in";
}

// T1: an empty path is reported and the thief stands.
TEST_F(CameraThiefTest, AnEmptyPathIsReportedAndTheThiefStands) {
    LogCapture log;
    GameObject* go = ThiefBody("Camera Thief", {"isWalking", "isRunning"});
    auto* thief = go->AddComponent<CameraThief>();
    StepSeconds(2);
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"No waypoints set for the thief."});
    EXPECT_EQ(thief->transform().position(), Vector3::zero());
}

// Notes the frame of each solid contact.
class ContactProbe final : public MonoBehaviour {
  public:
    void OnCollisionEnter(Collision& /*collision*/) override {
        if (!firstContact) firstContact = Time::frameCount();
    }
    int firstContact = 0;
};

// A prop with CameraTrigger vanishes 3 s after its first solid contact, not after later ones.
TEST_F(CameraThiefTest, APropVanishesThreeSecondsAfterItsFirstHit) {
    GameObject* prop = GameObject::Create("Dropped Camera");
    prop->transform().SetPosition({0, 1.5f, 0});
    prop->AddComponent<Rigidbody>();
    prop->AddComponent<BoxCollider>()->SetSize({0.3f, 0.2f, 0.2f});
    auto* probe = prop->AddComponent<ContactProbe>();
    prop->AddComponent<CameraTrigger>();
    Ref<GameObject> ref = prop;
    ASSERT_TRUE(StepUntil([&] { return probe->firstContact != 0; }, 3.0f));
    const int hit = probe->firstContact;
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 5.0f));
    EXPECT_EQ(Time::frameCount() - hit, 48);
}

}  // namespace
}  // namespace ThievesTest
