#pragma once
// Station builders of the Workshop. Each makes one station in the scene being built, at a world
// position (x, z on the ground), and returns a small struct of its parts; nothing is kept between
// calls. Stations face -Z, towards the camera; each has a pad in front of it where the player
// stands to trade, with a pace ring (the pad's timer) and a label lying on the floor.
#include <string>

#include "content/workshop/WorkshopAssets.h"
#include "layer/actors/TillrunMover.h"
#include "layer/economy/ResourceTargetImage.h"
#include "layer/interactables/InventoryTriggerAreas.h"
#include "layer/interactables/LidOpener.h"
#include "layer/interactables/Timer.h"
#include "layer/interactables/Unlocker.h"
#include "layer/processors/sellers/Seller.h"
#include "layer/processors/spawners/Spawner.h"
#include "layer/processors/transformers/Transformer.h"
#include "layer/processors/transformers/TransformerMonitor.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace Content::Workshop {

// Layers and tags the builders use.
inline constexpr int kIgnoreRaycastLayer = 2;  // trigger volumes: casts pass through
inline constexpr const char* kPlayerTag = "Player";

// A trading pad: a trigger volume on "Ignore Raycast" with its pace timer.
struct PadParts {
    Platform::Ref<Platform::GameObject> area;
    Platform::Ref<TE::Interactables::Timer> timer;
};
PadParts BuildPad(const std::string& name, Platform::Vector3 at, const std::string& label,
                  Platform::Color color, float duration = kTradeEvery);

struct SackParts {
    Platform::Ref<Platform::GameObject> root;  // the sack, its tray and its pad
    Platform::Ref<TE::Processors::Spawners::Spawner> spawner;
    Platform::Ref<TE::Storage::Inventory> tray;
    Platform::Ref<TE::Interactables::InventoryFeederTriggerArea> feeder;
};
// A corn sack filling its tray on its timer; the player takes corn at its pad.
SackParts BuildCornSack(const WorkshopAssets& assets, const std::string& name, Platform::Vector3 at);

struct MachineParts {
    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<TE::Processors::Transformers::Transformer> machine;
    Platform::Ref<TE::Storage::Inventory> input;
    Platform::Ref<TE::Storage::Inventory> output;
    Platform::Ref<TE::Interactables::InventoryCollectorTriggerArea> collector;  // corn in, left pad
    Platform::Ref<TE::Interactables::InventoryFeederTriggerArea> feeder;        // popcorn out, right pad
    Platform::Ref<TE::Processors::Transformers::TransformerMonitor> monitor;
};
// The popcorn machine: corn delivered at its left pad waits on its shelf (the queue) until a batch
// is complete, and its popcorn is taken at its right pad.
MachineParts BuildPopcornMachine(const WorkshopAssets& assets, Platform::Vector3 at);

struct CounterParts {
    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<TE::Storage::Inventory> tray;
    Platform::Ref<TE::Interactables::InventoryCollectorTriggerArea> collector;
    Platform::Ref<TE::Processors::Sellers::SellerFloatingImage> popcornSeller;  // coins fly to the display
    Platform::Ref<TE::Processors::Sellers::SellerFloatingText> cornSeller;      // numbers float up
};
// The resale counter: the player leaves popcorn and corn at its pad, and both sellers sell them. The
// front of the counter shows `prices` (the Workshop's own by default).
CounterParts BuildResaleCounter(const WorkshopAssets& assets, Platform::Vector3 at,
                                const std::string& prices = "popcorn 5   corn 1");

struct UnlockParts {
    Platform::Ref<Platform::GameObject> zone;
    Platform::Ref<TE::Interactables::Unlocker> unlocker;
    Platform::Ref<Platform::Canvas> popup;  // the price and bar over the zone
};
// An unlock zone with its popup and a spinning coin; paid, it switches `unlocks` on and the
// `placeholder` off (either may be null), and stays bought in later runs under `zoneId`.
UnlockParts BuildUnlockZone(const WorkshopAssets& assets, const std::string& title, Platform::Vector3 at,
                            int price, int zoneId, Platform::GameObject* unlocks,
                            Platform::GameObject* placeholder);

struct BinParts {
    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<TE::Interactables::LidOpener> lid;
};
BinParts BuildBin(Platform::Vector3 at);

struct PlayerParts {
    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<TE::Storage::Inventory> stack;  // on the back
    Platform::Ref<TE::Actors::TillrunMover> mover;
};
// The staff character, steered by the channel (joystick and keys), carrying a stack on its back.
PlayerParts BuildPlayer(const WorkshopAssets& assets, Platform::Vector3 at);

struct InterfaceParts {
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<TE::Economy::ResourceTargetImage> ticketsIcon;  // where coin icons fly
    Platform::Ref<Platform::Text> ticketsText;
};
// The overlay: the Tickets display (icon and number) and the Menu button at the top, a hint, and
// the floating joystick at the bottom.
InterfaceParts BuildInterface(const WorkshopAssets& assets);

}  // namespace Content::Workshop
