// Cash pieces, the litter, the hands and the bin (CashPieces.h, CollectGarbage.h L1-L4, TrashCan.h).
#include <gtest/gtest.h>

#include "CinemaTestSupport.h"
#include "game/cinema/TheatreContainer.h"
#include "game/meta/HeaderBarListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/ui/Text.h"

using namespace CinemaTest;

namespace {

class CashAndGarbage : public CinemaFixture {
  protected:
    void SetUp() override {
        CinemaFixture::SetUp();
        GameObject* header = GameObject::Create("Header");
        header->SetActive(false);
        coins = GameObject::Create("Coins")->AddComponent<Text>();
        header->AddComponent<HeaderBarListener>()->coinText = coins;
        header->SetActive(true);
    }
    Ref<Text> coins;
};

TEST_F(CashAndGarbage, TheDefaultThrowIsFiveAlongUpAndForward) {
    auto* thrower = GameObject::Create("Thrower")->AddComponent<CashThrowerAnimation>();
    const Vector3 base = thrower->BaseImpulse();
    EXPECT_NEAR(base.x, 0.0f, 1e-6f);
    EXPECT_NEAR(base.y, 5.0f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(base.z, 5.0f / std::sqrt(2.0f), 1e-5f);
    thrower->throwDirection = {0, 0, 0};
    EXPECT_EQ(thrower->BaseImpulse(), Vector3::zero());
}

// Touching a piece adds its value exactly once, refreshes the header and removes the piece; the pile
// gives 100 and hides itself with its sound.
TEST_F(CashAndGarbage, EachPieceAddsItsValueOnceAndTheHeaderFollows) {
    Player p = MakePlayer({0, 0, -10});
    GameObject* containerGo = GameObject::Create("Theatre Container");
    auto* pickUp = containerGo->AddComponent<AudioSource>();
    pickUp->playOnAwake = false;
    pickUp->SetClip(AudioSynth::Tone("Pick Up", 880.0f, 0.5f));
    auto* container = containerGo->AddComponent<TheatreContainer>();
    struct Case {
        const char* what;
        Prefab* piece;
        int coins;
    };
    const Case cases[] = {
        {"ticket cash", CashPrefab<CollectCash>("Ticket Cash"), 5},
        {"popcorn cash", CashPrefab<PopcornCashHandler>("Popcorn Cash"), 2},
        {"drinks cash", CashPrefab<DrinksCashHandler>("Drinks Cash"), 2},
        {"the pile", CashPrefab<Cash>("Pile"), 100},
    };
    float x = 0;
    for (const Case& c : cases) {
        x += 3;
        Ref<GameObject> piece = Instantiate(*c.piece, {x, 0.1f, 0}, Quaternion::identity());
        if (c.coins == 100) container->cash = piece.get();
        Step(8);  // it settles
        const int before = GameConstants::GetCoins();
        p.go->transform().SetPosition({x, 0, 0});
        Step(3);
        EXPECT_EQ(GameConstants::GetCoins(), before + c.coins) << c.what;
        EXPECT_EQ(coins->text(), std::to_string(before + c.coins)) << c.what;
        if (c.coins == 100) {
            ASSERT_NE(piece.get(), nullptr);
            EXPECT_FALSE(piece->activeSelf());
            EXPECT_TRUE(pickUp->isPlaying());
        } else {
            EXPECT_EQ(piece.get(), nullptr) << c.what;
        }
        p.go->transform().SetPosition({0, 0, -10});
        Step(2);
    }
    EXPECT_EQ(GameConstants::GetCoins(), 109);
}

// A body with two colliders touching a piece in one physics step is paid once (the piece's destruction
// waits for the end of the frame, so a second contact would otherwise pay again).
TEST_F(CashAndGarbage, APieceTouchedTwiceInOneStepPaysOnce) {
    Player p = MakePlayer({0, 0, -10});
    GameObject* second = GameObject::Create("Backpack");
    second->tag = "Player";
    second->transform().SetParent(&p.go->transform(), false);
    second->transform().SetLocalPosition({0, 0.5f, 0.2f});
    second->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    for (Prefab* piece : {CashPrefab<CollectCash>("Ticket Cash"),
                          CashPrefab<PopcornCashHandler>("Popcorn Cash"), CashPrefab<Cash>("Pile")}) {
        Instantiate(*piece, {0, 0.1f, 0}, Quaternion::identity());
        Step(8);
        const int before = GameConstants::GetCoins();
        p.go->transform().SetPosition({0, 0, 0});
        Step(3);
        EXPECT_EQ(GameConstants::GetCoins() - before, piece->name == "Ticket Cash" ? 5
                                                      : piece->name == "Pile"      ? 100
                                                                                   : 2)
            << piece->name;
        p.go->transform().SetPosition({0, 0, -10});
        Step(3);
    }
}

// A piece the sweep finds flies to a free hand and is attached there.
class Litter : public CashAndGarbage {
  protected:
    void SetUp() override {
        CashAndGarbage::SetUp();
        h = MakeHall(0, {});
        p = MakePlayer({0, 0, -20}, false);
        s = MakeGame(p.go);
        GameObject* binGo = Volume("Bin", {0, 1, -30});
        lid = GameObject::Create("Lid");
        bin = binGo->AddComponent<TrashCan>();
        bin->trashCanLid = &lid->transform();
        Step();
    }
    // A piece lying at `at`, listed by the hall's thrower as a thrown piece is.
    CollectGarbage* Drop(Vector3 at) {
        GameObject* piece = Instantiate(*LitterPrefab(), at, Quaternion::identity());
        h.litter->goList.emplace_back(piece);
        return piece->GetComponent<CollectGarbage>();
    }
    // The player goes to `at` (seven units from pieces at the origin: out of their first sphere, in
    // reach of their sweep) and stands until nothing is flying.
    void StandAt(Vector3 at, float seconds = 3.0f) {
        p.go->transform().SetPosition(at);
        StepSeconds(seconds);
    }
    void NotReady() {
        h.hall->currStatus = TheaterHandler::TheatreStatus::NOTREADY;
        h.status->SetText("NOT READY");
    }
    void Bin() {
        StandAt({0, 0, -30}, 0.5f);
        StandAt({0, 0, -20}, 0.5f);
    }
    Hall h;
    Player p;
    Stocks s;
    Ref<GameObject> lid;
    TrashCan* bin = nullptr;
};

// Two pieces that see the player in the same frame take one hand each; the bin counts both.
TEST_F(Litter, TwoPiecesSeeingThePlayerAtOnceTakeOneHandEach) {
    CollectGarbage* a = Drop({-0.5f, 0.1f, 0});
    CollectGarbage* b = Drop({0.5f, 0.1f, 0});
    Step(4);
    LogCapture log;
    StandAt({0, 0, 7});
    EXPECT_TRUE(a->IsHeld());
    EXPECT_TRUE(b->IsHeld());
    EXPECT_NE(a->transform().parent(), b->transform().parent());
    EXPECT_TRUE(h.flow->playerHasGarbageInLeft);
    EXPECT_TRUE(h.flow->playerHasGarbageInRight);

    Bin();
    EXPECT_EQ(bin->noOfTrashCleaned, 2);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"In Left: 1", "In Right: 2"}));
    EXPECT_FALSE(h.flow->playerHasGarbageInLeft);
    EXPECT_FALSE(h.flow->playerHasGarbageInRight);
    EXPECT_EQ(Count("Litter(Clone)"), 0);
}

