#pragma once
// RoyalBoxManager: a reward box. A tap opens it (animator state "Open", a sound, the button off), it
// pops its coins and diamonds 1 s later, and it closes itself (state "Close", the button on again)
// 1.3 s after that: 2.3 s after the tap, unless a counter it fills keeps it open (RoyalItemDisplayer).
// The box only shows a reward; it credits nothing.
//
// Rules:
//  B1. clickBoxes: state "Open"; the box's own sound; the box's button not interactable, so a second
//      tap is impossible until it closes; OnOpenComplate after 1 s (scaled time); TimeClose = 1.3; a
//      close already done is forgotten (close and closeStart cleared).
//  B2. OnOpenComplate pops collectAdd_Coin icons on royalCollectsItem[0] and collectAdd_Diamond on
//      royalCollectsItem[1], then starts the close countdown (closeStart).
//  B3. While closeStart holds, each frame TimeClose loses the frame time; once it is at most 0, close
//      is set and OnClose(true) runs.
//  B4. OnClose(false) does nothing; OnClose(true): state "Close", the button interactable, the sound,
//      close and closeStart cleared.
//  B5. The sound plays only while the preference string "SoundManager" holds exactly "false".
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class RoyalCollectingController;

class RoyalBoxManager final : public Platform::MonoBehaviour {
  public:
    // Icons popped by an opening.
    int collectAdd_Coin = 0;
    int collectAdd_Diamond = 0;
    // The box: its object carries an Animator (states "Open", "Close"), a Button and the graphics.
    Platform::Ref<Platform::GameObject> boxes;
    // Element 0 pops coins, element 1 diamonds.
    std::vector<Platform::Ref<RoyalCollectingController>> royalCollectsItem;
    // Seconds left before the box closes; default 1.3.
    float TimeClose = 1.3f;
    bool close = false;
    // The close countdown runs.
    bool closeStart = false;

    void clickBoxes();
    void OnOpenComplate();
    void OnClose(bool complateCheck);

  private:
    Platform::Routine CloseCountdown();
    void PlaySound();
    void SetButton(bool interactable);
    Platform::Coroutine _countdown;
};
