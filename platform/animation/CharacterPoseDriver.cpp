/*
 * Turns animator parameters into a procedural pose. Apply binds parts and hashes on its first run,
 * reads the parameters, advances the phases by the animator's own time and builds limb angles in
 * layers, where a later pose overrides an earlier one. Set then writes each part relative to the
 * rest pose that Rebind captured.
 */
#include "platform/animation/CharacterPoseDriver.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {

// Searches depth first and never tests the starting transform. A match deep under the first child
// wins over a direct child that comes later.
Transform* FindBelow(Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        if (c->gameObject().name == name) return c;
        if (Transform* deeper = FindBelow(*c, name)) return deeper;
    }
    return nullptr;
}

std::vector<int> Hashes(const std::vector<std::string>& names) {
    std::vector<int> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(Animator::StringToHash(n));
    return out;
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

}  // namespace

std::shared_ptr<AnimatorController> CharacterPoseDriver::MakeController(std::string name) {
    auto c = std::make_shared<AnimatorController>(std::move(name));
    // These are the default names, so a driver whose parameterNames were changed needs a
    // controller with matching parameters.
    const ParameterNames names;
    for (const auto* list : {&names.walking, &names.running, &names.sitting, &names.crouching,
                             &names.airborne, &names.nervous, &names.carrying}) {
        for (const auto& n : *list) c->AddParameter(n, AnimatorControllerParameterType::Bool);
    }
    c->AddParameter(names.move, AnimatorControllerParameterType::Float, 0.0f);
    c->AddParameter(names.interactionSpeed, AnimatorControllerParameterType::Float, 1.0f);
    // Starts at -1 because Apply takes 0 and above as a swing in progress.
    c->AddParameter(names.interaction, AnimatorControllerParameterType::Int, -1.0f);
    c->AddState("Idle");
    return c;
}

void CharacterPoseDriver::Rebind() {
    // The order must match PartIndex, since the loop index selects both the name and the slot in
    // _parts.
    const std::string* names[kPartCount] = {&partNames.body,     &partNames.head,    &partNames.leftArm,
                                            &partNames.rightArm, &partNames.leftLeg, &partNames.rightLeg};
    for (int i = 0; i < kPartCount; ++i) {
        Transform* t = FindBelow(transform(), *names[i]);
        // A part already bound keeps the rest pose it had: its current pose is the driver's own turn.
        if (t && _parts[i].transform.get() == t) {
            // No finite pitch equals negative infinity, so the comparison in Set fails and the
            // part is written.
            _parts[i].written[0] = Mathf::NegativeInfinity;  // written afresh at the next Apply
            continue;
        }
        // A missing part gets a null transform, which Set skips. A name that now leads to another
        // transform takes that one's current pose as rest.
        _parts[i] = {t, t ? t->localPosition() : Vector3{}, t ? t->localRotation() : Quaternion{}};
    }
    _moveHash = Animator::StringToHash(parameterNames.move);
    _interactionHash = Animator::StringToHash(parameterNames.interaction);
    _interactionSpeedHash = Animator::StringToHash(parameterNames.interactionSpeed);
    _walking = Hashes(parameterNames.walking);
    _running = Hashes(parameterNames.running);
    _sitting = Hashes(parameterNames.sitting);
    _crouching = Hashes(parameterNames.crouching);
    _airborne = Hashes(parameterNames.airborne);
    _nervous = Hashes(parameterNames.nervous);
    _carrying = Hashes(parameterNames.carrying);
    _animator = GetComponent<Animator>();
    _bound = true;
}

// Any non-zero value counts, whatever the parameter's type, and unknown hashes are passed over.
// Needs a live _animator, which Apply checks first.
bool CharacterPoseDriver::AnyTrue(const std::vector<int>& hashes) const {
    for (int h : hashes) {
        float v = 0.0f;
        if (_animator->TryGetValue(h, v) && v != 0.0f) return true;
    }
    return false;
}

float CharacterPoseDriver::Value(int hash, float fallback) const {
    float v = fallback;
    return _animator->TryGetValue(hash, v) ? v : fallback;
}

void CharacterPoseDriver::Set(PartIndex i, float pitch, float yaw, float roll, float lift) {
    Part& p = _parts[i];
    Transform* t = p.transform.get();
    if (!t) return;
    // Compares with the last written turn, not with the transform itself, so the match must be
    // exact on all four values.
    if (p.written[0] == pitch && p.written[1] == yaw && p.written[2] == roll && p.written[3] == lift) return;
    p.written[0] = pitch;
    p.written[1] = yaw;
    p.written[2] = roll;
    p.written[3] = lift;
    // With the rest rotation on the left, the turn happens about the part's own rest axes, while
    // the lift below moves it along its parent's Y.
    t->SetLocalRotation(p.restRotation * Quaternion::Euler(pitch, yaw, roll));
    t->SetLocalPosition(p.restPosition + Vector3{0, lift, 0});
}

