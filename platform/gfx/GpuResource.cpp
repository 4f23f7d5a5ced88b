/*
 * Hands out process-wide resource ids from one atomic counter and fits a mesh's local bounds to
 * its vertex positions.
 */
#include "platform/gfx/GpuResource.h"

#include <atomic>

namespace Platform::Gfx {

std::uint64_t NewResourceId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: only uniqueness matters here.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void MeshData::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3::zero();
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const Vertex& v : vertices) {
        boundsMin = Vector3::Min(boundsMin, v.position);
        boundsMax = Vector3::Max(boundsMax, v.position);
    }
}

}  // namespace Platform::Gfx
