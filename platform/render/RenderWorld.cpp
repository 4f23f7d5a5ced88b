/*
 * Looks up the current engine's render world, tolerating a missing engine.
 */
#include "platform/render/RenderWorld.h"

namespace Platform {

RenderWorld* RenderWorld::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().FindSystem<RenderWorld>();
}

}  // namespace Platform
