#pragma once
// The Workshop: the idle-arcade layer's stations at work in one room. A corn sack fills its pallet;
// the player carries corn to the popcorn machine, takes the popcorn to the resale counter and earns
// Tickets (the saved currency), pays them into an unlock zone that switches a second corn sack on,
// and passes a bin whose lid opens as the player comes near.
//
// The scene is built in steps, each making a part and keeping what it made in a WorkshopBuild that
// later steps read; other parts of the game grow the room by adding steps to BuildSteps.
#include <memory>
#include <vector>

#include "content/workshop/WorkshopAssets.h"
#include "content/workshop/WorkshopStations.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"

namespace Content::Workshop {

inline constexpr const char* kSceneName = "Workshop";

// Layout, world units on the ground (x, z); the scenario test walks between these pads.
inline constexpr Platform::Vector3 kPlayerStart{0, 0, -1};
inline constexpr Platform::Vector3 kSackPad{-7.2f, 0, 2};
inline constexpr Platform::Vector3 kSecondSackPad{-4.2f, 0, 2};  // the unlock zone stands here first
inline constexpr Platform::Vector3 kMachineAt{0, 0, 2};          // its pads are 1.5 to either side
inline constexpr Platform::Vector3 kMachineInPad{-1.5f, 0, 2};
inline constexpr Platform::Vector3 kMachineOutPad{1.5f, 0, 2};
inline constexpr Platform::Vector3 kResalePad{4.8f, 0, 2};
inline constexpr Platform::Vector3 kBinAt{7.0f, 0, -4};

// What the steps made, for the steps after them (handles: they read as null once the scene goes).
struct WorkshopBuild {
    WorkshopAssets assets;
    Platform::Ref<Platform::Camera> camera;
    SackParts sack;
    SackParts secondSack;  // switched on by the unlock zone
    Platform::Ref<Platform::GameObject> secondSackOutline;
    MachineParts machine;
    CounterParts counter;
    BinParts bin;
    PlayerParts player;
    InterfaceParts ui;
    UnlockParts unlock;
};

// The steps, in order; the first one starts `build` afresh.
[[nodiscard]] std::vector<Platform::SceneBuildStep> BuildSteps(std::shared_ptr<WorkshopBuild> build);

void Register();

}  // namespace Content::Workshop
