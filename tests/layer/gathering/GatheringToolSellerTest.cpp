// Buying tools at a stand: the price, the floating number, the saved list of owned tools and the
// gatherer's lookup, also after a restart.
#include <gtest/gtest.h>

#include "layer/data/IntVariable.h"
#include "layer/data/SaveManager.h"
#include "layer/economy/FloatingTextResourceAnimator.h"
#include "layer/gathering/GatheringTestSupport.h"
#include "layer/gathering/GatheringToolSeller.h"
#include "layer/pools/TextPool.h"
#include "platform/files/TestDataDir.h"
#include "platform/render/TextMesh.h"

namespace {

using namespace GatheringTest;
using TE::Interactables::GatheringToolSeller;

// Fixture holding the assets a stand needs, so that a test only adds stands, money and steps. The
// members are plain pointers to the present run's assets; the restart test clears those assets and
// has MakeAssets point the members at fresh ones.
class ToolSellers : public GatheringFixture {
  protected:
    void SetUp() override {
        GatheringFixture::SetUp();
        MakeAssets();
    }
    // What content makes once per run: the currency, the tools with their database and lookup, the
    // floating numbers, and the save manager listing the currency and the owned tools.
    void MakeAssets() {
        tickets = Platform::Assets::Create<TE::Data::IntVariable>("Tickets", "Tickets", 0);
        stalk = MakeSourceKind("Corn Stalk");
        sickle = MakeTool("Sickle", 1, {stalk});
        scythe = MakeTool("Scythe", 2, {stalk});
        // No tool is owned at the start, so Owned() stays empty until a purchase or a restore.
        MakeLookup({});
        auto* pool = Platform::Assets::Create<TE::Pools::TextPool>("Numbers");
        auto* prefab = Platform::Assets::Create<Platform::Prefab>("Number");
        prefab->SetBuild([] {
            auto* go = GameObject::Create("Number");
            go->AddComponent<Platform::TextMesh>();
            return go;
        });
        pool->Behaviour = prefab;
        numbers = Platform::Assets::Create<TE::Economy::FloatingTextResourceAnimator>("Price Numbers");
        numbers->TextPool = pool;
        numbers->TextFloatingRandomRange = {0, 2};
        saves = Platform::Assets::Create<TE::Data::SaveManager>("Saves");
        saves->AddSaveable(tickets);
        saves->AddSaveable(ownedTools);
    }

    GatheringToolSeller* MakeStand(G::GatheringToolDefinition* tool, int price) {
        auto* go = GameObject::Create(tool->name + " Stand");
        go->transform().SetPosition({3, 0, 0});
        auto* stand = go->AddComponent<GatheringToolSeller>();
        stand->_money = tickets;
        stand->_floatingTextResourceAnimator = numbers;
        stand->_toolList = ownedTools;
        stand->_gatheringToolDefinition = tool;
        stand->_price = price;
        // A name is added whenever the stand reports completion. That is on a purchase and also
        // when a stand starts for a tool already owned, as the restart test shows.
        stand->_buyCompleted.AddPersistentListener([this, tool] { sold.push_back(tool->name); });
        return stand;
    }
    // The floating numbers on show.
    [[nodiscard]] static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (auto* text : Platform::FindObjectsOfType<Platform::TextMesh>()) out.push_back(text->text());
        return out;
    }
    // Reads the lookup rather than ownedTools, so the tests see what a gatherer could use and not
    // just what the list holds.
    [[nodiscard]] std::vector<std::string> Owned() const {
        std::vector<std::string> out;
        for (const auto& ref : lookup->AvailableObjects()) out.push_back(ref->name);
        return out;
    }

    TestSupport::TestDataDir dir;
    TE::Data::IntVariable* tickets = nullptr;
    G::GatherableDefinition* stalk = nullptr;
    G::GatheringToolDefinition* sickle = nullptr;
    G::GatheringToolDefinition* scythe = nullptr;
    TE::Economy::FloatingTextResourceAnimator* numbers = nullptr;
    TE::Data::SaveManager* saves = nullptr;
    std::vector<std::string> sold;
};

TEST_F(ToolSellers, BuyingTakesThePriceOnceAndListsTheTool) {
    GatheringToolSeller* stand = MakeStand(scythe, 30);
    Step();
    EXPECT_TRUE(sold.empty()) << "not owned: the stand stays";

    // One ticket below the price of 30, the nearest amount that must be refused.
    tickets->SetRuntimeValue(29);
    stand->Buy();
    Step();
    EXPECT_EQ(tickets->RuntimeValue(), 29) << "too little money changes nothing";
    EXPECT_TRUE(Shown().empty()) << "and shows nothing";
    EXPECT_TRUE(Owned().empty());

    tickets->SetRuntimeValue(100);
    stand->Buy();
    EXPECT_EQ(tickets->RuntimeValue(), 70);
    // The list holds plain numbers, not tools: the scythe, made second, is 1 here, although
    // MakeTool was given 2 for it.
    EXPECT_EQ(ownedTools->RuntimeValue(), std::vector<int>{1});
    EXPECT_EQ(Owned(), std::vector<std::string>{"Scythe"}) << "the gatherer may use it at once";
    EXPECT_EQ(sold, std::vector<std::string>{"Scythe"});
    // Money, list and event are checked right after Buy(), without a step; the floating number is
    // looked for only after one.
    Step();
    EXPECT_EQ(Shown(), std::vector<std::string>{"30"});

    // An owned tool is not sold twice: no money goes for nothing.
    stand->Buy();
    EXPECT_EQ(tickets->RuntimeValue(), 70);
    EXPECT_EQ(sold.size(), 1u);
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty());
}

TEST_F(ToolSellers, BoughtToolsStayOwnedAfterARestart) {
    MakeStand(sickle, 10);
    GatheringToolSeller* scytheStand = MakeStand(scythe, 40);
    Step();
    tickets->SetRuntimeValue(45);
    scytheStand->Buy();
    saves->SaveAll();  // the game pausing or quitting

    // A new run: the assets are made afresh and the save file is read back.
    engine.Shutdown();
    // Comes after the shutdown because the stands hold plain pointers to these assets. From here
    // the fixture's own asset pointers are stale until they are set again below.
    Platform::Assets::Clear();
    tools.clear();
    // The purchase above already left one Scythe here; kept, it would make two with the one the
    // new stand reports.
    sold.clear();
    Platform::Engine next;
    // MakeAssets does not make these two, so they are made again by hand before it runs.
    corn = MakeKind("Corn");
    sickleType = Platform::Assets::Create<G::GatheringToolType>("Sickle Type");
    MakeAssets();
    EXPECT_TRUE(Owned().empty());
    saves->RestoreAll();
    EXPECT_EQ(Owned(), std::vector<std::string>{"Scythe"});
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    // The stands come after the restore so that they find the scythe owned when they start. The 45
    // - 40 = 5 tickets left would buy neither tool, so no purchase can explain the event below.
    MakeStand(sickle, 10);
    MakeStand(scythe, 40);
    next.Step(kFrame);
    EXPECT_EQ(sold, std::vector<std::string>{"Scythe"}) << "the scythe's stand shows it sold";
    next.Shutdown();
}

}  // namespace
