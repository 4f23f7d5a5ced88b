/*
 * Builds a scene object for a built-in shape: the object takes the shape's name, then gets a
 * filter holding the shared mesh and a renderer that finds the mesh through that filter.
 */
#include "platform/render/Primitives.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

namespace {
const char* NameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Cone:
            return "Cone";
    }
    // Reached only by a value outside the enumeration, such as one cast from an int.
    return "Primitive";
}
}  // namespace

GameObject* CreatePrimitive(PrimitiveType type) {
    GameObject* go = GameObject::Create(NameOf(type));
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(type));
    go->AddComponent<MeshRenderer>();
    return go;
}

}  // namespace Platform
