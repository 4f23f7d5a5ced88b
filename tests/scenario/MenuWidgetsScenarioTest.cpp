// The interface widgets in the real scenes: Welcome's title drops in and its buttons rise, the title
// runs through the rainbow and Play pulses; every other menu's panel slides in each time it shows; the
// loading ring turns while a scene loads; the name screen's prompt is typed out while game time
// stands; and the developer's debug column shows behind the flag, in the game's own scenes only, and
// does what its buttons say.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/common/DeveloperMode.h"
#include "content/gameplay/GameplayScene.h"
#include "content/mainmenu/MainMenuScene.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/menus/MenuTemplates.h"
#include "content/plugin/DebugTools.h"
#include "content/plugin/PluginScene.h"
#include "content/widgets/WidgetsScene.h"
#include "game/cinema/Chair.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/TheaterHandler.h"
#include "game/meta/GameConstants.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;
namespace Screens = Content::Menus;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

class MenuWidgetsScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        GameConstants::ResetProcessValues();
        PlayerPrefs::SetInt(GameConstants::kGDPRConsentKey, 1);
        Screen::SetSize(540, 960);
        Content::RegisterAll();
    }
    void TearDown() override {
        engine.Shutdown();
        Assets::Clear();
        PlayerPrefs::Close();
        std::vector<std::string> problems;
        for (const LogEntry& e : log.entries())
            if (e.level >= LogLevel::Warning && !e.message.starts_with("Audio:"))
                problems.push_back(e.message);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    template <class F>
    bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    static RectTransform* Rect(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<RectTransform>() : nullptr;
    }
    static std::vector<std::string> GuiLabels() {
        std::vector<std::string> labels;
        for (const GuiDrawCommand& c : GUI::drawList()) labels.push_back(c.text);
        return labels;
    }
    // Clicks the immediate-mode button with that label (GUI space runs from the top).
    void ClickGui(const std::string& label) {
        for (const GuiDrawCommand& c : GUI::drawList()) {
            if (c.text != label) continue;
            script->Click({c.rect.center().x, static_cast<float>(Screen::height()) - c.rect.center().y});
            Step(2);
            return;
        }
        ADD_FAILURE() << "no debug button " << label;
    }

    TestSupport::TestDataDir dir;
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    LogCapture log;
};

}  // namespace

TEST_F(MenuWidgetsScenario, WelcomeComesInWithARainbowTitleAndAPulsingPlay) {
    SceneManager::LoadScene(Content::MainMenu::kSceneName);
    ASSERT_TRUE(StepUntil([] { return Rect(Screens::kWelcomePanelName) != nullptr; }, 10));
    RectTransform* buttons = Rect(Screens::kWelcomePanelName);
    RectTransform* plate = Rect(Screens::kTitlePlateName);
    // The first frame it shows: the buttons far below their place, the title plate far above its own.
    EXPECT_LT(buttons->anchoredPosition().y, -1500.0f);
    EXPECT_GT(plate->anchoredPosition().y, 1500.0f);
    EXPECT_EQ(buttons->anchoredPosition().x, 0.0f);
    EXPECT_TRUE(GUI::drawList().empty()) << "no debug column without the developer flag";

    Text* title = plate->transform().Find("Title")->gameObject().GetComponent<Text>();
    Transform& play = GameObject::Find(Screens::kPlayButton)->transform();
    std::vector<Color> colours;
    float biggest = 0.0f, smallest = 10.0f;
    for (int i = 0; i < 150; ++i) {
        Step();
        if (i % 50 == 0) colours.push_back(title->color());
        biggest = std::max(biggest, play.localScale().x);
        smallest = std::min(smallest, play.localScale().x);
    }
    // At rest after the slide.
    EXPECT_NEAR(Vector2::Distance(buttons->anchoredPosition(), {0, 0}), 0.0f, 1.0f);
    EXPECT_NEAR(Vector2::Distance(plate->anchoredPosition(), {0, 520}), 0.0f, 1.0f);
    // The title goes round the colour circle at full saturation and brightness.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Color c = colours[i];
        EXPECT_FLOAT_EQ(std::max({c.r, c.g, c.b}), 1.0f) << i;
        EXPECT_FLOAT_EQ(std::min({c.r, c.g, c.b}), 0.0f) << i;
        if (i > 0) {
            EXPECT_NE(c, colours[i - 1]) << i;
        }
    }
    // Play grows and snaps back to its size.
    EXPECT_GT(biggest, 1.06f);
    EXPECT_FLOAT_EQ(smallest, 1.0f);
}

