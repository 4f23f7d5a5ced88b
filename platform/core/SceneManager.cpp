// Scene registry, synchronous and background loads, activation and unloading.
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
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
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    load->requestedInFrame = impl.inFrame;
    // Right behind another plain load that has not begun, it takes that one's place: nothing could
    // see the earlier scene.
    if (!impl.loadQueue.empty() && !impl.loadQueue.back()->op && !impl.loadQueue.back()->begun) {
        impl.loadQueue.back() = std::move(load);
    } else {
        impl.loadQueue.push_back(std::move(load));
    }
    // Asked for while a load builds or wakes its scene, or behind a background load, it waits its
    // turn: at the start of the next frame, or at the end of this one when asked for inside a frame.
    if (!impl.inFrame && !impl.loadingScene && impl.loadQueue.size() == 1) impl.ProcessSceneLoad();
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
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    load->op = std::shared_ptr<AsyncOperation>(new AsyncOperation());
    load->requestedInFrame = true;
    std::shared_ptr<AsyncOperation> op = load->op;
    impl.loadQueue.push_back(std::move(load));
    return op;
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
    // An unloading scene wakes nothing: objects its teardown hooks make there stay asleep and go with
    // it (unless moved to the persistent scene), so none outlives it on a scene that no longer exists.
    s->_unloading = true;
    Scene* outer = unloadingScene;
    unloadingScene = s;
    for (auto [go, id] : SnapshotObjects()) {
        if (Object::IsAlive(id) && go->scene() == s && !go->transform().parent()) DestroyObjectNow(go);
    }
    DestroyLeftovers(s, "the scene '" + s->name() + "' was unloading", "an unloading scene");
    unloadingScene = outer;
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
    if (loadQueue.empty() || loadingScene) return;
    // The load stays at the front while its content and hooks run; loads they ask for queue behind it.
    PendingLoad& cur = *loadQueue.front();
    cur.begun = true;
    loadingScene = true;
    const std::string name = sceneDefinitions[static_cast<std::size_t>(cur.buildIndex)].name;
    bool finished = true;
    if (!cur.op) {
        Scene* s = NewScene(name, cur.buildIndex);
        buildTarget = s;
        // A copy: a step may register scenes.
        std::vector<SceneBuildStep> steps = sceneDefinitions[static_cast<std::size_t>(cur.buildIndex)].steps;
        for (auto& step : steps) RunBuildStep(step, name);
        buildTarget = nullptr;
        ActivateScene(s);
    } else {
        if (!cur.building) cur.building = NewScene(name, cur.buildIndex);
        const std::size_t stepCount = sceneDefinitions[static_cast<std::size_t>(cur.buildIndex)].steps.size();
        if (cur.stepsDone < stepCount) {
            SceneBuildStep step =
                sceneDefinitions[static_cast<std::size_t>(cur.buildIndex)].steps[cur.stepsDone];
            buildTarget = cur.building;
            RunBuildStep(step, name);
            buildTarget = nullptr;
            ++cur.stepsDone;
            // The share first, so the last step reports exactly 0.9 (0.9 * 3 / 3 rounds to just below it).
            cur.op->_progress = 0.9f * (static_cast<float>(cur.stepsDone) / static_cast<float>(stepCount));
            finished = false;  // the next step (or the activation) comes in a later frame
        } else {
            cur.op->_progress = 0.9f;
            if (cur.op->allowSceneActivation) {
                ActivateScene(cur.building);
                cur.op->_progress = 1.0f;
                cur.op->_done = true;
            } else {
                finished = false;
            }
        }
    }
    loadingScene = false;
    if (!finished) return;
    std::unique_ptr<PendingLoad> done = std::move(loadQueue.front());
    loadQueue.pop_front();
    // Raised once the load has left the queue, so a handler's own load request simply queues.
    if (done->op) done->op->completed.Raise(*done->op);
}

void EngineState::RunBuildStep(const SceneBuildStep& step, const std::string& scene) {
    try {
        step();
    } catch (...) {
        detail::LogHookException("the build of scene '" + scene + "'", nullptr, {});
    }
}

}  // namespace Platform
