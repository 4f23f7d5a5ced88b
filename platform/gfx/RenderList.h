#pragma once
// RenderList: one frame of the 3D world as plain data, and FrameDrawData, everything the renderer
// draws in a frame: the world from one camera, world-space canvases, then overlay canvases on top.
// Builders (the scene's renderer and canvas components) fill these; the renderer only reads them.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/DrawList2D.h"
#include "platform/gfx/GpuResource.h"

namespace Platform::Gfx {

struct CameraData {
    bool enabled = false;  // false: no world is drawn; the frame clears to black
    Matrix4x4 view;        // world to camera (camera looks down +Z)
    Matrix4x4 projection;  // camera to OpenGL clip space
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    float shadowDistance = 30.0f;  // world units from the camera that receive shadows
};

// One directional light. Colours are display values (the renderer does no gamma conversion).
struct LightData {
    bool enabled = true;
    Vector3 direction{-0.3f, -1.0f, 0.45f};  // the way the light travels; normalised when drawn
    Color color = Color::white();
    float intensity = 1.0f;
    Color ambient{0.36f, 0.38f, 0.44f, 1.0f};  // added to every lit surface, brighter facing up
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0 no darkening, 1 black shadows
};

struct DrawItem {
    MeshHandle mesh;
    TextureHandle texture;  // null: vertex colour only; RGBA8 multiplies the colour
    Matrix4x4 model;
    Color color = Color::white();
    bool castShadows = true;
    bool receiveShadows = true;
    // Alpha-blended after the opaque items, farthest first; set for colour alpha below 1.
    bool transparent = false;
    bool unlit = false;  // colour and texture only (screens, glowing props)
};

// A canvas placed in the world: its DrawList2D units are mapped by `model` into world space and
// drawn depth-tested after the opaque world.
struct WorldCanvas {
    Matrix4x4 model;
    DrawList2D list;
};

// Clear keeps the storage of the canvases it drops, and AddWorldCanvas / AddOverlay hand it out
// again, so a frame built the same way as the last allocates nothing.
struct RenderList {
    CameraData camera;
    LightData light;
    std::vector<DrawItem> items;
    std::vector<WorldCanvas> worldCanvases;

    // An empty canvas at the identity placement, appended to worldCanvases.
    WorldCanvas& AddWorldCanvas() {
        WorldCanvas& c = worldCanvases.emplace_back();
        if (!_spare.empty()) {
            c.list = std::move(_spare.back());
            _spare.pop_back();
        }
        return c;
    }
    void Clear() {
        items.clear();
        for (WorldCanvas& c : worldCanvases) {
            c.list.Clear();
            _spare.push_back(std::move(c.list));
        }
        worldCanvases.clear();
    }

  private:
    std::vector<DrawList2D> _spare;
};

struct FrameDrawData {
    RenderList world;
    // Overlay canvases in pixels, drawn in order after the world.
    std::vector<DrawList2D> overlays;

    // An empty overlay appended to overlays.
    DrawList2D& AddOverlay() {
        DrawList2D& o = overlays.emplace_back();
        if (!_spare.empty()) {
            o = std::move(_spare.back());
            _spare.pop_back();
        }
        return o;
    }
    void Clear() {
        world.Clear();
        for (DrawList2D& o : overlays) {
            o.Clear();
            _spare.push_back(std::move(o));
        }
        overlays.clear();
    }

  private:
    std::vector<DrawList2D> _spare;
};

}  // namespace Platform::Gfx
