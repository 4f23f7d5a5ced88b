#pragma once
// The Gameplay scene: the cinema. A lobby of 24 x 18 units with the street to the south and the hall
// (24 x 15) to the north. Customers come from the street, pass the ticket desk, take popcorn at the
// west stand and a drink at the east bar, and sit in the hall's 16 chairs; the player carries popcorn
// from the popcorn machine (fed by a corn sack) and drinks from the dispenser to the stands, starts
// the show at the movie trigger, picks up cash and litter and bins the litter by the hall door.
//
// World axes: +X east, +Z north, +Y up; units are metres. The names and places below are what tests,
// benchmarks and the bot find on screen.
#include "platform/core/Vector3.h"

namespace Content::Gameplay {

inline constexpr const char* kSceneName = "Gameplay";

// ---- layers and tags ----
inline constexpr int kIgnoreRaycastLayer = 2;  // volumes, customers, cash and litter: no cast hits them
inline constexpr int kObstacleLayer = 8;       // "Obstacle": the building's walls, which pull the camera in
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kCustomerTag = "Customer";
inline constexpr const char* kCashTag = "Cash";
inline constexpr const char* kLitterTag = "Litter";

// ---- places ----
inline constexpr Platform::Vector3 kPlayerStart{0, 0, -6};
inline constexpr Platform::Vector3 kSpawnPoint{5, 0, -21};
inline constexpr Platform::Vector3 kTicketDesk{-3, 0, -8};
inline constexpr Platform::Vector3 kPopcornStand{-7, 0, -3};
inline constexpr Platform::Vector3 kPopcornCollector{-7, 0, -1.1f};  // where the player delivers popcorn
inline constexpr Platform::Vector3 kDrinkBar{7, 0, -3};
inline constexpr Platform::Vector3 kDrinkCollector{7, 0, -1.1f};
inline constexpr Platform::Vector3 kCornSack{-10.4f, 0, -11.8f};
inline constexpr Platform::Vector3 kPopcornMachine{-8, 0, -11.8f};
inline constexpr Platform::Vector3 kPopcornFeeder{-8, 0, -9.7f};  // where the player takes popcorn
inline constexpr Platform::Vector3 kDispenser{8, 0, -11.8f};
inline constexpr Platform::Vector3 kDispenserFeeder{8, 0, -9.7f};
inline constexpr float kLobbySouthZ = -15, kHallWallZ = 3, kHallNorthZ = 18, kHalfWidth = 12;
inline constexpr float kDoorHalfWidth = 1.6f;   // street entrance and hall door
inline constexpr float kBackyardDoorZ = -6.5f;  // the doorway in the west wall to the backyard
inline constexpr Platform::Vector3 kMovieTrigger{0, 0, 6.2f};
inline constexpr Platform::Vector3 kTrashCan{-2.7f, 0, 2.0f};  // by the hall door, west of it
inline constexpr Platform::Vector3 kCashPile{9.5f, 0, 14.5f};
inline constexpr int kChairRows = 4, kChairsPerRow = 4;
inline constexpr float kFirstRowZ = 9.0f, kRowSpacing = 1.8f, kSeatSpacing = 2.2f;
inline constexpr int kLitterPointCount = 6;
inline constexpr Platform::Vector3 kLitterPoints[kLitterPointCount] = {
    {-6.5f, 1, 8}, {6.5f, 1, 8}, {-6.5f, 1, 12.5f}, {6.5f, 1, 12.5f}, {-2, 1, 16.2f}, {2, 1, 16.2f}};

// ---- authored values ----
// A spawn check every 2 s and a pulse 1.5 s after each spawn: one customer every check while a chair is
// free, so the 16 chairs are reserved in half a minute and the hall arms within a minute.
inline constexpr float kSpawnInterval = 2.0f;
inline constexpr float kTimeToWait = 1.5f;
inline constexpr float kCustomerSpeed = 3.0f;   // metres per second
inline constexpr float kPlayerSpeed = 5.0f;     // metres per second at full deflection
inline constexpr float kCornSeconds = 0.8f;     // the sack grows one cob
inline constexpr float kPopcornSeconds = 1.2f;  // the machine pops a batch
inline constexpr float kDrinkSeconds = 1.0f;    // the dispenser fills a cup
inline constexpr int kStandCapacity = 12;       // goods a stand holds
// Tickets the resale counter pays for a surplus snack (the layer's currency, not the cinema's coins).
inline constexpr int kPopcornResale = 3, kCaramelResale = 5, kDrinkResale = 2;

// The corn sack's data asset. Assets are found by type and name among every scene's, and the Workshop
// has a corn sack, a recipe and a popcorn machine of its own kinds: the cinema's carry names of their own.
inline constexpr const char* kCornSackAsset = "Cinema Corn Sack";

// ---- names of what the player (and the bot) sees ----
inline constexpr const char* kPopcornFeederName = "Popcorn Machine Feeder";
inline constexpr const char* kDispenserFeederName = "Drink Dispenser Feeder";
inline constexpr const char* kPopcornCollectorName = "Popcorn Stand Collector";
inline constexpr const char* kDrinkCollectorName = "Drink Bar Collector";
inline constexpr const char* kPopcornTraySlotsName = "Popcorn Machine Tray Slots";
inline constexpr const char* kDispenserTraySlotsName = "Drink Dispenser Tray Slots";
inline constexpr const char* kPopcornStandSlotsName = "Popcorn Stand Slots";
inline constexpr const char* kDrinkBarSlotsName = "Drink Bar Slots";
inline constexpr const char* kBackStackName = "Back Stack";
inline constexpr const char* kMovieTriggerName = "Movie Trigger";
inline constexpr const char* kMovieScreenName = "Movie Screen Picture";
inline constexpr const char* kTrashCanName = "Trash Can";
inline constexpr const char* kStatusLabelName = "Status Label";
inline constexpr const char* kCoinTextName = "Coin Text";
inline constexpr const char* kPauseButtonName = "Pause Button";
inline constexpr const char* kSlapName = "Slap";
inline constexpr const char* kChairPrefix = "Chair ";  // "Chair 1" .. "Chair 16"
inline constexpr const char* kCharacterNames[4] = {"Girl", "Boy", "Arabic Girl", "Arabi"};
inline constexpr const char* kLeftHandName = "Left Hand Point";
inline constexpr const char* kRightHandName = "Right Hand Point";
inline constexpr const char* kNameSignName = "Cinema Name Sign";

void Register();

}  // namespace Content::Gameplay
