/*
 * Assembles scene objects with their components and hands back the part a caller still has to wire
 * or adjust. The builders nest: a stack gets its slot origin from Point and its layout from a
 * value such as Grid fills in, and monitor lines are rows added to a panel like the one WorldPanel
 * returns. Nothing is remembered between calls and nothing is looked up by name, so a second call
 * adds a second set of objects or components. AutomaticDoor returns nothing, having wired its two
 * leaves itself.
 */
#include "content/gameplay/GameplayParts.h"

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/Door.h"
#include "layer/helpers/RowColumnHeight.h"
#include "layer/interactables/MonitorEntrySpriteText.h"
#include "layer/interactables/Timer.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {
// The camera looks north and down at about 50 degrees; panels lean back by this much to face it.
constexpr float kPanelTilt = 40.0f;
}  // namespace

// Made without a parent, so `at` is a world position.
GameObject* Block(const std::string& name, Vector3 at, Vector3 size, Color color, bool solid) {
    GameObject* go = Art::Models::Part(nullptr, name, PrimitiveType::Cube, at, size, color);
    if (solid) go->AddComponent<BoxCollider>();
    return go;
}

TextMesh* Sign(const std::string& name, const std::string& text, Vector3 at, float characterSize, Color color,
               float tiltDegrees) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetRotation(Quaternion::Euler(tiltDegrees, 0, 0));
    auto* label = go->AddComponent<TextMesh>();
    label->SetText(text);
    // The glyph size is the same for every sign, so signs differ in size only through
    // characterSize.
    label->fontSize = 48;
    label->characterSize = characterSize;
    label->anchor = TextMesh::Anchor::MiddleCenter;
    label->alignment = TextMesh::Alignment::Center;
    label->SetColor(color);
    return label;
}

// The size goes to the mark and the collider, not to the root's scale, so children added to the
// pad later are not stretched.
GameObject* Pad(const std::string& name, Vector3 at, Vector2 size, Color color) {
    GameObject* area = GameObject::Create(name);
    area->transform().SetPosition(at);
    area->SetLayer(kIgnoreRaycastLayer);
    // A slab 0.04 high centred at 0.03 spans 0.01 to 0.05, so its underside stays clear of a floor
    // at y 0 and does not flicker against it.
    GameObject* mark = Art::Models::Part(&area->transform(), name + " Mark", PrimitiveType::Cube,
                                         {0, 0.03f, 0}, {size.x, 0.04f, size.y}, color);
    mark->GetComponent<MeshRenderer>()->castShadows = false;
    auto* volume = area->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    // Two units high and centred at 1, the volume stands on the floor and covers the customers'
    // head-height trigger, which spans 1.3 to 1.8.
    volume->SetSize({size.x, 2, size.y});
    volume->SetCenter({0, 1, 0});
    return area;
}

Transform& Point(GameObject& owner, const std::string& name, Vector3 local) {
    GameObject* p = GameObject::Create(name);
    // With false the child does not keep its world placement, so it takes on the owner's position
    // and rotation and `local` is measured in the owner's frame.
    p->transform().SetParent(&owner.transform(), false);
    p->transform().SetLocalPosition(local);
    return p->transform();
}

// Mind the argument order: the counts run rows, columns, layers, but the spacings start with the
// columns' (dx), then the rows' (dz), then the layers' (dy).
Corvane::TillrunEngine::Interactables::RowColumnHeight Grid(int rows, int columns, int layers, float dx,
                                                            float dz, float dy) {
    Corvane::TillrunEngine::Interactables::RowColumnHeight g;
    g.RowCount = rows;
    g.ColumnCount = columns;
    g.HeightCount = layers;
    g.ColumnOffset = dx;
    g.RowOffset = dz;
    g.HeightOffset = dy;
    return g;
}

Corvane::TillrunEngine::Storage::Inventory* Stack(
    GameObject& owner, const std::string& slotsName, Vector3 slotsAt,
    const Corvane::TillrunEngine::Interactables::RowColumnHeight& grid) {
    auto* inv = owner.AddComponent<Corvane::TillrunEngine::Storage::Inventory>();
    inv->VisiblePart().StackingPoint = &Point(owner, slotsName, slotsAt);
    inv->VisiblePart().SetCapacity(grid);
    inv->VisiblePart().PickUpDuration = 0.25f;
    // The hidden part gets a valid stacking point even though its capacity is zero.
    inv->InvisiblePart().StackingPoint = &owner.transform();
    inv->InvisiblePart().SetCapacity(0);
    return inv;
}

