// The remote-configuration client: the three origins over real runs (defaults, fetched, then cached
// without the server), failed fetches falling back with one warning, the cache kept whole, the
// readers of the values, and anonymous sign-in with its persistent installation id.
#include "platform/services/RemoteConfig.h"

#include <optional>

#include "platform/files/File.h"
#include "platform/services/ServicesTestSupport.h"

using namespace Platform;

namespace {

class RemoteConfigTest : public ServicesTest::ServicesFixture {
  protected:
    // One fetch, answered; its response.
    ConfigResponse Fetch() {
        // Empty means no answer yet, which a plain ConfigResponse could not tell apart from a
        // default one.
        std::optional<ConfigResponse> got;
        // The callback writes to a local by reference, so the subscription must be gone before
        // this method returns. The checks in between are EXPECTs, which do not return early, so
        // UnsubscribeOwner is reached even when one fails.
        RemoteConfigService::current().FetchCompleted.Subscribe(this, [&](ConfigResponse r) { got = r; });
        RemoteConfigService::current().FetchConfigs();
        // Holds for each origin: even defaults or a cached file, which need no network, are
        // delivered in a later frame.
        EXPECT_FALSE(got) << "answered inside the call";
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
        RemoteConfigService::current().FetchCompleted.UnsubscribeOwner(this);
        // If no answer came in time, the failure is already recorded and the caller goes on with
        // an empty response instead of reading an unset optional.
        return got.value_or(ConfigResponse{});
    }
    const RuntimeConfig& Config() { return RemoteConfigService::current().appConfig(); }
    std::string cacheFile() const { return dir.File("remote-config.json"); }
};

TEST_F(RemoteConfigTest, DefaultsThenFetchedThenCachedOnALaterRunWithoutTheServer) {
    RemoteConfigService::settings().defaultsJson = R"({"ADS_ANDROID":{"BannerAd":true},"Flag":true})";
    // No server is involved yet. Serving the defaults in that case counts as a success, not as a
    // failed fetch.
    ConfigResponse first = Fetch();
    EXPECT_EQ(first.requestOrigin, ConfigOrigin::Default);
    EXPECT_EQ(first.status, ConfigRequestStatus::Success);
    EXPECT_EQ(Config().GetJson("ADS_ANDROID"), R"({"BannerAd":true})");
    // Defaults are not written to the cache; otherwise a later run would report them as Cached and
    // keep using them after the defaults changed.
    EXPECT_FALSE(File::Exists(cacheFile()));

    Serve("/config",
          [](const std::string&) { return Json(R"({"ADS_ANDROID":{"InterstitialAd":true},"Flag":false})"); });
    RemoteConfigService::settings().serviceUrl = StartServer();
    ConfigResponse second = Fetch();
    EXPECT_EQ(second.requestOrigin, ConfigOrigin::Remote);
    // The fetched value replaces the default for the key as a whole: BannerAd is gone, not merged
    // with InterstitialAd.
    EXPECT_EQ(Config().GetJson("ADS_ANDROID"), R"({"InterstitialAd":true})");
    EXPECT_TRUE(File::Exists(cacheFile()));

    RemoteConfigService::settings().serviceUrl.clear();
    // The first engine is shut down before the next one is made. The data directory belongs to the
    // fixture and outlives both, so the cache file is what carries the values over.
    engine.Shutdown();
    Engine next;  // a later run of the game
    ConfigResponse third = Fetch();
    EXPECT_EQ(third.requestOrigin, ConfigOrigin::Cached);
    EXPECT_EQ(Config().GetJson("ADS_ANDROID"), R"({"InterstitialAd":true})");
    // The fallback passed here is true, so false can only come from the cached "Flag", not from a
    // missing key.
    EXPECT_FALSE(Config().GetBool("Flag", true));
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST_F(RemoteConfigTest, AFailedFetchWarnsOnceAndFallsBackToTheCacheOrTheDefaults) {
    // The client appends "/config" to the service URL, so each base path selects one kind of bad
    // answer: an error status, truncated JSON, or valid JSON that is not an object.
    Serve("/config", [](const std::string&) { return LocalHttpServer::Answer(404, "no"); });
    Serve("/bad/config", [](const std::string&) { return Json("{\"ADS_ANDROID\":"); });
    Serve("/list/config", [](const std::string&) { return Json("[1,2]"); });
    const std::string base = StartServer();

    struct Case {
        std::string url;
        std::string warning;
    };
    const Case cases[] = {
        {base, "Remote configuration could not be fetched from " + base + "/config: HTTP/1.1 404 Not Found"},
        {base + "/list", "Remote configuration could not be fetched from " + base +
                             "/list/config: the answer is a JSON array, not an object"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that comparing with a one-element list proves exactly one
        // warning per fetch.
        log.Clear();
        RemoteConfigService::settings().serviceUrl = c.url;
        ConfigResponse r = Fetch();
        // No cache file exists yet, so the defaults serve. The status still says Failed: the
        // origin tells where the values came from, the status how the fetch went.
        EXPECT_EQ(r.requestOrigin, ConfigOrigin::Default) << c.url;
        EXPECT_EQ(r.status, ConfigRequestStatus::Failed);
        EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{c.warning});
    }

    // With a cache file in place, the same kind of failure must now fall back to Cached instead of
    // Default.
    ASSERT_TRUE(File::WriteAllBytes(cacheFile(), R"({"From":"cache"})"));
    log.Clear();
    RemoteConfigService::settings().serviceUrl = base + "/bad";
    ConfigResponse r = Fetch();
    EXPECT_EQ(r.requestOrigin, ConfigOrigin::Cached);
    EXPECT_EQ(Config().GetJson("From"), "cache");
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(File::ReadAllBytes(cacheFile()).bytes,
              R"({"From":"cache"})");  // a bad answer never replaces it
}

TEST_F(RemoteConfigTest, ADamagedCacheIsMovedAsideAndTheDefaultsServe) {
    // An unparsable cache is renamed with ".damaged" added and its bytes kept. The original name
    // is then free, so the next run does not stumble over the same file.
    ASSERT_TRUE(File::WriteAllBytes(cacheFile(), "{not json"));
    RemoteConfigService::settings().defaultsJson = R"({"D":1})";
    ConfigResponse r = Fetch();
    EXPECT_EQ(r.requestOrigin, ConfigOrigin::Default);
    EXPECT_TRUE(Config().HasKey("D"));
    EXPECT_FALSE(File::Exists(cacheFile()));
    EXPECT_EQ(File::ReadAllBytes(cacheFile() + ".damaged").bytes, "{not json");
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(RemoteConfigTest, ValuesReadAsJsonTextAsBooleansAndByPresence) {
    // "Text" is a string that itself holds JSON. GetJson returns its content, {"b":2}, without the
    // outer quotes and escapes, while "Obj" is written out as JSON text.
    RemoteConfigService::settings().defaultsJson =
        R"({"Obj":{"a":[1]},"Text":"{\"b\":2}","Yes":true,"Num":1,"Nothing":null})";
    (void)Fetch();
    const RuntimeConfig& c = Config();
    EXPECT_EQ(c.GetJson("Obj"), R"({"a":[1]})");
    EXPECT_EQ(c.GetJson("Text"), R"({"b":2})");
    EXPECT_EQ(c.GetJson("Absent", "{}"), "{}");
    EXPECT_TRUE(c.GetBool("Yes"));
    // Asking with both defaults shows that 1 is not converted: the result follows the default each
    // time, true and then false.
    EXPECT_TRUE(c.GetBool("Num", true));  // not a boolean: the default
    EXPECT_FALSE(c.GetBool("Num", false));
    // A key whose value is null still counts as present.
    EXPECT_TRUE(c.HasKey("Nothing"));
    EXPECT_FALSE(c.HasKey("Absent"));
    EXPECT_TRUE(c.config().isObject());
}

TEST_F(RemoteConfigTest, SigningInNeedsAnInitialisedPlatformAndKeepsOneInstallationId) {
    // Signing in too early is reported through the task's error, so the task has to be stepped to
    // completion like a successful one.
    Task early = Authentication::SignInAnonymouslyAsync();
    ASSERT_TRUE(StepUntil([&] { return early.IsCompleted(); }));
    EXPECT_EQ(early.error(), "Services must be initialized before signing in.");

    Task init = ServicePlatform::InitializeAsync();
    EXPECT_FALSE(init.IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return init.IsCompleted(); }));
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    Task signIn = Authentication::SignInAnonymouslyAsync();
    ASSERT_TRUE(StepUntil([&] { return signIn.IsCompleted(); }));
    ASSERT_TRUE(signIn.IsCompletedSuccessfully()) << signIn.error();
    const std::string id = Authentication::PlayerId();
    EXPECT_EQ(id.size(), 32u);

    engine.Shutdown();
    Engine next;
    // The signed-in state does not survive into a new run, but the installation id does: after
    // initialising and signing in again, PlayerId gives the same 32 characters.
    EXPECT_FALSE(Authentication::IsSignedIn());
    Task init2 = ServicePlatform::InitializeAsync();
    ASSERT_TRUE(StepUntil([&] { return init2.IsCompleted(); }));
    Task again = Authentication::SignInAnonymouslyAsync();
    ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(Authentication::PlayerId(), id);

    // The settings are process-wide, so the engine made next sees this error. The fixture's
    // destructor resets them for the following test.
    RemoteConfigService::settings().initializationError = "Service platform unreachable";
    Engine third;
    Task failed = ServicePlatform::InitializeAsync();
    ASSERT_TRUE(StepUntil([&] { return failed.IsCompleted(); }));
    EXPECT_EQ(failed.error(), "Service platform unreachable");
    // A failed initialisation leaves the state as it was before the attempt, not half-way.
    EXPECT_EQ(ServicePlatform::state(), ServicePlatform::State::Uninitialized);
}

}  // namespace
