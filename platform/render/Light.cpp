/*
 * Enters enabled lights in the RenderWorld and takes them out when disabled. `Main()` returns the
 * first directional light in that list, or null without a world or such a light.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

Vector3 Light::direction() const {
    return transform().forward();
}

Light* Light::Main() {
    auto* world = RenderWorld::Find();
    if (!world) return nullptr;
    for (Light* l : world->lights()) {
        if (l->type == LightType::Directional) return l;
    }
    return nullptr;
}

void Light::OnEnable() {
    Engine::Current().System<RenderWorld>().Add(this);
}

void Light::OnDisable() {
    if (auto* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace Platform
