/*
 * Reads the running scene for the bot, asking game objects directly and keeping no copy of their
 * state. Most queries go through Find, which holds one cache entry per name; labels, counts and
 * element centres are then read from the object it returns, so an absent object gives an empty
 * string, zero or false. All and FindAll search anew on each call. The player has its own cached
 * reference, which Forget leaves in place.
 */
#include "Eyes.h"

#include <charconv>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Bot {

using namespace Platform;

namespace {
// Frames before a name that was not on screen is looked for again.
constexpr int kGlanceFrames = 15;
}  // namespace

std::string Eyes::Scene() const {
    const Platform::Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

GameObject* Eyes::Find(const std::string& name) {
    Seen& seen = _found[name];
    if (GameObject* go = seen.object.get()) return go->activeInHierarchy() ? go : nullptr;  // or just hidden
    const int frame = Time::frameCount();
    // A miss at frame 100 sets lookAgainAt to 115, so frames 101 to 114 return null without a
    // search. A hit sets it too, so an object destroyed within that span is not looked up again
    // until it ends.
    if (frame < seen.lookAgainAt) return nullptr;
    GameObject* go = GameObject::Find(name);
    seen.object = go;
    seen.lookAgainAt = frame + kGlanceFrames;
    return go;
}

std::vector<GameObject*> Eyes::All(const std::string& tag) {
    return GameObject::FindGameObjectsWithTag(tag);
}

std::vector<GameObject*> Eyes::FindAll(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* go : detail::AllSceneObjects())
        if (go->name == name && go->activeInHierarchy() && !go->IsDestroying()) out.push_back(go);
    return out;
}

GameObject* Eyes::Player() {
    GameObject* go = _player.get();
    // Unlike Find, a hidden player triggers a new search by tag at once, and misses have no
    // waiting time.
    if (go && go->activeInHierarchy()) return go;
    go = GameObject::FindWithTag("Player");
    _player = go;
    return go;
}

bool Eyes::OnScreen(Vector3 world, Vector2& pixel) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 p = camera->WorldToScreenPoint(world);
    // Only depth is tested: a point in front of the camera but beyond the screen's edges still
    // returns true.
    if (p.z <= 0.0f) return false;
    pixel = {p.x, p.y};
    return true;
}

bool Eyes::CentreOf(const std::string& name, Vector2& pixel) {
    GameObject* go = Find(name);
    auto* rect = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    pixel = rect->worldRect().center();
    return true;
}

std::string Eyes::Label(const std::string& name) {
    GameObject* go = Find(name);
    if (!go) return {};
    if (auto* text = go->GetComponent<Text>()) return text->text();
    if (auto* mesh = go->GetComponent<TextMesh>()) return mesh->text();
    return {};
}

int Eyes::Number(const std::string& name) {
    const std::string s = Label(name);
    int value = 0;
    // Parsing stops at the first non-digit, so "120/200" gives 120; text that starts with a
    // letter, or a number too large for int, leaves 0.
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

int Eyes::CountOn(const std::string& name) {
    GameObject* go = Find(name);
    return go ? go->transform().childCount() : 0;
}

int Eyes::CountOn(const std::string& name, const std::string& kind) {
    GameObject* go = Find(name);
    if (!go) return 0;
    int n = 0;
    for (int i = 0; i < go->transform().childCount(); ++i)
        n += go->transform().GetChild(i)->gameObject().name.starts_with(kind) ? 1 : 0;
    return n;
}

std::string Eyes::TopOf(const std::string& name) {
    GameObject* go = Find(name);
    if (!go || go->transform().childCount() == 0) return {};
    // Children are in sibling order, so the last index is the one added last unless they were
    // reordered.
    return go->transform().GetChild(go->transform().childCount() - 1)->gameObject().name;
}

int Eyes::CountOnPlayer(const std::string& childName) {
    GameObject* player = Player();
    if (!player) return 0;
    Transform* child = player->transform().Find(childName);
    return child ? child->childCount() : 0;
}

float FlatDistance(Vector3 a, Vector3 b) {
    // Height is ignored: (0, 5, 0) to (3, 0, 4) is 5.
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace Bot
