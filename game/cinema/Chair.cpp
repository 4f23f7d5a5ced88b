/*
 * Tracks free and taken seats through isOccupied on one ordered list. GetAvailableChair only
 * looks, so the caller must follow it with OccupyChair or the next call returns the same chair.
 */
#include "game/cinema/Chair.h"

Chair* ChairManager::GetAvailableChair() const {
    for (const Platform::Ref<Chair>& ref : chairs) {
        if (Chair* c = ref.get(); c && !c->isOccupied) return c;
    }
    return nullptr;
}

void ChairManager::OccupyChair(Chair* chair) {
    if (chair) chair->isOccupied = true;
}

bool ChairManager::IsAnyCustomerSeated() const {
    for (const Platform::Ref<Chair>& ref : chairs) {
        if (const Chair* c = ref.get(); c && c->isOccupied) return true;
    }
    return false;
}

void ChairManager::LeaveChairs() {
    for (const Platform::Ref<Chair>& ref : chairs) {
        if (Chair* c = ref.get()) c->isOccupied = false;
    }
}
