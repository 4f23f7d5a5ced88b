#pragma once
// CashThrower: the hall's litter thrower (FlowManager::garbageThrower). ThrowCash creates one piece at
// each throw point, in order, with no rotation, gives it an upward impulse of throwPower and lists it;
// without a template or throw points it logs the warning "Cash prefab or throw point is not assigned.".
// CleanObject destroys every listed piece that still exists, also pieces that a hand holds.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class Prefab;
class Transform;
}  // namespace Platform

class CashThrower final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Prefab> cashPrefab;  // the litter template; must carry a rigid body
    std::vector<Platform::Ref<Platform::Transform>> throwPoint;
    float throwPower = 10.0f;  // upward impulse, N s

    // Every piece thrown and not yet cleaned.
    std::vector<Platform::Ref<Platform::GameObject>> goList;

    void ThrowCash();
    void CleanObject();
};
