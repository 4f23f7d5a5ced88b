// The Workshop's models. Sections: items, stations.
#include "content/workshop/WorkshopModels.h"

#include <cmath>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Primitives.h"

namespace Content::Workshop::Models {

using namespace Platform;
namespace Palette = Art::Palette;
using Art::Models::Part;
using Art::Models::Pivot;

namespace {
Transform* T(GameObject* go) {
    return &go->transform();
}
}  // namespace

// ---- items ----

GameObject* CornCob() {
    // The cob is 0.26 thick with its centre 0.14 up, so its underside stays 0.01 above the origin
    // and the cob rests on whatever its root is placed on.
    GameObject* root = GameObject::Create("CornCob");
    // A capsule is 2 long along Y: turned to lie along X.
    Part(T(root), "Cob", PrimitiveType::Capsule, {0, 0.14f, 0}, {0.26f, 0.22f, 0.26f}, kCorn, {0, 0, 90});
    // The sign mirrors both the offset and the yaw: one leaf sits at z -0.08 turned by -20, the
    // other at z 0.08 turned by 20, so the pair hugs the cob's left end.
    for (int side : {-1, 1}) {
        Part(T(root), "Husk", PrimitiveType::Capsule, {-0.16f, 0.14f, 0.08f * side}, {0.1f, 0.15f, 0.07f},
             kHusk, {0, 20.0f * side, 80});
    }
    return root;
}

GameObject* PopcornTub() {
    GameObject* root = Art::Models::PopcornBucket();
    root->name = "PopcornTub";
    // The factor sits on the root, which is the item object itself: code that sets the item's
    // scale outright replaces the 1.1 instead of multiplying it.
    root->transform().SetLocalScale(Vector3::one() * 1.1f);  // 0.33 m: one layer of a stack
    return root;
}

GameObject* TicketCoin() {
    GameObject* root = GameObject::Create("TicketCoin");
    // A cylinder is 2 tall along Y like the capsule, so a Y scale is half the thickness. Turned by
    // 90 about X the disc stands on its edge, its lowest point at 0.17 - 0.34 / 2 = 0.
    Part(T(root), "Disc", PrimitiveType::Cylinder, {0, 0.17f, 0}, {0.34f, 0.03f, 0.34f}, Palette::kCoin,
         {90, 0, 0});
    // The disc's front face is at z -0.03 and this one's at -0.04, so the gold shows 0.01 proud in
    // front, while its back half is buried in the disc.
    Part(T(root), "Rim", PrimitiveType::Cylinder, {0, 0.17f, -0.02f}, {0.24f, 0.02f, 0.24f}, Palette::kGold,
         {90, 0, 0});
    return root;
}

// ---- stations ----

GameObject* CornSack() {
    GameObject* root = GameObject::Create("CornSack");
    Part(T(root), "Sack", PrimitiveType::Sphere, {0, 0.5f, 0}, {1.1f, 1.0f, 0.95f}, kBurlap);
    Part(T(root), "Neck", PrimitiveType::Cylinder, {0, 1.05f, 0}, {0.42f, 0.12f, 0.42f}, kBurlap);
    Part(T(root), "Rope", PrimitiveType::Cylinder, {0, 1.0f, 0}, {0.46f, 0.03f, 0.46f}, Palette::kWallTrim);
    for (int i = 0; i < 3; ++i) {
        // The angle is in radians, close to a third of a turn (2.09), and the tilts below it are
        // in degrees. The cobs end at 1.06, under the neck's top at 1.17, so their lower ends are
        // hidden.
        const float a = static_cast<float>(i) * 2.1f;
        Part(T(root), "Cob", PrimitiveType::Capsule, {0.1f * std::cos(a), 1.22f, 0.1f * std::sin(a)},
             {0.14f, 0.16f, 0.14f}, kCorn, {12.0f * std::sin(a), 0, 12.0f * std::cos(a)});
    }
    Part(T(root), "Patch", PrimitiveType::Cube, {0.2f, 0.55f, -0.46f}, {0.3f, 0.26f, 0.02f},
         Palette::kWallTrim, {0, 0, 8});
    return root;
}

GameObject* PopcornMachine() {
    GameObject* root = GameObject::Create("PopcornMachine");
    // Roof, trim, glass and cart are stacked by hand: the trim's top is at 0.95, the glass runs
    // from 0.97 to 1.93 and the roof starts at 1.93. Changing one height means moving what stands
    // above it.
    Part(T(root), "Cart", PrimitiveType::Cube, {0, 0.45f, 0}, {1.5f, 0.9f, 1.1f}, Palette::kSeat);
    Part(T(root), "Trim", PrimitiveType::Cube, {0, 0.92f, 0}, {1.6f, 0.06f, 1.2f}, Palette::kGold);
    for (int side : {-1, 1}) {
        Part(T(root), "Wheel", PrimitiveType::Cylinder, {0.55f * side, 0.16f, -0.56f}, {0.3f, 0.04f, 0.3f},
             Palette::kSeatFrame, {90, 0, 0});
        Part(T(root), "Post", PrimitiveType::Cube, {0.7f * side, 1.45f, 0}, {0.06f, 1.0f, 0.06f},
             Palette::kGold);
    }
    Part(T(root), "Glass", PrimitiveType::Cube, {0, 1.45f, 0}, {1.34f, 0.96f, 0.96f}, Palette::kGlass);
    // Rows of six from front to back, so 14 puffs give two full rows and two in the third: i = 13
    // lands in column 1, row 2, at x -0.3, z 0.25. From 18 on the places would repeat exactly.
    for (int i = 0; i < 14; ++i) {
        const float x = -0.5f + 0.2f * static_cast<float>(i % 6);
        const float z = -0.25f + 0.25f * static_cast<float>((i / 6) % 3);
        Part(T(root), "Popcorn", PrimitiveType::Sphere, {x, 1.05f + 0.05f * static_cast<float>(i % 2), z},
             {0.2f, 0.17f, 0.2f}, Palette::kPopcorn);
    }
    // BuildPopcornMachine puts its working points on this model by number: 1.75 at the kettle,
    // 2.55 just above the hopper's rim, 1.0 on the shelf. Move a part here and its point there
    // must follow.
    Part(T(root), "Kettle", PrimitiveType::Cylinder, {0, 1.75f, 0}, {0.4f, 0.14f, 0.4f}, Palette::kMetal);
    Part(T(root), "Roof", PrimitiveType::Cube, {0, 1.98f, 0}, {1.6f, 0.1f, 1.2f}, Palette::kSeat);
    Part(T(root), "Hopper", PrimitiveType::Cylinder, {0, 2.25f, 0}, {0.55f, 0.22f, 0.55f}, Palette::kMetal);
    Part(T(root), "HopperRim", PrimitiveType::Cylinder, {0, 2.47f, 0}, {0.62f, 0.02f, 0.62f}, Palette::kGold);
    // The shelf on the left where corn waits for a batch.
    Part(T(root), "Shelf", PrimitiveType::Cube, {-1.05f, 0.95f, 0}, {0.55f, 0.06f, 0.9f}, Palette::kWallTrim);
    Part(T(root), "ShelfLeg", PrimitiveType::Cube, {-1.05f, 0.47f, 0}, {0.06f, 0.9f, 0.06f},
         Palette::kWallTrim);
    return root;
}

GameObject* ResaleCounter() {
    GameObject* root = GameObject::Create("ResaleCounter");
    // The desk top ends at 1.08, the height at which BuildResaleCounter sets its tray, and its
    // selling point floats 0.1 above the crate behind the desk.
    Part(T(root), "Desk", PrimitiveType::Cube, {0, 0.5f, 0}, {2.6f, 1.0f, 0.9f}, Palette::kCounter);
    Part(T(root), "Top", PrimitiveType::Cube, {0, 1.04f, 0}, {2.7f, 0.08f, 1.0f}, Palette::kCounterTop);
    Part(T(root), "Stripe", PrimitiveType::Cube, {0, 0.75f, -0.46f}, {2.6f, 0.1f, 0.02f}, Palette::kGold);
    for (int side : {-1, 1}) {
        Part(T(root), "Pole", PrimitiveType::Cylinder, {1.25f * side, 1.6f, 0.35f}, {0.07f, 0.55f, 0.07f},
             Palette::kMetal);
    }
    // Six panels 0.46 wide, set 0.46 apart, touch without a gap: centres from -1.15 to 1.15 cover
    // 2.76, slightly more than the top.
    for (int i = 0; i < 6; ++i) {
        const Color c = i % 2 == 0 ? Palette::kCounterTop : Palette::kCounter;
        Part(T(root), "Awning", PrimitiveType::Cube, {-1.15f + 0.46f * static_cast<float>(i), 2.2f, 0.15f},
             {0.46f, 0.08f, 0.9f}, c, {-12, 0, 0});
    }
    Part(T(root), "Crate", PrimitiveType::Cube, {0, 0.35f, 1.3f}, {1.2f, 0.7f, 0.8f}, kCrate);
    return root;
}

GameObject* Pallet(float width, float depth) {
    GameObject* root = GameObject::Create("Pallet");
    for (int i = 0; i < 3; ++i) {
        // Centres at -0.4, 0 and 0.4 of the depth, with slats 0.26 of it: a depth of 1.0 leaves
        // gaps of 0.14 and lets the outer slats overhang the runners by 0.03. The slats'
        // underside, 0.09, is the runners' top.
        const float z = depth * (-0.4f + 0.4f * static_cast<float>(i));
        Part(T(root), "Slat", PrimitiveType::Cube, {0, 0.11f, z}, {width, 0.04f, depth * 0.26f}, kCrate);
    }
    for (int side : {-1, 1})
        Part(T(root), "Runner", PrimitiveType::Cube, {width * 0.42f * side, 0.045f, 0}, {0.1f, 0.09f, depth},
             Palette::kWallTrim);
    return root;
}

GameObject* Bin() {
    GameObject* root = GameObject::Create("Bin");
    Part(T(root), "Can", PrimitiveType::Cylinder, {0, 0.45f, 0}, {0.8f, 0.45f, 0.8f}, kBin);
    Part(T(root), "Band", PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.84f, 0.03f, 0.84f}, Palette::kMetal);
    // Hinged at the back edge; the lid reaches forwards, so turning it about X lifts its front.
    GameObject* hinge = Pivot(T(root), "Lid", {0, 0.92f, 0.4f});
    // The offset of -0.4 undoes the hinge's 0.4, so the closed lid is centred over the can.
    // BuildBin looks the hinge up by its name "Lid", so the name has to stay.
    Part(T(hinge), "LidTop", PrimitiveType::Cylinder, {0, 0, -0.4f}, {0.86f, 0.03f, 0.86f}, Palette::kMetal);
    Part(T(hinge), "Handle", PrimitiveType::Cube, {0, 0.05f, -0.6f}, {0.2f, 0.05f, 0.06f},
         Palette::kSeatFrame);
    return root;
}

GameObject* LockedOutline(float width, float depth) {
    GameObject* root = GameObject::Create("LockedOutline");
    const Color c{1.0f, 1.0f, 1.0f, 0.35f};
    constexpr int kDashes = 4;
    for (int i = 0; i < kDashes; ++i) {
        // Middles of four equal parts, centred on zero: -0.375, -0.125, 0.125, 0.375. A width of
        // 2.6 gives parts of 0.65 with dashes of 0.39, and the corners stay open.
        const float t = (static_cast<float>(i) + 0.5f) / kDashes - 0.5f;
        for (int side : {-1, 1}) {
            Part(T(root), "Dash", PrimitiveType::Cube, {t * width, 0.01f, 0.5f * depth * side},
                 {width / kDashes * 0.6f, 0.01f, 0.06f}, c);
            Part(T(root), "Dash", PrimitiveType::Cube, {0.5f * width * side, 0.01f, t * depth},
                 {0.06f, 0.01f, depth / kDashes * 0.6f}, c);
        }
    }
    return root;
}

}  // namespace Content::Workshop::Models
