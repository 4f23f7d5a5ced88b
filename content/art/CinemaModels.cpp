// The cinema's props. Sections: machines, money and litter, items.
#include "content/art/CinemaModels.h"

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace Art::Models {

using namespace Platform;

namespace {
constexpr Color kBurlap{0.72f, 0.58f, 0.38f, 1.0f};
constexpr Color kCorn{0.98f, 0.80f, 0.22f, 1.0f};
constexpr Color kHusk{0.55f, 0.70f, 0.30f, 1.0f};
constexpr Color kBill{0.42f, 0.72f, 0.40f, 1.0f};
constexpr Color kBinBody{0.28f, 0.45f, 0.36f, 1.0f};
constexpr Color kPaper{0.93f, 0.92f, 0.88f, 1.0f};

// Part and Pivot take the parent as a pointer, while an object hands out its transform by
// reference. The object must not be null.
Transform* T(GameObject* go) {
    return &go->transform();
}
}  // namespace

// ---- machines ----

GameObject* CornSack() {
    // Cubes are placed by their full height, but capsules and cylinders as shapes two units tall
    // at scale 1. The sack's y of 0.42 with a y scale of 0.42 therefore spans 0 to 0.84, and the
    // tie at 0.8 bites into its top. Keep position and scale in step when resizing, or the sack
    // leaves the ground.
    GameObject* root = GameObject::Create("CornSack");
    Part(T(root), "Sack", PrimitiveType::Capsule, {0, 0.42f, 0}, {0.75f, 0.42f, 0.6f}, kBurlap);
    Part(T(root), "Tie", PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.3f, 0.04f, 0.3f}, Palette::kWallTrim);
    for (int i = 0; i < 3; ++i) {
        // The cobs stand at x -0.15, 0 and 0.15, with tilts of 80, 55 and 30 degrees, so they fan
        // out. The small z step keeps them from lying in one plane.
        const float x = -0.15f + 0.15f * static_cast<float>(i);
        Part(T(root), "Cob", PrimitiveType::Capsule, {x, 0.88f, 0.02f * i}, {0.1f, 0.14f, 0.1f}, kCorn,
             {0, 0, 80.0f - 25.0f * i});
    }
    return root;
}

GameObject* PopcornMachine() {
    GameObject* root = GameObject::Create("PopcornMachine");
    Part(T(root), "Cart", PrimitiveType::Cube, {0, 0.45f, 0}, {1.3f, 0.9f, 0.9f}, Palette::kSeat);
    Part(T(root), "Tray", PrimitiveType::Cube, {0, 0.95f, 0.05f}, {1.2f, 0.1f, 0.9f}, Palette::kMetal);
    Part(T(root), "Kettle", PrimitiveType::Cube, {0, 1.45f, -0.25f}, {1.0f, 0.8f, 0.35f}, Palette::kGlass);
    // Six puffs run from x -0.35 to 0.35 in steps of 0.14, with heights alternating between 1.15
    // and 1.20 so the row looks heaped. They share the kettle's z of -0.25 and lie inside its
    // glass, so moving the kettle means moving them too.
    for (int i = 0; i < 6; ++i) {
        Part(T(root), "Popcorn", PrimitiveType::Sphere,
             {-0.35f + 0.14f * static_cast<float>(i), 1.15f + 0.05f * static_cast<float>(i % 2), -0.25f},
             {0.16f, 0.14f, 0.16f}, Palette::kPopcorn);
    }
    Part(T(root), "Roof", PrimitiveType::Cube, {0, 1.9f, -0.2f}, {1.2f, 0.14f, 0.55f}, Palette::kSeat);
    // The cart's front face is at z 0.45 and this strip spans 0.45 to 0.47, so it lies on the face
    // instead of sharing its plane, which would flicker.
    Part(T(root), "Stripe", PrimitiveType::Cube, {0, 0.7f, 0.46f}, {1.3f, 0.12f, 0.02f}, Palette::kGold);
    // The side factor mirrors one wheel to x -0.55 and 0.55. A quarter turn about Z lays the
    // upright cylinder on its side, with its axle along X.
    for (int side : {-1, 1})
        Part(T(root), "Wheel", PrimitiveType::Cylinder, {0.55f * side, 0.12f, 0.4f}, {0.24f, 0.04f, 0.24f},
             Palette::kSeatFrame, {0, 0, 90});
    return root;
}