// Sets the duration only; this function does not start the timer.
Corvane::TillrunEngine::Interactables::Timer* PaceTimer(GameObject& on, float seconds) {
    auto* timer = on.AddComponent<Corvane::TillrunEngine::Interactables::Timer>();
    timer->SetDuration(seconds);
    return timer;
}

Corvane::TillrunEngine::Interactables::MonitorEntrySpriteText* MonitorLine(RectTransform& panel,
                                                                           const std::string& rowName,
                                                                           const std::string& countName,
                                                                           Vector2 at, float iconSize,
                                                                           int fontSize) {
    RectTransform* row = RectTransform::Create(rowName, &panel.transform());
    row->SetSizeDelta({180, 80});
    row->SetAnchoredPosition(at);
    auto* entry =
        row->gameObject().AddComponent<Corvane::TillrunEngine::Interactables::MonitorEntrySpriteText>();
    // The coin and the "0" below are starting contents; the entry receives both widgets so it can
    // change them.
    Image* icon = Art::Skin::MakeIcon(*row, IconShape::Coin, {iconSize, iconSize}, Color::white());
    icon->GetComponent<RectTransform>()->SetAnchoredPosition({-50, 0});
    Text* count = Art::Skin::MakeLabel(*row, countName, "0", {100, 70}, fontSize);
    // With centred pivots the label spans -10 to 90, ending at the row's right edge; an icon of up
    // to 80 units, centred at -50, fits beside it without overlap.
    count->GetComponent<RectTransform>()->SetAnchoredPosition({40, 0});
    entry->_image = icon;
    entry->_text = count;
    return entry;
}

RectTransform& WorldPanel(const std::string& name, Vector3 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    RectTransform& rt = RectTransform::Of(*go);
    rt.SetSizeDelta(size);
    go->transform().SetPosition(at);
    go->transform().SetRotation(Quaternion::Euler(kPanelTilt, 0, 0));
    // At this scale a 180-unit monitor row is 1.8 m wide.
    go->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    return rt;
}

// Both hinges are offset along world X and the frame is never turned, so this fits only a wall
// running east to west.
void AutomaticDoor(const std::string& name, Vector3 at) {
    GameObject* frame = GameObject::Create(name);
    frame->transform().SetPosition(at);
    frame->SetLayer(kIgnoreRaycastLayer);
    auto* volume = frame->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    // Four units deep, so the trigger reaches 2 on either side of the wall and a leaf can start
    // moving before a body arrives.
    volume->SetSize({2 * kDoorHalfWidth, 2, 4});
    volume->SetCenter({0, 1, 0});
    for (int side : {-1, 1}) {
        // The leaf turns about its hinge at the doorway's side; the glass reaches to the middle.
        GameObject* hinge = GameObject::Create(name + (side < 0 ? " West Leaf" : " East Leaf"));
        hinge->transform().SetPosition(at + Vector3{kDoorHalfWidth * static_cast<float>(side), 0, 0});
        // Multiplying by -side points each leaf from its hinge towards the middle. The glass
        // covers 0.01 to 1.57 from the hinge; with a half width of 1.6 that leaves 0.03 per leaf
        // at the centre. These lengths are literals, so changing kDoorHalfWidth means refitting
        // them.
        Art::Models::Part(&hinge->transform(), "Glass", PrimitiveType::Cube,
                          {-0.79f * static_cast<float>(side), 1.2f, 0}, {1.56f, 2.4f, 0.08f},
                          Art::Palette::kGlass);
        Art::Models::Part(&hinge->transform(), "Handle", PrimitiveType::Cube,
                          {-1.35f * static_cast<float>(side), 1.1f, -0.06f}, {0.05f, 0.4f, 0.05f},
                          Art::Palette::kMetal);
        // Both Door components sit on the frame, beside the trigger collider they share, and each
        // turns its own hinge.
        auto* door = frame->AddComponent<Door>();
        door->target = &hinge->transform();
        door->rotationSpeed = 4.0f;
        door->startRotation = {0, 0, 0};
        // The leaves extend in opposite directions, so opposite angles (-100 west, 100 east) swing
        // both to the same side of the wall.
        door->endRotation = {0, 100.0f * static_cast<float>(side), 0};
    }
}

}  // namespace Content::Gameplay
