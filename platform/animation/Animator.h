#pragma once
// Animator: named parameters and the current state of a character's animation. Parameters are
// addressed by name or, faster, by the hash of the name (StringToHash, computed once by the caller).
// A parameter set takes effect at once for reads; the animation system advances states, takes
// transitions and lets the pose driver move the character in the frame's animator phase (after the
// routines), with the scaled frame time times `speed` (or the unscaled time, by updateMode).
//
// Parameters come from the runtime controller (with its defaults) plus any added with AddParameter.
// Setting or reading a parameter that does not exist, or of another type, does nothing (reads give
// 0 / false) and logs one warning per animator and parameter, e.g. "Parameter 'Walk' does not exist."
// or "Parameter 'Walk' is a Float, not a Bool." Bool calls also work on triggers.
//
// On disable the parameters and the state go back to their defaults (unless
// keepAnimatorStateOnDisable is set), as a pooled character starts afresh.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

namespace Platform {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Hash of "Base Layer.<name>", the state's full path.
    int fullPathHash = 0;
    // Play-throughs so far: the fraction is the position in the current loop.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    float speed = 1.0f;
    bool loop = false;
    // True for the state's own name or its full path.
    [[nodiscard]] bool IsName(std::string_view name) const;
};

class Animator final : public Behaviour {
  public:
    // CRC-32 (IEEE) of the UTF-8 text, as a signed 32-bit number. Also remembers the name so that
    // warnings about a hash can print it.
    [[nodiscard]] static int StringToHash(std::string_view name);

    [[nodiscard]] const AnimatorControllerPtr& runtimeAnimatorController() const { return _controller; }
    // Replaces the parameters with the controller's (at their defaults, keeping those added
    // directly) and enters its default state.
    void SetRuntimeAnimatorController(AnimatorControllerPtr controller);
    // A parameter of this animator alone; replaces one of the same name.
    void AddParameter(const std::string& name, AnimatorControllerParameterType type,
                      float defaultValue = 0.0f);
    [[nodiscard]] bool HasParameter(int id) const { return Find(id) >= 0; }
    [[nodiscard]] int parameterCount() const { return static_cast<int>(_params.size()); }
    [[nodiscard]] std::vector<AnimatorControllerParameter> parameters() const;

    void SetFloat(std::string_view name, float value) { SetFloat(IdFor(name), value); }
    void SetFloat(int id, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(IdFor(name)); }
    [[nodiscard]] float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(IdFor(name), value); }
    void SetInteger(int id, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const { return GetInteger(IdFor(name)); }
    [[nodiscard]] int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(IdFor(name), value); }
    void SetBool(int id, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const { return GetBool(IdFor(name)); }
    [[nodiscard]] bool GetBool(int id) const;
    // A trigger stays set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name) { SetTrigger(IdFor(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(IdFor(name)); }
    void ResetTrigger(int id);

    // Quiet reads for drivers that look at parameters a character may not have: false when absent or of
    // another type (no warning), else the value in `out`. Bools and triggers read as 0 / 1.
    [[nodiscard]] bool TryGetValue(int id, float& out) const;

    // Jumps to a state of the controller. normalizedTime -infinity means: from the start when it is
    // another state, carrying on when it is the current one. An unknown state logs the warning
    // "Animator.Play: state 'Open' could not be found." and changes nothing. Layers: only layer 0
    // exists; -1 means the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    // Plays at once (there is no blending); the duration is accepted for callers written against it.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1);
    [[nodiscard]] bool HasState(int layer, int stateNameHash) const;
    // The current state; all zero without a controller or states.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Playback rate multiplier; default 1. Negative values count as 0.
    [[nodiscard]] float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    // Advances the current state by deltaTime seconds (times `speed`) and takes at most one transition.
    // Called by the animation system; tools may call it to step an animator by hand.
    void Update(float deltaTime);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Param {
        int hash;
        AnimatorControllerParameterType type;
        float f;
        int i;
        bool b;
        bool own;  // added with AddParameter, kept when the controller changes
        AnimatorControllerParameter authored;
    };
    [[nodiscard]] int Find(int id) const;
    // The hash of a name, remembering the name only when it is not a parameter (for the warning), so
    // the by-name calls made every frame touch no shared table.
    [[nodiscard]] int IdFor(std::string_view name) const;
    // The parameter of that hash if it has one of the allowed types; otherwise warns once and null.
    Param* Expect(int id, AnimatorControllerParameterType type, bool triggerAllowed) const;
    void Warn(int id, const std::string& message) const;
    void ResetToDefaults();
    void EnterState(int index, float normalizedTime);
    [[nodiscard]] bool ConditionHolds(const AnimatorCondition& c, int hash) const;

    AnimatorControllerPtr _controller;
    mutable std::vector<Param> _params;
    mutable std::vector<int> _warned;  // hashes already warned about
    int _state = -1;
    float _normalizedTime = 0.0f;
    float _speed = 1.0f;
};

}  // namespace Platform
