// The rewarded cleaning station (FastCleanTheatre, rules C1-C4) in a small hall, with the player
// walking in through real trigger contacts and real house adverts from the local advert network:
// shown only while the hall is not ready, the offer opened only then, a watched advert readying the
// hall (label, indicators, litter) and closing the offer, a skipped or refused one changing nothing.
#include <gtest/gtest.h>

#include "game/ads/AD_Wrapper.h"
#include "game/ads/AdServiceController_Single.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/cinema/CinemaTestSupport.h"
#include "game/meta/FastCleanTheatre.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/services/Advertising.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/ui/Button.h"

using namespace CinemaTest;

namespace {

constexpr Vector3 kStationAt{6, 0, 0};
constexpr Vector3 kAway{0, 0, -6};

class FastCleanTheatreTest : public CinemaFixture {
  protected:
    void SetUp() override {
        CinemaFixture::SetUp();
        ServicesTest::ResetServiceSettings();  // quick adverts: 2 s rewarded countdown, answers in 0.25 s
        GameObject* services = GameObject::Create("Services");
        auto* switches = services->AddComponent<RemoteConfigHandler>();
        switches->isTestMode = true;  // the switches stay as authored
        switches->RewardedAd = true;
        controller = services->AddComponent<AdServiceController_Single>();
        controller->_rewarded_VideoAd_ID_Android = "house-rewarded";
        controller->interstitialAd_ID_Android = "house-interstitial";
        services->AddComponent<AD_Wrapper>()->InitializeADS();

        hall = MakeHall(2);
        player = MakePlayer(kAway);
        GameObject* body = CreatePrimitive(PrimitiveType::Cylinder);
        body->name = "Station";
        body->transform().SetPosition(kStationAt);
        body->SetLayer(kIgnoreRaycast);
        auto* volume = body->AddComponent<BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({2, 2, 2});
        popUp = GameObject::Create("Offer");
        popUp->SetActive(false);
        caption = GameObject::Create("Caption");
        station = body->AddComponent<FastCleanTheatre>();
        station->theatreHandler = hall.hall;
        station->popUpToShow = popUp;
        station->textObj = caption;
        renderer = body->GetComponent<MeshRenderer>();
        ASSERT_TRUE(StepUntil([this] { return controller->IsRewardedAdAvailable(); }, 5));
    }
    void TearDown() override {
        CinemaFixture::TearDown();
        ServicesTest::ResetServiceSettings();
    }
    // The player walks into the station from away (the trigger sees a new overlap), then stands there.
    void WalkIn() {
        player.go->transform().SetPosition(kAway);
        Step(2);
        player.go->transform().SetPosition(kStationAt);
        Step(2);
    }
    // The show's end: the hall not ready with three pieces of litter.
    void EndShow() {
        hall.flow->ExitAllCustomers();
        Step();
    }
    // Pieces thrown and still there.
    [[nodiscard]] int Litter() const {
        int n = 0;
        for (const Ref<GameObject>& piece : hall.litter->goList) n += piece && !piece->IsBeingDestroyed();
        return n;
    }

    AdServiceController_Single* controller = nullptr;
    Hall hall;
    Player player;
    FastCleanTheatre* station = nullptr;
    MeshRenderer* renderer = nullptr;
    GameObject* popUp = nullptr;
    GameObject* caption = nullptr;
};

TEST_F(FastCleanTheatreTest, ShowsItselfAndOpensTheOfferOnlyWhileTheHallIsNotReady) {
    Step();
    EXPECT_FALSE(renderer->enabled());  // C1: a ready hall needs no cleaning
    EXPECT_FALSE(caption->activeSelf());
    WalkIn();
    EXPECT_FALSE(popUp->activeSelf()) << "C2: entering while ready does nothing";

    EndShow();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(caption->activeSelf());
    EXPECT_FALSE(popUp->activeSelf()) << "standing in it is no entering";
    GameObject* stranger = GameObject::Create("Customer");  // a body without the player's tag
    stranger->AddComponent<Rigidbody>()->SetIsKinematic(true);
    stranger->AddComponent<SphereCollider>()->SetRadius(0.3f);
    stranger->transform().SetPosition(kStationAt);
    Step(2);
    EXPECT_FALSE(popUp->activeSelf());
    WalkIn();
    EXPECT_TRUE(popUp->activeSelf());

    station->No();  // C4
    EXPECT_FALSE(popUp->activeSelf());
    hall.flow->SetTheatreReady();  // the bin readied it
    Step();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(caption->activeSelf());
}

TEST_F(FastCleanTheatreTest, AWatchedAdvertReadiesTheHallAndClosesTheOfferASkippedOneChangesNothing) {
    EndShow();
    ASSERT_EQ(Litter(), 3);
    WalkIn();
    ASSERT_TRUE(popUp->activeSelf());

    station->CleanTheatre();
    FullScreenAd* ad = MobileAds::showingAdvert();
    ASSERT_NE(ad, nullptr);
    StepSeconds(1.0f);
    ad->skipButton()->Press();
    Step(2);
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    EXPECT_EQ(hall.hall->currStatus, TheaterHandler::TheatreStatus::NOTREADY);
    EXPECT_EQ(hall.status->text(), "NOT READY");
    EXPECT_EQ(Litter(), 3);
    EXPECT_TRUE(popUp->activeSelf()) << "the offer stays open after a skipped advert";

    ASSERT_TRUE(StepUntil([this] { return controller->IsRewardedAdAvailable(); }, 5));
    station->CleanTheatre();
    ad = MobileAds::showingAdvert();
    ASSERT_NE(ad, nullptr);
    StepSeconds(1.5f);  // of the 2 s countdown
    EXPECT_EQ(hall.hall->currStatus, TheaterHandler::TheatreStatus::NOTREADY) << "paid only at the end";
    StepSeconds(1.0f);
    EXPECT_EQ(hall.hall->currStatus, TheaterHandler::TheatreStatus::READY);
    EXPECT_EQ(hall.status->text(), "READY");
    EXPECT_TRUE(hall.onLamp->activeSelf());
    EXPECT_FALSE(hall.offLamp->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    Step();
    EXPECT_EQ(Litter(), 0);
    ad->closeButton()->Press();
    Step();
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
}

TEST_F(FastCleanTheatreTest, WithoutANetworkTheOfferShowsNoAdvertAndTheHallStaysNotReady) {
    EndShow();
    WalkIn();
    Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    station->CleanTheatre();
    StepSeconds(3.0f);
    EXPECT_EQ(MobileAds::showingAdvert(), nullptr);
    EXPECT_EQ(hall.hall->currStatus, TheaterHandler::TheatreStatus::NOTREADY);
    EXPECT_EQ(Litter(), 3);
    EXPECT_TRUE(popUp->activeSelf());
}

}  // namespace
