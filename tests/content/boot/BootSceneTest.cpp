// The authored Boot scene: what it holds and how it hands over to the next scene.
#include "content/boot/BootScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "layer/booting/FrameRateUnlocker.h"
#include "layer/booting/GameBooter.h"
#include "layer/booting/LoadingScreenTween.h"
#include "layer/data/AutomaticSaveLoad.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace Boot = Content::Boot;
namespace TE = Corvane::TillrunEngine;
using namespace Platform;

namespace {

// Step length of 1/60 s, so the 60-frame limit below stands for one second of play.
constexpr float kFrame = 1.0f / 60.0f;

// Reads the bar late in every frame: after the booter has written it, before a scene switch.
struct FillProbe : MonoBehaviour {
    // Points to a vector owned by the test, which has to exist for as long as frames are stepped.
    std::vector<float>* fills = nullptr;
    void LateUpdate() override { fills->push_back(GetComponent<Image>()->fillAmount()); }
};

// Each test starts with the Boot scene freshly loaded, its own data directory and a log capture.
// Members are built in the order they are declared, before SetUp runs, so the directory and the
// engine are there when the content is registered and the scene loads.
class BootScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        // Clears any limit left from before, so the 60 expected later must come from loading the
        // scene.
        Application::SetTargetFrameRate(-1);
        // Registration comes first, because the scene is then loaded by its name.
        Content::RegisterAll();
        SceneManager::LoadScene(Boot::kSceneName);
    }
    void TearDown() override {
        // The engine shuts down while the assets still exist, and the assets are cleared after it,
        // so the next test does not go on with this one's.
        engine.Shutdown();
        Assets::Clear();
    }
    // Gives null both when the object is missing and when it lacks the component, so callers check
    // the result before using it.
    template <class T>
    [[nodiscard]] static T* On(const char* objectName) {
        GameObject* go = GameObject::Find(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }

    TestSupport::TestDataDir dir;  // first: the save manager reads the data path when it is made
    Engine engine;
    LogCapture log;
};

// No frame is stepped in this test: what it checks has to be in place from the load alone, before
// the booter has moved the bar or begun to switch scenes.
TEST_F(BootScene, HoldsTheBootComponentsWiredToTheGamesSaveManager) {
    const Boot::SaveAssets saves = Boot::GetSaveAssets();
    ASSERT_NE(saves.saveManager, nullptr);
    EXPECT_EQ(saves.saveManager->savePath(), dir.File("gamedata.json"));
    // An assertion that ends the test, since the lines below index three entries. Their order is
    // checked along with their identity.
    ASSERT_EQ(saves.saveManager->saveables().size(), 3u);
    EXPECT_EQ(saves.saveManager->saveables()[0].get(), saves.tickets);
    EXPECT_EQ(saves.saveManager->saveables()[1].get(), saves.ownedTools);
    EXPECT_EQ(saves.saveManager->saveables()[2].get(), saves.unlockedZones);
    EXPECT_EQ(saves.tickets->SaveId(), "Tickets");
    EXPECT_EQ(saves.ownedTools->SaveId(), "OwnedTools");
    EXPECT_EQ(saves.unlockedZones->SaveId(), "UnlockedZones");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());  // no duplicate ids, nothing missing

    auto* loader = On<TE::Data::AutomaticSaveLoad>(Boot::kSaveLoaderName);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->saveManager(), saves.saveManager);
    EXPECT_TRUE(loader->saveAutomatically());
    EXPECT_EQ(loader->transform().parent(), nullptr);  // a root, so it can move to the persistent scene

    auto* booter = On<TE::Booting::GameBooter>(Boot::kBooterName);
    ASSERT_NE(booter, nullptr);
    EXPECT_EQ(booter->saveManager(), saves.saveManager);
    EXPECT_EQ(booter->LoadingLevelName, "Plugin");
    // The position in this list is the build index, so Boot must be first and the scene the booter
    // names second.
    const std::vector<std::string> order = Content::SceneNames();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "Boot");
    EXPECT_EQ(order[1], "Plugin");  // build index 1, right after the boot

    Image* bar = booter->progressBarImage();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, On<Image>(Boot::kBarFillName));
    EXPECT_EQ(bar->type, ImageType::Filled);
    // Still empty, as no frame has run yet.
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    Canvas* canvas = bar->canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->referenceResolution, Vector2(1080.0f, 1920.0f));

    auto* icon = On<TE::Booting::LoadingScreenTween>(Boot::kIconName);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<Image>()->canvas(), canvas);
    EXPECT_EQ(FindObjectsOfType<TE::Booting::FrameRateUnlocker>().size(), 1u);
    // SetUp had set -1, so the value was changed while the scene loaded.
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

// Steps the engine until the active scene changes, recording the bar's fill in each frame, then
// checks what went away with the Boot scene and what outlived it.
TEST_F(BootScene, FirstStartBootsIntoPluginWithTheBarNeverPast09AndTheIconBouncing) {
    std::vector<float> fills;
    On<Image>(Boot::kBarFillName)->gameObject().AddComponent<FillProbe>()->fills = &fills;
    Transform& icon = GameObject::Find(Boot::kIconName)->transform();
    // These references turn false once their object is destroyed, which plain pointers would not.
    // That lets the checks after the switch ask whether the icon and the loader still exist.
    Ref<TE::Booting::LoadingScreenTween> bounce = icon.GetComponent<TE::Booting::LoadingScreenTween>();
    Ref<Transform> iconRef(&icon);
    Sequence sequence;
    Ref<TE::Data::AutomaticSaveLoad> loader = On<TE::Data::AutomaticSaveLoad>(Boot::kSaveLoaderName);

    int frames = 0;
    // Ends with the scene switch, or after 60 frames if it never comes; the assertion after the
    // loop then reports the frame count.
    while (SceneManager::GetActiveScene()->name() == Boot::kSceneName && frames < 60) {
        engine.Step(kFrame);
        ++frames;
        // The bounce is running by the end of the first frame. Its handle is kept now because the
        // icon it is read from will be gone later. Loops of -1 mean it repeats without end.
        if (frames == 1) {
            sequence = bounce->sequence();
            EXPECT_TRUE(sequence.IsActive());
            EXPECT_EQ(sequence.loops(), -1);
        }
    }
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Plugin") << frames << " frames";
    // The data directory is new and holds no save, so the tickets start at their initial value and
    // no tools are owned.
    EXPECT_EQ(Boot::GetSaveAssets().tickets->RuntimeValue(), Boot::kTicketsInitial);
    EXPECT_TRUE(Boot::GetSaveAssets().ownedTools->RuntimeValue().empty());
    ASSERT_FALSE(fills.empty());
    EXPECT_LE(*std::max_element(fills.begin(), fills.end()), 0.9f);
    // The bar must end at exactly 0.9, and the sorted check below adds that it never falls back on
    // the way.
    EXPECT_EQ(fills.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));

    // The boot scene is gone; the save loader lives on.
    EXPECT_FALSE(iconRef);
    EXPECT_FALSE(sequence.IsActive());  // the bounce went with the icon
    EXPECT_EQ(GameObject::Find(Boot::kBooterName), nullptr);
    ASSERT_TRUE(loader);
    // The loader has moved to the persistent scene, which is why unloading Boot did not take it
    // along.
    EXPECT_EQ(loader->gameObject().scene()->name(), "DontDestroyOnLoad");
}

}  // namespace
