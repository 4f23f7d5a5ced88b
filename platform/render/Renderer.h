#pragma once
// Renderer: the drawable part of a scene object — whether it is drawn (`enabled`), with which
// material, and its draw order among transparent things. The concrete kinds are MeshRenderer,
// SpriteRenderer and TextMesh; `kind()` lets the backend tell them apart without a cast per object.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace Platform {

enum class RendererKind { Mesh, Sprite, Text };

class Renderer : public Behaviour {
  public:
    explicit Renderer(RendererKind kind) : _kind(kind) {}

    [[nodiscard]] RendererKind kind() const { return _kind; }

    // The shared material (Material::Default() until set). Changing it changes every renderer that
    // shares it.
    [[nodiscard]] const MaterialPtr& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own material: on first use a copy of the shared one is made and put in its
    // place, so later changes touch this renderer only.
    [[nodiscard]] const MaterialPtr& material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

    // Higher draws later (on top) among transparent renderers and sprites; default 0.
    [[nodiscard]] int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool castShadows = true;
    bool receiveShadows = true;

    // Drawn this frame: enabled, on an active object, and registered with the render world.
    [[nodiscard]] bool isDrawn() const { return isActiveAndEnabled(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    RendererKind _kind;
    MaterialPtr _sharedMaterial = Material::Default();
    bool _ownsMaterial = false;
    int _sortingOrder = 0;
};

}  // namespace Platform
