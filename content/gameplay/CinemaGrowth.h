#pragma once
// The cinema grows: the Gameplay scene's build steps after its first ones (GameplayBuild.h) add
//   - the cleaner, walking its loop in the lobby and dozing on a bench by the east wall, with the
//     slap trigger beside the bench (Cleaner.cpp);
//   - the unlock stations "CaramelPopcorn" and "RedJuice" with their offer panel, revealing the
//     caramel machine and the red-drink dispenser (and the juice thief who comes for a crate of red
//     juice); the stands then take and serve both kinds (UnlockStations.cpp);
//   - the item thief's spawner with its path into the hall and the popcorn box he drops, and the
//     camera thief who walks in at the start to film the show (Thieves.cpp);
//   - the orbit camera rig with its touch field, and the keyboard third-person controls when the
//     "Controls " preference is 1 (Controls.cpp);
//   - the tutorial level: walk to the popcorn machine, a cut-scene of the hall, serve the first
//     customer, then the level-won screen; it plays until it has been won once (Tutorial.cpp);
//   - the layer's economy of the Workshop: the "Tickets" display, the resale counter, unlock zones for
//     a second corn sack and for the runner, and the backyard west of the lobby with the corn patch,
//     the tool stand and the cellar door to a generated storeroom (Economy.cpp).
//
// Places are world positions on the ground (x east, z north), metres; the names are what tests, the
// bot and benchmarks find on screen.
#include <string>
#include <vector>

