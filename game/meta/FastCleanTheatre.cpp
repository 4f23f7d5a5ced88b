/*
 * Polls the hall each frame to show or hide the station, opens the offer when the player walks in,
 * and turns a watched advert into a ready hall. HallNeedsCleaning is the single test behind both
 * the display and the trigger, so the two agree.
 */
#include "game/meta/FastCleanTheatre.h"

#include "game/cinema/CinemaTags.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/TheaterHandler.h"
#include "game/meta/RewardedAdvert.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

using namespace Platform;

void FastCleanTheatre::Awake() {
    _body = GetComponent<MeshRenderer>();
}

bool FastCleanTheatre::HallNeedsCleaning() const {
    const TheaterHandler* hall = theatreHandler.get();
    return hall && hall->currStatus == TheaterHandler::TheatreStatus::NOTREADY;
}

void FastCleanTheatre::Update() {
    const bool offer = HallNeedsCleaning();
    // Comparing with the present state first limits the calls to frames in which the offer
    // changes.
    if (MeshRenderer* body = _body.get(); body && body->enabled() != offer) body->SetEnabled(offer);
    if (GameObject* caption = textObj.get(); caption && caption->activeSelf() != offer)
        caption->SetActive(offer);
}

void FastCleanTheatre::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(CinemaTags::kPlayer) || !HallNeedsCleaning()) return;
    if (GameObject* popUp = popUpToShow.get()) popUp->SetActive(true);
}

void FastCleanTheatre::CleanTheatre() {
    // The callback may run after the station is gone, so it holds a Ref and checks it instead of
    // capturing a raw this.
    Ref<FastCleanTheatre> self(this);
    RequestRewardedAdvert([self] {
        if (FastCleanTheatre* station = self.get()) station->OnAdvertWatched();
    });
}

void FastCleanTheatre::OnAdvertWatched() {
    if (FlowManager* flow = FlowManager::instance.get()) flow->SetTheatreReady();
    if (GameObject* popUp = popUpToShow.get()) popUp->SetActive(false);
}

void FastCleanTheatre::No() {
    if (GameObject* popUp = popUpToShow.get()) popUp->SetActive(false);
}
