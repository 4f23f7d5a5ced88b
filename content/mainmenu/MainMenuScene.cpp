// The MainMenu scene. Sections: the front of the cinema; registration. Its interface parts (the coin
// header, the reward corner and the cross-promotion slot) are MainMenuParts.h's; the menus are shown
// over it by the menu layer.
#include "content/mainmenu/MainMenuScene.h"

#include <vector>

#include "content/art/CinemaModels.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/common/KeepWidthInView.h"
#include "content/mainmenu/CrossPromotionPanel.h"
#include "content/mainmenu/MainMenuParts.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/menus/MenuTemplates.h"
#include "content/menus/SettingsSwitches.h"
#include "content/plugin/PluginScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/TextMesh.h"

namespace Content::MainMenu {

using namespace Platform;
using Art::Models::Part;

namespace {

// ---- the front of the cinema ----

void BuildFront() {
    GameObject* sun = GameObject::Create("Moon Light");
    auto* light = sun->AddComponent<Light>();
    light->color = Color(0.8f, 0.82f, 1.0f, 1.0f);
    light->intensity = 0.9f;
    sun->transform().SetRotation(Quaternion::Euler(40, 160, 0));

    // The cube is 1 thick and centred at -0.5, so the street's surface is y = 0. The pavement's is
    // 0.1, which is why the plants and visitors below stand at that height.
    Part(nullptr, "Street", PrimitiveType::Cube, {0, -0.5f, 0}, {40, 1, 40}, Color::FromBytes(60, 62, 70));
    Part(nullptr, "Pavement", PrimitiveType::Cube, {0, 0.05f, 3}, {30, 0.1f, 6},
         Color::FromBytes(150, 140, 130));
    // The wall's front face is at z = 6.5 (7 less half its depth). The doors and posters, 0.1
    // thick at 6.45, rest against that face; set deeper, they would vanish into the wall.
    Part(nullptr, "Front Wall", PrimitiveType::Cube, {0, 4, 7}, {30, 8, 1}, Art::Palette::kCarpet);
    Part(nullptr, "Doors", PrimitiveType::Cube, {0, 1.3f, 6.45f}, {4, 2.6f, 0.1f}, Art::Palette::kGlass);
    Part(nullptr, "Marquee", PrimitiveType::Cube, {0, 5.2f, 6.2f}, {10, 1.6f, 0.6f},
         Art::Palette::kScreenFrame);
    // Eleven bulbs 0.9 apart run from -4.5 to 4.5, centred on the 10-wide marquee. Its top is at
    // 5.2 + 0.8 = 6.0, so they sit just above the edge. A change to the count or spacing needs a
    // new starting x.
    for (int i = 0; i < 11; ++i) {
        GameObject* bulb = Art::Models::Lamp(Art::Palette::kGold);
        bulb->transform().SetPosition({-4.5f + 0.9f * static_cast<float>(i), 6.1f, 5.85f});
        bulb->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    }
    GameObject* sign = GameObject::Create("Marquee Text");
    // The marquee's front face is at 6.2 - 0.3 = 5.9, so the text at 5.85 floats slightly in front
    // of it and is not buried in the board.
    sign->transform().SetPosition({0, 5.2f, 5.85f});
    auto* text = sign->AddComponent<TextMesh>();
    text->SetText("NOW SHOWING");
    text->fontSize = 48;
    text->characterSize = 0.18f;
    text->anchor = TextMesh::Anchor::MiddleCenter;
    text->alignment = TextMesh::Alignment::Center;
    text->SetColor(Art::Palette::kGold);
    // One pass for each side: the sign mirrors x, and also picks the poster's colour, entry 0 on
    // the left and 3 on the right.
    for (int side : {-1, 1}) {
        Part(nullptr, "Poster", PrimitiveType::Cube, {6.5f * side, 2.2f, 6.45f}, {2.2f, 3.0f, 0.1f},
             Art::Palette::kCustomerShirts[side < 0 ? 0 : 3]);
        GameObject* plant = Art::Models::Plant();
        plant->transform().SetPosition({3.2f * side, 0.1f, 5.6f});
    }
    // A few visitors outside, waiting for the doors.
    for (int i = 0; i < 3; ++i) {
        // The visitors stand at x = -2.5, 0 and 2.5 with yaws of 160, 180 and 200 degrees. The
        // remainder of i moves only the middle one, to z = 1.9 against 2.5, so the row is not
        // straight.
        GameObject* visitor =
            Art::Models::Character("Visitor " + std::to_string(i), Art::Models::CustomerLook(i));
        visitor->transform().SetPosition({-2.5f + 2.5f * static_cast<float>(i), 0.1f, 2.5f - 0.6f * (i % 2)});
        visitor->transform().SetRotation(Quaternion::Euler(0, 180.0f + 20.0f * static_cast<float>(i - 1), 0));
    }

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->SetFieldOfView(55.0f);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromBytes(20, 18, 40);
    // This repeats the camera's own field of view set above; the two values have to be changed
    // together.
    cam->AddComponent<KeepWidthInView>()->referenceFieldOfView = 55.0f;
    // The position must be set before LookAt, which works out the rotation from where the camera
    // stands. The target is 15 units ahead and 0.2 higher, so the view is almost level.
    cam->transform().SetPosition({0, 3.2f, -9});
    cam->transform().LookAt(Vector3{0, 3.4f, 6});
}

}  // namespace

// ---- registration ----

void Register() {
    // Registering builds no scene objects: the steps below are stored and run in list order when
    // the scene is built, so they capture nothing from this call.
    RegisterMenuTemplates();         // the play scene's Name screen
    Menus::RegisterMenuTemplates();  // every other menu
    SceneManager::RegisterScene(
        kSceneName, std::vector<SceneBuildStep>{
                        [] { Plugin::EnsureMenuLayer(kSceneName); },
                        BuildFront,
                        // The box's flights first: the header's is made last,
                        // so it is the registered one.
                        [] { (void)BuildCrossPromotionPanel(*BuildRewardCorner().crossPromoSlot); },
                        [] {
                            (void)BuildCoinHeader();
                            GameObject::Create("Menu Music")->AddComponent<Menus::MenuMusic>();
                        },
                    });
}

}  // namespace Content::MainMenu
