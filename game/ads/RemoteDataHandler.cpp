/*
 * Registers a single catalogue holder and overwrites both of its fields together, so an empty new
 * list clears the old games.
 */
#include "game/ads/RemoteDataHandler.h"

#include "platform/core/GameObject.h"

void RemoteDataHandler::Awake() {
    if (RemoteDataHandler* first = instance.get(); first && first != this) {
        Platform::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void RemoteDataHandler::SetData(const CrosspromoData& newData) {
    isVideoPromo = newData.isVideoPromo;
    games = newData.games;
}
