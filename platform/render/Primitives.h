#pragma once
// Scene objects made of one built-in shape: a MeshFilter with the shared primitive mesh and a
// MeshRenderer with the default material, named after the shape ("Cube", "Sphere", ...). Colliders
// are the physics module's to add.
#include "platform/render/Mesh.h"

namespace Platform {

class GameObject;

GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace Platform
