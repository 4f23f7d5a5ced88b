// The monitor writing into an interface Text, as the scenes author it.
#include "layer/data/monitors/IntVariableMonitor.h"

#include <gtest/gtest.h>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Corvane::TillrunEngine::Data::IntVariable;
using Corvane::TillrunEngine::Data::Monitors::IntVariableMonitor;
using namespace Platform;

namespace {

struct MonitorText : ::testing::Test {
    void TearDown() override { Assets::Clear(); }
    Engine engine;
};

TEST_F(MonitorText, TheTextShowsTheCurrentValueAndFollowsIt) {
    auto* tickets = Assets::Create<IntVariable>("Tickets", "Tickets", 0);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* label =
        RectTransform::Create("Tickets Label", &canvas->transform())->gameObject().AddComponent<Text>();
    label->SetText("-");
    tickets->SetRuntimeValue(40);  // before the monitor first runs
    auto* monitor = label->gameObject().AddComponent<IntVariableMonitor>(tickets, label);
    EXPECT_EQ(label->text(), "-");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(label->text(), "40");
    tickets->SetRuntimeValue(1250);
    EXPECT_EQ(label->text(), "1250");

    // A text destroyed under a live monitor is simply no longer written.
    Object::DestroyImmediate(label);
    tickets->SetRuntimeValue(7);
    EXPECT_EQ(monitor->shownText(), "7");
    EXPECT_EQ(monitor->monitorText(), nullptr);
    engine.Step(1.0f / 60.0f);
}

}  // namespace
