#pragma once
// CrosspromoManager: a promotion panel fed from a list edited into the scene, with local video clips.
// It changes the game on show when it becomes active and then every timeToChange seconds, picking an
// entry uniformly; a tap opens the entry's address (http(s) only). An empty list shows nothing.
#include <string>
#include <vector>

#include "platform/animation/VideoPlayer.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

struct CrossPromoData {
    std::string name;
    Platform::VideoClipPtr video;
    std::string url;  // opened on tap
};

class CrosspromoManager : public Platform::MonoBehaviour {
  public:
    void OnEnable() override;
    void Update() override;
    void ChangePromo();
    void OpenLink();

    Platform::Ref<Platform::Text> gameTitle;
    Platform::Ref<Platform::VideoPlayer> gameVideo;
    float timeToChange = 10.0f;  // seconds between changes (editor)
    float timePassed = 0.0f;
    int currGame = 0;
    std::vector<CrossPromoData> gamesData;
};
