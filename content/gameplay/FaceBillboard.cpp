#include "content/gameplay/FaceBillboard.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Content::Gameplay {

void FaceBillboard::LateUpdate() {
    Platform::Camera* camera = Platform::Camera::main();
    Platform::Transform* bubble = transform().parent();
    if (camera && bubble) bubble->SetRotation(camera->transform().rotation());
}

}  // namespace Content::Gameplay