GameObject* DrinkDispenser() {
    GameObject* root = GameObject::Create("DrinkDispenser");
    Part(T(root), "Body", PrimitiveType::Cube, {0, 0.9f, -0.2f}, {1.2f, 1.8f, 0.5f}, Palette::kCounter);
    // The body ends at z 0.05 and the pane spans 0.05 to 0.07, so it shows in front of the body.
    Part(T(root), "Window", PrimitiveType::Cube, {0, 1.35f, 0.06f}, {0.9f, 0.6f, 0.02f}, Palette::kGlass);
    Part(T(root), "Tray", PrimitiveType::Cube, {0, 0.9f, 0.3f}, {1.2f, 0.1f, 0.6f}, Palette::kMetal);
    // The taps at x -0.3, 0 and 0.3 reach down to 0.97, just above the tray's top at 0.95.
    for (int i = 0; i < 3; ++i)
        Part(T(root), "Tap", PrimitiveType::Cylinder, {-0.3f + 0.3f * static_cast<float>(i), 1.05f, 0.1f},
             {0.06f, 0.08f, 0.06f}, Palette::kCounterTop);
    Part(T(root), "Sign", PrimitiveType::Cube, {0, 1.9f, -0.2f}, {1.2f, 0.22f, 0.5f}, Palette::kGold);
    return root;
}

GameObject* TrashBin() {
    GameObject* root = GameObject::Create("TrashBin");
    Part(T(root), "Body", PrimitiveType::Cylinder, {0, 0.45f, 0}, {0.7f, 0.45f, 0.7f}, kBinBody);
    // Slightly wider than the body (0.72 against 0.70), so the band shows as a ring around it.
    Part(T(root), "Band", PrimitiveType::Cylinder, {0, 0.75f, 0}, {0.72f, 0.03f, 0.72f}, Palette::kMetal);
    // The lid turns about its back edge: the pivot sits there and the plate reaches forward.
    GameObject* lid = Pivot(T(root), "Lid", {0, 0.92f, -0.36f});
    // The plate's 0.36 forward cancels the pivot's -0.36, which centres the closed lid over the
    // bin. Change both together. The handle hangs from the same pivot, so it swings with the
    // plate.
    Part(T(lid), "Plate", PrimitiveType::Cylinder, {0, 0.02f, 0.36f}, {0.76f, 0.03f, 0.76f}, kBinBody);
    Part(T(lid), "Handle", PrimitiveType::Cube, {0, 0.07f, 0.36f}, {0.2f, 0.05f, 0.06f}, Palette::kMetal);
    return root;
}

// ---- money and litter ----

GameObject* Banknote(Color color) {
    GameObject* root = GameObject::Create("Banknote");
    Part(T(root), "Bill", PrimitiveType::Cube, {0, 0.015f, 0}, {0.3f, 0.03f, 0.15f}, color);
    // The mark's top is at 0.036 and the bill's at 0.03; the disc is partly sunk into the bill, so
    // it shows without floating.
    Part(T(root), "Mark", PrimitiveType::Cylinder, {0, 0.032f, 0}, {0.07f, 0.004f, 0.07f},
         Palette::kCounterTop);
    return root;
}

GameObject* CashPile() {
    GameObject* root = GameObject::Create("CashPile");
    for (int i = 0; i < 5; ++i) {
        // Layers are 0.08 thick and 0.08 apart, so they touch without gaps: the first spans 0.01
        // to 0.09, the fifth 0.33 to 0.41. The turn grows by 12 degrees a layer, up to 48, and odd
        // layers shift by 0.02, which makes the stack look untidy.
        Part(T(root), "Bills", PrimitiveType::Cube, {0.02f * (i % 2), 0.05f + 0.08f * i, 0},
             {0.6f, 0.08f, 0.32f}, kBill, {0, 12.0f * i, 0});
    }
    // Four coins at x -0.45, -0.15, 0.15 and 0.45 lie flat on the ground, in front of the lowest
    // layer of bills.
    for (int i = 0; i < 4; ++i)
        Part(T(root), "Coin", PrimitiveType::Cylinder, {-0.45f + 0.3f * i, 0.03f, 0.35f},
             {0.18f, 0.03f, 0.18f}, Palette::kCoin);
    return root;
}

GameObject* LitterCup() {
    GameObject* root = GameObject::Create("LitterCup");
    Part(T(root), "Cup", PrimitiveType::Cylinder, {0, 0.1f, 0}, {0.14f, 0.1f, 0.14f}, kPaper, {0, 0, 18});
    // The stripe shares the cup's centre and its 18 degree tilt, so it stays a level ring on the
    // cup; change both parts together. Its extra 0.005 of width lifts it off the cup's side.
    Part(T(root), "Stripe", PrimitiveType::Cylinder, {0, 0.1f, 0}, {0.145f, 0.03f, 0.145f}, Palette::kSeat,
         {0, 0, 18});
    return root;
}

