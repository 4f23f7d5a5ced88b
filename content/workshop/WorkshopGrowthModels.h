#pragma once
// Models of the Workshop's growth (the corn patch, the tool stand, the cellar and its storeroom),
// built from the engine's primitives like the Workshop's own models: each returns the root of a new
// tree standing on the ground at its origin, facing -Z (towards the camera); sizes in metres. Parts
// carry no colliders; the builders add what they need.
#include "platform/core/Color.h"

namespace Platform {
class GameObject;
}

namespace Content::Workshop::Models {

inline constexpr Platform::Color kStalk{0.36f, 0.62f, 0.26f, 1.0f};
inline constexpr Platform::Color kSoil{0.42f, 0.30f, 0.20f, 1.0f};
inline constexpr Platform::Color kSteel{0.78f, 0.80f, 0.84f, 1.0f};
inline constexpr Platform::Color kWood{0.52f, 0.34f, 0.20f, 1.0f};
inline constexpr Platform::Color kDarkWood{0.30f, 0.20f, 0.13f, 1.0f};
inline constexpr Platform::Color kStoneFloor{0.44f, 0.41f, 0.40f, 1.0f};
inline constexpr Platform::Color kPortalGlow{0.35f, 0.78f, 1.0f, 1.0f};

// A corn plant, 1.5 m: a stem, leaves and two cobs.
Platform::GameObject* CornStalk();
// Tools as held in the hand: the handle runs along +Z from the grip, the blade at its tip.
Platform::GameObject* Sickle();  // 0.5 m, a hooked blade
Platform::GameObject* Scythe();  // 1.1 m, a long blade and a gold band: the better tool
// A low table for a tool on sale, 1.4 m wide.
Platform::GameObject* ToolTable();
// A wooden hatch in the floor, 1.5 m square, with a ring to pull.
Platform::GameObject* Trapdoor();
// Storeroom goods: a crate (0.9 m), a big banded crate (1.2 m), a barrel (1 m) and a shelf (2.6 m wide).
Platform::GameObject* Crate();
Platform::GameObject* BigCrate();
Platform::GameObject* Barrel();
Platform::GameObject* Shelf();
// A standing arch over a glowing disc, 2 m wide.
Platform::GameObject* PortalArch();

}  // namespace Content::Workshop::Models
