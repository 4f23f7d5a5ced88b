#pragma once
// SceneLoader: switches between the game's scenes behind a loading screen with a progress bar. One per
// run, reachable as SceneLoader::instance; callers set `scene` (or sceneToLoad) first, then LoadScene.
//
// Rules:
//  1. When created while a live loader is registered, the new one destroys its own object. Otherwise it
//     registers itself and deactivates its own object, which stays hidden until LoadScene activates the
//     loading screen; the loading screen must therefore contain the loader's object (or be it), or the
//     routine cannot run (the engine logs that a routine was started on an inactive object).
//  2. Paced bar (loadSceneAsync false): for i = 0 .. 100 the fill is i / 100 and percentText shows the
//     whole-number part of fill x 100 followed by " %"; each step waits loadDelay seconds, the step at
//     100 % one second more; only then does the scene load start. The bar takes 101 x loadDelay + 1 s.
//  3. Real-progress bar (loadSceneAsync true): the load starts at once and the fill follows its
//     progress each frame; percentText is left alone.
//  4. Either way the loading screen is deactivated once the engine reports the load done. Scene loads
//     have no failure path; an unknown scene name is the engine's error and leaves the screen up.
//  5. A LoadScene while a load is under way replaces it: its routine stops and the new one starts from
//     the beginning, so the scene asked for last is the one that comes.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

class SceneLoader final : public Platform::MonoBehaviour {
  public:
    // Scenes are loaded by the text of their identifier, so the engine's scenes carry these names.
    enum class SceneToLoad { Plugin, MainMenu, Gameplay };

    static inline Platform::Ref<SceneLoader> instance;

    // Authored.
    Platform::Ref<Platform::GameObject> loadingScreen;  // shown while a scene loads
    Platform::Ref<Platform::Image> loadingImage;        // filled image: the bar (0 to 1)
    Platform::Ref<Platform::Text> percentText;          // "42 %" (paced bar only)
    float loadDelay = 0.0f;                             // seconds per step of the paced bar
    bool loadSceneAsync = false;                        // true: the bar follows the real progress
    SceneToLoad scene = SceneToLoad::MainMenu;          // the scene the next LoadScene loads

    [[nodiscard]] SceneToLoad sceneToLoad() const { return scene; }
    void SetSceneToLoad(SceneToLoad s) { scene = s; }

    void Awake() override;

    // Activates the loading screen and starts the paced or the real-progress routine (rules 2-4).
    void LoadScene();

    // "Plugin", "MainMenu", "Gameplay".
    [[nodiscard]] static const char* SceneName(SceneToLoad s);

  private:
    Platform::Routine PacedLoading();
    Platform::Routine RealProgressLoading();
    void ShowFill(float fill);
};
