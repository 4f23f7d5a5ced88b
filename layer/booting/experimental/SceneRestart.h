#pragma once
// SceneRestart: a development shortcut. In every frame in which the space key went down it loads the
// scene with build index 1 (synchronously; the switch happens at the end of the frame).
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Experimental {

class SceneRestart : public Platform::MonoBehaviour {
  public:
    static constexpr int kSceneBuildIndex = 1;

    void Update() override;
};

}  // namespace Corvane::TillrunEngine::Experimental
