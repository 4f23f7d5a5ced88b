#pragma once
// Base of everything the engine owns and hands out by handle: scene objects, their components and
// data assets. Each live object holds a slot in a process-wide table (index + generation, zero = null),
// which is what `Ref<T>` checks on every use.
//
// Destruction has two stages. `Destroy` queues it: from then on `IsDestroying()` is true, and the
// object still takes part in the frame (its hooks run, lookups find it) until the end-of-frame flush.
// Once it is under way (`IsBeingDestroyed()`: the flush, `DestroyImmediate`, a scene unload or the
// shutdown), the object is switched off, gets OnDisable / OnDestroy and is deleted.
#include <cstdint>
#include <string>

namespace Platform {

struct EngineState;

struct ObjectId {
    std::uint32_t index = 0;  // 0 means "no object"
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {
// One entry of the process-wide object table: the object in it and the generation its id carries
// (bumped when the object dies, so old ids stop matching).
struct ObjectSlot {
    const Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};
// The table's entries and their count, kept current by Object.cpp (which owns the table and never
// destroys it) so that IsAlive is a bounds check and one load. Main thread only, like every object.
inline const ObjectSlot* gObjectSlots = nullptr;
inline std::uint32_t gObjectSlotCount = 0;
}  // namespace detail

class Object {
  public:
    explicit Object(std::string objectName = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    [[nodiscard]] ObjectId id() const { return _id; }
    [[nodiscard]] int GetInstanceID() const { return static_cast<int>(_id.index); }
    // False once the object has been destroyed (after the end-of-frame flush for queued destruction).
    // Inline: every Ref read asks it.
    [[nodiscard]] static bool IsAlive(ObjectId id);
    // Whether `object` is the address of a live object. The address is only looked up, never read
    // through, so a pointer to an object destroyed long ago is safe to ask about.
    [[nodiscard]] static bool IsLiveAddress(const Object* object);
    // The live objects whose own addresses are the nearest at or below `address` and above it (null
    // where there is none), looked up in the table of live objects and never read through. An object
    // whose memory holds `address` (a pointer to any of its parts) is one of the two, for every
    // base-class layout: the Object part comes first, or after the bases listed before it.
    static void LiveObjectsAround(const void* address, const Object*& below, const Object*& above);

    // Queues destruction of a scene object (with its children) or of one component. It takes effect at
    // the end of the frame, or at the end of the first frame at least `delaySeconds` of scaled time later.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Destroys at once. Safe while the engine walks its lists (they skip emptied slots).
    static void DestroyImmediate(Object* obj);
    // Moves a root scene object (or the object of a component on a root) to the persistent scene, with
    // its children. A child is refused with a warning: it lives and dies with its root's scene.
    static void DontDestroyOnLoad(Object* obj);

    // True from the moment destruction has been queued (Destroy, with or without a delay) or has begun.
    [[nodiscard]] bool IsDestroying() const { return _destroying || _destroyQueued; }
    // True once destruction is under way (OnDisable / OnDestroy are running or have run); a queued
    // Destroy does not count until the flush.
    [[nodiscard]] bool IsBeingDestroyed() const { return _destroying; }

  protected:
    friend struct EngineState;
    friend class Engine;
    friend class GameObject;
    // Subclasses run their teardown here (called once, by the engine).
    virtual void DestroyNow() {}
    bool _destroying = false;     // under way
    bool _destroyQueued = false;  // Destroy was called; the flush has not come yet

  private:
    ObjectId _id;
};

inline bool Object::IsAlive(ObjectId id) {
    // A non-zero index was handed out by the table, so the table exists when it is read.
    return id.index != 0 && id.index < detail::gObjectSlotCount &&
           detail::gObjectSlots[id.index].generation == id.generation;
}

}  // namespace Platform
