// The hall: its walls and door, the screen, sixteen chairs facing it, the movie trigger, the status
// label with its two lamps, the litter throw points, the bin by the door and the large cash pile.
#include <string>

#include "content/art/CinemaModels.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/CashPieces.h"
#include "game/cinema/CashThrower.h"
#include "game/cinema/Chair.h"
#include "game/cinema/MovieTrigger.h"
#include "game/cinema/TheaterHandler.h"
#include "game/cinema/TrashCan.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {

constexpr Color kHallWall = Color::FromBytes(92, 36, 48);

void BuildShell() {
    // Centre of one front wall piece, measured from the middle of the hall. With half widths of 10
    // and 2, say, it is 8 / 2 + 2 = 6, so a piece 8 wide runs from the door's edge at 2 to the
    // side wall at 10.
    const float side = (kHalfWidth - kDoorHalfWidth) / 2 + kDoorHalfWidth;
    for (int s : {-1, 1}) {
        Block("Hall Front Wall", {side * s, 1.5f, kHallWallZ}, {kHalfWidth - kDoorHalfWidth, 3, 0.5f},
              kHallWall)
            ->SetLayer(kObstacleLayer);
        // The wall's front face is 0.25 from its centre line; a strip 0.04 deep centred at 0.26
        // therefore stands 0.03 proud of it on the lobby side.
        Block("Hall Trim", {side * s, 3.05f, kHallWallZ - 0.26f}, {kHalfWidth - kDoorHalfWidth, 0.1f, 0.04f},
              Art::Palette::kGold, false);
    }
    Block("Hall Back Wall", {0, 1.5f, kHallNorthZ}, {2 * kHalfWidth, 3, 0.5f}, kHallWall)
        ->SetLayer(kObstacleLayer);
    // Centred at 0.01 and 0.02 thick, so it lies on the floor at height 0. It is 0.6 narrower than
    // the hall, which leaves 0.3 bare along each side.
    Block("Hall Carpet", {0, 0.01f, (kHallWallZ + kHallNorthZ) / 2},
          {2 * kHalfWidth - 0.6f, 0.02f, kHallNorthZ - kHallWallZ}, Art::Palette::kCarpet, false);
    // Aisle lights along the side walls.
    for (int s : {-1, 1}) {
        for (float z : {6.0f, 10.5f, 15.0f}) {
            GameObject* lamp = Art::Models::Lamp(Art::Palette::kGold);
            lamp->transform().SetPosition({(kHalfWidth - 0.4f) * s, 2.2f, z});
        }
    }
}

// The screen, lit while a show runs: the picture object is what the hall switches.
GameObject* BuildScreen() {
    GameObject* screen = Art::Models::MovieScreen();
    screen->transform().SetPosition({0, 0, kHallNorthZ - 0.4f});
    // Turned half round to face the chairs and the door, which lie at smaller z than the back
    // wall.
    screen->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    // Kept apart from the screen model, so that switching the picture off takes film, light and
    // sound with it and leaves the empty screen standing. It hangs 0.12 nearer the seats than the
    // model.
    GameObject* picture = GameObject::Create(kMovieScreenName);
    picture->transform().SetPosition({0, 2.0f, kHallNorthZ - 0.52f});
    // A film is on: a bright sky over hills, with the sun.
    Art::Models::Part(&picture->transform(), "Sky", PrimitiveType::Cube, {0, 0.4f, 0}, {5.9f, 2.5f, 0.02f},
                      Color::FromBytes(120, 190, 250));
    Art::Models::Part(&picture->transform(), "Hills", PrimitiveType::Cube, {0, -1.15f, 0},
                      {5.9f, 0.9f, 0.02f}, Color::FromBytes(90, 170, 90));
    // The sky's near face is at -0.01, so the sun is moved to -0.02 to lie in front of it and not
    // inside it.
    Art::Models::Part(&picture->transform(), "Sun", PrimitiveType::Sphere, {1.6f, 0.9f, -0.02f},
                      {0.7f, 0.7f, 0.02f}, Art::Palette::kGold);
    auto* glow = picture->AddComponent<Light>();
    glow->type = LightType::Point;
    glow->range = 9.0f;
    glow->intensity = 0.8f;
    glow->color = Color::FromBytes(200, 220, 255);
    auto* film = picture->AddComponent<AudioSource>();
    film->SetClip(AudioSynth::MusicLoop("FilmScore", 96.0f, 4, 0.12f));
    film->SetLoop(true);  // plays each time the screen turns on
    // The hall starts with no show running; the returned object is what BuildHallAndChairs gives
    // the hall as its screen.
    picture->SetActive(false);
    return picture;
}

