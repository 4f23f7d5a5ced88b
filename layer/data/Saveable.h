#pragma once
// Saveable: a data asset whose value lasts between runs through the save file (SaveManager.h).
//
// `Saveable<>` is the untyped base the manager lists; `Saveable<T>` holds a value of type T. (The base
// is the `void` case of the template so both keep the name Saveable.) Values cross into and out of the
// file as Platform::BoxedValue, which keeps their runtime type: a saveable restores only from a box of
// its own type and says so through CanRestoreFrom, which the manager asks before restoring anything.
//
// The authored parts (save id, initial value) are constructor arguments, because the asset's
// activation hook (OnEnable, run as the asset is registered) already resets the value from them.
#include <string>
#include <utility>

#include "platform/core/Asset.h"
#include "platform/core/Event.h"
#include "platform/serialization/BoxedValue.h"

namespace Corvane::TillrunEngine::Data {

template <class T = void>
class Saveable;

template <>
class Saveable<void> : public Platform::Asset {
  public:
    explicit Saveable(std::string saveId) : _saveId(std::move(saveId)) {}

    // Compared as an exact string; unique within a manager's list (SaveManagerHelper::FindDuplicates).
    [[nodiscard]] const std::string& SaveId() const { return _saveId; }

    // The authored initial value, boxed.
    [[nodiscard]] virtual Platform::BoxedValue GetDefaultValue() const = 0;
    // Takes `obj` as the current value. A box of another type logs an error and changes nothing.
    virtual void RestoreState(const Platform::BoxedValue& obj) = 0;
    // The current value, boxed (a copy: the box never aliases the live value).
    [[nodiscard]] virtual Platform::BoxedValue CaptureState() const = 0;
    // Whether RestoreState would accept `obj`.
    [[nodiscard]] virtual bool CanRestoreFrom(const Platform::BoxedValue& obj) const = 0;

  protected:
    std::string _saveId;
};

template <class T>
class Saveable : public Saveable<void> {
  public:
    Saveable(std::string saveId, T initialValue)
        : Saveable<void>(std::move(saveId)),
          _initialValue(initialValue),
          _runtimeValue(std::move(initialValue)) {}

    [[nodiscard]] const T& RuntimeValue() const { return _runtimeValue; }
    // Stores the value, then raises ValueSet with it: every time, also when it did not change.
    void SetRuntimeValue(T value) {
        _runtimeValue = std::move(value);
        ValueSet.Raise(_runtimeValue);
    }
    [[nodiscard]] const T& initialValue() const { return _initialValue; }

    [[nodiscard]] Platform::BoxedValue GetDefaultValue() const override {
        return Platform::BoxedValue(_initialValue);
    }
    [[nodiscard]] Platform::BoxedValue CaptureState() const override {
        return Platform::BoxedValue(_runtimeValue);
    }
    [[nodiscard]] bool CanRestoreFrom(const Platform::BoxedValue& obj) const override {
        return obj.TryGet<T>() != nullptr;
    }

    // Raised after the value was set (with the new value), and after it was changed in place.
    Platform::Event<const T&> ValueSet;

  protected:
    // Raises ValueSet without storing anything, after the value was changed in place.
    void OnValueChanged(const T& t) { ValueSet.Raise(t); }
    // The activation hook: the concrete saveables reset themselves to their initial value here.
    void OnEnable() override = 0;

    T _initialValue;
    T _runtimeValue;
};

}  // namespace Corvane::TillrunEngine::Data
