// The sellers: which item goes first, when, and when each kind of seller pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer/economy/EconomyTestSupport.h"
#include "layer/processors/sellers/Seller.h"
#include "platform/render/Camera.h"

using namespace EconomyTest;
using Platform::Vector3;
using TE::Interactables::Timer;
using TE::Processors::Sellers::SellerFloatingImage;
using TE::Processors::Sellers::SellerFloatingImageDefinition;
using TE::Processors::Sellers::SellerFloatingText;
using TE::Processors::Sellers::SellerFloatingTextDefinition;

namespace {

class Sellers : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        auto* eye = Platform::GameObject::Create("Main Camera");
        eye->tag = Platform::Camera::kMainCameraTag;
        eye->AddComponent<Platform::Camera>();
        eye->transform().SetPosition({0, 8, -10});
        eye->transform().SetEulerAngles({35, 0, 0});
        popcorn = MakeKind("Popcorn");
        drink = MakeKind("Drink");
        corn = MakeKind("Corn");
        Author(popcorn, 5);
        Author(drink, 3);
        Author(corn, 1);
    }
    static void Author(ItemDefinition* kind, int price) {
        ItemDefinition::Authored a;
        a.Pool = kind->Pool();
        a.SellValue = price;
        kind->Author(a);
    }

    // A seller's station: its stack, its timer of `every` seconds and a selling point 2 units away.
    template <class Seller>
    Seller* MakeStation(float every) {
        stack = MakeInventory("Counter", {0, 0, 0}, Grid(2, 2, 4));
        auto* go = &stack->gameObject();
        go->SetActive(false);
        timer = go->AddComponent<Timer>();
        timer->SetDuration(every);
        auto* point = Platform::GameObject::Create("Selling Point");
        point->transform().SetPosition({0, 0, 2});
        auto* seller = go->AddComponent<Seller>();
        seller->_inventory = stack;
        seller->_timer = timer;
        seller->_sellingPoint = &point->transform();
        go->SetActive(true);
        return seller;
    }
    SellerFloatingImage* MakeImageSeller(float every, std::vector<ItemDefinition*> sellable) {
        auto* def = Platform::Assets::Create<SellerFloatingImageDefinition>("Image Seller");
        def->FloatingImageResourceAnimator = flights;
        def->SellableItemDefinitions = std::move(sellable);
        def->JumpHeight = 1.0f;
        def->JumpDuration = 0.25f;
        auto* seller = MakeStation<SellerFloatingImage>(every);
        seller->_definition = def;
        return seller;
    }
    SellerFloatingText* MakeTextSeller(float every, std::vector<ItemDefinition*> sellable) {
        auto* def = Platform::Assets::Create<SellerFloatingTextDefinition>("Text Seller");
        def->IncomeResource = tickets;
        def->FloatingTextResourceAnimator = numbers;
        def->SellableItemDefinitions = std::move(sellable);
        def->JumpHeight = 1.0f;
        def->JumpDuration = 0.25f;
        auto* seller = MakeStation<SellerFloatingText>(every);
        seller->_definition = def;
        return seller;
    }
    void Give(ItemDefinition* kind, int n) {
        for (int i = 0; i < n; ++i) stack->Add(*Take(kind));
    }

    // Kinds in the order they leave the stack, with the frame of each.
    struct Thrown {
        std::vector<std::string> kinds;
        std::vector<int> frames;
    };
    void Watch() {
        stack->ItemRemoved.Subscribe([this](Item& item, int) {
            thrown.kinds.push_back(item.Definition()->name);
            thrown.frames.push_back(Platform::Time::frameCount());
        });
    }

    ItemDefinition* popcorn = nullptr;
    ItemDefinition* drink = nullptr;
    ItemDefinition* corn = nullptr;
    Inventory* stack = nullptr;
    Timer* timer = nullptr;
    Thrown thrown;
};

}  // namespace

