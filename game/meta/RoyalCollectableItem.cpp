/*
 * Turns the first body that touches a pick-up into one pop of icons at the matching screen
 * position, then removes the pick-up.
 */
#include "game/meta/RoyalCollectableItem.h"

#include "game/meta/RoyalCollectingController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

using namespace Platform;

void RoyalCollectableItem::OnTriggerEnter2D(Collider2D& /*other*/) {
    if (_collected) return;  // a second body in the same step: its destruction is already queued
    _collected = true;
    const Vector3 world = transform().position();
    const Camera* camera = Camera::main();
    // Without a main camera the world position is used unchanged. Only x and y go on to the
    // controller; depth is set to 0.
    const Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    if (RoyalCollectingController* controller = RoyalCollectingController::_instance())
        controller->CollectItemAtPosition(_quantity, {screen.x, screen.y, 0.0f});
    Object::Destroy(&gameObject());
}
