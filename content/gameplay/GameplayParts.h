#pragma once
// Small builders the Gameplay scene's files share: blocks, signs, pads, volumes, stacks and pace timers,
// world-space panels with their monitor lines, and the automatic doors.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {
class GameObject;
class RectTransform;
class TextMesh;
class Transform;
}  // namespace Platform

namespace Corvane::TillrunEngine::Interactables {
struct RowColumnHeight;
class MonitorEntrySpriteText;
class Timer;
}  // namespace Corvane::TillrunEngine::Interactables
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Content::Gameplay {

// A coloured box; solid ones carry a box collider (static).
Platform::GameObject* Block(const std::string& name, Platform::Vector3 at, Platform::Vector3 size,
                            Platform::Color color, bool solid = true);
// A world text facing the camera (which looks north, tilted down), readable from the south.
Platform::TextMesh* Sign(const std::string& name, const std::string& text, Platform::Vector3 at,
                         float characterSize, Platform::Color color, float tiltDegrees = 0.0f);
// A trigger volume on "Ignore Raycast" with a flat pad the player sees, centred on `at` (on the floor).
Platform::GameObject* Pad(const std::string& name, Platform::Vector3 at, Platform::Vector2 size,
                          Platform::Color color);
// An empty child object at a local position (a stacking point, a throw point).
Platform::Transform& Point(Platform::GameObject& owner, const std::string& name, Platform::Vector3 local);
// A grid of slots for a stack.
Corvane::TillrunEngine::Interactables::RowColumnHeight Grid(int rows, int columns, int layers, float dx,
                                                            float dz, float dy);
// A stack on `owner` laid out in `grid` from a child stacking point `slotsName` at `slotsAt`; goods hop
// onto it in 0.25 s and none are kept out of sight.
Corvane::TillrunEngine::Storage::Inventory* Stack(
    Platform::GameObject& owner, const std::string& slotsName, Platform::Vector3 slotsAt,
    const Corvane::TillrunEngine::Interactables::RowColumnHeight& grid);
// A pace timer of `seconds` on `on`.
Corvane::TillrunEngine::Interactables::Timer* PaceTimer(Platform::GameObject& on, float seconds);
// One monitor line on a world panel: the kind's icon (`iconSize` canvas units square) and its count in
// a label named `countName` (`fontSize`), in a row named `rowName` at `at`.
Corvane::TillrunEngine::Interactables::MonitorEntrySpriteText* MonitorLine(Platform::RectTransform& panel,
                                                                           const std::string& rowName,
                                                                           const std::string& countName,
                                                                           Platform::Vector2 at,
                                                                           float iconSize, int fontSize);
// A world-space canvas of `size` canvas units at `at`, 1/100 m per unit, tilted towards the camera.
Platform::RectTransform& WorldPanel(const std::string& name, Platform::Vector3 at, Platform::Vector2 size);
// An automatic door in the wall at `at` (the middle of the doorway): two leaves that swing open
// (inwards, to the north) while bodies pass and close 3 s after they leave.
void AutomaticDoor(const std::string& name, Platform::Vector3 at);

}  // namespace Content::Gameplay
