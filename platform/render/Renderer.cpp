/*
 * Keeps a renderer on a shared material until its own copy is asked for, and lists it in the
 * render world while it is enabled.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderWorld.h"

namespace Platform {

void Renderer::SetSharedMaterial(MaterialPtr m) {
    _sharedMaterial = m ? std::move(m) : Material::Default();
    // Makes the next material() call clone again.
    _ownsMaterial = false;
}

const MaterialPtr& Renderer::material() {
    if (!_ownsMaterial) {
        _sharedMaterial = _sharedMaterial->Clone();
        _ownsMaterial = true;
    }
    return _sharedMaterial;
}

void Renderer::OnEnable() {
    Engine::Current().System<RenderWorld>().Add(this);
}

void Renderer::OnDisable() {
    if (auto* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace Platform
