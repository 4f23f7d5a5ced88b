/*
 * Fills the current scene with two models, a tagged camera and one light, and returns just the
 * camera; the rest is left to the scene.
 */
#include "content/icon/IconStage.h"

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace Content::Icon {

using namespace Platform;

IconStage Build() {
    IconStage stage;

    // The bucket is the icon: big and in front; the cup peeks out behind it on the right.
    GameObject* bucket = Art::Models::PopcornBucket();
    bucket->transform().SetLocalScale({3.4f, 3.4f, 3.4f});
    bucket->transform().SetPosition({-0.12f, 0, 0});
    bucket->transform().SetEulerAngles({0, 20, 0});
    GameObject* cup = Art::Models::SodaCup();
    cup->transform().SetLocalScale({2.6f, 2.6f, 2.6f});
    // The cup sits 3.85 units from the camera along z and the bucket 3.4, so where they overlap
    // the bucket hides the cup.
    cup->transform().SetPosition({0.42f, 0, 0.45f});

    GameObject* eye = GameObject::Create("Icon Camera");
    eye->tag = Camera::kMainCameraTag;
    eye->transform().SetPosition({0.07f, 1.6f, -3.4f});
    // From 1.6 up and 3.4 back, a pitch of 19 degrees lowers the line of sight by about 1.17, so
    // it crosses the bucket's depth near a height of 0.43.
    eye->transform().SetEulerAngles({19, 0, 0});
    stage.camera = eye->AddComponent<Camera>();
    stage.camera->SetFieldOfView(26.0f);
    stage.camera->clearFlags = CameraClearFlags::SolidColor;
    stage.camera->backgroundColor = kBackground;

    GameObject* sun = GameObject::Create("Icon Light");
    sun->transform().SetEulerAngles({40, 35, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.0f;
    return stage;
}

}  // namespace Content::Icon
