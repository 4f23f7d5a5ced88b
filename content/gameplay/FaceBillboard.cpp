/*
 * Copies the main camera's rotation, keeping the bubble parallel to the screen; without a main
 * camera it keeps its last rotation.
 */
#include "content/gameplay/FaceBillboard.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Content::Gameplay {

void FaceBillboard::LateUpdate() {
    if (Platform::Camera* camera = Platform::Camera::main())
        transform().SetRotation(camera->transform().rotation());
}

}  // namespace Content::Gameplay
