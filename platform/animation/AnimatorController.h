#pragma once
// AnimatorController: the authored state machine an Animator runs — named parameters with their
// defaults, states with a length and loop flag, and transitions guarded by parameter conditions.
// Built once by content and shared (std::shared_ptr<const>) by every animator of that character kind.
//
// Transitions are checked once per animator update, those from any state before those from the
// current state, each list in the order added; the first whose conditions all hold (and whose exit
// time has been reached, when it has one) is taken at once, without blending, and consumes the
// triggers its conditions read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

[[nodiscard]] const char* ToString(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    float length = 1.0f;  // seconds of one play-through at speed 1
    bool loop = true;
    float speed = 1.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;  // for Greater, Less, Equals, NotEqual
};

struct AnimatorTransition {
    bool fromAnyState = false;
    int fromHash = 0;
    int toHash = 0;
    std::vector<int> conditionHashes;  // parameter of each condition
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    bool canTransitionToSelf = false;
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}
    std::string name;

    // Adding a name twice replaces the first entry.
    void AddParameter(const std::string& parameterName, AnimatorControllerParameterType type,
                      float defaultValue = 0.0f);
    // The first state added is the default (entry) state unless SetDefaultState says otherwise.
    void AddState(const std::string& stateName, float lengthSeconds = 1.0f, bool loop = true,
                  float speed = 1.0f);
    void SetDefaultState(const std::string& stateName);
    // From the named state ("" = from any state) to another when every condition holds.
    void AddTransition(const std::string& from, const std::string& to,
                       std::vector<AnimatorCondition> conditions, bool hasExitTime = false,
                       float exitTime = 1.0f);

    [[nodiscard]] const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
    [[nodiscard]] const std::vector<AnimatorState>& states() const { return _states; }
    [[nodiscard]] const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
    // Index of the default state, -1 when there are no states.
    [[nodiscard]] int defaultState() const { return _defaultState; }
    [[nodiscard]] int FindState(int nameHash) const;
    [[nodiscard]] int FindParameter(int nameHash) const;

  private:
    std::vector<AnimatorControllerParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = -1;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Platform
