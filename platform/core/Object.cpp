// Object slots (index + generation) shared by every engine in the process.
#include "platform/core/Object.h"

#include <map>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"

namespace Platform {

namespace {
using Slot = detail::ObjectSlot;
// Slot 0 is the null handle. The table is never destroyed: objects that outlive main (the data assets
// in their registry) release their slots during static destruction, whichever static was made first.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}
std::uint32_t& FreeHead() {
    static std::uint32_t head = 0;
    return head;
}
// Live objects by address, for the raw-pointer checks that must not read through the pointer. Never
// destroyed, for the same reason as the slot table.
std::map<const Object*, std::uint32_t>& Addresses() {
    static auto* addresses = new std::map<const Object*, std::uint32_t>();
    return *addresses;
}
}  // namespace

Object::Object(std::string objectName) : name(std::move(objectName)) {
    auto& slots = Slots();
    std::uint32_t index = FreeHead();
    if (index != 0) {
        FreeHead() = slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        detail::gObjectSlots = slots.data();
        detail::gObjectSlotCount = static_cast<std::uint32_t>(slots.size());
    }
    slots[index].object = this;
    _id = {index, slots[index].generation};
    Addresses()[this] = index;
}

Object::~Object() {
    auto& slots = Slots();
    if (_id.index < slots.size() && slots[_id.index].generation == _id.generation) {
        Slot& s = slots[_id.index];
        s.object = nullptr;
        ++s.generation;
        s.nextFree = FreeHead();
        FreeHead() = _id.index;
        Addresses().erase(this);
    }
}

bool Object::IsLiveAddress(const Object* object) {
    return object && Addresses().contains(object);
}

void Object::LiveObjectsAround(const void* address, const Object*& below, const Object*& above) {
    below = nullptr;
    above = nullptr;
    if (!address) return;
    const auto& all = Addresses();
    auto next = all.upper_bound(static_cast<const Object*>(address));
    if (next != all.end()) above = next->first;
    if (next != all.begin()) below = std::prev(next)->first;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || !IsAlive(obj->id()) || obj->_destroying) return;
    if (!Engine::HasCurrent()) {
        Debug::LogError("Destroy called with no engine running");
        return;
    }
    if (dynamic_cast<Asset*>(obj)) {
        Debug::LogError("Destroying assets is not permitted to avoid data loss.");
        return;
    }
    obj->_destroyQueued = true;
    auto& impl = CurrentImpl();
    double due = impl.time + (delaySeconds > 0.0f ? delaySeconds : 0.0);
    for (auto& e : impl.destroyQueue) {
        if (e.id == obj->id()) {
            if (due < e.time) e.time = due;
            return;
        }
    }
    impl.destroyQueue.push_back({obj, obj->id(), due});
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !IsAlive(obj->id()) || obj->_destroying) return;
    CurrentImpl().DestroyObjectNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || !IsAlive(obj->id())) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
    }
    if (!go) return;
    if (go->transform().parent()) {
        // Only a root can change scene; the child stays where it is.
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    go->SetSceneRecursive(CurrentImpl().persistentScene);
}

}  // namespace Platform
