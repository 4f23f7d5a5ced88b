// The promotion panels and the promotion picture: link rewriting, rotation, downloads that are shown
// or saved only when they decode, the texture a new picture replaces, links without a picture, and
// store links opened only when they are http(s).
#include <mutex>

#include "game/ads/AdsTestSupport.h"
#include "game/ads/CrosspromoManager.h"
#include "game/ads/LoadCrosspromo.h"
#include "game/ads/LoadPromotionOnline.h"
#include "game/ads/RemoteDataHandler.h"
#include "platform/files/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {

// Makes a PNG of a chosen size as a reply body. The tests recognise a picture by its width and
// height.
std::string Png(int w, int h) {
    Texture2D t(w, h);
    t.Fill(Color(1, 0, 0, 1));
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// Gives the promotion tests a local server with three kinds of answer, and records links instead
// of opening them. Panels read the catalogue object made beside them, and the base address turns a
// path into a full link.
class CrossPromotion : public AdsTest::AdsFixture {
  protected:
    CrossPromotion() {
        // 3 x 2 is a shape the tests can recognise on the panel and on the material.
        Serve("/a.png",
              [](const std::string&) { return LocalHttpServer::Answer(200, Png(3, 2), "image/png"); });
        // Answers 200 under a .png name with a body that is not a picture, so only decoding it can
        // reveal the problem.
        Serve("/html.png", [](const std::string&) {
            return LocalHttpServer::Answer(200, "<html>gone</html>", "text/html");
        });
        // Its encoded size is over the 2048-byte limit that one test sets. A path with no route,
        // such as /missing.png, gets a 404.
        Serve("/big.png",
              [](const std::string&) { return LocalHttpServer::Answer(200, Png(300, 300), "image/png"); });
        base = StartServer();
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // A panel with both surfaces (each with a button) and a name text, over a catalogue.
    LoadCrosspromo* MakePanel(std::vector<CrosspromoSettings> games, std::string isVideo = "false") {
        // The catalogue is filled before the panel is created, so the panel's first pick already
        // sees these games and the video flag.
        auto* holder = GameObject::Create("Catalogue")->AddComponent<RemoteDataHandler>();
        holder->isVideoPromo = std::move(isVideo);
        holder->games = std::move(games);
        GameObject* go = GameObject::Create("Panel");
        auto* panel = go->AddComponent<LoadCrosspromo>();
        for (auto* slot : {&panel->game_image_container, &panel->game_video_container}) {
            RectTransform* rt = RectTransform::Create("Surface", &go->transform());
            *slot = rt->gameObject().AddComponent<RawImage>();
            // The panel connects its store link to a button on each surface when it starts, so
            // both surfaces need one.
            rt->gameObject().AddComponent<Button>();
        }
        panel->game_name_text =
            RectTransform::Create("Name", &go->transform())->gameObject().AddComponent<Text>();
        return panel;
    }
    std::string base;
    std::vector<std::string> opened;
};

TEST_F(CrossPromotion, ConvUrlRewritesDropboxStyleLinksEverywhere) {
    struct Case {
        std::string in, out;
    };
    // Both replacements apply to every occurrence and anywhere in the link, path included: "www"
    // becomes "dl" and "dl=0" becomes "dl=1". Six w's are two matches, hence "dldl", and a link
    // with neither comes back unchanged.
    const Case cases[] = {
        {"https://www.example.test/s/pic.png?dl=0", "https://dl.example.test/s/pic.png?dl=1"},
        {"http://host/www/dl=0/dl=0", "http://host/dl/dl=1/dl=1"},
        {"http://wwwwww.test/", "http://dldl.test/"},
        {"http://plain.test/a.png", "http://plain.test/a.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadCrosspromo::ConvURL(c.in), c.out);
}

TEST_F(CrossPromotion, AOneGameCatalogueReloadsItsPictureEveryTenSecondsAndFreesTheOldTexture) {
    LoadCrosspromo* panel =
        MakePanel({{base + "/a.png", "", "Carry Snacks", "com.corvane.carrysnacks", "Stack"}});
    ASSERT_TRUE(StepUntil([&] { return panel->game_image_container->texture() != nullptr; }));
    // A weak reference, so that the test does not itself keep the texture alive and the expired()
    // check below shows the panel let go of it.
    std::weak_ptr<Texture2D> first = panel->game_image_container->texture();
    EXPECT_EQ(first.lock()->width(), 3);
    EXPECT_EQ(first.lock()->height(), 2);
    EXPECT_EQ(panel->game_name_text->text(), "Carry Snacks");
    EXPECT_TRUE(panel->game_image_container->gameObject().activeSelf());
    EXPECT_FALSE(panel->game_video_container->gameObject().activeSelf());
    EXPECT_EQ(Server().requestCount(), 1);
    // With one game the rotation picks the same entry again and still downloads it, which takes
    // the request count from 1 to 2.
    StepSeconds(10.0f);
    ASSERT_TRUE(StepUntil([&] { return panel->game_image_container->texture() != first.lock(); }));
    EXPECT_EQ(Server().requestCount(), 2);
    EXPECT_TRUE(first.expired());

    panel->game_image_container->GetComponent<Button>()->Press();
    EXPECT_EQ(opened, std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.corvane.carrysnacks"});
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

// Taken literally, a reply that is not an image is shown as one, and an entry without a picture link
// dereferences nothing on every rotation.
TEST_F(CrossPromotion, OnlyAnAnswerThatDecodesIsShownAndAnEmptyLinkFetchesNothing) {
    LoadCrosspromo* panel = MakePanel({{base + "/a.png", "", "A", "a", ""}});
    ASSERT_TRUE(StepUntil([&] { return panel->game_image_container->texture() != nullptr; }));
    // Holding the texture lets the check after both failures prove that the very same one is still
    // on the panel.
    auto shown = panel->game_image_container->texture();
    const int requests = Server().requestCount();

    // The coroutine is started directly, so each bad answer comes at once and not with the next
    // rotation.
    panel->StartCoroutine(panel->LoadImage(base + "/html.png"));
    ASSERT_TRUE(StepUntil([&] { return !log.Messages(LogLevel::Error).empty(); }));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Error loading image: the answer from " + base +
                                       "/html.png is not an image"});
    panel->StartCoroutine(panel->LoadImage(base + "/missing.png"));
    ASSERT_TRUE(StepUntil([&] { return log.Messages(LogLevel::Error).size() == 2; }));
    EXPECT_EQ(log.Messages(LogLevel::Error)[1], "Error loading image: HTTP/1.1 404 Not Found");
    EXPECT_EQ(panel->game_image_container->texture(), shown);

    const std::size_t errors = log.Messages(LogLevel::Error).size();
    const int fetched = Server().requestCount();
    // Both branches are tried with empty links, first as a picture and then as a video.
    panel->is_video = false;
    panel->SetValues("", "", "No picture", "", "x");
    panel->is_video = true;
    panel->SetValues("", "", "No video", "", "y");
    StepSeconds(1.0f);
    EXPECT_EQ(Server().requestCount(), fetched);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), errors);  // skipped, not tried and failed
    // The two extra requests are the HTML reply and the 404; neither empty link reached the
    // server.
    EXPECT_EQ(fetched, requests + 2);
    // An entry without a link still updates the name and switches the surface; just the download
    // is left out.
    EXPECT_EQ(panel->game_name_text->text(), "No video");
    EXPECT_TRUE(panel->game_video_container->gameObject().activeSelf());
}

TEST_F(CrossPromotion, StoreLinksOpenOnlyWhenTheyAreHttp) {
    LoadCrosspromo* panel = MakePanel({}, "false");
    Step();  // started: the surfaces' buttons are wired
    // With an empty prefix the store id is the whole link, which lets the test hand the button any
    // scheme.
    panel->link_prefix = "";
    panel->is_video = false;
    panel->SetValues("", "", "Bad", "", "javascript:alert(1)");
    // The link is checked when the button is pressed: the refused one leaves a warning and never
    // reaches the opener.
    panel->game_image_container->GetComponent<Button>()->Press();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(
        log.Messages(LogLevel::Warning),
        std::vector<std::string>{"OpenURL refused a link that is not http or https: javascript:alert(1)"});
    panel->SetValues("", "", "Good", "", "https://store.example.test/app?id=1");
    panel->game_image_container->GetComponent<Button>()->Press();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.test/app?id=1"});
}

TEST_F(CrossPromotion, AnEmptyCatalogueOrAnUnknownVideoFlagChangesNothing) {
    LoadCrosspromo* panel = MakePanel({{base + "/a.png", "", "A", "a", ""}}, "maybe");
    panel->game_name_text->SetText("before");
    // More than one ten-second rotation. The flag is neither true nor false, so the panel leaves
    // even the name alone.
    StepSeconds(11.0f);
    EXPECT_EQ(panel->game_name_text->text(), "before");
    // The flag is read again on each rotation and its case does not matter, so the next one
    // switches the panel to video.
    RemoteDataHandler::instance->isVideoPromo = "TRUE";
    RemoteDataHandler::instance->games[0].game_video = "http://127.0.0.1:1/v.mp4";
    StepSeconds(10.0f);
    EXPECT_TRUE(panel->is_video);
    EXPECT_EQ(panel->game_name_text->text(), "A");
    // The first rotations did nothing and the video link points away from the test server, so the
    // picture link was never fetched.
    EXPECT_EQ(Server().requestCount(), 0);

    auto* manager = GameObject::Create("Local")->AddComponent<CrosspromoManager>();
    manager->ChangePromo();  // an empty list picks nothing
    manager->OpenLink();
    EXPECT_TRUE(opened.empty());
}

// Adds a billboard loader that takes its link from the remote configuration, saves the download to
// disk and puts it on a material.
class PromotionPicture : public CrossPromotion {
  protected:
    LoadPromotionOnline* MakeLoader(const std::string& link1, int linkNo = 1) {
        // The configuration handler is a single shared instance, so a test that makes several
        // loaders creates the services once and then just changes the link.
        if (!RemoteConfigHandler::Instance) {
            Services s = MakeServices();
            s.config->isTestMode = true;  // keep the links set here
        }
        RemoteConfigHandler::Instance->link1 = link1;
        auto* loader = GameObject::Create("Billboard")->AddComponent<LoadPromotionOnline>();
        // Picks which of the configured links the loader uses. This and the material are set after
        // AddComponent, which works because the loader does not read them until it starts in a
        // later frame.
        loader->linkNo = linkNo;
        loader->targetMaterial = material;
        return loader;
    }
    // Shared by every loader in a test, so a failed download that touched it would show up in the
    // checks.
    std::shared_ptr<Material> material = Material::Create("Billboard");
    // Where the loader saves its picture. The name is fixed, so each successful download replaces
    // the file before it.
    std::string file() const { return dir.File("DownloadedImage.png"); }
};

TEST_F(PromotionPicture, ADownloadedPictureIsSavedUnderItsFixedNameAndPutOnTheMaterial) {
    auto old = Texture2D::Create(1, 1);
    material->SetMainTexture(old);
    std::weak_ptr<Texture2D> oldRef = old;
    // Leaves the material as the sole owner, so the weak reference expires only if the material
    // really drops the old texture.
    old.reset();
    (void)MakeLoader(base + "/a.png");
    // This line is logged last, after the save, so both the file and the material can be checked
    // once it appears.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Saved image successfully applied to the material."); }));
    EXPECT_TRUE(log.Contains("Image saved to: " + file()));
    ASSERT_NE(material->mainTexture(), nullptr);
    EXPECT_EQ(material->mainTexture()->width(), 3);
    // The picture goes into the main and the detail slot as one shared texture.
    EXPECT_EQ(material->GetTexture("_DetailAlbedoMap"), material->mainTexture());
    EXPECT_TRUE(oldRef.expired());
    Texture2D back(1, 1);
    const std::string bytes = File::ReadAllBytes(file()).bytes;
    // Decoding the file again proves that a complete PNG was written, not merely that a file
    // exists.
    EXPECT_TRUE(back.LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

TEST_F(PromotionPicture, FailedOrUndecodableOrOversizedDownloadsWriteNothingAndKeepTheMaterial) {
    // Lowered before the loaders send their requests. /html.png is far smaller than this and fails
    // on decoding instead.
    WebRequest::DefaultLimits().maxBytes = 2048;
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"/html.png", "the answer is not an image"},
        {"/missing.png", "HTTP/1.1 404 Not Found"},
        {"/big.png", "The answer is larger than the 2048-byte limit"},
    };
    for (const Case& c : cases) {
        // Each case adds a loader next to the earlier ones, whose errors were already logged;
        // clearing leaves just the new one to compare.
        log.Clear();
        (void)MakeLoader(base + c.path);
        ASSERT_TRUE(StepUntil([&] { return !log.Messages(LogLevel::Error).empty(); })) << c.path;
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"Failed to load image from URL: " + base + c.path +
                                           "\nError: " + c.reason});
        EXPECT_FALSE(File::Exists(file()));
        // The material started without a texture, so null here means that nothing was put on it.
        EXPECT_EQ(material->mainTexture(), nullptr);
    }
}

TEST_F(PromotionPicture, AnEmptyLinkOrNoMaterialDownloadsNothing) {
    // link1 holds a good link, but linkNo 2 selects link2, so the loader logs its error and sends
    // no request.
    LoadPromotionOnline* loader = MakeLoader(base + "/a.png", 2);  // link2 is empty
    Step();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Image URL or target material is not set!"});
    StepSeconds(1.0f);
    EXPECT_EQ(Server().requestCount(), 0);
    // A name that climbs out of the data directory is refused with false, and the check below
    // confirms that no file appeared next to that directory.
    EXPECT_FALSE(loader->SaveTextureToDisk(Texture2D(2, 2), "../escape.png"));
    EXPECT_FALSE(File::Exists(dir.path() + "/../escape.png"));
}

}  // namespace
