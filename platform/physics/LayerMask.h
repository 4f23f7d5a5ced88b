#pragma once
// Layers and layer masks. A scene object sits on one of 32 layers (GameObject::layer, 0..31); a mask has
// one bit per layer. Casts take a mask of the layers they may hit; the collision matrix (Physics.h) says
// which layer pairs collide and produce messages.
//
// Named layers (the rest have no name until content names them):
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
//   6 "Player", 7 "Ground", 8 "Obstacle".
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

struct LayerMask {
    int value = 0;  // bit i set: layer i is in the mask

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}    // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

    [[nodiscard]] constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) & (1u << layer)) != 0;
    }

    // Layer index of a name, or -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // Name of a layer, empty for an unnamed layer or an index outside 0..31.
    [[nodiscard]] static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);
    template <class... N>
    [[nodiscard]] static int GetMask(N... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names a free layer (content). Refuses, with a logged error, indices outside 9..31 (the built-in
    // names are fixed), an empty name, or a name another layer already has; returns whether it was set.
    static bool SetLayerName(int layer, std::string_view name);
};

// Layers the engine itself refers to.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;

}  // namespace Platform
