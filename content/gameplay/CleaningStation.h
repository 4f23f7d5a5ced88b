#pragma once
// The rewarded cleaning station of the Gameplay scene (FastCleanTheatre), east of the hall door, the
// bin's mirror on the other side: a mop bucket with a caption that shows only while the hall is NOT
// READY, and an offer on the screen that the station opens when the player walks into it then: "Watch
// advert" shows a rewarded house advert, and watching it to the end makes the hall READY at once
// (the litter goes); "No" closes the offer. The names are what tests and the bot find on screen.
#include "platform/core/Vector3.h"

namespace Platform {
class Button;
class GameObject;
class TextMesh;
}  // namespace Platform

class FastCleanTheatre;

namespace Content::Gameplay {

struct HallParts;

inline constexpr Platform::Vector3 kCleaningStation{3.1f, 0, 1.6f};
inline constexpr const char* kCleaningStationName = "Cleaning Station";
inline constexpr const char* kCleaningCaptionName = "Cleaning Station Caption";
inline constexpr const char* kCleaningOfferName = "Cleaning Offer";
inline constexpr const char* kCleaningWatchButtonName = "Cleaning Watch Button";
inline constexpr const char* kCleaningNoButtonName = "Cleaning No Button";
// The offer's canvas sorts over the play interface (0) and under the menus.
inline constexpr int kCleaningOfferSortingOrder = 2;

struct CleaningStation {
    FastCleanTheatre* station = nullptr;
    Platform::TextMesh* caption = nullptr;
    Platform::GameObject* offer = nullptr;  // inactive until the station opens it
    Platform::Button* watch = nullptr;
    Platform::Button* no = nullptr;
};
CleaningStation BuildCleaningStation(const HallParts& hall);

}  // namespace Content::Gameplay
