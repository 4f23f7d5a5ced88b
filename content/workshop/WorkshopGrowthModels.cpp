// The growth's models. Sections: plants and tools, cellar and storeroom.
#include "content/workshop/WorkshopGrowthModels.h"

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/workshop/WorkshopModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace Content::Workshop::Models {

using namespace Platform;
namespace Palette = Art::Palette;
using Art::Models::Part;

namespace {
Transform* T(GameObject* go) {
    return &go->transform();
}
}  // namespace

// ---- plants and tools ----

GameObject* CornStalk() {
    GameObject* root = GameObject::Create("CornStalk");
    Part(T(root), "Mound", PrimitiveType::Sphere, {0, 0, 0}, {0.7f, 0.2f, 0.7f}, kSoil);
    // The cylinder primitive is 2 high at scale 1, so its y scale is half the real height: 0.7
    // centred at 0.7 spans 0 to 1.4. The barrel, the jars and the tool handles follow the same
    // rule.
    Part(T(root), "Stem", PrimitiveType::Cylinder, {0, 0.7f, 0}, {0.09f, 0.7f, 0.09f}, kStalk);
    // Each leaf is the same tilted blade under a pivot of its own. The pivot climbs by 0.25 and
    // turns by 90 degrees, giving 20, 110, 200 and 290, so the leaves wind around the stem.
    for (int i = 0; i < 4; ++i) {
        const float turn = 90.0f * static_cast<float>(i) + 20.0f;
        GameObject* leaf = Art::Models::Pivot(T(root), "Leaf", {0, 0.35f + 0.25f * static_cast<float>(i), 0});
        leaf->transform().SetLocalEulerAngles({0, turn, 0});
        Part(T(leaf), "Blade", PrimitiveType::Capsule, {0, 0.12f, 0.22f}, {0.08f, 0.26f, 0.02f}, kStalk,
             {55, 0, 0});
    }
    // The side's sign flips both the offset and the tilt, which makes the second cob a mirror
    // image of the first.
    for (int side : {-1, 1}) {
        Part(T(root), "Cob", PrimitiveType::Capsule, {0.1f * static_cast<float>(side), 0.95f, -0.04f},
             {0.14f, 0.2f, 0.14f}, kCorn, {0, 0, -18.0f * static_cast<float>(side)});
    }
    Part(T(root), "Tassel", PrimitiveType::Cone, {0, 1.5f, 0}, {0.16f, 0.14f, 0.16f}, Palette::kGold);
    return root;
}

GameObject* Sickle() {
    GameObject* root = GameObject::Create("Sickle");
    // A cylinder stands along Y, so the turn of 90 degrees about X lays it along Z. It runs from
    // -0.04 to 0.24, which keeps the origin, where the hand grips, inside the handle.
    Part(T(root), "Handle", PrimitiveType::Cylinder, {0, 0, 0.1f}, {0.06f, 0.14f, 0.06f}, kWood, {90, 0, 0});
    Part(T(root), "Blade", PrimitiveType::Cube, {0.08f, 0, 0.3f}, {0.03f, 0.05f, 0.26f}, kSteel, {0, 30, 0});
    Part(T(root), "Hook", PrimitiveType::Cube, {0.2f, 0, 0.4f}, {0.03f, 0.05f, 0.16f}, kSteel, {0, 90, 0});
    return root;
}

GameObject* Scythe() {
    GameObject* root = GameObject::Create("Scythe");
    // The handle runs from -0.1 to 0.8 along Z, and the blade is centred on its far end. A longer
    // handle needs the blade and the tip moved with it.
    Part(T(root), "Handle", PrimitiveType::Cylinder, {0, 0, 0.35f}, {0.06f, 0.45f, 0.06f}, kDarkWood,
         {90, 0, 0});
    Part(T(root), "Band", PrimitiveType::Cylinder, {0, 0, 0.05f}, {0.075f, 0.05f, 0.075f}, Palette::kGold,
         {90, 0, 0});
    Part(T(root), "Blade", PrimitiveType::Cube, {0.25f, 0, 0.8f}, {0.5f, 0.05f, 0.08f}, kSteel, {0, -12, 0});
    Part(T(root), "Tip", PrimitiveType::Cube, {0.52f, 0, 0.7f}, {0.16f, 0.05f, 0.06f}, kSteel, {0, -45, 0});
    return root;
}

GameObject* ToolTable() {
    GameObject* root = GameObject::Create("ToolTable");
    // The top spans 0.72 to 0.8 in height and rests on legs 0.72 high. The cloth ends at 0.82, the
    // height at which a tool lies on the table.
    Part(T(root), "Top", PrimitiveType::Cube, {0, 0.76f, 0}, {1.4f, 0.08f, 0.8f}, kWood);
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.32f, 0.32f})
            Part(T(root), "Leg", PrimitiveType::Cube, {x, 0.36f, z}, {0.08f, 0.72f, 0.08f}, kDarkWood);
    Part(T(root), "Cloth", PrimitiveType::Cube, {0, 0.81f, 0}, {1.2f, 0.02f, 0.6f}, Palette::kCarpet);
    return root;
}

// ---- cellar and storeroom ----

