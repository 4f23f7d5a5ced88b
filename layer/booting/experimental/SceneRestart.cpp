/*
 * Polls the space key once a frame and loads a fixed scene when the key goes down, not while held.
 */
#include "layer/booting/experimental/SceneRestart.h"

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace Corvane::TillrunEngine::Experimental {

void SceneRestart::Update() {
    if (Platform::Input::GetKeyDown(Platform::KeyCode::Space))
        Platform::SceneManager::LoadScene(kSceneBuildIndex);
}

}  // namespace Corvane::TillrunEngine::Experimental
