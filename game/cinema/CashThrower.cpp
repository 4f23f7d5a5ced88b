/*
 * Launches one piece per throw point and records it in goList for the later cleanup. Throws add to
 * the list, so several shows' pieces can be removed by one CleanObject call.
 */
#include "game/cinema/CashThrower.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

void CashThrower::ThrowCash() {
    Prefab* prefab = cashPrefab.get();
    if (!prefab || throwPoint.empty()) {
        Debug::LogWarning("Cash prefab or throw point is not assigned.", this);
        return;
    }
    for (const Ref<Transform>& ref : throwPoint) {
        Transform* at = ref.get();
        // An unset point is passed over and the others still throw: three entries with an empty
        // middle one give two pieces.
        if (!at) continue;
        GameObject* piece = Instantiate(*prefab, at->position(), Quaternion::identity());
        if (!piece) continue;
        if (auto* body = piece->GetComponent<Rigidbody>())
            body->AddForce(Vector3::up() * throwPower, ForceMode::Impulse);
        // Listed even without a rigid body, so that cleanup finds it.
        goList.emplace_back(piece);
    }
}

void CashThrower::CleanObject() {
    for (const Ref<GameObject>& ref : goList) {
        if (GameObject* piece = ref.get()) Object::Destroy(piece);
    }
    // Every listed piece is gone now; keeping their dead handles would only grow the list show by show.
    goList.clear();
}
