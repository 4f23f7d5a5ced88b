// The Gameplay scene's promotion billboard (rules P1-P3): its own picture with no configuration or no
// link, and nothing logged above information then; with a link, the picture of an earlier download at once
// and this run's download after, from a loopback server.
#include "content/gameplay/PromotionBillboard.h"

#include <gtest/gtest.h>

#include "game/ads/LoadPromotionOnline.h"
#include "game/ads/RemoteConfigHandler.h"
#include "platform/core/GameObject.h"
#include "platform/files/File.h"
#include "platform/render/Material.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Texture2D.h"

using namespace Platform;
namespace G = Content::Gameplay;

namespace {

// A plain picture as PNG bytes. The tests tell pictures apart by size: 216 x 384 is the board's
// own, 4 x 4 the saved one, 9 x 16 the served one.
std::string Png(int w, int h) {
    Texture2D t(w, h);
    t.Fill(Color(0, 0, 1, 1));
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class PromotionBillboard : public ServicesTest::ServicesFixture {
  protected:
    // The configuration handler of the services object, with `link` as link 1 from its first fetch on.
    void MakeHandler(const std::string& link) {
        // The link goes into the JSON text unescaped, so it must not contain quotes or
        // backslashes. An empty link gives {"ADS_ANDROID":{"Link1":""}}, which is an entry without
        // an address, not a missing entry. The defaults are set before the component is added, so
        // that it finds them.
        RemoteConfigService::settings().defaultsJson = R"({"ADS_ANDROID":{"Link1":")" + link + R"("}})";
        GameObject::Create("Services")->AddComponent<RemoteConfigHandler>();
    }
    // Reads the size from the board's material, so it tells what is on show now, whichever step
    // put it there.
    [[nodiscard]] static std::pair<int, int> Shown(const G::PromotionBillboard& b) {
        const std::shared_ptr<Texture2D>& t = b.material->mainTexture();
        return {t->width(), t->height()};
    }
    // Messages logged above information level.
    [[nodiscard]] std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        // Relies on the levels being ordered by severity, with warnings and errors above
        // information.
        for (const LogEntry& e : log.entries())
            if (e.level > LogLevel::Info) out.push_back(e.message);
        return out;
    }
};

TEST_F(PromotionBillboard, WithoutALinkTheBoardKeepsItsOwnPictureQuietly) {
    struct Case {
        const char* what;
        bool handler;
    };
    // Both cases run in one fixture and in this order: the first needs a scene without the
    // handler, which the second then creates.
    for (const Case c :
         {Case{"no configuration (the scene on its own)", false}, Case{"an empty link", true}}) {
        SCOPED_TRACE(c.what);
        if (c.handler) MakeHandler("");
        const G::PromotionBillboard b = G::BuildPromotionBillboard();
        EXPECT_EQ(Shown(b), std::make_pair(216, 384)) << "P1: never nothing";
        // Two seconds of frames leave time for a late change of the picture to show up.
        StepSeconds(2.0f);
        EXPECT_EQ(Shown(b), std::make_pair(216, 384));
        EXPECT_FALSE(b.loader->gameObject().activeSelf());
        // Comparing whole lists prints the unexpected messages when the check fails.
        EXPECT_EQ(Problems(), std::vector<std::string>{}) << "P2: no warning, no error";
        EXPECT_FALSE(File::Exists(Path::Combine(Application::persistentDataPath(), "DownloadedImage.png")));
        // Removes the case's objects before the next one builds its own. Destruction takes effect
        // with the frame, hence the step, and the log is cleared last so that messages from the
        // removal do not carry over.
        Object::Destroy(b.board);
        if (GameObject* services = GameObject::Find("Services")) Object::Destroy(services);
        Step();
        log.Clear();
    }
}

TEST_F(PromotionBillboard, WithALinkTheLastDownloadShowsAtOnceAndThisRunsAfter) {
    const std::string poster = Png(9, 16);
    // The handler keeps its own copy of the picture's bytes, so it does not depend on the local
    // variable.
    Serve("/poster.png",
          [poster](const std::string&) { return LocalHttpServer::Answer(200, poster, "image/png"); });
    const std::string base = StartServer();
    const std::string saved = Path::Combine(Application::persistentDataPath(), "DownloadedImage.png");
    // Written before the board is built, so that it is there when the loader looks for an earlier
    // download.
    ASSERT_TRUE(File::WriteAllBytes(saved, Png(4, 4)));  // an earlier run's
    MakeHandler(base + "/poster.png");
    const G::PromotionBillboard b = G::BuildPromotionBillboard();
    Step();
    EXPECT_EQ(Shown(b), std::make_pair(216, 384)) << "until the configuration has been read";
    // Waits for the first change only, then looks at what it was. Had the download come first, the
    // size would already be 9 x 16.
    ASSERT_TRUE(StepUntil([&] { return Shown(b) != std::make_pair(216, 384); }));
    EXPECT_EQ(Shown(b), std::make_pair(4, 4)) << "P3: the saved picture first";
    ASSERT_TRUE(StepUntil([&] { return Shown(b) == std::make_pair(9, 16); }));
    // The detail slot must hold the very same texture as the main one, not an equal copy.
    EXPECT_EQ(b.material->GetTexture(LoadPromotionOnline::kDetailSlot), b.material->mainTexture());
    // Once for the saved picture and once for the downloaded one.
    EXPECT_EQ(log.Count("Saved image successfully applied to the material."), 2);
    EXPECT_TRUE(log.Contains("Image saved to: " + saved));
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(PromotionBillboard, AFailedDownloadLeavesWhatTheBoardShowed) {
    const std::string base = StartServer();  // serves nothing: every picture is a 404
    MakeHandler(base + "/gone.png");
    const G::PromotionBillboard b = G::BuildPromotionBillboard();
    // The request takes an unknown number of frames, so the logged error is the sign that it has
    // ended.
    ASSERT_TRUE(StepUntil([&] { return !log.Messages(LogLevel::Error).empty(); }));
    // The whole list is compared, so a second error would fail the test too.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Failed to load image from URL: " + base +
                                       "/gone.png\nError: HTTP/1.1 404 Not Found"});
    EXPECT_EQ(Shown(b), std::make_pair(216, 384));
}

}  // namespace
