// The rewarded cleaning station: the bucket and its volume, the caption, and the offer on the screen.
#include "content/gameplay/CleaningStation.h"

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenuKit.h"
#include "game/cinema/TheaterHandler.h"
#include "game/meta/FastCleanTheatre.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Gameplay {

using namespace Platform;
namespace Palette = Art::Palette;

namespace {

constexpr Color kBucket = Color::FromBytes(40, 150, 200);
constexpr Vector3 kBucketSize{0.8f, 0.35f, 0.8f};  // a cylinder 0.8 m across and 0.7 m tall
constexpr Vector3 kVolume{1.8f, 2.0f, 1.8f};       // metres; the player walks into it

// The offer: a panel across the top of the screen, under the coin header, clear of the character in
// the middle and of where a thumb steers the joystick.
GameObject* BuildOffer(CleaningStation& s) {
    RectTransform* root = RectTransform::Create(kCleaningOfferName);
    RectTransform& c =
        Menus::MakeOverlayCanvas(root->gameObject(), kCleaningOfferSortingOrder)->rectTransform();
    RectTransform* panel = Menus::Place(c, "Cleaning Offer Panel", {860, 420}, {0, 470});
    (void)Menus::AddImage(*panel, "Background", {860, 420}, {0, 0}, Menus::kOpaquePanel);
    Text* title = Menus::AddLabel(*panel, "Title", "Clean the hall now?", {800, 90}, {0, 145}, 58);
    title->SetColor(Palette::kGold);
    title->fontStyle = FontStyle::Bold;
    (void)Menus::AddLabel(*panel, "Body", "Watch an advert to the end and\nthe hall is READY at once.",
                          {800, 130}, {0, 35}, 38);
    Ref<FastCleanTheatre> station(s.station);
    s.watch = Menus::AddButton(*panel, kCleaningWatchButtonName, "Watch advert", {480, 120}, {-150, -115},
                               [station] {
                                   if (FastCleanTheatre* f = station.get()) f->CleanTheatre();
                               });
    Menus::Tint(s.watch, Palette::kGold);
    // A play mark before the words, which keep to the room right of it.
    RectTransform& watch = *s.watch->GetComponent<RectTransform>();
    (void)Menus::AddIcon(watch, IconShape::Play, {54, 54}, {-190, 0}, Palette::kText);
    if (Transform* label = watch.transform().Find("Label"))
        RectTransform::Of(label->gameObject()).SetOffsetMin({90, 6});
    s.no = Menus::AddButton(*panel, kCleaningNoButtonName, "No", {240, 120}, {250, -115}, [station] {
        if (FastCleanTheatre* f = station.get()) f->No();
    });
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

}  // namespace

CleaningStation BuildCleaningStation(const HallParts& hall) {
    CleaningStation s;
    GameObject* bucket =
        Art::Models::Part(nullptr, kCleaningStationName, PrimitiveType::Cylinder,
                          kCleaningStation + Vector3{0, kBucketSize.y, 0}, kBucketSize, kBucket);
    bucket->SetLayer(kIgnoreRaycastLayer);
    auto* volume = bucket->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    // In the bucket's own (scaled) units, from the floor up.
    volume->SetSize({kVolume.x / kBucketSize.x, kVolume.y / kBucketSize.y, kVolume.z / kBucketSize.z});
    volume->SetCenter({0, (kVolume.y / 2 - kBucketSize.y) / kBucketSize.y, 0});
    s.station = bucket->AddComponent<FastCleanTheatre>();
    s.station->theatreHandler = hall.hall;
    s.caption = Sign(kCleaningCaptionName, "QUICK CLEAN", kCleaningStation + Vector3{0, 1.45f, 0}, 0.085f,
                     Palette::kAccentDark);
    s.station->textObj = &s.caption->gameObject();
    // The hall opens READY: both show once it is not (FastCleanTheatre, C1).
    s.caption->gameObject().SetActive(false);
    bucket->GetComponent<MeshRenderer>()->SetEnabled(false);
    s.offer = BuildOffer(s);
    s.station->popUpToShow = s.offer;
    return s;
}

}  // namespace Content::Gameplay
