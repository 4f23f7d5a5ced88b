#pragma once
// WatchAdBtn: a one-shot button that asks for a rewarded advert and disappears once its reward is
// earned (OnWatchAd deactivates btn). It pays nothing itself: what its going away uncovers is the
// reward.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class WatchAdBtn final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::GameObject> btn;

    void WatchAd();
    void OnWatchAd();
};