TEST_F(Sellers, TheKindListedFirstIsSoldFirstWhateverOrderItCameIn) {
    MakeTextSeller(0.0f, {popcorn, drink});
    Give(drink, 2);
    Give(popcorn, 1);
    Give(drink, 1);
    Give(popcorn, 1);
    Watch();
    Step(6);
    EXPECT_EQ(thrown.kinds, (std::vector<std::string>{"Popcorn", "Popcorn", "Drink", "Drink", "Drink"}));
    // With no time between sales one item goes every frame.
    for (std::size_t i = 1; i < thrown.frames.size(); ++i)
        EXPECT_EQ(thrown.frames[i] - thrown.frames[i - 1], 1);
}

// 1 s is sixteen ticks of 1/16 s: the timer reaches it in the sixteenth frame and the item goes in
// the seventeenth, then every seventeen frames.
TEST_F(Sellers, AnItemGoesInTheFrameAfterTheTimerReachedItsDuration) {
    MakeImageSeller(1.0f, {popcorn});
    Give(popcorn, 3);
    Watch();
    const int start = Platform::Time::frameCount();
    Step(16);
    EXPECT_TRUE(thrown.kinds.empty());
    EXPECT_EQ(timer->Value(), 1.0f);
    Step(40);
    ASSERT_EQ(thrown.frames.size(), 3u);
    EXPECT_EQ(thrown.frames[0] - start, 17);
    EXPECT_EQ(thrown.frames[1] - start, 34);
    EXPECT_EQ(thrown.frames[2] - start, 51);
}

TEST_F(Sellers, ASellerHoldingOnlyUnlistedKindsNeverTicksItsTimer) {
    MakeTextSeller(0.5f, {popcorn});
    Give(corn, 3);
    Step(20);
    EXPECT_EQ(timer->Value(), 0.0f);
    EXPECT_EQ(stack->TotalCount(), 3);
}

// The 0.25 s jump advances first in the frame of the throw and lands three frames later: the text
// seller pays then; the image seller's coin starts there and arrives 1.3 × 0.5 s (11 frames) later.
TEST_F(Sellers, TheImageSellerPaysWhenTheCoinArrivesAndTheTextSellerWhenTheItemLands) {
    struct Case {
        const char* name;
        bool image;
        int paidFramesAfterThrow;
    };
    for (Case c : {Case{"image", true, 3 + 11}, Case{"text", false, 3}}) {
        tickets->SetRuntimeValue(0);
        if (c.image) {
            MakeImageSeller(0.0f, {popcorn});
        } else {
            MakeTextSeller(0.0f, {popcorn});
        }
        Give(popcorn, 1);
        thrown = {};
        Watch();
        int paidAt = 0;
        tickets->ValueSet.Subscribe(this, [&paidAt](const int& v) {
            if (v > 0 && paidAt == 0) paidAt = Platform::Time::frameCount();
        });
        Step(30);
        tickets->ValueSet.UnsubscribeOwner(this);
        ASSERT_EQ(thrown.frames.size(), 1u) << c.name;
        EXPECT_EQ(tickets->RuntimeValue(), 5) << c.name;
        EXPECT_EQ(paidAt - thrown.frames[0], c.paidFramesAfterThrow) << c.name;
        EXPECT_EQ(popcorn->Pool()->idleCount(), 1) << c.name << ": the item went back to its pool";
        Platform::Object::Destroy(&stack->gameObject());
        Step();
    }
    auto* number = Platform::FindObjectOfType<Platform::TextMesh>(true);
    ASSERT_NE(number, nullptr) << "the text seller floated its number";
    EXPECT_EQ(number->text(), "5");
}

// A seller that goes with its scene while an item is in the air pays for it there and then.
TEST_F(Sellers, ASellerDestroyedWithItemsInTheAirPaysForThem) {
    auto* seller = MakeTextSeller(0.0f, {popcorn});
    Give(popcorn, 2);
    Step(2);
    ASSERT_EQ(seller->SalesInFlight(), 2);
    EXPECT_EQ(tickets->RuntimeValue(), 0);
    Platform::Object::Destroy(&seller->gameObject());
    Step();
    EXPECT_EQ(tickets->RuntimeValue(), 10);
    Step(10);
    EXPECT_EQ(tickets->RuntimeValue(), 10) << "paid once";
}