// With both hands full a third piece stays on the floor; the third piece binned readies the hall, and
// every piece after it readies it again.
TEST_F(Litter, FullHandsLeaveLitterOnTheFloorAndTheThirdPieceReadiesTheHall) {
    NotReady();
    Drop({-0.5f, 0.1f, 0});
    Drop({0.5f, 0.1f, 0});
    CollectGarbage* third = Drop({0, 0.1f, 0.8f});
    Step(4);
    StandAt({0, 0, 7});
    EXPECT_FALSE(third->IsHeld());
    EXPECT_TRUE(third->GetComponent<Collider>()->enabled()) << "still lying";
    EXPECT_FALSE(third->GetComponent<Rigidbody>()->isKinematic());

    Bin();
    EXPECT_EQ(bin->noOfTrashCleaned, 2);
    EXPECT_EQ(h.hall->currStatus, TheaterHandler::TheatreStatus::NOTREADY);
    StandAt({0, 0, 7});
    EXPECT_TRUE(third->IsHeld()) << "a step of 5/16 unit lands on the hand";
    Bin();
    EXPECT_EQ(bin->noOfTrashCleaned, 3);
    EXPECT_EQ(h.hall->currStatus, TheaterHandler::TheatreStatus::READY);
    EXPECT_EQ(h.status->text(), "READY");

    NotReady();
    Drop({0, 0.1f, 0});
    Step(4);
    StandAt({0, 0, 7});
    Bin();
    EXPECT_EQ(bin->noOfTrashCleaned, 4);
    EXPECT_EQ(h.hall->currStatus, TheaterHandler::TheatreStatus::READY) << "the count is never reset";
}

// Readying the hall while a hand holds a piece destroys it and frees that hand: the next piece can be
// taken in it, and the bin counts only pieces a hand really holds.
TEST_F(Litter, ACleanedPieceInAHandFreesThatHand) {
    CollectGarbage* held = Drop({0, 0.1f, 0});
    Step(4);
    StandAt({0, 0, 7});
    ASSERT_TRUE(held->IsHeld());
    h.flow->SetTheatreReady();
    Step();
    EXPECT_FALSE(h.flow->playerHasGarbageInLeft);
    EXPECT_EQ(h.flow->leftHandGarbage.get(), nullptr);

    LogCapture log;
    Bin();
    EXPECT_EQ(bin->noOfTrashCleaned, 0) << "an empty hand bins nothing";
    StandAt({0, 0, 20});
    CollectGarbage* next = Drop({0, 0.1f, 0});
    Step(4);
    StandAt({0, 0, 7});
    EXPECT_TRUE(next->IsHeld());
    EXPECT_EQ(next->transform().parent(), p.hands->leftHandPoint.get());
    Bin();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"In Left: 1"});
}

// Entering the bin with goods on the back throws them away and opens the lid.
TEST_F(Litter, EnteringTheBinWithGoodsEmptiesTheStack) {
    Stock(*p.stack, s.popcorn, 3);
    Step(4);
    ASSERT_EQ(p.stack->TotalCount(), 3);
    const Quaternion closed = lid->transform().rotation();
    p.go->transform().SetPosition({0, 0, -30});
    Step(2);
    EXPECT_TRUE(p.stack->IsEmpty());
    EXPECT_TRUE(bin->isOpening);
    StepSeconds(1);
    EXPECT_NEAR(lid->transform().eulerAngles().x, 90.0f, 0.5f) << "open after a second";
    StepSeconds(2.1f);
    EXPECT_FALSE(bin->isOpening);
    EXPECT_NEAR(Quaternion::Angle(lid->transform().rotation(), closed), 0.0f, 0.01f);
    EXPECT_EQ(bin->noOfTrashCleaned, 0);
}

}  // namespace
