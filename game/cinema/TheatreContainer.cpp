/*
 * Registers two scene-wide holders and shows or hides the cash pile, with a sound only on hiding.
 */
#include "game/cinema/TheatreContainer.h"

#include "game/meta/SingleInstance.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void TheatreContainer::Awake() {
    RegisterSingleInstance(instance, this);
}

void TheatreContainer::ToggleCash(bool flag) {
    if (Platform::GameObject* pile = cash.get()) pile->SetActive(flag);
    if (!flag) {
        // The source is looked up on the container, not on the pile just hidden.
        if (auto* source = GetComponent<Platform::AudioSource>()) source->Play();
    }
}

void MovieController::Awake() {
    RegisterSingleInstance(instance, this);
}
