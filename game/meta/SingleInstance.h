#pragma once
// The registration rule of the game's single instances (flow manager, game manager, scene loader, menu
// manager, coin header, ...): a component that is created while a live instance is registered
// destroys its own scene object; otherwise it registers itself. An instance whose object was destroyed
// with its scene reads as absent through its Ref, so a reloaded scene registers its new one.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// Registers `self` in `slot` unless another live instance holds it; then destroys self's object and
// returns false. Call from Awake.
template <class T>
bool RegisterSingleInstance(Platform::Ref<T>& slot, T* self) {
    if (T* registered = slot.get(); registered && registered != self) {
        Platform::Object::Destroy(&self->gameObject());
        return false;
    }
    slot = self;
    return true;
}