GameObject* Ticket() {
    // The object is named TicketStub, unlike the function, which matters to a search by name.
    GameObject* root = GameObject::Create("TicketStub");
    Part(T(root), "Stub", PrimitiveType::Cube, {0, 0.1f, 0}, {0.24f, 0.16f, 0.02f}, Palette::kGold);
    // The line overlaps the stub's -Z face at -0.01 and stands out to -0.0145, so it shows from
    // that side only.
    Part(T(root), "Line", PrimitiveType::Cube, {0, 0.1f, -0.012f}, {0.2f, 0.02f, 0.005f}, Palette::kSeat);
    return root;
}

GameObject* Lamp(Color color) {
    GameObject* root = GameObject::Create("Lamp");
    // The arm runs from the origin to z 0.16, and the bulb sits around the origin. Unlike the
    // standing props, the lamp has no foot on the ground, so the caller sets its mounting height.
    Part(T(root), "Arm", PrimitiveType::Cube, {0, 0, 0.08f}, {0.06f, 0.06f, 0.16f}, Palette::kSeatFrame);
    GameObject* bulb =
        Part(T(root), "Bulb", PrimitiveType::Sphere, {0, 0, -0.05f}, {0.3f, 0.3f, 0.3f}, color);
    // Part gave the bulb a lit material. The unlit one shows its full colour whatever the scene's
    // light. It comes from the shared cache, so changing it in place would also change other unlit
    // parts of that colour.
    bulb->GetComponent<MeshRenderer>()->SetSharedMaterial(Material(color, true));
    return root;
}

// ---- items ----

GameObject* CornCob() {
    GameObject* root = GameObject::Create("CornCob");
    // A quarter turn about Z lays the capsule along X, so the 0.15 of y scale becomes its length
    // of 0.3.
    Part(T(root), "Cob", PrimitiveType::Capsule, {0, 0.08f, 0}, {0.14f, 0.15f, 0.14f}, kCorn, {0, 0, 90});
    // Turned the same way, the husk covers x 0.06 to 0.18. It is a little thicker than the cob, so
    // it wraps one end and reaches past it.
    Part(T(root), "Husk", PrimitiveType::Capsule, {0.12f, 0.08f, 0}, {0.15f, 0.06f, 0.16f}, kHusk,
         {0, 0, 90});
    return root;
}

GameObject* PopcornBox() {
    GameObject* root = GameObject::Create("PopcornBox");
    Part(T(root), "Box", PrimitiveType::Cube, {0, 0.12f, 0}, {0.3f, 0.24f, 0.24f}, Palette::kSeat);
    // One block passes right through the box and stands out 0.0025 at front and back, giving both
    // faces a stripe from a single part.
    Part(T(root), "Stripe", PrimitiveType::Cube, {0, 0.12f, 0}, {0.08f, 0.245f, 0.245f},
         Palette::kCounterTop);
    // The flattened sphere spans 0.21 to 0.31 and the box ends at 0.24, so only a rounded heap
    // shows.
    Part(T(root), "Popcorn", PrimitiveType::Sphere, {0, 0.26f, 0}, {0.28f, 0.1f, 0.22f}, Palette::kPopcorn);
    return root;
}

GameObject* CaramelBox() {
    // Sizes and positions repeat those of PopcornBox; a change of shape there has to be made here
    // too if the two are to match.
    GameObject* root = GameObject::Create("CaramelBox");
    Part(T(root), "Box", PrimitiveType::Cube, {0, 0.12f, 0}, {0.3f, 0.24f, 0.24f}, Palette::kWallTrim);
    Part(T(root), "Stripe", PrimitiveType::Cube, {0, 0.12f, 0}, {0.08f, 0.245f, 0.245f}, Palette::kGold);
    Part(T(root), "Popcorn", PrimitiveType::Sphere, {0, 0.26f, 0}, {0.28f, 0.1f, 0.22f},
         Color::FromBytes(214, 150, 64));
    return root;
}

GameObject* DrinkCup(Color color) {
    GameObject* root = GameObject::Create("DrinkCup");
    Part(T(root), "Cup", PrimitiveType::Cylinder, {0, 0.11f, 0}, {0.2f, 0.11f, 0.2f}, color);
    // The lid spans 0.215 to 0.235, over the cup's rim at 0.22, and is wider than the cup by 0.005
    // on each side.
    Part(T(root), "Lid", PrimitiveType::Cylinder, {0, 0.225f, 0}, {0.21f, 0.01f, 0.21f},
         Palette::kCounterTop);
    // The tilted straw's lower end stops inside the lid's thickness, so no gap shows. The root
    // stays upright, as only the straw is turned.
    Part(T(root), "Straw", PrimitiveType::Cylinder, {0.03f, 0.29f, 0}, {0.025f, 0.07f, 0.025f},
         Palette::kWarning, {0, 0, 10});
    return root;
}

}  // namespace Art::Models
