/*
 * Builds the tables of a state machine, with parameters and states keyed by the hash of their
 * names. Lookup is a linear search on that hash, and adding a known name overwrites its entry in
 * place, so indices found earlier keep their meaning. Transitions hold hashes and not indices, so
 * they can be added before the states they name.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/Animator.h"

namespace Platform {

const char* ToString(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// One float fills all three typed defaults, whatever the type: -1 gives int -1 and bool true,
// while 0.5 gives int 0 but bool true.
void AnimatorController::AddParameter(const std::string& parameterName, AnimatorControllerParameterType type,
                                      float defaultValue) {
    AnimatorControllerParameter p;
    p.name = parameterName;
    p.nameHash = Animator::StringToHash(parameterName);
    p.type = type;
    p.defaultFloat = defaultValue;
    p.defaultInt = static_cast<int>(defaultValue);
    p.defaultBool = defaultValue != 0.0f;
    int existing = FindParameter(p.nameHash);
    if (existing >= 0) {
        _parameters[static_cast<std::size_t>(existing)] = std::move(p);
    } else {
        _parameters.push_back(std::move(p));
    }
}

void AnimatorController::AddState(const std::string& stateName, float lengthSeconds, bool loop, float speed) {
    AnimatorState s;
    s.name = stateName;
    s.nameHash = Animator::StringToHash(stateName);
    // A zero or negative length is stored as 0, so no state has a negative duration.
    s.length = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
    s.loop = loop;
    s.speed = speed;
    int existing = FindState(s.nameHash);
    if (existing >= 0) {
        _states[static_cast<std::size_t>(existing)] = std::move(s);
        return;
    }
    _states.push_back(std::move(s));
    // The default is negative only until the first state goes in, so index 0 is that state.
    // Replacing a state returns earlier and leaves the default alone.
    if (_defaultState < 0) _defaultState = 0;
}

// The state must already be added; an unknown name leaves the default as it was.
void AnimatorController::SetDefaultState(const std::string& stateName) {
    int i = FindState(Animator::StringToHash(stateName));
    if (i >= 0) _defaultState = i;
}

void AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                       std::vector<AnimatorCondition> conditions, bool hasExitTime,
                                       float exitTime) {
    AnimatorTransition t;
    t.fromAnyState = from.empty();
    t.fromHash = t.fromAnyState ? 0 : Animator::StringToHash(from);
    t.toHash = Animator::StringToHash(to);
    // Hashes are taken before the conditions are moved away below, and conditionHashes[i] belongs
    // to conditions[i].
    for (const auto& c : conditions) t.conditionHashes.push_back(Animator::StringToHash(c.parameter));
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    _transitions.push_back(std::move(t));
}

int AnimatorController::FindState(int nameHash) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Platform
