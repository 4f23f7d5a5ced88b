/*
 * Owns the registered assets and builds copies of templates. BuildHeld runs the build function
 * with holdDepth raised, Instantiate then places the root, and ReleaseHeld activates the new
 * objects last, so their hooks meet the final parent and position. The mark is the length of the
 * held list before the build, so the entries from there on belong to this copy and to copies
 * nested in it.
 */
#include "platform/core/Asset.h"

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"

namespace Platform {

namespace {
std::vector<std::unique_ptr<Asset>>& Registry() {
    static std::vector<std::unique_ptr<Asset>> r;
    return r;
}
}  // namespace

void Assets::Register(std::unique_ptr<Asset> asset) {
    // Taken before the move empties the pointer. The asset is already in the registry when
    // OnEnable runs, so that hook can find it, and registering more assets there does not disturb
    // this pointer.
    Asset* raw = asset.get();
    Registry().push_back(std::move(asset));
    raw->OnEnable();
}

std::vector<Asset*> Assets::All() {
    std::vector<Asset*> out;
    out.reserve(Registry().size());
    for (auto& a : Registry()) out.push_back(a.get());
    return out;
}

void Assets::Clear() {
    auto& r = Registry();
    while (!r.empty()) r.pop_back();  // newest first
}

// ---- Instantiate ----

namespace {
GameObject* BuildHeld(const Prefab& prefab, const Prefab::Build& build, std::size_t& mark) {
    auto& impl = CurrentImpl();
    if (!build) {
        Debug::LogError("The template '" + prefab.name + "' has no build function.");
        return nullptr;
    }
    mark = impl.held.size();
    ++impl.holdDepth;
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (...) {
        // Must balance the increment on this path too; otherwise ReleaseHeld would keep returning
        // early and later copies would never be activated.
        --impl.holdDepth;
        detail::LogHookException("the build of template '" + prefab.name + "'", nullptr, {});
        // What the build made before it threw never wakes: it goes, and no copy comes back.
        std::vector<std::pair<GameObject*, ObjectId>> made;
        // Ids are paired with the pointers because destroying one object may take others along; a
        // pointer is followed only while its id is alive.
        for (std::size_t i = mark; i < impl.held.size(); ++i)
            if (GameObject* go = impl.held[i]) made.emplace_back(go, go->id());
        for (auto [go, id] : made)
            if (Object::IsAlive(id) && !go->transform().parent()) impl.DestroyObjectNow(go);
        for (auto [go, id] : made)
            if (Object::IsAlive(id)) impl.DestroyObjectNow(go);
        impl.held.resize(mark);
        return nullptr;
    }
    --impl.holdDepth;
    if (root) root->name = prefab.name + "(Clone)";
    return root;
}

}  // namespace

void EngineState::ReleaseHeld(std::size_t mark) {
    auto& impl = *this;
    if (impl.holdDepth > 0) return;  // an outer Instantiate releases everything together
    std::vector<std::pair<GameObject*, ObjectId>> made;
    for (std::size_t i = mark; i < impl.held.size(); ++i)
        if (GameObject* go = impl.held[i]) made.emplace_back(go, go->id());
    // Cut back before anything wakes, since a hook may call Instantiate itself and would then take
    // its mark from this list.
    impl.held.resize(mark);
    // Every object is let go before the first refresh, so a hook never meets a sibling of its copy
    // that is still held.
    for (auto [go, id] : made) go->_held = false;
    for (auto [go, id] : made)
        if (Object::IsAlive(id)) go->RefreshActiveState();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool instantiateInWorldSpace) {
    std::size_t mark = 0;
    GameObject* root = BuildHeld(prefab, prefab._build, mark);
    const ObjectId rootId = root ? root->id() : ObjectId{};
    if (root && parent) root->transform().SetParent(parent, instantiateInWorldSpace);
    CurrentImpl().ReleaseHeld(mark);
    return Object::IsAlive(rootId) ? root : nullptr;  // its Awake may have destroyed it
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    std::size_t mark = 0;
    GameObject* root = BuildHeld(prefab, prefab._build, mark);
    const ObjectId rootId = root ? root->id() : ObjectId{};
    if (root) {
        // Detached first so the pose is set in world space; parenting afterwards with the world
        // pose kept means position and rotation do not depend on the parent.
        root->transform().SetParent(nullptr, false);
        root->transform().SetPositionAndRotation(position, rotation);
        if (parent) root->transform().SetParent(parent, true);
    }
    CurrentImpl().ReleaseHeld(mark);
    return Object::IsAlive(rootId) ? root : nullptr;
}

}  // namespace Platform
