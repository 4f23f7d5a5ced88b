#pragma once
// DDOL: starts the game's first scene switch from the persistent menu layer. When created, its object
// is marked to survive scene loads; when it first runs it sets SceneLoader::instance->scene to
// MainMenu and calls LoadScene. The loader must exist by then (it is built in the same scene).
#include "platform/core/MonoBehaviour.h"

class DDOL final : public Platform::MonoBehaviour {
  public:
    void Awake() override;
    void Start() override;
};
