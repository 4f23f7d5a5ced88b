// RemoteConfigHandler and RemoteConfigManager against a real configuration server: the advert switches
// and links, test mode, values that cannot be read, the origins over three runs, and the catalogue.
#include <mutex>

#include "game/ads/AdsTestSupport.h"
#include "game/ads/RemoteConfigManager.h"
#include "game/ads/RemoteDataHandler.h"

using namespace Platform;

namespace {

// The tests set the answer, let a component fetch it over HTTP and compare the resulting fields or
// log lines. The server address must be set before the components that fetch from it are stepped.
class RemoteConfigComponents : public AdsTest::AdsFixture {
  protected:
    // The configuration the server answers with, changed by the test between fetches.
    void Answer(std::string json) {
        std::lock_guard lock(_mutex);
        _config = std::move(json);
    }
    void StartConfigServer() {
        // The handler reads the configuration on each request, so a later Answer call takes effect
        // at the next fetch without registering the route again. The lock is held until the reply
        // has been built, which lets the server call this from another thread.
        Serve("/config", [this](const std::string&) {
            std::lock_guard lock(_mutex);
            return Json(_config);
        });
        RemoteConfigService::settings().serviceUrl = StartServer();
    }
    // One more fetch, after every earlier one has been answered.
    void Refetch(RemoteConfigHandler& h) {
        // Waiting for idle first keeps a late reply to an earlier fetch, such as the one made at
        // start, from being taken for the reply to this one.
        auto idle = [] { return RemoteConfigService::current().pendingFetches() == 0; };
        ASSERT_TRUE(StepUntil(idle));
        // The flag stays true after an earlier fetch, so without this reset the wait below could
        // end before the new values arrive.
        h.isInitialized = false;
        h.FetchConfiguration();
        ASSERT_TRUE(StepUntil([&] { return h.isInitialized && idle(); }));
    }
    // Six digits in the order listed, then both links, each after a space. With only the banner on
    // and no links the result is "100000" followed by two spaces.
    static std::string Switches(const RemoteConfigHandler& h) {
        std::string s;
        for (bool on :
             {h.BannerAd, h.InterstitialAd, h.RewardedAd, h.RewardedInterstitialAd, h.AppOpenAd, h.MRECAd})
            s += on ? '1' : '0';
        return s + " " + h.link1 + " " + h.link2;
    }

