#pragma once
// Shared fixture for save tests: a fresh data directory and engine, and a manager that lists the
// currency "Tickets" (initial 5) and the owned tools (save id "Tools", initial [0]), with counters of
// the events they raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer/data/IntVariable.h"
#include "layer/data/SaveManager.h"
#include "layer/data/UniqueIntListVariable.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/files/TestDataDir.h"

namespace SaveTest {

using Corvane::TillrunEngine::Data::IntVariable;
using Corvane::TillrunEngine::Data::SaveManager;
using Corvane::TillrunEngine::Data::UniqueIntListVariable;
using TestSupport::TestDataDir;

inline constexpr float kFrame = 1.0f / 60.0f;

class SaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        tickets = Platform::Assets::Create<IntVariable>("Tickets", "Tickets", 5);
        tools = Platform::Assets::Create<UniqueIntListVariable>("OwnedTools", "Tools", std::vector<int>{0});
        manager = Platform::Assets::Create<SaveManager>("SaveManager");
        manager->AddSaveable(tickets);
        manager->AddSaveable(tools);
        tickets->ValueSet.Subscribe(this, [this](const int&) { ++ticketsSet; });
        tools->ValueSet.Subscribe(this, [this](const std::vector<int>&) { ++toolsSet; });
        manager->RestoreCompleted.Subscribe(this, [this] { ++restoreCompleted; });
    }
    void TearDown() override { Platform::Assets::Clear(); }

    [[nodiscard]] std::string savePath() const { return dir.File("gamedata.json"); }
    void ResetCounters() { ticketsSet = toolsSet = restoreCompleted = 0; }

    TestDataDir dir;  // first: the assets read the data path when they become active
    Platform::Engine engine;
    Platform::LogCapture log;
    IntVariable* tickets = nullptr;
    UniqueIntListVariable* tools = nullptr;
    SaveManager* manager = nullptr;
    int ticketsSet = 0;
    int toolsSet = 0;
    int restoreCompleted = 0;
};

}  // namespace SaveTest
