#pragma once
// Eyes: what the bot sees, as a player would: objects on screen found by name or tag, where they are
// (world positions and the camera's projection of them), the texts of labels and the coin header, and
// what stands or hangs where (goods stacked on a tray, litter in a hand). Lookups are cached by name
// and found again once the object has gone; a name not on screen is looked for again a quarter of a
// second later (as a glance), so looking costs little frame after frame.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Bot {

class Eyes {
  public:
    // The active scene's name ("" before the first).
    [[nodiscard]] std::string Scene() const;
    // An active object of that name, or null.
    [[nodiscard]] Platform::GameObject* Find(const std::string& name);
    [[nodiscard]] bool Sees(const std::string& name) { return Find(name) != nullptr; }
    // Every active object with the tag.
    [[nodiscard]] static std::vector<Platform::GameObject*> All(const std::string& tag);
    // Every active object of that name (a walk over the scene: for the few places that need it).
    [[nodiscard]] static std::vector<Platform::GameObject*> FindAll(const std::string& name);
    // The character the player steers (the active object tagged "Player"), or null.
    [[nodiscard]] Platform::GameObject* Player();

    // Where a world point shows on screen, pixels from the bottom left; false when it is behind the
    // camera.
    [[nodiscard]] static bool OnScreen(Platform::Vector3 world, Platform::Vector2& pixel);
    // The centre of an interface element, pixels; false when it is not on screen.
    [[nodiscard]] bool CentreOf(const std::string& name, Platform::Vector2& pixel);

    // The text of a label (interface text or world text) of that name; "" when none shows.
    [[nodiscard]] std::string Label(const std::string& name);
    // The number a label shows (0 when it shows none).
    [[nodiscard]] int Number(const std::string& name);
    // How many things stand on (are children of) the object of that name.
    [[nodiscard]] int CountOn(const std::string& name);
    // Of those, the ones whose name starts with `kind` (goods are named by their kind).
    [[nodiscard]] int CountOn(const std::string& name, const std::string& kind);
    // The name of the last thing on it, or "".
    [[nodiscard]] std::string TopOf(const std::string& name);
    // The same under the player's own character.
    [[nodiscard]] int CountOnPlayer(const std::string& childName);

    // Forgets every cached lookup (a new scene).
    void Forget() { _found.clear(); }

  private:
    struct Seen {
        Platform::Ref<Platform::GameObject> object;
        int lookAgainAt = 0;  // frame; while nothing was found
    };
    std::unordered_map<std::string, Seen> _found;
    Platform::Ref<Platform::GameObject> _player;
};

// Flat distance between two world points (the floor's plane).
[[nodiscard]] float FlatDistance(Platform::Vector3 a, Platform::Vector3 b);

}  // namespace Bot
