#pragma once
// FastCleanTheatre: the play scene's cleaning station. While the hall is not ready it offers to make it
// ready at once in exchange for watching a rewarded advert.
//
// Rules:
//  C1. Every frame: while theatreHandler's currStatus is NOTREADY the station's own mesh renderer is
//      enabled and textObj active; otherwise the renderer is disabled and textObj inactive.
//  C2. A body tagged "Player" entering the station's trigger volume while the hall is NOTREADY
//      activates popUpToShow. While the hall is ready, entering does nothing.
//  C3. CleanTheatre (the pop-up's yes button) asks the advert facade for a rewarded advert
//      (RequestRewardedAdvert, so AD_Wrapper::instance's gates apply). Only when the advert reports the
//      reward earned (watched to the end) does FlowManager::instance's SetTheatreReady run, and then
//      popUpToShow is deactivated. A skipped, failed or refused advert changes nothing: the hall stays
//      not ready and the pop-up stays open.
//  C4. No (the pop-up's no button) deactivates popUpToShow.
//  C5. A station gone by the time the advert pays (its scene unloaded) is not called; the hall is then
//      gone too.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class MeshRenderer;
}  // namespace Platform

class TheaterHandler;

class FastCleanTheatre final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<TheaterHandler> theatreHandler;
    Platform::Ref<Platform::GameObject> popUpToShow;  // the offer, with its two buttons
    Platform::Ref<Platform::GameObject> textObj;      // the caption shown with the station

    void Awake() override;
    void Update() override;  // C1
    void OnTriggerEnter(Platform::Collider& other) override;

    void CleanTheatre();  // C3
    void No();            // C4

    // Whether the hall is NOTREADY now.
    [[nodiscard]] bool HallNeedsCleaning() const;

  private:
    void OnAdvertWatched();

    Platform::Ref<Platform::MeshRenderer> _body;  // the station's own renderer
};
