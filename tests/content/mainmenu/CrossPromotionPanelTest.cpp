// The MainMenu's cross-promotion panel (rules X1-X3): out of sight and untouchable while the catalogue
// is empty, shown once a game's picture has come, its picture cropped to fill the frame whatever its
// shape, and a tap on the picture opening the shown game's store page.
#include "content/mainmenu/CrossPromotionPanel.h"

#include <gtest/gtest.h>

#include "game/ads/LoadCrosspromo.h"
#include "game/ads/RemoteDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;
namespace Menu = Content::MainMenu;

namespace {

// Returns a solid red w x h picture as PNG bytes held in a string, the form the test server takes
// a reply body in. Only the shape matters to the cropping tests.
std::string Png(int w, int h) {
    Texture2D t(w, h);
    t.Fill(Color(1, 0, 0, 1));
    const std::vector<std::uint8_t> bytes = t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class CrossPromotionPanel : public ServicesTest::ServicesFixture {
  protected:
    // Sets up the catalogue, the slot and a local server with one picture per shape. Every route
    // is registered before StartServer, whose result becomes the base of the picture links.
    CrossPromotionPanel() {
        for (auto [name, w, h] :
             {std::tuple{"tall", 3, 5}, std::tuple{"wide", 5, 3}, std::tuple{"frame", 24, 25}}) {
            const std::string body = Png(w, h);
            // The reply is captured by value because the handler runs long after this loop's body
            // string has gone.
            Serve(std::string("/") + name + ".png",
                  [body](const std::string&) { return LocalHttpServer::Answer(200, body, "image/png"); });
        }
        base = StartServer();
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        catalogue = GameObject::Create("Services")->AddComponent<RemoteDataHandler>();
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        slot = RectTransform::Create("Cross Promotion Slot", &canvas->transform());
        slot->SetSizeDelta({300, 440});
    }
    // Appends one game per name, and that name serves three times: "tall" gives the picture link
    // base/tall.png, the title "tall" and the store id com.test.tall. Nothing is cleared here, so
    // a test that wants a single game empties the list first.
    void Games(std::initializer_list<const char*> pictures) {
        for (const char* p : pictures)
            catalogue->games.push_back(
                {base + "/" + p + ".png", "", p, std::string("com.test.") + p, "About it."});
    }

    std::string base;
    std::vector<std::string> opened;
    RemoteDataHandler* catalogue = nullptr;
    RectTransform* slot = nullptr;
};

TEST_F(CrossPromotionPanel, StaysAwayWhileTheCatalogueIsEmpty) {
    const Menu::CrossPromotionPanel p = Menu::BuildCrossPromotionPanel(*slot);
    StepSeconds(25.0f);  // three rotations
    EXPECT_EQ(p.group->alpha(), 0.0f);
    EXPECT_FALSE(p.group->blocksRaycasts);
    EXPECT_FALSE(p.group->interactable);
    // With no game to pick, the rotations fetch nothing at all.
    EXPECT_EQ(Server().requestCount(), 0);
}

TEST_F(CrossPromotionPanel, ShowsOnceThePictureHasComeCroppedToFillItsFrame) {
    struct Case {
        const char* picture;
        Rect uv;  // the frame is 240 x 250
    };
    // The frame's width over height is 240/250 = 0.96. The tall picture is 3/5 = 0.6, so its full
    // width shows and 0.6/0.96 = 0.625 of its height, starting at (1 - 0.625)/2 = 0.1875. The wide
    // one is 5/3, so 0.96/(5/3) = 0.576 of its width shows, starting at 0.212. 24 x 25 is already
    // 0.96 and is not cropped.
    for (const Case& c : {Case{"tall", {0, 0.1875f, 1, 0.625f}}, Case{"wide", {0.212f, 0, 0.576f, 1}},
                          Case{"frame", {0, 0, 1, 1}}}) {
        SCOPED_TRACE(c.picture);
        catalogue->games.clear();
        Games({c.picture});
        opened.clear();
        const Menu::CrossPromotionPanel p = Menu::BuildCrossPromotionPanel(*slot);
        // One frame is enough for the text to be filled in, while the group stays transparent
        // until the download has arrived.
        Step();
        EXPECT_EQ(p.name->text(), c.picture);
        EXPECT_EQ(p.group->alpha(), 0.0f) << "X2: not before its picture";
        ASSERT_TRUE(StepUntil([&] { return p.group->alpha() == 1.0f; }));
        EXPECT_TRUE(p.group->blocksRaycasts);
        EXPECT_EQ(p.description->text(), "About it.");
        EXPECT_NEAR(p.picture->uvRect.x, c.uv.x, 1e-3f);
        EXPECT_NEAR(p.picture->uvRect.y, c.uv.y, 1e-3f);
        EXPECT_NEAR(p.picture->uvRect.width, c.uv.width, 1e-3f);
        EXPECT_NEAR(p.picture->uvRect.height, c.uv.height, 1e-3f);
        p.picture->GetComponent<Button>()->Press();
        EXPECT_EQ(opened, std::vector<std::string>{std::string(LoadCrosspromo::kDefaultStorePrefix) +
                                                   "com.test." + c.picture});
        // Each case builds its own panel in the same slot, so this one is destroyed and a frame is
        // run before the next.
        Object::Destroy(&p.group->gameObject());
        Step();
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace
