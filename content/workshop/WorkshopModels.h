#pragma once
// The Workshop's models, built from the engine's primitives in palette colours like those of
// content/art: each returns the root of a new tree standing on the ground at its origin, facing -Z
// (towards the camera); sizes in metres. Parts carry no colliders (the builders add what they need).
#include "platform/core/Color.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Content::Workshop::Models {

// Item colours, shared by the models and the kinds' icons.
inline constexpr Platform::Color kCorn{0.98f, 0.80f, 0.22f, 1.0f};
inline constexpr Platform::Color kHusk{0.45f, 0.70f, 0.30f, 1.0f};
inline constexpr Platform::Color kBurlap{0.66f, 0.52f, 0.34f, 1.0f};
inline constexpr Platform::Color kCrate{0.55f, 0.38f, 0.22f, 1.0f};
inline constexpr Platform::Color kBin{0.30f, 0.46f, 0.40f, 1.0f};

// Items: their roots are the item objects (0.34 m layers on a stack).
Platform::GameObject* CornCob();     // 0.5 m long, lying along X, 0.28 m high
Platform::GameObject* PopcornTub();  // 0.33 m
Platform::GameObject* TicketCoin();  // 0.34 m across, standing up

// Stations.
Platform::GameObject* CornSack();        // a tied sack with cobs peeking out, 1.2 m
Platform::GameObject* PopcornMachine();  // a red cart with a glass kettle and a hopper, 2.6 m wide
Platform::GameObject* ResaleCounter();   // a desk with an awning and a box behind, 2.6 m wide
Platform::GameObject* Pallet(float width, float depth);  // a low wooden tray, 0.14 m
// A bin whose lid (child "Lid", hinged at the back) opens by turning about its local X.
Platform::GameObject* Bin();
// The ghost of a station still to unlock: a dashed outline on the floor.
Platform::GameObject* LockedOutline(float width, float depth);

}  // namespace Content::Workshop::Models
