#pragma once
// CanvasGroup: settings shared by an element and everything below it. Alphas multiply down the tree;
// interactable and blocksRaycasts are and-ed (a false anywhere above wins) unless a group sets
// ignoreParentGroups, which stops the walk at that group. A disabled group has no effect.
#include "platform/core/Component.h"

namespace Platform {

class GameObject;

class CanvasGroup final : public Behaviour {
  public:
    CanvasGroup() { _interfaceKinds |= kCanvasGroupKind; }
    [[nodiscard]] float alpha() const { return _alpha; }
    void SetAlpha(float a);  // clamped to [0, 1]; default 1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of the groups on the object and its parents.
    [[nodiscard]] static float GroupAlpha(const GameObject& go);
    [[nodiscard]] static bool GroupsAllowInteraction(const GameObject& go);
    [[nodiscard]] static bool GroupsAllowRaycasts(const GameObject& go);

  private:
    float _alpha = 1.0f;
};

}  // namespace Platform
