/*
 * Looks up the mesh through the filter on the same object at every call, and turns the mesh's
 * local box into a world box that follows the object's transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace Platform {

const Mesh* MeshRenderer::mesh() const {
    const auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Mesh* shown = mesh();
    if (!shown) return {m.MultiplyPoint3x4({}), {}};
    const Bounds& local = shown->bounds();
    Bounds out{m.MultiplyPoint3x4(local.center), {}};
    // The eight corners of the local box, transformed.
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (+x, -y, +z).
        Vector3 corner = local.center + Vector3{(i & 1) ? local.extents.x : -local.extents.x,
                                                (i & 2) ? local.extents.y : -local.extents.y,
                                                (i & 4) ? local.extents.z : -local.extents.z};
        out.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return out;
}

}  // namespace Platform
