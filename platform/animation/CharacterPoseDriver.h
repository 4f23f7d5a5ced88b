#pragma once
// CharacterPoseDriver: animates a character built from primitives by turning its named parts from the
// parameters of the Animator on the same object, every frame after the animator has run. Parts are
// found by exact name anywhere below the driver's object ("Body", "Head", "LeftArm", "RightArm",
// "LeftLeg", "RightLeg" by default; a missing part is skipped). Each part's local pose when the
// driver first finds it is its rest pose; the driver writes rest x its own turn, so parts
// hang down along their local -Y and swing about their local X (a negative angle swings forward).
//
// Which parameters drive which pose (a parameter the animator does not have counts as 0 / false):
//   walking  float "Speed" (0 to 1, the movement magnitude), or bool "Walk" / "isWalking" (as 0.5):
//            legs and arms swing in opposition, faster and wider with the magnitude, the body bobs;
//   running  bool "isRunning" / "run" / "sprint" (as 1), or a magnitude near 1: the widest, fastest swing;
//   sitting  bool "isSitting" / "Sit": thighs forward (legs at -90), hands on the lap, no walking;
//   crouch   bool "crouch": knees forward, body leaning and lowered by crouchDrop;
//   air      bool "air": arms up and out, legs tucked;
//   nervous  bool "isNervous": the head glances from side to side and the arms tremble;
//   carrying bool "isCarrying": both arms held out in front (they stop swinging);
//   swinging int "Interaction" 0 or more (-1 = none), at float "InteractionSpeed" swings per second
//            (default 1): the right arm winds up overhead and strikes down, over and over.
// The names are fields, so a character authored with other names can be driven too (call Rebind
// after changing them once the driver has run).
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Platform {

class Animator;

class CharacterPoseDriver final : public Behaviour {
  public:
    struct PartNames {
        std::string body = "Body";
        std::string head = "Head";
        std::string leftArm = "LeftArm";
        std::string rightArm = "RightArm";
        std::string leftLeg = "LeftLeg";
        std::string rightLeg = "RightLeg";
    };
    struct ParameterNames {
        std::string move = "Speed";
        std::string interaction = "Interaction";
        std::string interactionSpeed = "InteractionSpeed";
        std::vector<std::string> walking{"Walk", "isWalking"};
        std::vector<std::string> running{"isRunning", "run", "sprint"};
        std::vector<std::string> sitting{"isSitting", "Sit"};
        std::vector<std::string> crouching{"crouch"};
        std::vector<std::string> airborne{"air"};
        std::vector<std::string> nervous{"isNervous"};
        std::vector<std::string> carrying{"isCarrying"};
    };

    // What the driver showed in its last frame.
    struct Pose {
        float locomotion = 0.0f;  // 0 still, 0.5 walking, 1 running
        bool sitting = false;
        bool crouching = false;
        bool airborne = false;
        bool nervous = false;
        bool carrying = false;
        bool swinging = false;
    };

    PartNames partNames;
    ParameterNames parameterNames;
    float walkSwingDegrees = 25.0f;  // limb swing either side at locomotion 0.5
    float runSwingDegrees = 45.0f;   // at locomotion 1
    float walkCyclesPerSecond = 1.6f;
    float runCyclesPerSecond = 2.6f;
    float bobHeight = 0.04f;   // body rise at full stride, in the body's parent units
    float crouchDrop = 0.15f;  // body lowering while crouched, same units
    float sitDrop = 0.0f;      // body lowering while seated (seats usually place the character)

    // A controller with every parameter the driver reads under its default names (the flags as bools,
    // "Speed" and "InteractionSpeed" as floats at 0 and 1, "Interaction" as an int at -1) and one
    // looping state "Idle": enough for a primitive character; content adds its own states to it.
    [[nodiscard]] static std::shared_ptr<AnimatorController> MakeController(std::string name);

    // Finds the parts and parameter hashes again. A part found for the first time takes its current
    // local pose as its rest pose; a part bound before keeps the rest pose it had.
    void Rebind();
    // Reads the animator and poses the parts; called by the animation system.
    void Apply();
    [[nodiscard]] const Pose& pose() const { return _pose; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Part {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        // The turn last written; an unchanged pose is not written again, so a still or seated
        // character leaves its transforms (and whatever watches them for changes) alone.
        float written[4] = {Mathf::NegativeInfinity, 0, 0, 0};
    };
    enum PartIndex { kBody, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kPartCount };
    [[nodiscard]] bool AnyTrue(const std::vector<int>& hashes) const;
    [[nodiscard]] float Value(int hash, float fallback) const;
    void Set(PartIndex i, float pitch, float yaw = 0.0f, float roll = 0.0f, float lift = 0.0f);

    bool _bound = false;
    Ref<Animator> _animator;
    Part _parts[kPartCount];
    int _moveHash = 0;
    int _interactionHash = 0;
    int _interactionSpeedHash = 0;
    std::vector<int> _walking, _running, _sitting, _crouching, _airborne, _nervous, _carrying;
    float _stridePhase = 0.0f;  // radians
    float _swingPhase = 0.0f;   // 0 to 1 per swing
    float _clock = 0.0f;        // seconds animated, for the nervous glances
    Pose _pose;
};

}  // namespace Platform
