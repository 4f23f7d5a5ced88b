#pragma once
// Shared world for the service tests: a fresh engine and data directory, the local services reset to
// quick, fully scripted answers, a log capture, and a loopback HTTP server started on demand. Frames
// are 1/16 s (exact in binary), so real-time delays of the services land on known frames. Answers from
// HTTP workers arrive on their own time, so StepUntil also gives the worker a moment between frames
// (bounded: a test that waits in vain fails instead of hanging).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/services/Advertising.h"
#include "platform/services/Consent.h"
#include "platform/services/LocalHttpServer.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/SystemInfo.h"
#include "platform/services/WebRequest.h"

namespace ServicesTest {

inline constexpr float kFrame = 0.0625f;

// Every process-wide service setting back to a quick, scripted default.
inline void ResetServiceSettings() {
    Platform::AdvertisingSettings ads;
    ads.initializationDelaySeconds = 0.125f;
    ads.loadDelaySeconds = 0.25f;
    ads.interstitialSeconds = 1.0f;
    ads.rewardedSeconds = 2.0f;
    ads.appOpenSeconds = 0.5f;
    ads.cards = {{"Caramel popcorn", "A sweeter snack.", Platform::IconShape::Star, {}}};
    Platform::MobileAds::settings() = ads;
    Platform::RemoteConfigService::settings() = Platform::RemoteConfigSettings{};
    Platform::RemoteConfigService::settings().limits = {2000, 3000, std::size_t{1} << 20, 3};
    Platform::ConsentSettings consent;
    consent.formLoadDelaySeconds = 0.125f;
    Platform::ConsentInformation::settings() = consent;
    Platform::WebRequest::DefaultLimits() = {2000, 3000, std::size_t{1} << 20, 3};
    Platform::Application::SetInternetReachabilityOverride(
        Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    Platform::SystemInfo::SetSystemMemorySizeOverride(8192);
    Platform::SystemInfo::SetDeviceModelOverride(std::string("Test Phone"));
    Platform::Application::SetUrlOpener(nullptr);
}

class ServicesFixture : public ::testing::Test {
  protected:
    ServicesFixture() {
        ResetServiceSettings();
        Platform::Screen::SetSize(540, 960);
    }
    ~ServicesFixture() override {
        engine.Shutdown();
        Platform::Assets::Clear();
        ResetServiceSettings();
    }

    // Steps the current engine (a test may start a later run with an engine of its own).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Current().Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Steps until `done` holds, up to `maxFrames` frames; false if it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Platform::Engine::Current().Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // A loopback server, made and started on first use.
    Platform::LocalHttpServer& Server() {
        if (!_server) {
            _server = std::make_unique<Platform::LocalHttpServer>();
            _routes(*_server);
        }
        return *_server;
    }
    // Routes are set before the server starts: call Serve before Start().
    void Serve(const std::string& path, Platform::LocalHttpServer::Handler h) {
        Server().Route(path, std::move(h));
    }
    std::string StartServer() {
        EXPECT_TRUE(Server().Start()) << Server().error();
        return Server().baseUrl();
    }
    static Platform::LocalHttpServer::Response Json(std::string body) {
        return Platform::LocalHttpServer::Answer(200, std::move(body), "application/json");
    }

    TestSupport::TestDataDir dir;  // before the engine: services read the data path
    Platform::Engine engine;
    Platform::LogCapture log;

  private:
    std::unique_ptr<Platform::LocalHttpServer> _server;
    std::function<void(Platform::LocalHttpServer&)> _routes = [](Platform::LocalHttpServer&) {};
};

}  // namespace ServicesTest