void BuildChairs(HallParts& h) {
    GameObject* rows = GameObject::Create("Chairs");
    h.chairs = rows->AddComponent<ChairManager>();
    int n = 0;
    for (int row = 0; row < kChairRows; ++row) {
        for (int seat = 0; seat < kChairsPerRow; ++seat) {
            // Centres the row on x = 0. A row of four would get the offsets -1.5, -0.5, 0.5 and
            // 1.5 times the spacing.
            const float x = (static_cast<float>(seat) - (kChairsPerRow - 1) / 2.0f) * kSeatSpacing;
            const float z = kFirstRowZ + kRowSpacing * static_cast<float>(row);
            GameObject* chairGo = Art::Models::Chair();
            // The count runs on across the rows and starts at 1, so each chair's name is unique
            // and follows its place in the manager's list.
            chairGo->name = kChairPrefix + std::to_string(++n);
            chairGo->transform().SetPosition({x, 0, z});
            // Seats stop the player but not the litter's look-out for the player.
            chairGo->SetLayer(kIgnoreRaycastLayer);
            auto* solid = chairGo->AddComponent<BoxCollider>();
            // One unit high and centred at half of that, so the box stands on the floor.
            solid->SetSize({0.7f, 1.0f, 0.6f});
            solid->SetCenter({0, 0.5f, 0});
            auto* chair = chairGo->AddComponent<Chair>();
            chair->sitPoint = &Point(*chairGo, "Sit Point", {0, 0, -0.05f});
            // Filled row by row, starting with the row nearest the door; the order of this list is
            // the order of the chair numbers.
            h.chairs->chairs.emplace_back(chair);
        }
    }
}

void BuildStatus(HallParts& h, TheaterHandler& hall) {
    h.status = Sign(kStatusLabelName, "READY", {0, 3.75f, kHallWallZ - 0.3f}, 0.16f, Art::Palette::kText);
    h.hallSign = Sign("Hall Name Sign", "Cinema", {0, 4.55f, kHallWallZ - 0.3f}, 0.13f, Art::Palette::kGold);
    Block("Status Board", {0, 4.1f, kHallWallZ - 0.05f}, {5.6f, 1.7f, 0.1f}, Art::Palette::kScreenFrame,
          false);
    // Centred at 4.1 and 2.2 high, so it reaches from 3.0 to 5.2: it begins where the front walls
    // end and closes the gap above the doorway.
    Block("Hall Lintel", {0, 4.1f, kHallWallZ}, {2 * kDoorHalfWidth, 2.2f, 0.5f}, kHallWall)
        ->SetLayer(kObstacleLayer);
    GameObject* on = Art::Models::Lamp(Art::Palette::kPadActive);
    on->name = "Ready Lamp";
    on->transform().SetPosition({-2.3f, 3.75f, kHallWallZ - 0.35f});
    GameObject* off = Art::Models::Lamp(Art::Palette::kWarning);
    off->name = "Not Ready Lamp";
    off->transform().SetPosition({2.3f, 3.75f, kHallWallZ - 0.35f});
    // Label and lamps have to agree from the start: the text begins as READY, so the ready lamp
    // stays lit and this one is off.
    off->SetActive(false);
    hall.theatreStatusOn = on;
    hall.theatreStatusOff = off;
}

