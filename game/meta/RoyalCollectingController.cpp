/*
 * Keeps a list of live controllers and turns each request for icons into a PopItems coroutine.
 * That routine takes one icon per turn from IconFor, which reuses an idle one or makes a copy,
 * then initializes and starts it. Pops may overlap: they share _itemList and popPosition, and the
 * running flag of each icon decides whether its entry can be used again.
 */
#include "game/meta/RoyalCollectingController.h"

#include <algorithm>

#include "game/meta/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"

using namespace Platform;

namespace {
// Every controller made, oldest first (C3). Entries of destroyed controllers read null.
std::vector<Ref<RoyalCollectingController>>& Made() {
    static std::vector<Ref<RoyalCollectingController>> made;
    return made;
}
}  // namespace

RoyalCollectingController* RoyalCollectingController::_instance() {
    auto& made = Made();
    // Searches from the newest back and also passes over a controller whose destruction has begun.
    // With A, B and C made in that order and C being destroyed, B is returned.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (RoyalCollectingController* c = it->get(); c && !c->IsDestroying()) return c;
    }
    return nullptr;
}

void RoyalCollectingController::Awake() {
    auto& made = Made();
    std::erase_if(made, [](const Ref<RoyalCollectingController>& r) { return !r; });
    made.emplace_back(this);
}

void RoyalCollectingController::OnDestroy() {
    std::erase_if(Made(), [this](const Ref<RoyalCollectingController>& r) { return !r || r.get() == this; });
}

void RoyalCollectingController::CollectItem(int quantity) {
    StartCoroutine(PopItems(quantity));
}

void RoyalCollectingController::CollectItemByRewardedAd(int quantity) {
    StartCoroutine(PopItems(quantity));
}

void RoyalCollectingController::CollectItemAtPosition(int quantity, Vector3 position) {
    // The move is not undone, so later CollectItem calls start from this point too.
    if (Transform* pop = popPosition.get()) pop->SetPosition(position);
    StartCoroutine(PopItems(quantity));
}

void RoyalCollectingController::SetDestinationPosition(Vector3 pos) {
    if (Transform* destination = itemDisplayer.get()) destination->SetPosition(pos);
}

void RoyalCollectingController::PlayCollectingSound() {
    AudioSource* source = _audioSource.get();
    if (GameConstants::GetSoundStatus() == 1 && source && source->isActiveAndEnabled()) source->Play();
}

RoyalCollectingAnimation* RoyalCollectingController::IconFor(int i) {
    const auto index = static_cast<std::size_t>(i);
    if (index < _itemList.size()) {
        RoyalCollectingAnimation* icon = _itemList[index].get();
        if (icon && !icon->IsDestroying() && !icon->_animationRunning) return icon;
    }
    if (!iconTemplate) return nullptr;
    GameObject* go = Instantiate(*iconTemplate, popPosition.get());
    auto* icon = go ? go->GetComponent<RoyalCollectingAnimation>() : nullptr;
    if (!icon) return nullptr;
    Object::Destroy(go, 2.2f);
    // Take a list of three icons. If entry 1 was destroyed, the copy takes its place and the size
    // stays 3; if entry 1 is still running it keeps its place, and the copy is appended as entry
    // 3.
    const bool replacesDestroyed = index < _itemList.size() && !_itemList[index];
    if (replacesDestroyed) {
        _itemList[index] = icon;
    } else {
        _itemList.emplace_back(icon);
    }
    return icon;
}

Routine RoyalCollectingController::PopItems(int quantity) {
    for (int i = 0; i < quantity; ++i) {
        // Both references are read again after each wait; if either object has gone, the rest of
        // the pop is dropped.
        Transform* destination = itemDisplayer.get();
        Transform* pop = popPosition.get();
        if (!destination || !pop) co_return;
        if (RoyalCollectingAnimation* icon = IconFor(i)) {
            // Position zero and scale one undo the previous flight, which left a reused icon at
            // the destination and shrunk.
            icon->Initialize(*destination, *pop, Vector3::zero(), Vector3::one(), _playSoundMode,
                             _expansionMode, *this);
            icon->StartAnimation();
        }
        // Ten icons at the default rate start over 1.8 s, as nine waits separate them. A quantity
        // of 0 or less pops nothing.
        co_await WaitForSeconds{emissionRate};
    }
}
