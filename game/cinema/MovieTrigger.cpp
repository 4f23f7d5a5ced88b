#include "game/cinema/MovieTrigger.h"

#include "game/cinema/CinemaTags.h"

#include "game/cinema/FlowManager.h"
#include "game/cinema/TheaterHandler.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void MovieTrigger::OnTriggerEnter(Platform::Collider& other) {
    // Messages of the same physics step may still arrive after the first one switched us off.
    if (!gameObject().activeInHierarchy() || !other.CompareTag(CinemaTags::kPlayer)) return;
    if (TheaterHandler* hall = theatre.get()) hall->StartCoroutine(hall->DisableInterval());
    gameObject().SetActive(false);
    if (FlowManager* flow = FlowManager::instance.get()) flow->StartMovie();
}
