#pragma once
// Models: the game's low-poly models, built from the engine's primitive shapes in palette colours.
// Each returns the root object of a new tree (in the scene being built), standing on the ground at
// its origin and facing +Z; sizes are in metres. Parts are child objects with a MeshFilter and
// MeshRenderer and no colliders (the caller adds those it needs).
//
// Characters have the parts the animation pose driver moves, by their default names: "Body" (the
// torso's pivot at the hips, carrying "Head", "LeftArm" and "RightArm") and "LeftLeg" / "RightLeg"
// (pivots at the hips). Limb pivots sit at the joint and the limb hangs down along -Y, so a turn
// about X swings it. The root carries an Animator (the driver's controller) and the driver.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Art::Models {

struct CharacterLook {
    Platform::Color shirt;
    Platform::Color trousers;
    Platform::Color skin;
    Platform::Color hair;
};
// The player's uniform, and the look of customer number `index` (cycling through the shirts).
[[nodiscard]] CharacterLook StaffLook();
[[nodiscard]] CharacterLook CustomerLook(int index);

Platform::GameObject* Character(const std::string& name, const CharacterLook& look);  // 1.7 m tall
Platform::GameObject* TicketStation();  // a desk with a sign, 2 m wide
Platform::GameObject* SnackStation();   // a counter with a popcorn machine, 2 m wide
Platform::GameObject* Chair();          // a cinema seat, 0.7 m wide
Platform::GameObject* MovieScreen();    // 6 x 3.4 m, its lit face towards -Z
Platform::GameObject* PopcornBucket();  // 0.3 m
Platform::GameObject* SodaCup();        // 0.3 m
Platform::GameObject* Plant();          // 1.1 m
Platform::GameObject* RopePost();       // 1 m

// A shared material of one colour (one per colour, made on first use); `unlit` for glowing parts.
[[nodiscard]] Platform::MaterialPtr Material(Platform::Color color, bool unlit = false);
// A primitive child part: position and Euler angles local to `parent` (null: a root object).
Platform::GameObject* Part(Platform::Transform* parent, const std::string& name,
                           Platform::PrimitiveType shape, Platform::Vector3 position, Platform::Vector3 scale,
                           Platform::Color color, Platform::Vector3 euler = {});
// An empty child object (a pivot).
Platform::GameObject* Pivot(Platform::Transform* parent, const std::string& name, Platform::Vector3 position);

}  // namespace Art::Models
