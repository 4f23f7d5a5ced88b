// The dispatcher: actions from any thread run on the main thread, in order, in a later frame.
#include "platform/services/MainThreadDispatcher.h"

#include <stdexcept>
#include <thread>

#include "platform/core/Time.h"

#include "platform/services/ServicesTestSupport.h"

using namespace Platform;

namespace {

using MainThreadDispatcherTest = ServicesTest::ServicesFixture;

TEST_F(MainThreadDispatcherTest, RunsQueuedActionsInOrderInTheNextFrameAndLaterOnesAfterThat) {
    std::vector<std::string> ran;
    Step();  // frames counted from here: the next is frame 1
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back("a@" + std::to_string(Time::frameCount()));
        // This action is queued while frame 1 is running its batch, so it must wait for frame 2
        // and record "c@2". A dispatcher that drained until empty would record "c@1", and an
        // action that requeues itself would then never let the frame end.
        MainThreadDispatcher::Enqueue([&] { ran.push_back("c@" + std::to_string(Time::frameCount())); });
    });
    MainThreadDispatcher::Enqueue([&] { ran.push_back("b@" + std::to_string(Time::frameCount())); });
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a@1", "b@1"}));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a@1", "b@1", "c@2"}));
}

TEST_F(MainThreadDispatcherTest, ActionsFromAnotherThreadRunOnTheMainThreadAndAThrowIsLogged) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    // The handle is fetched on the main thread and copied into the worker, which therefore never
    // calls current() itself.
    auto queue = MainThreadDispatcher::current().queue();
    std::thread worker([queue, &ranOn] {
        // The throwing action goes first, so the second one running shows that a failure does not
        // stop the rest of the batch.
        queue->Enqueue([] { throw std::runtime_error("boom"); });
        queue->Enqueue([&ranOn] { ranOn = std::this_thread::get_id(); });
    });
    // Joining before the step guarantees that both actions are already queued when the frame runs.
    worker.join();
    Step();
    EXPECT_EQ(ranOn, main);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Queued action failed: boom"});
}

TEST_F(MainThreadDispatcherTest, ActionsStillQueuedAtShutdownNeverRun) {
    bool ran = false;
    auto queue = MainThreadDispatcher::current().queue();
    engine.Shutdown();
    // The action is enqueued after Shutdown, through a handle taken before it. The queue must drop
    // it instead of holding it, hence the size of 0.
    queue->Enqueue([&] { ran = true; });
    EXPECT_EQ(queue->size(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
