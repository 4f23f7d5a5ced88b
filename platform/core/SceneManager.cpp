// Scene registry, synchronous and background loads, activation and unloading.
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Platform {

namespace {
int FindScene(const std::string& name) {
    auto& defs = CurrentImpl().sceneDefinitions;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name) return static_cast<int>(i);
    return -1;
}
void LogUnknownScene(const std::string& what) {
    Debug::LogError(
        "Scene '" + what +
        "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has "
        "not been loaded.");
}
}  // namespace

int SceneManager::RegisterScene(const std::string& name, SceneBuildStep build) {
    return RegisterScene(name, std::vector<SceneBuildStep>{std::move(build)});
}

int SceneManager::RegisterScene(const std::string& name, std::vector<SceneBuildStep> steps) {
    auto& defs = CurrentImpl().sceneDefinitions;
    int existing = FindScene(name);
    if (existing >= 0) {
        defs[static_cast<std::size_t>(existing)].steps = std::move(steps);
        return existing;
    }
    defs.push_back({name, std::move(steps)});
    return static_cast<int>(defs.size()) - 1;
}

bool SceneManager::HasScene(const std::string& name) {
    return FindScene(name) >= 0;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(CurrentImpl().sceneDefinitions.size());
}

void SceneManager::LoadScene(const std::string& name) {
    int idx = FindScene(name);
    if (idx < 0) {
        LogUnknownScene(name);
        return;
    }
    LoadScene(idx);
}

void SceneManager::LoadScene(int buildIndex) {
    auto& impl = CurrentImpl();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(impl.sceneDefinitions.size())) {
        LogUnknownScene(std::to_string(buildIndex));
        return;
    }
    impl.pendingLoad = std::make_unique<PendingLoad>();
    impl.pendingLoad->buildIndex = buildIndex;
    impl.pendingLoad->requestedInFrame = impl.inFrame;
    // Asked for while a load builds or wakes its scene, it waits for that one: at the start of the next
    // frame, or at the end of this one when asked for inside a frame.
    if (!impl.inFrame && !impl.loadingScene) impl.ProcessSceneLoad();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int idx = FindScene(name);
    if (idx < 0) {
        LogUnknownScene(name);
        return nullptr;
    }
    return LoadSceneAsync(idx);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto& impl = CurrentImpl();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(impl.sceneDefinitions.size())) {
        LogUnknownScene(std::to_string(buildIndex));
        return nullptr;
    }
    if (impl.pendingLoad && impl.pendingLoad->building) impl.UnloadScene(impl.pendingLoad->building);
    impl.pendingLoad = std::make_unique<PendingLoad>();
    impl.pendingLoad->buildIndex = buildIndex;
    impl.pendingLoad->op = std::shared_ptr<AsyncOperation>(new AsyncOperation());
    impl.pendingLoad->requestedInFrame = true;
    return impl.pendingLoad->op;
}

Scene* SceneManager::GetActiveScene() {
    return CurrentImpl().activeScene;
}
Event<Scene&>& SceneManager::sceneLoaded() {
    return CurrentImpl().sceneLoaded;
}

// ---- EngineState ----

Scene* EngineState::NewScene(const std::string& name, int buildIndex) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(name, buildIndex)));
    return scenes.back().get();
}

void EngineState::UnloadScene(Scene* s) {
    s->_unloading = true;
    for (auto [go, id] : SnapshotObjects()) {
        if (Object::IsAlive(id) && go->scene() == s && !go->transform().parent()) DestroyObjectNow(go);
    }
    if (activeScene == s) activeScene = nullptr;
    std::erase_if(scenes, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

void EngineState::ActivateScene(Scene* s) {
    // The old scenes go first (OnDisable, OnDestroy), then the new objects wake in creation order.
    std::vector<Scene*> old;
    for (auto& p : scenes)
        if (p.get() != s && !p->_persistent) old.push_back(p.get());
    for (Scene* o : old) UnloadScene(o);
    activeScene = s;
    s->_activated = true;
    for (auto [go, id] : SnapshotObjects()) {
        if (Object::IsAlive(id) && go->scene() == s) go->RefreshActiveState();
    }
    sceneLoaded.Raise(*s);
}

void EngineState::ProcessSceneLoad() {
    if (!pendingLoad || loadingScene) return;
    // The load is taken out while its content and hooks run, so that a load they ask for becomes the
    // next pending one instead of replacing this one under our feet.
    std::unique_ptr<PendingLoad> cur = std::move(pendingLoad);
    loadingScene = true;
    const std::string name = sceneDefinitions[static_cast<std::size_t>(cur->buildIndex)].name;
    bool keep = false;
    if (!cur->op) {
        Scene* s = NewScene(name, cur->buildIndex);
        buildTarget = s;
        // A copy: a step may register scenes.
        std::vector<SceneBuildStep> steps = sceneDefinitions[static_cast<std::size_t>(cur->buildIndex)].steps;
        for (auto& step : steps) step();
        buildTarget = nullptr;
        ActivateScene(s);
    } else {
        PendingLoad& pl = *cur;
        if (!pl.building) pl.building = NewScene(name, pl.buildIndex);
        const std::size_t stepCount = sceneDefinitions[static_cast<std::size_t>(pl.buildIndex)].steps.size();
        if (pl.stepsDone < stepCount) {
            SceneBuildStep step =
                sceneDefinitions[static_cast<std::size_t>(pl.buildIndex)].steps[pl.stepsDone];
            buildTarget = pl.building;
            step();
            buildTarget = nullptr;
            ++pl.stepsDone;
            // The share first, so the last step reports exactly 0.9 (0.9 * 3 / 3 rounds to just below it).
            pl.op->_progress = 0.9f * (static_cast<float>(pl.stepsDone) / static_cast<float>(stepCount));
            keep = true;  // the next step (or the activation) comes in a later frame
        } else {
            pl.op->_progress = 0.9f;
            if (pl.op->allowSceneActivation) {
                ActivateScene(pl.building);
                pl.op->_progress = 1.0f;
                pl.op->_done = true;
                pl.op->completed.Raise(*pl.op);
            } else {
                keep = true;
            }
        }
    }
    loadingScene = false;
    if (!keep) return;
    if (pendingLoad) {
        // Replaced by a load asked for meanwhile: the half-built scene goes (its objects never woke).
        UnloadScene(cur->building);
    } else {
        pendingLoad = std::move(cur);
    }
}

}  // namespace Platform
