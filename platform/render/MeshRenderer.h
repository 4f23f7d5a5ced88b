#pragma once
// MeshFilter holds the mesh of a scene object; MeshRenderer draws it with its material. The renderer
// reads the filter on the same object each frame, so swapping the mesh needs no other call.
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Platform {

class MeshFilter final : public Component {
  public:
    // None until set.
    [[nodiscard]] const MeshPtr& sharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

  private:
    MeshPtr _mesh;
};

class MeshRenderer final : public Renderer {
  public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    // The mesh of the MeshFilter on this object, or null.
    [[nodiscard]] const Mesh* mesh() const;
    // World-space box around the mesh under the object's transform; a zero box at the object's
    // position when there is no mesh.
    [[nodiscard]] Bounds bounds() const;
};

}  // namespace Platform