void CharacterPoseDriver::Apply() {
    if (!_bound) Rebind();
    if (!_animator) _animator = GetComponent<Animator>();  // added later than the driver
    Animator* anim = _animator.get();
    if (!anim || !anim->isActiveAndEnabled()) return;  // a stopped animator freezes the pose
    // A negative animator speed counts as 0, so phases stop but never run backwards. Parameters
    // are still read, so flags can change the pose while time stands still.
    float dt = (anim->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                     : Time::deltaTime()) *
               Mathf::Max(0.0f, anim->speed());
    _clock += dt;

    Pose p;
    p.sitting = AnyTrue(_sitting);
    p.crouching = AnyTrue(_crouching);
    p.airborne = AnyTrue(_airborne);
    p.nervous = AnyTrue(_nervous);
    p.carrying = AnyTrue(_carrying);
    p.swinging = Value(_interactionHash, -1.0f) >= 0.0f;
    float move = Mathf::Clamp01(Value(_moveHash, 0.0f));
    float walkFlag = AnyTrue(_walking) ? 0.5f : 0.0f;
    float runFlag = AnyTrue(_running) ? 1.0f : 0.0f;
    // The strongest request wins: a move value of 0.3 with a walking flag gives 0.5, and a running
    // flag gives 1. Sitting cancels them all.
    p.locomotion = p.sitting ? 0.0f : Mathf::Max(move, Mathf::Max(walkFlag, runFlag));

    // Stride: amplitude and rate grow with the locomotion amount (0.5 walk, 1 run).
    float s = p.locomotion;
    // Both branches meet at 0.5, so there is no jump there. With the default fields, 0.25 gives
    // 12.5 degrees, and 0.75 gives 35 degrees at 2.1 cycles per second.
    float amplitude = s <= 0.5f ? walkSwingDegrees * (s / 0.5f)
                                : Mathf::Lerp(walkSwingDegrees, runSwingDegrees, (s - 0.5f) / 0.5f);
    float rate = s <= 0.5f ? walkCyclesPerSecond
                           : Mathf::Lerp(walkCyclesPerSecond, runCyclesPerSecond, (s - 0.5f) / 0.5f);
    // Wrapped to one turn to keep float precision. At rest the phase is held, but the zero
    // amplitude brings the limbs back to neutral.
    if (s > 0.0f) _stridePhase = std::fmod(_stridePhase + kTwoPi * rate * dt, kTwoPi);
    float stride = amplitude * std::sin(_stridePhase);

    float leftLeg = stride, rightLeg = -stride;
    float leftArm = -stride * 0.8f, rightArm = stride * 0.8f;
    // The absolute sine lifts the body twice per cycle, once for each leg's forward swing.
    float bodyPitch = 0.0f, bodyLift = bobHeight * s * std::fabs(std::sin(_stridePhase));
    float armRoll = 0.0f;

    // From here the order sets priority. Crouching adds to the stride, while airborne and then
    // sitting replace the leg and arm angles, so a crouching character that sits ends with its
    // legs at -90.
    if (p.crouching) {
        leftLeg -= 35.0f;
        rightLeg -= 35.0f;
        bodyPitch = 15.0f;
        bodyLift -= crouchDrop;
    }
    if (p.airborne) {
        leftArm = rightArm = -150.0f;
        armRoll = 20.0f;
        leftLeg = rightLeg = -25.0f;
    }
    if (p.sitting) {
        leftLeg = rightLeg = -90.0f;
        leftArm = rightArm = -35.0f;
        bodyLift = -sitDrop;
        bodyPitch = 0.0f;
    }
    if (p.carrying) leftArm = rightArm = -80.0f;
    // Comes after carrying so that held-out arms tremble too, in opposite directions; a swing
    // below then overwrites the right arm.
    if (p.nervous) {
        float tremble = 4.0f * std::sin(kTwoPi * 7.0f * _clock);
        leftArm += tremble;
        rightArm -= tremble;
    }
    if (p.swinging) {
        float perSecond = Value(_interactionSpeedHash, 1.0f);
        // Zero or less falls back to one swing per second, so the phase stays within 0 to 1.
        if (perSecond <= 0.0f) perSecond = 1.0f;
        _swingPhase = std::fmod(_swingPhase + perSecond * dt, 1.0f);
        // Wind up slowly over 70% of the swing, strike over the rest.
        float w = _swingPhase < 0.7f ? Mathf::SmoothStep(0.0f, 1.0f, _swingPhase / 0.7f)
                                     : 1.0f - (_swingPhase - 0.7f) / 0.3f;
        // Phase 0 gives -30 degrees, 0.7 the full wind-up at -150, and 0.85 is halfway down the
        // strike at -90.
        rightArm = -30.0f - 120.0f * w;
    } else {
        // The next interaction then starts from the beginning of the wind-up.
        _swingPhase = 0.0f;
    }
    float headYaw = p.nervous ? 30.0f * std::sin(kTwoPi * 0.8f * _clock) : 0.0f;

    Set(kBody, bodyPitch, 0.0f, 0.0f, bodyLift);
    Set(kHead, 0.0f, headYaw);
    // The arms get opposite rolls so that they spread to both sides.
    Set(kLeftArm, leftArm, 0.0f, -armRoll);
    Set(kRightArm, rightArm, 0.0f, armRoll);
    Set(kLeftLeg, leftLeg);
    Set(kRightLeg, rightLeg);
    // Stored only after a full pass, so pose() keeps the last shown pose while the animator is
    // stopped.
    _pose = p;
}

void CharacterPoseDriver::OnEnable() {
    Engine::Current().System<AnimationSystem>().poseDrivers.Add(this);
}

void CharacterPoseDriver::OnDisable() {
    // Find can return null, and then there is no list to leave.
    if (auto* s = AnimationSystem::Find()) s->poseDrivers.Remove(this);
}

}  // namespace Platform
