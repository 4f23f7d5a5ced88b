#pragma once
// The sounds of the play scene's trades, made by code, through the AudioSource on its own object:
// a rising pop for each good landing on the player's back, a tock for each one a stand takes, a ding
// for each snack served, a coin for each rise of the coin header, a whoosh when a hand catches a
// piece of litter and a clunk when the bin's lid opens. (Thrown cash, litter and tickets, the show's
// music and the pile's jingle play from their own objects.)
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}
namespace Platform {
class Text;
}
class TrashCan;

namespace Content::Gameplay {

class CinemaSounds final : public Platform::MonoBehaviour {
  public:
    // Authored.
    std::vector<Platform::Ref<Corvane::TillrunEngine::Storage::Inventory>> carried;  // the characters' stacks
    std::vector<Platform::Ref<Corvane::TillrunEngine::Storage::Inventory>> stands;
    Platform::Ref<TrashCan> bin;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Play(const Platform::AudioClipPtr& clip, float volumeScale = 1.0f);
    [[nodiscard]] int ShownCoins() const;

    Platform::AudioClipPtr _pops[8];
    Platform::AudioClipPtr _tock, _ding, _coin, _whoosh, _clunk;
    Platform::Ref<Platform::Text> _coinText;
    int _coinsHeard = 0;
    int _handsHeard = 0;
    bool _lidHeard = false;
};

}  // namespace Content::Gameplay
