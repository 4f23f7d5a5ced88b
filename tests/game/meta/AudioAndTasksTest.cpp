// The small helpers of the menus: the audio manager (rules A1 to A3), the task queue (Q1, Q2), the
// fill swing (F1, F2) and the self-destroying timer.
#include <string>
#include <vector>

#include "RewardsTestSupport.h"
#include "game/meta/AudioManager.h"
#include "game/meta/AutoDestroyTimer.h"
#include "game/meta/ImageFill.h"
#include "game/meta/TaskQueueManager.h"
#include "platform/audio/AudioSynth.h"
#include "platform/ui/Image.h"

using namespace Platform;
using namespace RewardsTest;

namespace {

// Checks four menu helpers by stepping the engine and reading what they leave behind: voices and
// play counts, registered instances, the frames at which tasks ran, fill amounts and destroyed
// objects. MakeAudioManager builds a manager with its two sources and synthesised clips, and
// Voices counts the voices now sounding for one clip. A frame lasts 1/64 s, so 16 steps make a
// quarter of a second. Destruction takes effect during a Step, so the tests step before looking
// for a removed object and hold it through a Ref, which turns false once it is gone.
class AudioAndTasks : public RewardsFixture {
  protected:
    AudioManager* MakeAudioManager(const std::string& name = "Audio Manager") {
        GameObject* go = GameObject::Create(name);
        auto* music = go->AddComponent<AudioSource>();
        // Neither source may start by itself, or playCount would include plays that the manager
        // never asked for.
        music->playOnAwake = false;
        auto* sound = go->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        auto* manager = go->AddComponent<AudioManager>();
        manager->aSourceMusic = music;
        manager->aSourceSound = sound;
        manager->bgMusic = AudioSynth::Tone("Music", 220.0f, 2.0f);
        manager->coinSound = AudioSynth::Chirp("Coin", 1200.0f, 1800.0f, 0.1f);
        return manager;
    }
    [[nodiscard]] int Voices(const std::string& clip) {
        int n = 0;
        for (const auto& v : audio().voices()) n += v.clipName == clip ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(AudioAndTasks, MusicStartsOnceAndOnlyWhileTheSettingIsOn) {
    AudioManager* audioManager = MakeAudioManager();
    audioManager->PlayBgMusic();
    audioManager->PlayBgMusic();
    Step();
    EXPECT_EQ(Voices("Music"), 1);
    // playCount is a running total while Voices sees only what sounds now, so the two together
    // rule out a restart that replaced the first voice.
    EXPECT_EQ(audio().playCount(), 1) << "the second call starts nothing";
    EXPECT_TRUE(audioManager->aSourceMusic->loop());

    audioManager->StopMusic();
    Step();
    EXPECT_EQ(Voices("Music"), 0);
    GameConstants::SetMusicStatus(0);
    audioManager->PlayBgMusic();
    Step();
    EXPECT_EQ(Voices("Music"), 0) << "music off: nothing starts";
    // The refused call must not mark the music as playing; the same call starts it once the
    // setting is back on.
    EXPECT_FALSE(audioManager->isPlayingAlready);
    GameConstants::SetMusicStatus(1);
    audioManager->PlayBgMusic();
    Step();
    EXPECT_EQ(Voices("Music"), 1) << "stopped music starts again";

    audioManager->DecreaseVolume();
    EXPECT_FLOAT_EQ(audioManager->aSourceMusic->volume(), 0.2f);
    audioManager->IncreaseVolume();
    EXPECT_FLOAT_EQ(audioManager->aSourceMusic->volume(), 1.0f);
}

TEST_F(AudioAndTasks, TheCoinPlaysOverTheEffectsOnlyWhileTheyAreOn) {
    AudioManager* audioManager = MakeAudioManager();
    audioManager->PlayCollectSound();
    audioManager->PlayCollectSound();
    Step();
    // Two voices at once mean that the second coin did not cut off the first; the 0.1 s clip is
    // still sounding after one frame.
    EXPECT_EQ(Voices("Coin"), 2);
    audioManager->TurnOffSound();
    audioManager->PlayCollectSound();
    Step();
    EXPECT_EQ(audio().playCount(), 2);
    audioManager->TurnOnSound();
    audioManager->PlayCollectSound();
    EXPECT_EQ(audio().playCount(), 3);
}

TEST_F(AudioAndTasks, ASecondManagerLeavesExactlyOneLiveRegisteredInstance) {
    AudioManager* first = MakeAudioManager("First Audio");
    GameObject* queueGo = GameObject::Create("First Queue");
    auto* firstQueue = queueGo->AddComponent<TaskQueueManager>();
    Step();
    AudioManager* second = MakeAudioManager("Second Audio");
    auto* secondQueue = GameObject::Create("Second Queue")->AddComponent<TaskQueueManager>();
    // The first instance stays registered from the moment the copies are created, although the
    // copies themselves last until the next Step.
    EXPECT_EQ(AudioManager::instance.get(), first);
    EXPECT_EQ(TaskQueueManager::instance.get(), firstQueue);
    Ref<AudioManager> secondRef(second);
    Ref<TaskQueueManager> secondQueueRef(secondQueue);
    Step();
    EXPECT_FALSE(secondRef) << "the later copy is gone";
    EXPECT_FALSE(secondQueueRef);
    // The whole object is removed, not just the extra component on it.
    EXPECT_EQ(GameObject::Find("Second Audio"), nullptr);

    Object::Destroy(&first->gameObject());
    Object::Destroy(queueGo);
    Step();
    EXPECT_EQ(AudioManager::instance.get(), nullptr) << "a destroyed instance is never the registered one";
    EXPECT_EQ(TaskQueueManager::instance.get(), nullptr);
    AudioManager* third = MakeAudioManager("Third Audio");
    auto* thirdQueue = GameObject::Create("Third Queue")->AddComponent<TaskQueueManager>();
    // No Step is needed here: a new manager registers on creation once the old instance has gone.
    EXPECT_EQ(AudioManager::instance.get(), third);
    EXPECT_EQ(TaskQueueManager::instance.get(), thirdQueue);
}

TEST_F(AudioAndTasks, QueuedTasksRunOneSecondApartAndTheRoutineEndsASecondLater) {
    auto* queue = GameObject::Create("Task Queue")->AddComponent<TaskQueueManager>();
    std::vector<int> ranAt;  // frame of each call
    int frame = 0;
    // The tasks hold references to ranAt and frame, so they have to run before this test returns;
    // the empty queue checked at the end confirms that none is left.
    for (int i = 0; i < 3; ++i) queue->AddTaskToQueue([&] { ranAt.push_back(frame); });
    const int routinesBefore = engine.runningRoutineCount();
    queue->ExecuteFunctions(1.0f);
    EXPECT_EQ(ranAt, std::vector<int>{0}) << "the first runs inside the call";
    for (; frame < Frames(3.5);) {
        // Counted up before the Step, so that a task run inside it records the number of that same
        // frame.
        ++frame;
        Step();
        // By 2.5 s the first three tasks have run, at 0, 1 and 2 s, and the routine is in its last
        // wait. The task added now is picked up at 3 s, without another call to ExecuteFunctions.
        if (frame == Frames(2.5)) queue->AddTaskToQueue([&] { ranAt.push_back(frame); });
    }
    EXPECT_EQ(ranAt, (std::vector<int>{0, Frames(1), Frames(2), Frames(3)}))
        << "a task added while the routine waits is run by it in turn";
    // This takes the clock to 4.5 s, past the routine's end one second after the last task at 3 s.
    Step(Frames(1));
    EXPECT_EQ(engine.runningRoutineCount(), routinesBefore);
    EXPECT_TRUE(queue->taskQueue.empty());
}

TEST_F(AudioAndTasks, TheFillSwingsBetweenEmptyAndFullAndRestsWhereItCannotMove) {
    struct Case {
        const char* name;
        float start;
        bool isFill;
        std::vector<float> afterQuarterSeconds;  // fill after each 0.25 s
    };
    // The direction turns only at an end the fill has moved to: from empty it gains 0.5 a quarter
    // second, reaches 1 and comes back. A fill that starts at the end it is heading for stays
    // there and never turns.
    const Case cases[] = {
        {"from empty", 0.0f, true, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
        {"full and filling", 1.0f, true, {1.0f, 1.0f}},
        {"empty and emptying", 0.0f, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        auto* image = GameObject::Create(c.name)->AddComponent<Image>();
        image->type = ImageType::Filled;
        image->SetFillAmount(c.start);
        auto* fill = image->gameObject().AddComponent<ImageFill>();
        fill->fillImage = image;
        fill->fillValue = 4.0f;
        fill->fillSpeed = 0.5f;  // 2 per second
        fill->isFill = c.isFill;
        for (std::size_t i = 0; i < c.afterQuarterSeconds.size(); ++i) {
            // At 2 per second a frame moves the fill by 1/32, which a float holds exactly, so the
            // ends are met without rounding error.
            Step(16);
            EXPECT_FLOAT_EQ(image->fillAmount(), c.afterQuarterSeconds[i]) << c.name << " step " << i;
        }
        Object::Destroy(&image->gameObject());
        Step();
    }
}

TEST_F(AudioAndTasks, AnAutoDestroyTimerRemovesItsObjectEachTimeItIsActivated) {
    GameObject* go = GameObject::Create("Burst");
    go->SetActive(false);
    go->AddComponent<AutoDestroyTimer>()->timeToDestroy = 0.5f;
    Ref<GameObject> ref(go);
    // Twice the delay passes while the object is inactive, so a countdown begun when the component
    // was added would already have removed it.
    Step(Frames(1));
    EXPECT_TRUE(ref) << "inactive: no countdown";
    go->SetActive(true);
    // The checks bracket the delay: one frame short of half a second the object still exists, and
    // two frames later it is gone. From then on only ref may be used, as go points to a destroyed
    // object.
    Step(Frames(0.5) - 1);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}
