#pragma once
// TicketCounter: the ticket desk. DropTicket shows a ticket from the template as a child of the desk
// (keeping the template's local placement) and removes it 3 s later. A body tagged "Player" entering
// the desk's volume hands the queued customer its ticket (FlowManager::PlayerGivesTicket; since no
// customer queues, that logs the warning "No customer at the ticket counter.").
// Registration differs from the other single instances: a desk created while a live one is registered
// destroys that registered desk component and does not register itself.
//
// TicketingCounter: single instance that shows (EnableMovie) or hides (DisableMovie) the film posters.
#include "game/cinema/CinemaTags.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class Prefab;
}  // namespace Platform

class TicketCounter final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<TicketCounter> instance;
    static constexpr const char* kPlayerTag = CinemaTags::kPlayer;

    Platform::Ref<Platform::Prefab> ticketPrefab;  // authored
    float ticketSeconds = 3.0f;                    // how long a ticket shows

    void Awake() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    void DropTicket();
};

class TicketingCounter final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<TicketingCounter> instance;

    Platform::Ref<Platform::GameObject> movies;  // authored: the posters

    void Awake() override;
    void EnableMovie();
    void DisableMovie();
};
