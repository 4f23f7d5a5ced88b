#pragma once
// TheaterHandler: one theatre hall: its movie screen, the object carrying its MovieTrigger, two status
// indicators, its readiness and a set of placeholder audience figures.
//  - SetTheatreStatus(true) shows theatreStatusOn and hides theatreStatusOff; false the reverse.
//  - DisableInterval (the hall's side of a show): logs "Started Coroutine", turns the screen on, waits
//    14 s, logs "Started Coroutine 1", sets personCount to 0, turns the screen off and hides every
//    placeholder figure, resetting both figure indices.
//  - EnablePerson (placeholder audience; no part of the game calls it): for this hall's id, gender 1
//    shows the next male figure, gender 0 the next female one, while the array has one left. Whatever
//    the id, personCount then grows, and from maxPersonCount on the trigger and the posters are shown.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class TheaterHandler final : public Platform::MonoBehaviour {
  public:
    enum class TheatreStatus : int { READY = 0, NOTREADY = 1 };

    // Authored.
    int theatreID = 0;
    Platform::Ref<Platform::GameObject> movieScreen;   // on while a show runs
    Platform::Ref<Platform::GameObject> movieTrigger;  // active only while a show may be started
    std::vector<Platform::Ref<Platform::GameObject>> males;
    std::vector<Platform::Ref<Platform::GameObject>> females;
    int maleIndex = 0;
    int femaleIndex = 0;
    int maxPersonCount = 2;  // placeholder figures before a show may start
    int personCount = 0;
    Platform::Ref<Platform::GameObject> theatreStatusOn;   // shown while ready
    Platform::Ref<Platform::GameObject> theatreStatusOff;  // shown while not ready
    TheatreStatus currStatus = TheatreStatus::READY;

    void SetTheatreStatus(bool flag);
    void EnableMovieTrigger();
    // Starts DisableInterval.
    void DisableInt();
    [[nodiscard]] Platform::Routine DisableInterval();
    void EnablePerson(int id, int gender);
};
