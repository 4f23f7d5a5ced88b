// Network reachability as the game reads it: the headless default, a fixed answer and its clearing.
#include <gtest/gtest.h>

#include "platform/core/Application.h"

using Platform::Application;
using Platform::NetworkReachability;
using Platform::RuntimePlatform;

namespace {

struct Reachability : ::testing::Test {
    void TearDown() override {
        Application::ClearInternetReachability();
        Application::SetPlatform(RuntimePlatform::Headless);
    }
};

TEST_F(Reachability, AHeadlessRunCountsAsOnALocalNetworkUntilToldOtherwise) {
    Application::SetPlatform(RuntimePlatform::Headless);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Application::ClearInternetReachability();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(Reachability, AWindowedRunAsksTheMachineAndAFixedAnswerStillWins) {
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    // Whatever this machine's interfaces are, the look never reports carrier data, and a second read
    // within the second gives the same answer.
    const NetworkReachability first = Application::internetReachability();
    EXPECT_NE(first, NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), first);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
