// NoInternet: losing the network stops game time and shows the panel; its return resumes time only
// when this component had stopped it.
#include "game/meta/NoInternet.h"

#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "platform/core/Application.h"

using namespace MetaTest;

namespace {

// Drives the watcher by faking the platform's reachability, stepping frames, then reading the
// panel, the time scale and the watcher's flag. SetUp puts the watcher on one object and the
// panel, hidden at first, on another. The faked network and the time scale are static state, so
// tear-down puts both back after each test.
class NoInternetTest : public MetaFixture {
  protected:
    void SetUp() override {
        MetaFixture::SetUp();
        GameObject* go = GameObject::Create("No Internet");
        panel = GameObject::Create("No Internet Panel");
        panel->SetActive(false);
        watch = go->AddComponent<NoInternet>();
        watch->panelToShow = panel.get();
    }
    void TearDown() override {
        // Reachability is set through static calls and would carry over into the next test if it
        // were not cleared.
        Application::ClearInternetReachability();
        MetaFixture::TearDown();
    }
    static void Network(bool on) {
        Application::SetInternetReachability(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    }
    Ref<GameObject> panel;
    Ref<NoInternet> watch;
};

TEST_F(NoInternetTest, LossStopsTimeAndShowsThePanelReturnResumesIt) {
    Network(true);
    Step(2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Network(false);
    Step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(watch->flag);
    const float frozenAt = Time::time();
    // At scale 1 these ten frames would add 10 x 0.0625 = 0.625 s; at scale 0 the clock must not
    // move at all.
    Step(10);
    EXPECT_EQ(Time::time(), frozenAt) << "no game time passes while offline";

    Network(true);
    Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(watch->flag);
}

TEST_F(NoInternetTest, TimeStoppedBySomeoneElseStaysStoppedWhileTheNetworkIsThere) {
    Network(true);
    Step();
    Time::SetTimeScale(0.0f);  // the name screen, say
    // The watcher sees a good network with its flag false, so it has no stop of its own to undo.
    Step(5);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(watch->flag);
}

// Carrier data counts as a connection as much as a local network.
TEST_F(NoInternetTest, CarrierDataCountsAsAConnection) {
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Step(3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
