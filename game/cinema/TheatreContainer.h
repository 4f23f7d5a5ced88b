#pragma once
// TheatreContainer: single-instance holder of the halls and of the large cash pile. ToggleCash(false)
// hides the pile and plays the container's audio source once (the pick-up sound); ToggleCash(true)
// shows it again (nothing in the game calls that; an interface button may).
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class TheaterHandler;

class TheatreContainer final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<TheatreContainer> instance;

    // Authored.
    std::vector<Platform::Ref<TheaterHandler>> theatres;  // no operation reads it
    Platform::Ref<Platform::GameObject> cash;             // the large cash pile

    void Awake() override;
    void ToggleCash(bool flag);
};

// MovieController: single-instance holder of a theatre identifier; nothing reads the value.
class MovieController final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<MovieController> instance;
    int movieTheatreId = 0;

    void Awake() override;
    void StartMovie(int id) { movieTheatreId = id; }
};