#include "content/gameplay/GameplayScene.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Animator;
class Camera;
class GameObject;
}  // namespace Platform
namespace Corvane::TillrunEngine::Actors {
class HumanoidAnimationManager;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

class CameraController;
class CameraThief;
class FixedTouchField;
class LevelManager;
class ThiefSpawner;
class UnlockItemListener;
class UnlockTrigger;
class WorkerBehavior;

namespace Content::Gameplay {

namespace TE = Corvane::TillrunEngine;
struct Counters;
struct GameplayAssets;
struct InterfaceParts;
struct Managers;
struct Players;

// ---- places ----

// The cleaner's loop (walked in order, round and round), its bench and the slap trigger beside it.
inline constexpr Platform::Vector3 kCleanerLoop[] = {
    {-4.5f, 0, -6.8f}, {4.5f, 0, -6.8f}, {4.5f, 0, -1.8f}, {-4.5f, 0, -1.8f}};
inline constexpr Platform::Vector3 kCleanerBench{10.9f, 0, -6.6f};  // facing west
inline constexpr Platform::Vector3 kSlapTrigger{9.3f, 0, -6.6f};
// The unlock stations stand where the machines they reveal will have their feeder pads.
inline constexpr Platform::Vector3 kCaramelMachine{-5.5f, 0, -11.8f};
// Clear of the ticket desk's staff spot (its volume at its west end), so going there never steps in.
inline constexpr Platform::Vector3 kCaramelFeeder{-5.5f, 0, -9.7f};
inline constexpr Platform::Vector3 kRedDispenser{5.0f, 0, -11.8f};
inline constexpr Platform::Vector3 kRedDispenserFeeder{5.0f, 0, -9.7f};
// The juice thief's crate by the red dispenser, and his path: from the street to the crate and on.
inline constexpr Platform::Vector3 kJuiceCrate{3.3f, 0, -8.0f};
inline constexpr Platform::Vector3 kJuiceThiefPath[] = {
    {3.8f, 0, -18.0f}, {1.0f, 0, -13.2f}, {3.3f, 0, -8.0f}, {3.5f, 0, -7.2f}};
// The item thief: made at the street corner, in through the door and the hall door, to a seat at the
// hall's front west corner (facing the screen, north).
inline constexpr Platform::Vector3 kThiefEntrance{-5.0f, 0, -21.0f};
inline constexpr Platform::Vector3 kThiefPath[] = {
    {-1.0f, 0, -17.5f}, {-0.9f, 0, -13.0f}, {-1.0f, 0, 0.8f}, {-1.0f, 0, 4.5f}, {-9.5f, 0, 8.0f}};
// The camera thief's path: from the street to the hall door, where he films at the fourth point, and
// three steps further in; he leaves by the same way, so a catch anywhere sends him out from the
// filming spot.
inline constexpr Platform::Vector3 kCameraThiefPath[] = {
    {2.4f, 0, -18.0f}, {1.1f, 0, -13.0f}, {1.1f, 0, 0.8f}, {1.6f, 0, 4.6f},
    {2.2f, 0, 5.0f},   {2.8f, 0, 5.4f},   {3.4f, 0, 5.8f}};
inline constexpr int kCameraThiefFilmingIndex = 3;
// The tutorial's first goal: a marker on the way to the popcorn machine's feeder.
inline constexpr Platform::Vector3 kTutorialMachineMarker{-8.0f, 0, -7.4f};
// The hall as the tutorial's cut-scene shows it: the camera and the point it looks at.
inline constexpr Platform::Vector3 kCutsceneCameraAt{0, 7.5f, 3.6f};
inline constexpr Platform::Vector3 kCutsceneLookAt{0, 1.0f, 12.0f};
// The second corn sack's unlock zone, beside the first sack; the sack feeds the same machine.
inline constexpr Platform::Vector3 kSecondSackZone{-10.4f, 0, -9.5f};
// The backyard, west of the lobby through the doorway at kBackyardDoorZ.
inline constexpr float kBackyardWestX = -26.0f, kBackyardSouthZ = -13.0f, kBackyardNorthZ = 0.5f;
inline constexpr Platform::Vector3 kBackyardDoorway{-12.0f, 0, kBackyardDoorZ};
inline constexpr Platform::Vector3 kResalePad{-15.5f, 0, -11.6f};  // its counter stands 2.6 m north
inline constexpr Platform::Vector3 kRunnerZone{-15.0f, 0, -2.4f};  // the runner appears here when hired
inline constexpr Platform::Vector3 kCornPatch{-20.5f, 0, -2.2f};   // centre of 3 x 3 stalks
// The tool stand's pads, south of the path; their tables stand 1.8 m further south.
inline constexpr Platform::Vector3 kSicklePad{-19.5f, 0, -8.6f};
inline constexpr Platform::Vector3 kScythePad{-22.5f, 0, -8.6f};
inline constexpr Platform::Vector3 kCellarDoor{-24.4f, 0, -5.0f};
inline constexpr Platform::Vector3 kCellarReturn{-22.6f, 0, -5.0f};    // where the stairs up lead
inline constexpr Platform::Vector3 kStoreroomStart{-70.0f, 0, -8.0f};  // far west, out of sight

// ---- authored values ----
inline constexpr int kCaramelPrice = 100;        // coins: about what the first full hall pays
inline constexpr int kRedJuicePrice = 80;        // coins
inline constexpr float kCaramelSeconds = 1.6f;   // the caramel machine pops a batch
inline constexpr float kRedDrinkSeconds = 1.2f;  // the red dispenser fills a cup
inline constexpr int kSecondSackPrice = 15;      // Tickets
// The cinema's zones' ids in the save file's list of zones bought, which the Workshop's zones (ids 1
// and 2) share: a zone bought in one scene is not bought in the other.
inline constexpr int kSecondSackZoneId = 11;
inline constexpr int kRunnerZoneId = 12;
inline constexpr float kCleanerWorkSeconds = 12.0f;  // before the cleaner dozes off
inline constexpr float kCleanerSpeed = 1.6f;         // metres per second
inline constexpr float kThiefSpeed = 3.0f;           // metres per second, both thieves
inline constexpr float kCutsceneSeconds = 3.0f;
// The orbit camera: as high and as far behind the player as the cinema was designed to be seen from.
inline constexpr Platform::Vector3 kCameraOffset{0, 15.5f, -11.5f};

// ---- names ----
inline constexpr const char* kCleanerName = "Cleaner";
inline constexpr const char* kSlapTriggerName = "Slap Trigger";
inline constexpr const char* kUnlockPanelName = "Unlock Panel";
inline constexpr const char* kUnlockTitleName = "Unlock Title";
inline constexpr const char* kBuyButtonName = "Unlock Buy Button";
inline constexpr const char* kCloseButtonName = "Unlock Close Button";
inline constexpr const char* kCaramelStationName = "Caramel Popcorn Station";
inline constexpr const char* kRedJuiceStationName = "Red Juice Station";
inline constexpr const char* kCaramelFeederName = "Caramel Machine Feeder";
inline constexpr const char* kRedDispenserFeederName = "Red Drink Dispenser Feeder";
inline constexpr const char* kCaramelTraySlotsName = "Caramel Machine Tray Slots";
inline constexpr const char* kRedDispenserTraySlotsName = "Red Drink Dispenser Tray Slots";
inline constexpr const char* kThiefTag = "Thief";  // both thieves: what the player touches to catch
inline constexpr const char* kItemThiefName = "Item Thief";
inline constexpr const char* kCameraThiefName = "Camera Thief";
inline constexpr const char* kTouchFieldName = "Touch Field";
inline constexpr const char* kCameraRigName = "Camera Rig";
inline constexpr const char* kTutorialMarkerName = "Tutorial Popcorn Machine";
inline constexpr const char* kTicketsTextName = "Tickets";
inline constexpr const char* kSecondSackZoneName = "Second Corn Sack Unlock";
inline constexpr const char* kRunnerZoneName = "Runner Unlock";
inline constexpr const char* kCornPatchName = "Corn Patch";
inline constexpr const char* kCellarDoorName = "Cellar Door MEDIUM";
// The preference that remembers the tutorial was won (1); it does not play again after that.
inline constexpr const char* kTutorialDoneKey = "Tutorial Done";

// Whether the keyboard third-person controls are chosen ("Controls " is 1).
[[nodiscard]] bool KeyboardControls();

// ---- the player's body and the camera (Controls.cpp) ----

// The keyboard body of a character (called by BuildPlayers when KeyboardControls()): a character
// controller walked by the keys relative to the camera, trading only while it stands still.
void AddKeyboardBody(Platform::GameObject& character, const GameplayAssets& assets,
                     Corvane::TillrunEngine::Actors::HumanoidAnimationManager& animation);

struct RigParts {
    CameraController* rig = nullptr;
    Platform::Camera* camera = nullptr;  // the main camera, a child of the rig
    FixedTouchField* touchField = nullptr;
};
// The orbit camera rig with its touch field (on an overlay canvas of its own, under the interface).
RigParts BuildCameraRig();

// ---- the cinema's growth (the steps) ----

struct CleanerParts {
    WorkerBehavior* worker = nullptr;
    Platform::GameObject* slapTrigger = nullptr;
};
CleanerParts BuildCleaner();

struct StationParts {
    UnlockItemListener* panel = nullptr;
    UnlockTrigger* caramel = nullptr;
    UnlockTrigger* redJuice = nullptr;
    TE::Storage::Inventory* caramelTray = nullptr;
    TE::Storage::Inventory* redTray = nullptr;
};
StationParts BuildUnlockStations(const GameplayAssets& assets, const Counters& counters,
                                 const Managers& managers);

// A hooded figure tagged kThiefTag with a trigger round it on a kinematic body and a voice (Thieves.cpp).
Platform::GameObject* ThiefFigure(const std::string& name);

struct ThiefParts {
    ThiefSpawner* spawner = nullptr;
    CameraThief* cameraThief = nullptr;
};
ThiefParts BuildThieves(const Managers& managers);

struct TutorialParts {
    LevelManager* levels = nullptr;  // none once the tutorial has been won
};
TutorialParts BuildTutorial(const Counters& counters);

struct EconomyParts {
    Platform::GameObject* secondSack = nullptr;  // shown by its unlock zone
    TE::Storage::Inventory* resaleTray = nullptr;
};
EconomyParts BuildEconomy(const GameplayAssets& assets, const Counters& counters, const Players& players,
                          const InterfaceParts& ui);

// The growth's steps, run after the scene's own; each reads what the earlier steps made in `build`.
struct GrowthBuild {
    CleanerParts cleaner;
    StationParts stations;
    ThiefParts thieves;
    TutorialParts tutorial;
    EconomyParts economy;
};

}  // namespace Content::Gameplay
