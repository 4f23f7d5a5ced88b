/*
 * Puts the menus into the asset store as named prefabs, each with a build function, along with two
 * small star effects made here. RegisterMenuTemplates passes each name and builder to Register,
 * which creates the asset. The name is the key for finding a template, so a name changed here must
 * change wherever it is looked up.
 */
#include "content/menus/MenuTemplates.h"

#include "content/art/Palette.h"
#include "content/menus/MenuBuilders.h"
#include "content/menus/MenuKit.h"
#include "game/meta/AutoDestroyTimer.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Content::Menus {

using namespace Platform;

namespace {

void Register(const char* name, Prefab::Build build) {
    // A name that is already registered keeps its first build function, so calling
    // RegisterMenuTemplates again changes nothing.
    if (Assets::Find<Prefab>(name)) return;
    Assets::Create<Prefab>(name)->SetBuild(std::move(build));
}

// The star row's flying star and the burst shown where it lands (it goes by itself after 3 s, in case
// its row is closed before removing it).
GameObject* FlyingStar() {
    RectTransform* rt = RectTransform::Create("Flying Star");
    rt->SetSizeDelta({150, 150});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite(SpriteShapes::Icon(IconShape::Star, 64));
    image->SetColor(Art::Palette::kGold);
    // The star passes over the menu, so it must not catch presses meant for the buttons beneath
    // it.
    image->raycastTarget = false;
    return &rt->gameObject();
}
GameObject* StarBurst() {
    RectTransform* rt = RectTransform::Create("Star Burst");
    rt->SetSizeDelta({260, 260});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite(SpriteShapes::Ring(128, 10.0f));
    image->SetColor(Color(1.0f, 0.93f, 0.55f, 0.85f));
    image->raycastTarget = false;
    rt->gameObject().AddComponent<AutoDestroyTimer>()->timeToDestroy = 3.0f;
    return &rt->gameObject();
}

}  // namespace

void RegisterMenuTemplates() {
    Register("Flying Star", FlyingStar);
    Register("Star Burst", StarBurst);
    Register("Welcome", BuildWelcome);
    Register("CharacterSelection", BuildCharacterSelection);
    Register("SpinWheel", BuildSpinWheel);
    Register("DailyReward", BuildDailyReward);
    Register("LevelSelect", BuildLevelSelect);
    Register("LevelWin", BuildLevelWin);
    Register("LevelLose", BuildLevelLose);
    Register("Settings", BuildSettings);
    Register("Pause", BuildPause);
    Register("Exit", BuildExit);
}

}  // namespace Content::Menus