  private:
    std::mutex _mutex;
    std::string _config = "{}";
};

TEST_F(RemoteConfigComponents, FetchedAdvertSettingsSetEverySwitchAndLink) {
    StartConfigServer();
    Services s = MakeServices();
    RemoteConfigHandler& h = *s.config;
    struct Case {
        std::string adsAndroid;
        std::string switches;
    };
    // The cases share one handler, so each also checks that the previous values are cleared: the
    // second turns off the banner set by the first, and the fourth empties the links set by the
    // third. A null switch reads as off, and an unknown member such as Extra is ignored.
    const Case cases[] = {
        {R"({"BannerAd":true})", "100000  "},
        {R"({"AppOpenAd":true,"MRECAd":true})",
         "000000  "},  // misspelt: the JSON names are AppopenAd, MrecAd
        {R"({"AppopenAd":true,"MrecAd":true,"Link1":"http://a/1.png","Link2":"http://a/2.png","Extra":7})",
         "000011 http://a/1.png http://a/2.png"},
        {R"({"InterstitialAd":true,"RewardedAd":true,"RewardedInterstitialAd":true,"BannerAd":null})",
         "011100  "},
    };
    for (const Case& c : cases) {
        Answer(R"({"ADS_ANDROID":)" + c.adsAndroid + "}");
        Refetch(h);
        EXPECT_EQ(Switches(h), c.switches) << c.adsAndroid;
    }
    Answer(R"({"Other":1})");  // no advert settings at all: every format off
    // The last case left the banner off, so it is switched on by hand to show that it is cleared
    // too.
    h.BannerAd = true;
    Refetch(h);
    EXPECT_EQ(Switches(h), "000000  ");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

// Taken literally, a value that does not parse throws inside the fetch handler and the handler never
// reads as initialised. It must keep what it had and still finish.
TEST_F(RemoteConfigComponents, AnUnreadableValueKeepsThePreviousSettingsAndStillInitialises) {
    StartConfigServer();
    Services s = MakeServices();
    RemoteConfigHandler& h = *s.config;
    Answer(R"({"ADS_ANDROID":{"BannerAd":true,"Link1":"http://a/1.png"}})");
    Refetch(h);
    struct Case {
        std::string adsAndroid;
        std::string error;
    };
    // The first value is a JSON string holding cut-off JSON, the second has a member of the wrong
    // type and the third is not an object. Only the start of each message is compared, which
    // leaves the parser's own wording for the first one open.
    const Case cases[] = {
        {R"("{\"BannerAd\":")", "Could not read ADS_ANDROID: "},
        {R"({"BannerAd":"yes"})", "Could not read ADS_ANDROID: \"BannerAd\" is a string, not a boolean"},
        {R"([true])", "Could not read ADS_ANDROID: the value is a JSON array, not an object"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below covers this fetch alone.
        log.Clear();
        Answer(R"({"ADS_ANDROID":)" + c.adsAndroid + "}");
        Refetch(h);
        EXPECT_EQ(Switches(h), "100000 http://a/1.png ") << c.adsAndroid;
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u) << c.adsAndroid;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(log.Messages(LogLevel::Error)[0].rfind(c.error, 0), 0u) << log.Messages(LogLevel::Error)[0];
    }
}

TEST_F(RemoteConfigComponents, TestModeOnlyInitialisesAndLinksArePickedByNumber) {
    StartConfigServer();
    Answer(R"({"ADS_ANDROID":{"BannerAd":false}})");
    Services s = MakeServices();
    RemoteConfigHandler& h = *s.config;
    h.isTestMode = true;
    h.BannerAd = true;
    h.link1 = "one";
    h.link2 = "two";
    ASSERT_TRUE(StepUntil([&] { return h.isInitialized; }));
    // The server answered false, so the value set by hand survives only because test mode does not
    // apply the fetched settings.
    EXPECT_TRUE(h.BannerAd);
    // Only 2 selects the second link; every other number tried here, zero and negative included,
    // falls back to the first.
    for (int i : {0, 1, 3, -2}) EXPECT_EQ(h.GetLink(i), "one") << i;
    EXPECT_EQ(h.GetLink(2), "two");
    Answer(R"({"Flag":true,"Num":3})");
    Refetch(h);
    EXPECT_TRUE(h.LoadKeyValue(false, "Flag"));
    // The first argument is the default. It is used when the key is absent, but a value that is
    // present and not a boolean reads as false, so Num gives false although the default is true.
    EXPECT_FALSE(h.LoadKeyValue(true, "Num"));
    EXPECT_TRUE(h.LoadKeyValue(true, "Absent"));
}

TEST_F(RemoteConfigComponents, TheManagerSeesDefaultsThenFetchedThenCachedValuesOverThreeRuns) {
    const std::string catalogue =
        R"({"isVideoPromo":"false","games":[{"game_img":"http://x/a.png","game_name":"A","game_id":"a.b"}]})";
    // Each call creates an engine and shuts it down, standing for one launch of the game. What the
    // third run finds must therefore come from what the service kept, not from live objects.
    auto run = [&](bool withServer) {
        Engine e;
        GameObject* go = GameObject::Create("Services");
        auto* holder = go->AddComponent<RemoteDataHandler>();
        go->AddComponent<RemoteConfigManager>();
        EXPECT_TRUE(StepUntil([&] { return Lines().size() >= 2; }));
        std::vector<std::string> lines = Lines();
        // The first line is dropped, which is why the wait above asks for at least two.
        std::vector<std::string> out(lines.begin() + 1, lines.end());
        std::size_t games = holder->games.size();
        log.Clear();
        e.Shutdown();
        (void)withServer;
        return std::make_pair(out, games);
    };
    auto [first, firstGames] = run(false);
    EXPECT_EQ(first, std::vector<std::string>{"No settings loaded this session; using default values."});
    EXPECT_EQ(firstGames, 0u);

    Answer(R"({"ADS_ANDROID":{},"CrosspromoSettings":)" + catalogue + "}");
    StartConfigServer();
    auto [second, secondGames] = run(true);
    EXPECT_EQ(
        second,
        (std::vector<std::string>{
            "New settings loaded this session; update values accordingly.",
            R"({"isVideoPromo":"false","games":[{"game_img":"http://x/a.png","game_name":"A","game_id":"a.b"}]})"}));
    EXPECT_EQ(secondGames, 1u);

    // With the address emptied the third run cannot fetch, so it falls back to what the second run
    // cached.
    RemoteConfigService::settings().serviceUrl.clear();
    auto [third, thirdGames] = run(false);
    EXPECT_EQ(third, std::vector<std::string>{
                         "No settings loaded this session; using cached values from a previous session."});
    // Cached values are reported but do not refill the catalogue: the new holder stays empty.
    EXPECT_EQ(thirdGames, 0u);
}

TEST_F(RemoteConfigComponents, AMissingOrUnreadableCatalogueLeavesTheOneHeld) {
    StartConfigServer();
    GameObject* go = GameObject::Create("Services");
    auto* holder = go->AddComponent<RemoteDataHandler>();
    auto* manager = go->AddComponent<RemoteConfigManager>();
    // Seeded before any step, so the entry is in place when the first answer arrives.
    holder->games = {CrosspromoSettings{"http://x/a.png", "", "Kept", "k", ""}};
    Answer(R"({"CrosspromoSettings":{"isVideoPromo":"true","games":[{"game_name":5}]}})");
    ASSERT_TRUE(StepUntil([&] { return !log.Messages(LogLevel::Error).empty(); }));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "Could not read CrosspromoSettings: game 0: \"game_name\" is a number, not a "
                  "string; the catalogue stays as it was."});
    EXPECT_EQ(holder->games[0].game_name, "Kept");
    // The rejected answer said "true", so a bad game entry discards the whole catalogue, including
    // members that were readable.
    EXPECT_EQ(holder->isVideoPromo, "false");

    Answer(R"({"ADS_ANDROID":{}})");
    // The fetch is requested from the service directly, and the manager still handles its result.
    RemoteConfigService::current().FetchConfigs();
    ASSERT_TRUE(StepUntil([&] { return !log.Messages(LogLevel::Warning).empty(); }));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "The fetched configuration has no CrosspromoSettings; the catalogue stays as it was."});
    EXPECT_EQ(holder->games.size(), 1u);
    (void)manager;
}

TEST_F(RemoteConfigComponents, AFailedInitialisationEndsTheManagerSilentlyAndNoNetworkSkipsOnlyTheSignIn) {
    StartConfigServer();
    RemoteConfigService::settings().initializationError = "unreachable";
    GameObject::Create("A")->AddComponent<RemoteConfigManager>();
    StepSeconds(1.0f);
    // A failed initialisation stops the manager before it sends any request, even though the
    // server is up.
    EXPECT_EQ(Server().requestCount(), 0);
    EXPECT_TRUE(log.entries().empty());
    engine.Shutdown();

    // The override changes only the reachability that is reported; the local server still answers.
    // Nothing here clears the initialisation error set above, yet this manager goes on to fetch.
    Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    Engine next;
    GameObject::Create("B")->AddComponent<RemoteConfigManager>();
    ASSERT_TRUE(
        StepUntil([&] { return Logged("New settings loaded this session; update values accordingly."); }));
    // The count covers both halves of the test; the first contributed none.
    EXPECT_EQ(Server().requestCount(), 1);
    EXPECT_FALSE(Authentication::IsSignedIn());
}

TEST_F(RemoteConfigComponents, OneCatalogueHolderForTheRun) {
    auto* first = GameObject::Create("First")->AddComponent<RemoteDataHandler>();
    GameObject::Create("Second")->AddComponent<RemoteDataHandler>();
    // The step gives the duplicate's removal time to take effect before the lookup by name.
    Step();
    EXPECT_EQ(RemoteDataHandler::instance.get(), first);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

}  // namespace