GameObject* Trapdoor() {
    GameObject* root = GameObject::Create("Trapdoor");
    Part(T(root), "Frame", PrimitiveType::Cube, {0, 0.02f, 0}, {1.5f, 0.04f, 1.5f}, kDarkWood);
    // Planks 0.3 wide at steps of 0.34 leave slits of 0.04 through which the dark frame shows. The
    // centres run from -0.51 to 0.51, so the row is centred on the hatch.
    for (int i = 0; i < 4; ++i) {
        Part(T(root), "Plank", PrimitiveType::Cube, {-0.51f + 0.34f * static_cast<float>(i), 0.045f, 0},
             {0.3f, 0.03f, 1.36f}, kWood);
    }
    Part(T(root), "Ring", PrimitiveType::Cylinder, {0, 0.07f, -0.45f}, {0.22f, 0.015f, 0.22f},
         Palette::kMetal);
    return root;
}

GameObject* Crate() {
    GameObject* root = GameObject::Create("Crate");
    // The crate's blocking box in the storeroom is written as 0.9 on each side to match this cube,
    // so the two have to change together. The slats are 0.04 wider, and so stand out by 0.02 on
    // each face instead of sharing its surface.
    Part(T(root), "Box", PrimitiveType::Cube, {0, 0.45f, 0}, {0.9f, 0.9f, 0.9f}, kCrate);
    for (float y : {0.12f, 0.78f})
        Part(T(root), "Slat", PrimitiveType::Cube, {0, y, 0}, {0.94f, 0.1f, 0.94f}, kDarkWood);
    return root;
}

GameObject* BigCrate() {
    GameObject* root = GameObject::Create("BigCrate");
    Part(T(root), "Box", PrimitiveType::Cube, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, kCrate);
    for (float y : {0.15f, 1.05f})
        Part(T(root), "Band", PrimitiveType::Cube, {0, y, 0}, {1.24f, 0.1f, 1.24f}, Palette::kGold);
    // The label's back lies on the front face at -0.6, and its height, 0.45 to 0.75, keeps it
    // clear of both bands.
    Part(T(root), "Label", PrimitiveType::Cube, {0, 0.6f, -0.61f}, {0.5f, 0.3f, 0.02f}, kCorn);
    return root;
}

GameObject* Barrel() {
    GameObject* root = GameObject::Create("Barrel");
    // This gives a barrel 1 m high and 0.7 across, the size passed for its collider in the
    // storeroom groups.
    Part(T(root), "Staves", PrimitiveType::Cylinder, {0, 0.5f, 0}, {0.7f, 0.5f, 0.7f}, kWood);
    for (float y : {0.2f, 0.8f})
        Part(T(root), "Hoop", PrimitiveType::Cylinder, {0, y, 0}, {0.73f, 0.03f, 0.73f}, Palette::kMetal);
    return root;
}

GameObject* Shelf() {
    GameObject* root = GameObject::Create("Shelf");
    for (float x : {-1.25f, 1.25f})
        Part(T(root), "Side", PrimitiveType::Cube, {x, 0.8f, 0}, {0.1f, 1.6f, 0.5f}, kDarkWood);
    // Goods are placed from their board's height y. The board's top is at y + 0.03, and the jar
    // (0.16 - 0.13) and the box (0.15 - 0.12) both have their bottoms there, so moving a board
    // takes its goods along.
    for (float y : {0.1f, 0.8f, 1.5f}) {
        Part(T(root), "Board", PrimitiveType::Cube, {0, y, 0}, {2.5f, 0.06f, 0.5f}, kWood);
        Part(T(root), "Jar", PrimitiveType::Cylinder, {-0.6f, y + 0.16f, 0}, {0.2f, 0.13f, 0.2f}, kCorn);
        Part(T(root), "Box", PrimitiveType::Cube, {0.5f, y + 0.15f, 0}, {0.5f, 0.24f, 0.36f}, kBurlap);
    }
    return root;
}

GameObject* PortalArch() {
    GameObject* root = GameObject::Create("PortalArch");
    // The inner faces of the posts lie at 0.95 - 0.1 = 0.85, an opening of 1.7 that the veil fills
    // exactly. The veil's top at 2.15 meets the underside of the lintel.
    for (float x : {-0.95f, 0.95f})
        Part(T(root), "Post", PrimitiveType::Cube, {x, 1.1f, 0}, {0.2f, 2.2f, 0.2f}, Palette::kWallTrim);
    Part(T(root), "Lintel", PrimitiveType::Cube, {0, 2.25f, 0}, {2.1f, 0.2f, 0.24f}, Palette::kWallTrim);
    GameObject* disc =
        Part(T(root), "Glow", PrimitiveType::Cylinder, {0, 0.03f, 0}, {1.7f, 0.02f, 1.7f}, kPortalGlow);
    disc->GetComponent<MeshRenderer>()->SetSharedMaterial(Art::Models::Material(kPortalGlow, true));
    GameObject* veil =
        Part(T(root), "Veil", PrimitiveType::Cube, {0, 1.1f, 0}, {1.7f, 2.1f, 0.04f}, kPortalGlow * 0.9f);
    // This material replaces the one that came with the part, so the colour given here, with an
    // alpha of 0.45, is the one that counts for the veil and not the darker one passed above.
    veil->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Art::Models::Material({kPortalGlow.r, kPortalGlow.g, kPortalGlow.b, 0.45f}, true));
    return root;
}

}  // namespace Content::Workshop::Models
