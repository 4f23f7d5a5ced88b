#pragma once
// The parts of the persistent menu layer (the Plugin scene) that the menus bring: the audio manager
// with its music and effects made by code, the task queue and the back key. Call while building the
// layer, under its persistent root.
namespace Platform {
class Transform;
}

class AudioManager;
class TaskQueueManager;

namespace Content::Menus {

class MenuBackKey;

struct MenuLayerParts {
    AudioManager* audio = nullptr;
    TaskQueueManager* tasks = nullptr;
    MenuBackKey* backKey = nullptr;
};

MenuLayerParts AddMenuLayerParts(Platform::Transform& root);

}  // namespace Content::Menus
