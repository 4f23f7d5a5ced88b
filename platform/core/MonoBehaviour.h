#pragma once
// MonoBehaviour: the base of every scripted component. The engine calls its hooks in the frame order
// of the engine (Engine.h); only behaviours that override Update / FixedUpdate / LateUpdate / OnGUI
// and are active and enabled are in those lists, so idle behaviours cost nothing per frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace Platform {

struct EngineState;

class Collider;
class Collision;
class Collider2D;

class MonoBehaviour : public Behaviour {
  public:
    MonoBehaviour();
    ~MonoBehaviour() override;

    // Before the behaviour's first Update (or FixedUpdate), once, while enabled.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}

    // Physics messages; they reach disabled behaviours too.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionStay(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Application notifications, sent to behaviours on active objects (enabled or not).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait. On an inactive object it logs an error and
    // returns an empty handle.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Call-by-name timers, in scaled time. They survive disabling the component and deactivating
    // the object, and end with its destruction or CancelInvoke. A repeat rate of 0 runs the call once;
    // a rate between 0 and 0.00001 s is refused with an error.
    void Invoke(const std::string& methodName, std::function<void()> fn, float time);
    void InvokeRepeating(const std::string& methodName, std::function<void()> fn, float time,
                         float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    [[nodiscard]] bool IsInvoking() const;
    [[nodiscard]] bool IsInvoking(const std::string& methodName) const;

    [[nodiscard]] bool HasStarted() const { return _started; }

  private:
    friend struct EngineState;
    friend class GameObject;
    friend class Engine;
    void OnEnabledStateChanged(bool enabled) override;
    void DestroyNow() override;

    std::uint64_t _sequence = 0;  // creation order
    unsigned _hooks = 0;          // HookMask bits
    int _listIndex[4] = {-1, -1, -1, -1};
    bool _started = false;
    bool _startQueued = false;
    std::vector<std::uint32_t> _routines;  // scheduler slots owned by this behaviour
};

}  // namespace Platform
