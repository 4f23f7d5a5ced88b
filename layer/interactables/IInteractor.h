#pragma once
// Whether an actor may trade items at this moment. Inventories ask it through their owner's
// component (the player's and the workers' movers); without one an inventory always may.
namespace Corvane::TillrunEngine::Interactables {

class IInteractor {
  public:
    virtual ~IInteractor() = default;
    [[nodiscard]] virtual bool Interactable() const = 0;
};

// The answer of an inventory whose object has no interactor of its own.
class AlwaysEnableInteraction final : public IInteractor {
  public:
    [[nodiscard]] bool Interactable() const override { return true; }
};

}  // namespace Corvane::TillrunEngine::Interactables
