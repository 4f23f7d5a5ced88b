// Sections: hashing, parameters, states, update, lifecycle.
#include "platform/animation/Animator.h"

#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace Platform {

// ---- hashing ----

namespace {

// Builds the byte-wise table for the reflected CRC-32: each entry is its index after eight
// single-bit steps. Entry 128 shifts right seven times to reach 1, and the eighth step turns that
// into 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = MakeCrcTable();

// One table lookup per byte stands in for eight bit steps. Starting from all ones makes leading
// zero bytes count, and the final inversion completes the standard form.
std::uint32_t Crc32(std::string_view s) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) c = kCrcTable[(c ^ ch) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Names seen by StringToHash, for warnings that only have a hash.
std::unordered_map<int, std::string>& KnownNames() {
    // Built on first use, so a hash computed by a static initialiser in another source file still
    // finds a constructed map.
    static std::unordered_map<int, std::string> names;
    return names;
}

// A hash that never went through StringToHash prints as its number, for example "#12345".
std::string NameOf(int hash) {
    auto it = KnownNames().find(hash);
    if (it != KnownNames().end()) return it->second;
    std::string out = "#";
    out += std::to_string(hash);
    return out;
}

constexpr const char* kBaseLayer = "Base Layer.";

}  // namespace

int Animator::StringToHash(std::string_view name) {
    int h = static_cast<int>(Crc32(name));
    auto& known = KnownNames();
    // The first name seen for a hash keeps it. Looking up before inserting also spares repeated
    // calls from building a string.
    if (known.find(h) == known.end()) known.emplace(h, std::string(name));
    return h;
}

// Compares hashes, not text: a state called "Open" answers to both "Open" and "Base Layer.Open".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = static_cast<int>(Crc32(name));
    return h == shortNameHash || h == fullPathHash;
}

// ---- parameters ----

void Animator::SetRuntimeAnimatorController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    // Directly added parameters stay, with their current values. This must come before the loop
    // below, whose Find call would otherwise match the old controller's entries and skip the new
    // ones.
    std::erase_if(_params, [](const Param& p) { return !p.own; });
    if (_controller) {
        for (const auto& a : _controller->parameters()) {
            if (Find(a.nameHash) >= 0) continue;  // a parameter added directly wins
            _params.push_back({a.nameHash, a.type, a.defaultFloat, a.defaultInt, a.defaultBool, false, a});
        }
    }
    // Earlier warnings were about the old parameter set, so each hash may be reported once more.
    _warned.clear();
    // Index -1 means no state; Update and GetCurrentAnimatorStateInfo return early on it.
    EnterState(_controller ? _controller->defaultState() : -1, 0.0f);
}

void Animator::AddParameter(const std::string& name, AnimatorControllerParameterType type,
                            float defaultValue) {
    AnimatorControllerParameter a;
    a.name = name;
    a.nameHash = StringToHash(name);
    a.type = type;
    // One number supplies the default for every type: 2.5 is stored as float 2.5, int 2 and bool
    // true.
    a.defaultFloat = defaultValue;
    a.defaultInt = static_cast<int>(defaultValue);
    a.defaultBool = defaultValue != 0.0f;
    Param p{a.nameHash, type, a.defaultFloat, a.defaultInt, a.defaultBool, true, a};
    int i = Find(a.nameHash);
    if (i >= 0) {
        // Overwriting the whole entry also changes its type, resets its value to the default and
        // marks it as own, so a controller's parameter replaced this way survives a change of
        // controller.
        _params[static_cast<std::size_t>(i)] = std::move(p);
    } else {
        _params.push_back(std::move(p));
    }
}

// Gives the definitions with their defaults, not the current values.
std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    out.reserve(_params.size());
    for (const auto& p : _params) out.push_back(p.authored);
    return out;
}

int Animator::IdFor(std::string_view name) const {
    int h = static_cast<int>(Crc32(name));
    if (Find(h) < 0) (void)StringToHash(name);
    return h;
}

int Animator::Find(int id) const {
    for (std::size_t i = 0; i < _params.size(); ++i) {
        if (_params[i].hash == id) return static_cast<int>(i);
    }
    return -1;
}

