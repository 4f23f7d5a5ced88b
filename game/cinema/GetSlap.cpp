/*
 * Passes the player's touch on to the worker and the HUD; each is looked up separately, so a
 * missing one does not stop the other.
 */
#include "game/cinema/GetSlap.h"

#include "game/cinema/CinemaTags.h"
#include "game/cinema/WorkerBehavior.h"
#include "game/meta/HUDButtonListener.h"
#include "platform/physics/Collider.h"

using namespace Platform;

void GetSlap::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(CinemaTags::kPlayer)) return;
    if (WorkerBehavior* w = worker.get()) w->StartWorkingAgain();
    if (HUDButtonListener* hud = HUDButtonListener::instance.get()) hud->ShowSlap();
}
