/*
 * Marks its object persistent in Awake, before Start asks for the first scene switch, so the
 * object is already protected when that load happens.
 */
#include "game/meta/DDOL.h"

#include "game/meta/SceneLoader.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void DDOL::Awake() {
    Platform::Object::DontDestroyOnLoad(&gameObject());
}

void DDOL::Start() {
    SceneLoader* loader = SceneLoader::instance.get();
    if (!loader) {
        Platform::Debug::LogError("DDOL found no SceneLoader; build the loader in the same scene.", this);
        return;
    }
    loader->scene = SceneLoader::SceneToLoad::MainMenu;
    loader->LoadScene();
}