// Keyed by hash alone, so a missing parameter and a later wrong-type use of the same name share a
// single warning until the controller is set again.
void Animator::Warn(int id, const std::string& message) const {
    for (int w : _warned) {
        if (w == id) return;
    }
    _warned.push_back(id);
    Debug::LogWarning(message, this);
}

// The pointer leads into _params, which is mutable so that const getters can share this check. It
// is valid only until the parameter list changes, so use it at once and do not store it.
Animator::Param* Animator::Expect(int id, AnimatorControllerParameterType type, bool triggerAllowed) const {
    int i = Find(id);
    if (i < 0) {
        Warn(id, "Parameter '" + NameOf(id) + "' does not exist.");
        return nullptr;
    }
    Param& p = _params[static_cast<std::size_t>(i)];
    bool ok = p.type == type || (triggerAllowed && p.type == AnimatorControllerParameterType::Trigger);
    if (!ok) {
        Warn(id, "Parameter '" + p.authored.name + "' is a " + ToString(p.type) + ", not a " +
                     ToString(type) + ".");
        return nullptr;
    }
    return &p;
}

void Animator::SetFloat(int id, float value) {
    if (Param* p = Expect(id, AnimatorControllerParameterType::Float, false)) p->f = value;
}
float Animator::GetFloat(int id) const {
    const Param* p = Expect(id, AnimatorControllerParameterType::Float, false);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = Expect(id, AnimatorControllerParameterType::Int, false)) p->i = value;
}
int Animator::GetInteger(int id) const {
    const Param* p = Expect(id, AnimatorControllerParameterType::Int, false);
    return p ? p->i : 0;
}
void Animator::SetBool(int id, bool value) {
    // On a trigger, setting true arms it just as SetTrigger does, and a transition conditioned on
    // it will clear it again.
    if (Param* p = Expect(id, AnimatorControllerParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(int id) const {
    const Param* p = Expect(id, AnimatorControllerParameterType::Bool, true);
    return p && p->b;
}
void Animator::SetTrigger(int id) {
    if (Param* p = Expect(id, AnimatorControllerParameterType::Trigger, false)) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = Expect(id, AnimatorControllerParameterType::Trigger, false)) p->b = false;
}

// Converts to float instead of going through Expect: an int of 3 reads as 3.0 and a set bool as
// 1.0. When the parameter is absent, out is left untouched.
bool Animator::TryGetValue(int id, float& out) const {
    int i = Find(id);
    if (i < 0) return false;
    const Param& p = _params[static_cast<std::size_t>(i)];
    switch (p.type) {
        case AnimatorControllerParameterType::Float:
            out = p.f;
            break;
        case AnimatorControllerParameterType::Int:
            out = static_cast<float>(p.i);
            break;
        default:
            out = p.b ? 1.0f : 0.0f;
            break;
    }
    return true;
}

// ---- states ----

void Animator::EnterState(int index, float normalizedTime) {
    _state = index;
    _normalizedTime = normalizedTime;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int hash = StringToHash(stateName);
    // Checked here so that the warning can quote the given name; the hash overload checks again
    // for its own callers. A negative layer is taken as 0, and a layer above 0 ends in the
    // warning.
    if (!HasState(layer < 0 ? 0 : layer, hash)) {
        Debug::LogWarning("Animator.Play: state '" + std::string(stateName) + "' could not be found.", this);
        return;
    }
    Play(hash, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!HasState(layer < 0 ? 0 : layer, stateNameHash)) {
        Debug::LogWarning("Animator.Play: state '" + NameOf(stateNameHash) + "' could not be found.", this);
        return;
    }
    int index = _controller->FindState(stateNameHash);
    // Requesting the current state every frame therefore does not restart it, while an explicit
    // 0.0 does.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (index != _state) EnterState(index, 0.0f);
        return;
    }
    EnterState(index, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float /*normalizedTransitionDuration*/, int layer) {
    // Leaving out the time selects Play's default, so a cross-fade to the current state carries on
    // instead of restarting.
    Play(stateName, layer);
}

// Both Play overloads rely on this null check before the controller is dereferenced.
bool Animator::HasState(int layer, int stateNameHash) const {
    return layer == 0 && _controller && _controller->FindState(stateNameHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !_controller || _state < 0) return info;
    const AnimatorState& s = _controller->states()[static_cast<std::size_t>(_state)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = static_cast<int>(Crc32(std::string(kBaseLayer) + s.name));
    info.normalizedTime = _normalizedTime;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// ---- update ----

bool Animator::ConditionHolds(const AnimatorCondition& c, int hash) const {
    int i = Find(hash);
    // A condition on an absent parameter never holds, not even IfNot, so its transition is not
    // taken.
    if (i < 0) return false;
    const Param& p = _params[static_cast<std::size_t>(i)];
    float v = p.type == AnimatorControllerParameterType::Float ? p.f
              : p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i)
                                                               : (p.b ? 1.0f : 0.0f);
    switch (c.mode) {
        // If and IfNot look at the bool field alone, which SetFloat and SetInteger do not touch;
        // the other modes compare the value as a float.
        case AnimatorConditionMode::If:
            return p.b;
        case AnimatorConditionMode::IfNot:
            return !p.b;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

void Animator::Update(float deltaTime) {
    if (!_controller || _state < 0) return;
    const AnimatorState& s = _controller->states()[static_cast<std::size_t>(_state)];
    // Only the animator's own speed is clamped at 0; the state's speed keeps its sign. Time is
    // counted in play-throughs and is not wrapped: 0.1 s at rate 2 in a 0.5 s state adds 0.4, and
    // 1.5 is halfway through the second loop.
    float rate = Mathf::Max(0.0f, _speed) * s.speed;
    // A state of no length is over as soon as it is entered.
    _normalizedTime =
        s.length > 0.0f ? _normalizedTime + deltaTime * rate / s.length : Mathf::Max(1.0f, _normalizedTime);

    const AnimatorTransition* taken = nullptr;
    // Any-state transitions first, then the current state's own.
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        // The first transition that passes every test wins, so within a pass the controller's
        // order is the priority.
        for (const auto& t : _controller->transitions()) {
            bool applies = pass == 0 ? t.fromAnyState : (!t.fromAnyState && t.fromHash == s.nameHash);
            if (!applies) continue;
            // Without this, an any-state transition whose conditions stay true would re-enter its
            // own target on each update and hold it at the start.
            if (t.fromAnyState && t.toHash == s.nameHash && !t.canTransitionToSelf) continue;
            // A little early, so that 30 frames of 1/60 s reach the end of a 0.5 s state despite rounding.
            if (t.hasExitTime && _normalizedTime + 1e-5f < t.exitTime) continue;
            if (_controller->FindState(t.toHash) < 0) continue;  // a transition to nowhere is never taken
            // With no conditions this stays true, so the exit time, if there is one, decides
            // alone. conditionHashes must match conditions index for index.
            bool all = true;
            for (std::size_t k = 0; k < t.conditions.size() && all; ++k) {
                all = ConditionHolds(t.conditions[k], t.conditionHashes[k]);
            }
            if (all) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return;
    // Only triggers named by the taken transition are consumed; one that was merely tested
    // elsewhere stays set for a later update. Bools keep their value.
    for (int hash : taken->conditionHashes) {
        int i = Find(hash);
        if (i >= 0 && _params[static_cast<std::size_t>(i)].type == AnimatorControllerParameterType::Trigger) {
            _params[static_cast<std::size_t>(i)].b = false;
        }
    }
    // The new state starts at 0 and time beyond the exit point is dropped: a 0.5 s state with exit
    // time 1, stepped by 0.6 s at rate 1, loses 0.1 s.
    EnterState(_controller->FindState(taken->toHash), 0.0f);
}

// ---- lifecycle ----

void Animator::ResetToDefaults() {
    // Covers directly added parameters too, and takes a pending trigger back to its authored
    // default.
    for (auto& p : _params) {
        p.f = p.authored.defaultFloat;
        p.i = p.authored.defaultInt;
        p.b = p.authored.defaultBool;
    }
    EnterState(_controller ? _controller->defaultState() : -1, 0.0f);
}

void Animator::OnEnable() {
    Engine::Current().System<AnimationSystem>().animators.Add(this);
}

void Animator::OnDisable() {
    // Find gives null when no engine is current, so an animator can still be disabled then. The
    // reset below does not depend on the system.
    if (auto* s = AnimationSystem::Find()) s->animators.Remove(this);
    if (!keepAnimatorStateOnDisable) ResetToDefaults();
}

}  // namespace Platform
