#pragma once
// LookAtConstraint: turns its object so that its forward (+Z) points at the weighted average position
// of its sources, after LateUpdate every frame. `weight` blends from the rotation at rest (0) to the
// full look rotation (1); `roll` turns it about the look direction afterwards (degrees). With
// useUpObject the up direction is the world-up object's up, else world +Y. Sources with no live
// transform or a weight of 0 are ignored; with none left, or while constraintActive is false or
// the component disabled, the rotation is left alone.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Platform {

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
};

class LookAtConstraint final : public Behaviour {
  public:
    // True by default, so a constraint given a source works at once.
    bool constraintActive = true;
    float weight = 1.0f;  // clamped to [0, 1] when applied
    float roll = 0.0f;
    Vector3 rotationAtRest;  // Euler degrees, world
    bool useUpObject = false;
    Ref<Transform> worldUpObject;

    // Returns the index of the new source.
    int AddSource(ConstraintSource source);
    void RemoveSource(int index);  // out-of-range indices are ignored
    [[nodiscard]] ConstraintSource GetSource(int index) const;
    void SetSource(int index, ConstraintSource source);
    void SetSources(std::vector<ConstraintSource> sources) { _sources = std::move(sources); }
    [[nodiscard]] int sourceCount() const { return static_cast<int>(_sources.size()); }

    // Aims the object now; called by the animation system after LateUpdate.
    void Apply();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<ConstraintSource> _sources;
};

}  // namespace Platform
