/*
 * Keeps a list of weighted sources and turns the object towards their average position. Apply
 * gathers the usable sources, builds a look rotation and blends it with the rest rotation, or
 * returns early when no direction can be formed.
 */
#include "platform/animation/LookAtConstraint.h"

#include "platform/animation/AnimationSystem.h"

namespace Platform {

int LookAtConstraint::AddSource(ConstraintSource source) {
    _sources.push_back(std::move(source));
    return static_cast<int>(_sources.size()) - 1;
}

// Later sources move down by one, so indices held for them must be adjusted.
void LookAtConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    _sources.erase(_sources.begin() + index);
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return _sources[static_cast<std::size_t>(index)];
}

void LookAtConstraint::SetSource(int index, ConstraintSource source) {
    if (index < 0 || index >= sourceCount()) return;
    _sources[static_cast<std::size_t>(index)] = std::move(source);
}

void LookAtConstraint::Apply() {
    if (!constraintActive) return;
    Vector3 sum;
    float total = 0.0f;
    for (const auto& s : _sources) {
        Transform* t = s.sourceTransform.get();
        if (!t || s.weight <= 0.0f) continue;
        sum += t->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0.0f) return;
    Transform& self = transform();
    // Dividing by the total makes weights relative: sources at x 0 and 4 with weights 1 and 3 aim
    // at x 3.
    Vector3 direction = sum / total - self.position();
    if (direction.sqrMagnitude() < 1e-10f) return;  // standing on the target: no direction to face
    Vector3 up = useUpObject && worldUpObject ? worldUpObject->up() : Vector3::up();
    Quaternion look = Quaternion::LookRotation(direction, up) * Quaternion::Euler(0, 0, roll);
    // Blends from the fixed rest rotation, not the current one, so the result does not build up
    // from frame to frame.
    self.SetRotation(Quaternion::Slerp(Quaternion::Euler(rotationAtRest), look, Mathf::Clamp01(weight)));
}

void LookAtConstraint::OnEnable() {
    Engine::Current().System<AnimationSystem>().lookAtConstraints.Add(this);
}

void LookAtConstraint::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->lookAtConstraints.Remove(this);
}

}  // namespace Platform
