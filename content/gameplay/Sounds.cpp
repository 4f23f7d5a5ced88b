// The scene's sound player (CinemaSounds) wired to the stacks, the stands and the bin.
#include "content/gameplay/CinemaSounds.h"
#include "content/gameplay/GameplayBuild.h"
#include "game/cinema/TrashCan.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace Content::Gameplay {

void BuildSounds(const Counters& counters, const HallParts& hall, const Players& players) {
    Platform::GameObject* go = Platform::GameObject::Create("Sounds");
    go->AddComponent<Platform::AudioSource>()->playOnAwake = false;  // one-shots only
    auto* sounds = go->AddComponent<CinemaSounds>();
    for (auto* stack : players.stacks) sounds->carried.emplace_back(stack);
    sounds->stands.emplace_back(counters.popcornStock);
    sounds->stands.emplace_back(counters.drinkStock);
    sounds->bin = hall.bin;
}

}  // namespace Content::Gameplay
