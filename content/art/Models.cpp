// The low-poly models. Sections: parts and materials; characters; stations; props.
#include "content/art/Models.h"

#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

#include "content/art/Palette.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"

namespace Art::Models {

using namespace Platform;
using Platform::PrimitiveType;

// ---- parts and materials ----

MaterialPtr Material(Color color, bool unlit) {
    // Parts with the same colour and shading share one material, kept for the whole run. Changing
    // a returned material therefore changes every part that uses it. Colours are compared exactly,
    // so even a tiny difference makes a new entry.
    static std::map<std::tuple<float, float, float, float, bool>, MaterialPtr> materials;
    auto key = std::make_tuple(color.r, color.g, color.b, color.a, unlit);
    // Looking up a missing key inserts an empty pointer; the reference lets the code below fill
    // that entry in place.
    MaterialPtr& m = materials[key];
    if (!m) {
        // The full name is needed because this function is also called Material and hides the
        // class.
        m = Platform::Material::Create("Palette", color);
        if (unlit) m->SetShader("Unlit/Color");
        // See-through colours are drawn in the transparent queue, after the solid things that must
        // show through them.
        if (color.a < 1.0f) m->SetRenderQueue(Platform::Material::kTransparentQueue);
    }
    return m;
}

GameObject* Part(Transform* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                 Vector3 scale, Color color, Vector3 euler) {
    GameObject* go = CreatePrimitive(shape);
    go->name = name;
    // Attaching with false keeps the local values instead of the world position, and the settings
    // below are then relative to the parent. Without a parent the part stays at the top of the
    // scene, and the same values place it in the world.
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    auto* r = go->GetComponent<MeshRenderer>();
    r->SetSharedMaterial(Material(color));
    // Glass would otherwise throw a shadow as dark as a solid block's.
    if (color.a < 1.0f) r->castShadows = false;
    return go;
}

GameObject* Pivot(Transform* parent, const std::string& name, Vector3 position) {
    // A pivot has no mesh and keeps its scale of 1, so children keep their own sizes and turn
    // about its origin. Hanging them from a scaled Part instead would stretch them.
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(position);
    return go;
}

namespace {

GameObject* Root(const std::string& name) {
    return GameObject::Create(name);
}
Transform* T(GameObject* go) {
    return &go->transform();
}

}  // namespace

// ---- characters ----

CharacterLook StaffLook() {
    return {Palette::kStaffShirt, Palette::kTrousers, Palette::kSkin, Palette::kHair};
}

CharacterLook CustomerLook(int index) {
    constexpr int n = static_cast<int>(std::size(Palette::kCustomerShirts));
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again. If n were 6, index -1 would become 5 and index 6 would become 0. Any index thus
    // selects a valid shirt.
    const int i = ((index % n) + n) % n;
    const Color hairs[] = {Palette::kHair, {0.85f, 0.66f, 0.34f, 1}, {0.12f, 0.10f, 0.10f, 1}};
    const Color skins[] = {Palette::kSkin, {0.78f, 0.57f, 0.42f, 1}, {0.52f, 0.36f, 0.26f, 1}};
    // Skin changes with each step and hair with every second one, so they do not move in lockstep:
    // i from 0 to 5 gives the skin and hair pairs 0-0, 1-0, 2-1, 0-1, 1-2 and 2-2. The same index
    // gives the same look each time.
    return {Palette::kCustomerShirts[i], {0.25f, 0.27f, 0.36f, 1}, skins[i % 3], hairs[(i / 2) % 3]};
}

GameObject* Character(const std::string& name, const CharacterLook& look) {
    GameObject* root = Root(name);
    constexpr float hip = 0.62f;
    for (int side : {-1, 1}) {
        // The pivot sits at the hip and the leg hangs below it, so turning the pivot swings the
        // leg. The shoe's centre ends at 0.62 - 0.58 = 0.04, near the ground; a change of hip
        // height needs matching leg lengths. The left side is at -X.
        GameObject* leg = Pivot(T(root), side < 0 ? "LeftLeg" : "RightLeg", {0.12f * side, hip, 0});
        Part(T(leg), "Thigh", PrimitiveType::Capsule, {0, -0.3f, 0}, {0.2f, 0.3f, 0.2f}, look.trousers);
        Part(T(leg), "Shoe", PrimitiveType::Cube, {0, -0.58f, 0.04f}, {0.18f, 0.09f, 0.28f},
             Palette::kSeatFrame);
    }
    // Head and arms are children of the body and follow when it leans or turns. The legs belong to
    // the root and stay planted.
    GameObject* body = Pivot(T(root), "Body", {0, hip, 0});
    Part(T(body), "Torso", PrimitiveType::Capsule, {0, 0.3f, 0}, {0.48f, 0.32f, 0.32f}, look.shirt);
    GameObject* head = Pivot(T(body), "Head", {0, 0.74f, 0});
    Part(T(head), "Face", PrimitiveType::Sphere, {0, 0.12f, 0}, {0.4f, 0.4f, 0.4f}, look.skin);
    // The hair is a wider sphere moved up and back: its front ends at z 0.17 and the face's at
    // 0.20, so the face shows in front while the crown is covered.
    Part(T(head), "Hair", PrimitiveType::Sphere, {0, 0.19f, -0.03f}, {0.42f, 0.32f, 0.4f}, look.hair);
    for (int side : {-1, 1}) {
        Part(T(head), side < 0 ? "LeftEye" : "RightEye", PrimitiveType::Sphere, {0.08f * side, 0.13f, 0.18f},
             {0.06f, 0.07f, 0.04f}, Palette::kEye);
        GameObject* arm = Pivot(T(body), side < 0 ? "LeftArm" : "RightArm", {0.31f * side, 0.55f, 0});
        Part(T(arm), "Sleeve", PrimitiveType::Capsule, {0, -0.22f, 0}, {0.14f, 0.23f, 0.14f}, look.shirt);
        Part(T(arm), "Hand", PrimitiveType::Sphere, {0, -0.47f, 0}, {0.12f, 0.12f, 0.12f}, look.skin);
    }
    // The joints are built first, then the animator with its controller, and the pose driver last,
    // so the driver joins a complete figure. Keep this order when adding parts.
    auto* animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(CharacterPoseDriver::MakeController(name + " Controller"));
    root->AddComponent<CharacterPoseDriver>();
    return root;
}

// ---- stations ----

GameObject* TicketStation() {
    GameObject* root = Root("TicketStation");
    Part(T(root), "Desk", PrimitiveType::Cube, {0, 0.5f, 0}, {2.0f, 1.0f, 0.8f}, Palette::kCounter);
    Part(T(root), "Top", PrimitiveType::Cube, {0, 1.04f, 0}, {2.1f, 0.08f, 0.9f}, Palette::kCounterTop);
    Part(T(root), "Stripe", PrimitiveType::Cube, {0, 0.75f, -0.41f}, {2.0f, 0.1f, 0.02f}, Palette::kGold);
    Part(T(root), "Monitor", PrimitiveType::Cube, {0.5f, 1.3f, 0.1f}, {0.5f, 0.34f, 0.05f},
         Palette::kSeatFrame, {-10, 0, 0});
    Part(T(root), "Stand", PrimitiveType::Cube, {0.5f, 1.12f, 0.12f}, {0.06f, 0.16f, 0.06f}, Palette::kMetal);
    for (int side : {-1, 1}) {
        Part(T(root), "Post", PrimitiveType::Cylinder, {0.95f * side, 1.6f, 0.3f}, {0.08f, 0.55f, 0.08f},
             Palette::kMetal);
    }
    // The posts reach up to 2.15 and the sign starts at 2.05, so they hold it without a gap. Its
    // front face is at z 0.34, and the lettering at 0.35 floats just clear of it.
    Part(T(root), "Sign", PrimitiveType::Cube, {0, 2.3f, 0.3f}, {1.9f, 0.5f, 0.08f}, Palette::kCarpet);
    // Text reads from its -Z side: turned to face the desk's front.
    GameObject* label = Pivot(T(root), "SignText", {0, 2.3f, 0.35f});
    label->transform().SetLocalEulerAngles({0, 180, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("TICKETS");
    text->characterSize = 0.25f;
    text->fontSize = 10;
    text->anchor = TextMesh::Anchor::MiddleCenter;
    text->alignment = TextMesh::Alignment::Center;
    text->SetColor(Palette::kGold);
    return root;
}

GameObject* SnackStation() {
    GameObject* root = Root("SnackStation");
    Part(T(root), "Counter", PrimitiveType::Cube, {0, 0.5f, 0}, {2.0f, 1.0f, 0.8f}, Palette::kSnackCounter);
    Part(T(root), "Top", PrimitiveType::Cube, {0, 1.04f, 0}, {2.1f, 0.08f, 0.9f}, Palette::kCounterTop);
    // The popcorn machine: a red base and roof around a glass box full of popcorn.
    Part(T(root), "MachineBase", PrimitiveType::Cube, {-0.5f, 1.18f, 0.05f}, {0.7f, 0.2f, 0.6f},
         Palette::kSeat);
    // Nine puffs form a 3 x 3 grid: i % 3 is the column and i / 3 the row. The middle row shifts
    // by 0.1, half a column, so puffs fall between their neighbours. Heights alternate between
    // 1.36 and 1.40.
    for (int i = 0; i < 9; ++i) {
        const float x = -0.72f + 0.2f * static_cast<float>(i % 3) + (i / 3 == 1 ? 0.1f : 0.0f);
        const float z = -0.12f + 0.12f * static_cast<float>(i / 3);
        Part(T(root), "Popcorn", PrimitiveType::Sphere, {x + 0.02f, 1.36f + 0.04f * (i % 2), z},
             {0.16f, 0.14f, 0.16f}, Palette::kPopcorn);
    }
    Part(T(root), "Glass", PrimitiveType::Cube, {-0.5f, 1.6f, 0.05f}, {0.66f, 0.64f, 0.56f}, Palette::kGlass);
    // Base, glass and roof stack face to face: the base ends at 1.28, the glass spans 1.28 to 1.92
    // and the roof starts there. Resizing one means moving those above it.
    Part(T(root), "Roof", PrimitiveType::Cube, {-0.5f, 1.97f, 0.05f}, {0.74f, 0.1f, 0.64f}, Palette::kSeat);
    // Cups ready on the counter.
    for (int i = 0; i < 3; ++i) {
        // SodaCup returns a free-standing object, which has to be attached before it is placed.
        // Its origin is at its foot, so a height of 1.08, the top of the counter slab (1.04 +
        // 0.04), stands it on the surface.
        GameObject* cup = SodaCup();
        cup->transform().SetParent(T(root), false);
        cup->transform().SetLocalPosition({0.35f + 0.22f * static_cast<float>(i), 1.08f, 0.1f});
    }
    return root;
}

GameObject* Chair() {
    GameObject* root = Root("Chair");
    Part(T(root), "Base", PrimitiveType::Cube, {0, 0.2f, 0}, {0.5f, 0.4f, 0.45f}, Palette::kSeatFrame);
    Part(T(root), "Seat", PrimitiveType::Cube, {0, 0.46f, 0.02f}, {0.62f, 0.14f, 0.56f}, Palette::kSeat);
    // The back leans by 8 degrees, and its lower edge dips into the seat so the tilt opens no gap
    // between them.
    Part(T(root), "Back", PrimitiveType::Cube, {0, 0.86f, -0.27f}, {0.62f, 0.72f, 0.12f}, Palette::kSeat,
         {-8, 0, 0});
    for (int side : {-1, 1}) {
        Part(T(root), "Armrest", PrimitiveType::Cube, {0.35f * side, 0.62f, 0}, {0.08f, 0.08f, 0.55f},
             Palette::kSeatFrame);
        // The support runs from 0.2 to 0.6 and ends inside the armrest, which starts at 0.58.
        Part(T(root), "ArmSupport", PrimitiveType::Cube, {0.35f * side, 0.4f, -0.05f}, {0.06f, 0.4f, 0.3f},
             Palette::kSeatFrame);
    }
    return root;
}

GameObject* MovieScreen() {
    GameObject* root = Root("MovieScreen");
    Part(T(root), "Frame", PrimitiveType::Cube, {0, 2.0f, 0.08f}, {6.4f, 3.8f, 0.1f}, Palette::kScreenFrame);
    // The picture lies at z 0.02, just in front of the frame's face at 0.03, so it is seen from
    // the -Z side. The frame is 0.4 larger both ways, which leaves a border of 0.2 all round.
    GameObject* face =
        Part(T(root), "Face", PrimitiveType::Quad, {0, 2.0f, 0.02f}, {6.0f, 3.4f, 1.0f}, Palette::kScreen);
    // Replaces the lit material from Part, so the picture keeps its brightness in a dark hall.
    face->GetComponent<MeshRenderer>()->SetSharedMaterial(Material(Palette::kScreen, true));
    face->GetComponent<MeshRenderer>()->castShadows = false;
    for (int side : {-1, 1}) {
        // The curtains start at x 3.2, exactly where the frame ends, and hang from 4.0 down to the
        // floor.
        Part(T(root), "Curtain", PrimitiveType::Cube, {3.45f * side, 2.0f, 0.0f}, {0.5f, 4.0f, 0.2f},
             Palette::kCarpet);
    }
    return root;
}

// ---- props ----

GameObject* PopcornBucket() {
    GameObject* root = Root("PopcornBucket");
    Part(T(root), "Bucket", PrimitiveType::Cylinder, {0, 0.12f, 0}, {0.2f, 0.12f, 0.2f}, Palette::kSeat);
    // Each block crosses the whole bucket and shows at both ends, so four blocks turned by 0, 45,
    // 90 and 135 degrees give eight stripes. They are 0.005 longer than the bucket is wide, which
    // lets the ends stand out.
    for (int i = 0; i < 4; ++i) {
        Part(T(root), "Stripe", PrimitiveType::Cube, {0, 0.12f, 0}, {0.205f, 0.24f, 0.03f},
             Palette::kCounterTop, {0, 45.0f * static_cast<float>(i), 0});
    }
    for (int i = 0; i < 5; ++i) {
        // 1.256 radians is about a fifth of a full turn, so the five puffs form an even ring of
        // radius 0.05 at the rim.
        const float a = static_cast<float>(i) * 1.256f;
        Part(T(root), "Popcorn", PrimitiveType::Sphere, {0.05f * std::cos(a), 0.26f, 0.05f * std::sin(a)},
             {0.09f, 0.08f, 0.09f}, Palette::kPopcorn);
    }
    return root;
}

GameObject* SodaCup() {
    GameObject* root = Root("SodaCup");
    // The cup borrows the first customer shirt colour, so editing that palette entry recolours the
    // cups as well.
    Part(T(root), "Cup", PrimitiveType::Cylinder, {0, 0.11f, 0}, {0.14f, 0.11f, 0.14f},
         Palette::kCustomerShirts[0]);
    Part(T(root), "Lid", PrimitiveType::Cylinder, {0, 0.225f, 0}, {0.15f, 0.01f, 0.15f},
         Palette::kCounterTop);
    Part(T(root), "Straw", PrimitiveType::Cylinder, {0.02f, 0.29f, 0}, {0.02f, 0.07f, 0.02f},
         Palette::kWarning, {0, 0, 10});
    return root;
}

GameObject* Plant() {
    GameObject* root = Root("Plant");
    Part(T(root), "Pot", PrimitiveType::Cylinder, {0, 0.2f, 0}, {0.4f, 0.2f, 0.4f}, Palette::kPlantPot);
    // The soil's top is at 0.41, just above the pot's rim at 0.40; level with it, the two surfaces
    // would flicker.
    Part(T(root), "Soil", PrimitiveType::Cylinder, {0, 0.4f, 0}, {0.36f, 0.01f, 0.36f}, Palette::kWallTrim);
    Part(T(root), "Stem", PrimitiveType::Cylinder, {0, 0.6f, 0}, {0.05f, 0.2f, 0.05f}, Palette::kWallTrim);
    // Centres of four overlapping balls around the stem's top at 0.8. Uneven offsets make the
    // crown look grown, and the highest ball brings the plant to 1.15.
    const Vector3 leaves[] = {
        {0, 0.85f, 0}, {0.15f, 0.72f, 0.05f}, {-0.13f, 0.75f, -0.06f}, {0.02f, 1.0f, 0.02f}};
    for (const Vector3& p : leaves)
        Part(T(root), "Leaves", PrimitiveType::Sphere, p, {0.34f, 0.3f, 0.34f}, Palette::kLeaf);
    return root;
}

GameObject* RopePost() {
    GameObject* root = Root("RopePost");
    Part(T(root), "Base", PrimitiveType::Cylinder, {0, 0.03f, 0}, {0.3f, 0.03f, 0.3f}, Palette::kGold);
    // The pole runs from 0.03 to 0.97, with its ends buried in the base and the knob so that no
    // seams show.
    Part(T(root), "Pole", PrimitiveType::Cylinder, {0, 0.5f, 0}, {0.06f, 0.47f, 0.06f}, Palette::kGold);
    Part(T(root), "Knob", PrimitiveType::Sphere, {0, 0.99f, 0}, {0.1f, 0.1f, 0.1f}, Palette::kGold);
    return root;
}

}  // namespace Art::Models