TEST_F(MenuWidgetsScenario, EveryMenuPanelSlidesInFromItsSideEachTimeItShows) {
    SceneManager::LoadScene(Content::MainMenu::kSceneName);
    Step(2);
    Plugin_MenuManager* menus = Plugin_MenuManager::instance.get();
    ASSERT_NE(menus, nullptr);
    struct Row {
        MenuType menu;
        Vector2 side;  // where the panel comes from
    };
    const Row rows[] = {{MenuType::CharacterSelection, {1, 0}},
                        {MenuType::SpinWheel, {1, 0}},
                        {MenuType::DailyReward, {1, 0}},
                        {MenuType::Settings, {1, 0}},
                        {MenuType::LevelSelect, {1, 0}},
                        {MenuType::LevelWin, {0, 1}},
                        {MenuType::LevelLose, {0, -1}},
                        {MenuType::Pause, {0, 1}},
                        {MenuType::Exit, {0, -1}},
                        {MenuType::Settings, {1, 0}}};
    for (const Row& row : rows) {
        menus->LoadMenu(row.menu);
        Step();
        Transform* found = menus->menu->transform().Find(Screens::kPanelName);
        ASSERT_NE(found, nullptr) << Plugin_MenuManager::MenuName(row.menu);
        RectTransform* panel = found->gameObject().GetComponent<RectTransform>();
        const Vector2 start = panel->anchoredPosition();
        EXPECT_GT(Vector2::Dot(start, row.side), 1500.0f) << Plugin_MenuManager::MenuName(row.menu);
        EXPECT_EQ(Vector2::Dot(start, {row.side.y, row.side.x}), 0.0f) << "straight in";
        Step(60);
        EXPECT_LT(panel->anchoredPosition().magnitude(), 1.0f) << Plugin_MenuManager::MenuName(row.menu);
    }
}

TEST_F(MenuWidgetsScenario, TheLoadingRingTurnsWhileTheSceneLoads) {
    PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
    SceneManager::LoadScene(Content::MainMenu::kSceneName);
    Step(2);
    SceneLoader::instance->scene = SceneLoader::SceneToLoad::Gameplay;
    SceneLoader::instance->LoadScene();
    Plugin_MenuManager::instance->DestroyMenusOnSceneChange();
    Step();
    GameObject* screen = GameObject::Find(Content::Plugin::kLoadingScreenName);
    ASSERT_NE(screen, nullptr);
    Transform& ring = GameObject::Find(Content::Plugin::kLoadingIconName)->transform();
    // A quarter of a second at 240 degrees a second, clockwise on screen (a negative turn about z).
    const Quaternion before = ring.localRotation();
    Step(15);
    const Quaternion after = ring.localRotation();
    EXPECT_NEAR(Quaternion::Angle(before, after), 60.0f, 0.5f);
    EXPECT_LT((after * Vector3{1, 0, 0}).y, (before * Vector3{1, 0, 0}).y) << "clockwise";
    ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene()->name() == "Gameplay"; }, 600));
    EXPECT_TRUE(StepUntil([screen] { return !screen->activeSelf(); }, 60)) << "the screen goes with the load";
}

