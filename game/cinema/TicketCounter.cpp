/*
 * Covers two separate parts. TicketCounter reports the player's arrival to the flow manager and
 * drops short-lived tickets; TicketingCounter shows or hides the posters, which
 * TheaterHandler::EnablePerson turns on when enough people are counted.
 */
#include "game/cinema/TicketCounter.h"

#include "game/cinema/FlowManager.h"
#include "game/meta/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"

using namespace Platform;

void TicketCounter::Awake() {
    if (TicketCounter* registered = instance.get(); registered && registered != this) {
        Object::Destroy(registered);
        return;
    }
    instance = this;
}

void TicketCounter::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    if (FlowManager* flow = FlowManager::instance.get()) flow->PlayerGivesTicket();
}

void TicketCounter::DropTicket() {
    Prefab* prefab = ticketPrefab.get();
    if (!prefab) return;
    // The delayed Destroy is set as soon as the ticket exists, so each one goes after
    // ticketSeconds without being tracked; a null result is skipped.
    if (GameObject* ticket = Instantiate(*prefab, &transform())) Object::Destroy(ticket, ticketSeconds);
}

void TicketingCounter::Awake() {
    RegisterSingleInstance(instance, this);
}

void TicketingCounter::EnableMovie() {
    if (GameObject* posters = movies.get()) posters->SetActive(true);
}

void TicketingCounter::DisableMovie() {
    if (GameObject* posters = movies.get()) posters->SetActive(false);
}
