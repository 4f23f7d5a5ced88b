/*
 * Builds the sound, task and back-key objects of the menu layer in one call and hands back
 * pointers to their components. Each object becomes a child of the given root, so it lives and
 * goes with that root; the returned pointers only refer to the components and own nothing.
 */
#include "content/menus/MenuLayerParts.h"

#include "content/menus/MenuBackKey.h"
#include "game/meta/AudioManager.h"
#include "game/meta/TaskQueueManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/GameObject.h"

namespace Content::Menus {

using namespace Platform;

MenuLayerParts AddMenuLayerParts(Transform& root) {
    MenuLayerParts parts;
    GameObject* audioGo = GameObject::Create("Audio Manager");
    audioGo->transform().SetParent(&root, false);
    auto* music = audioGo->AddComponent<AudioSource>();
    // Off for both sources, so adding them makes no noise by itself; playback starts only when
    // asked for.
    music->playOnAwake = false;
    music->SetVolume(0.6f);
    auto* sound = audioGo->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    parts.audio = audioGo->AddComponent<AudioManager>();
    // Both sources sit on one object and have the same type, so a lookup by type could mix them
    // up; each is handed over explicitly.
    parts.audio->aSourceMusic = music;
    parts.audio->aSourceSound = sound;
    // A warm loop for the lobby: eight bars at 96 beats per minute.
    parts.audio->bgMusic = AudioSynth::MusicLoop("Menu Music", 96.0f, 8, 0.3f);
    parts.audio->clickSound = AudioSynth::Chirp("Click", 900.0f, 700.0f, 0.04f, 0.25f);
    parts.audio->coinSound = AudioSynth::Chirp("Coin", 1320.0f, 1980.0f, 0.16f, 0.3f);
    parts.audio->checkpointSound = AudioSynth::Chirp("Checkpoint", 660.0f, 1320.0f, 0.3f, 0.3f);

    GameObject* tasksGo = GameObject::Create("Task Queue");
    tasksGo->transform().SetParent(&root, false);
    parts.tasks = tasksGo->AddComponent<TaskQueueManager>();

    GameObject* keyGo = GameObject::Create("Back Key");
    keyGo->transform().SetParent(&root, false);
    parts.backKey = keyGo->AddComponent<MenuBackKey>();
    return parts;
}

}  // namespace Content::Menus