TEST_F(MenuWidgetsScenario, TheNamePromptIsTypedOutWhileGameTimeStands) {
    SceneManager::LoadScene(Content::Gameplay::kSceneName);
    ASSERT_TRUE(StepUntil([] { return Rect(Content::MainMenu::kNamePromptName) != nullptr; }, 10));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the name screen stops the game";
    RectTransform* box = GameObject::Find("Name Box")->GetComponent<RectTransform>();
    EXPECT_GT(box->anchoredPosition().y, 1500.0f) << "the box drops in from the top";
    Text* prompt = GameObject::Find(Content::MainMenu::kNamePromptName)->GetComponent<Text>();
    const std::string full = Content::MainMenu::kNamePrompt;
    Step(30);  // half a second: about 17 characters at one per 0.03 s of real time
    const std::string half = prompt->text();
    EXPECT_GT(half.size(), 10u);
    EXPECT_LT(half.size(), 25u);
    EXPECT_TRUE(full.starts_with(half)) << half;
    const int frames = static_cast<int>(full.size() * Content::MainMenu::kNamePromptInterval * 60.0f) + 30;
    EXPECT_TRUE(StepUntil([&] { return prompt->text() == full; }, frames)) << prompt->text();
    EXPECT_LT(box->anchoredPosition().magnitude(), 1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(MenuWidgetsScenario, TheDebugColumnShowsBehindTheFlagAndDoesWhatItsButtonsSay) {
    Content::DeveloperMode::Set(true);
    PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
    GameConstants::SetCoins(250);
    SceneManager::LoadScene(Content::MainMenu::kSceneName);
    Step(3);
    ASSERT_EQ(GuiLabels(), (std::vector<std::string>{"+1000 coins", "Menus"}));
    ClickGui("+1000 coins");
    EXPECT_EQ(GameConstants::GetCoins(), 1250);
    EXPECT_EQ(GameObject::Find(Content::MainMenu::kCoinTextName)->GetComponent<Text>()->text(), "1250");
    EXPECT_EQ(log.Count("Debug: coins added, 1250 in all"), 1);

    // The menu column opens each menu, and Back returns to the actions.
    ClickGui("Menus");
    std::vector<std::string> menuLabels = GuiLabels();
    ASSERT_EQ(menuLabels.size(), 12u);
    EXPECT_EQ(menuLabels.front(), "Welcome");
    EXPECT_EQ(menuLabels[9], "Name");
    EXPECT_EQ(menuLabels.back(), "Back");
    ClickGui("LevelWin");
    EXPECT_EQ(Plugin_MenuManager::instance->CurrentMenu(), MenuType::LevelWin);
    EXPECT_EQ(log.Count("Debug: open LevelWin"), 1);
    ClickGui("Back");
    EXPECT_EQ(GuiLabels().size(), 2u);

    // In the play scene: its own actions.
    SceneManager::LoadScene(Content::Gameplay::kSceneName);
    Plugin_MenuManager::instance->DestroyMenusOnSceneChange();
    Step(3);
    ASSERT_EQ(GuiLabels(),
              (std::vector<std::string>{"+1000 coins", "Ready the hall", "Skip the show", "Menus"}));
    FlowManager* flow = FlowManager::instance.get();
    ASSERT_NE(flow, nullptr);
    ClickGui("Skip the show");
    EXPECT_EQ(log.Count("Debug: no show is running"), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // A full hall's 15 s show passes in 1.5 s, then game time runs as before. (The show starts as the
    // movie trigger starts it.)
    for (const Ref<Chair>& chair : flow->chairManager->chairs) chair->isOccupied = true;
    flow->theatreHandler->DisableInt();
    flow->StartMovie();
    Step();
    ASSERT_TRUE(flow->isPlayingMovie);
    ClickGui("Skip the show");
    EXPECT_EQ(Time::timeScale(), Content::Plugin::kSkipTimeScale);
    int frames = 0;
    while (flow->isPlayingMovie && frames < 15 * 60) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 100) << "fast-forwarded";
    Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(log.Count("Debug: the show is over"), 1);
    TextMesh* status = GameObject::Find(Content::Gameplay::kStatusLabelName)->GetComponent<TextMesh>();
    EXPECT_EQ(status->text(), "NOT READY") << "the audience left litter";
    ClickGui("Ready the hall");
    EXPECT_EQ(status->text(), "READY");

    // A development scene brings its own column: the layer's steps aside.
    SceneManager::LoadScene(Content::Widgets::kSceneName);
    Step(3);
    const std::vector<std::string> widgets = GuiLabels();
    ASSERT_EQ(widgets.size(), 4u);
    EXPECT_EQ(widgets.front(), "Log a line");

    // Switched off, the column is gone from the next scene on.
    Content::DeveloperMode::Set(false);
    SceneManager::LoadScene(Content::MainMenu::kSceneName);
    Step(3);
    EXPECT_TRUE(GUI::drawList().empty());
}