// Needs the hall to exist already, because the trigger keeps a pointer to it.
GameObject* BuildMovieTrigger(TheaterHandler& hall) {
    GameObject* pad = Pad(kMovieTriggerName, kMovieTrigger, {2.4f, 2.4f}, Art::Palette::kGold);
    // The sign is placed in world coordinates first and then made a child that keeps its world
    // position. As a child it appears and vanishes with the pad.
    Sign("Start Show Sign", "START SHOW", kMovieTrigger + Vector3{0, 0.06f, 0}, 0.07f, Art::Palette::kCarpet,
         90.0f)
        ->transform()
        .SetParent(&pad->transform(), true);
    pad->AddComponent<MovieTrigger>()->theatre = &hall;
    // The pad starts hidden, so no show can be started from it until something switches it on.
    pad->SetActive(false);
    return pad;
}

// Litter uses the same thrower class as the cash, only with the litter prefab and its own points.
void BuildLitter(const GameplayAssets& assets, HallParts& h) {
    GameObject* go = GameObject::Create("Litter Thrower");
    h.litter = go->AddComponent<CashThrower>();
    h.litter->cashPrefab = assets.litter;
    h.litter->throwPower = 4.0f;
    // Points are added in the order of kLitterPoints, and their names count from 1 while the array
    // counts from 0.
    for (int i = 0; i < kLitterPointCount; ++i)
        h.litter->throwPoint.emplace_back(
            &Point(*go, "Litter Point " + std::to_string(i + 1), kLitterPoints[i]));
}

void BuildBin(HallParts& h) {
    GameObject* binGo = Art::Models::TrashBin();
    binGo->name = kTrashCanName;
    binGo->transform().SetPosition(kTrashCan);
    binGo->SetLayer(kIgnoreRaycastLayer);
    auto* volume = binGo->AddComponent<BoxCollider>();
    // A trigger reports who enters without blocking them, so the player can walk right up to the
    // bin. The box is 2 high and centred at 1, so it starts at the floor.
    volume->SetIsTrigger(true);
    volume->SetSize({1.4f, 2, 1.4f});
    volume->SetCenter({0, 1, 0});
    h.bin = binGo->AddComponent<TrashCan>();
    // The lid is looked up by name: the bin model must keep a child called "Lid", or there is
    // nothing here to open.
    h.bin->trashCanLid = binGo->transform().Find("Lid");
    h.bin->openSpeed = 0.35f;
    Sign("Bin Sign", "BIN", kTrashCan + Vector3{0, 1.5f, 0}, 0.09f, Art::Palette::kText);
}

void BuildCashPile(HallParts& h) {
    GameObject* pile = Art::Models::CashPile();
    pile->name = "Cash Pile";
    pile->transform().SetPosition(kCashPile);
    pile->tag = kCashTag;
    pile->SetLayer(kIgnoreRaycastLayer);
    // Kinematic, so gravity and knocks leave the pile where it is put while its trigger still
    // takes part in physics.
    pile->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* reach = pile->AddComponent<SphereCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(0.8f);
    pile->AddComponent<Cash>();
    h.cashPile = pile;
}

}  // namespace

// Builds the hall and collects the pieces that BuildManagers later connects. The TheaterHandler is
// made before the trigger pad and the status lamps, since both are tied to it; the other parts
// only need the HallParts being filled.
HallParts BuildHallAndChairs(const GameplayAssets& assets) {
    HallParts h;
    BuildShell();
    AutomaticDoor("Hall Door", {0, 0, kHallWallZ});
    GameObject* hallGo = GameObject::Create("Hall");
    h.hall = hallGo->AddComponent<TheaterHandler>();
    h.hall->theatreID = 0;
    h.hall->movieScreen = BuildScreen();
    h.hall->movieTrigger = BuildMovieTrigger(*h.hall);
    BuildStatus(h, *h.hall);
    BuildChairs(h);
    BuildLitter(assets, h);
    BuildBin(h);
    BuildCashPile(h);
    return h;
}

}  // namespace Content::Gameplay
