/*
 * Fills a row of star slots one at a time. On3Stars flies a star from popPostions[0] to the next
 * slot; on landing, Arrive colours the slot, marks it in foulStars, raises numberStars and calls
 * On3Stars again, until StarsNumber is reached or no usable slot is left. numberStars is both the
 * count of landed stars and the index of the next slot. ResetStars empties the row for another
 * run.
 */
#include "game/meta/RoyalStarsManager.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace Platform;

namespace {
Button* ButtonOf(const Ref<GameObject>& go) {
    GameObject* g = go.get();
    return g ? g->GetComponent<Button>() : nullptr;
}
}  // namespace

// A slot needs an entry in both lists, which are sized independently.
bool RoyalStarsManager::SlotExists(int slot) const {
    return slot >= 0 && slot < static_cast<int>(stars.size()) && slot < static_cast<int>(foulStars.size());
}

void RoyalStarsManager::Start() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // A slot with no entry in foulStars counts as empty and gets the empty colour; a slot
        // already marked keeps the colour it has.
        const bool filled = i < foulStars.size() && foulStars[i];
        if (!filled && stars[i]) stars[i]->SetColor(colorStars[1]);
    }
}

void RoyalStarsManager::On3Stars() {
    const int slot = numberStars;
    // SlotExists has to be tested before foulStars is indexed. A slot already marked as filled
    // also ends the chain.
    if (numberStars >= StarsNumber || !SlotExists(slot) || foulStars[slot]) return;
    Image* target = stars[slot].get();
    GameObject* from = popPostions[0].get();
    if (!target || !from || !startStarTemplate) return;
    GameObject* star = Instantiate(*startStarTemplate, from->transform().position(), Quaternion::identity(),
                                   &from->transform());
    if (!star) return;
    star->name = "stars " + std::to_string(numberStars);
    // numberStars rises only on landing, so a second tap during the flight would send another star
    // to the same slot; switching the button off prevents that.
    if (Button* start = ButtonOf(popPostions[0])) start->SetInteractable(false);
    Ref<RoyalStarsManager> self(this);
    Ref<GameObject> flying(star);
    // The tween ends a second later, when the manager or the star may be gone, so the callback
    // tests both through Refs. The slot is captured by value and stays the one aimed at.
    Tweens::Move(star->transform(), target->transform().position(), 1.0f)
        .SetEase(EaseEffect)
        .OnComplete([self, flying, slot] {
            if (GameObject* s = flying.get()) Object::Destroy(s);
            if (RoyalStarsManager* m = self.get()) m->Arrive(slot);
        });
}

void RoyalStarsManager::Arrive(int slot) {
    if (!SlotExists(slot)) return;
    Image* image = stars[slot].get();
    if (!image) return;
    Transform& slotTransform = image->transform();
    GameObject* burst = endStarTemplate ? Instantiate(*endStarTemplate, slotTransform.position(),
                                                      Quaternion::identity(), &slotTransform)
                                        : nullptr;
    Ref<Transform> slotRef(&slotTransform);
    Ref<GameObject> burstRef(burst);
    // The scale is put back to exactly one when the shake ends, and the burst effect stays 1.5 s
    // longer.
    Tweens::ShakeScale(slotTransform, 1.1f, Vector3::one(), 10, 90.0f, true).OnComplete([slotRef, burstRef] {
        if (Transform* t = slotRef.get()) t->SetLocalScale(Vector3::one());
        if (GameObject* b = burstRef.get()) Object::Destroy(b, 1.5f);
    });
    image->SetColor(colorStars[0]);
    foulStars[slot] = true;
    ++numberStars;
    Debug::Log(std::to_string(numberStars), this);
    if (numberStars >= StarsNumber && ButtonOf(popPostions[0])) {
        if (Button* done = ButtonOf(popPostions[1])) done->SetInteractable(true);
        Debug::Log("ComplateStars", this);
    }
    // Launches the next star. With StarsNumber 3 and three empty slots, the calls fill slots 0, 1
    // and 2, and the call after the third landing returns at once because 3 >= 3.
    On3Stars();
}

void RoyalStarsManager::ResetStars() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->SetColor(colorStars[1]);
        if (i < foulStars.size()) foulStars[i] = false;
    }
    numberStars = 0;
    Button* first = ButtonOf(popPostions[0]);
    Button* second = ButtonOf(popPostions[1]);
    // The buttons change only when both exist, which reverses the state a finished row leaves: the
    // first can be tapped again and the second cannot.
    if (first && second) {
        second->SetInteractable(false);
        first->SetInteractable(true);
    }
}
