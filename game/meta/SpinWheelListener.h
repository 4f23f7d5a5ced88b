#pragma once
// SpinWheelListener: connects the SpinWheel screen's prize wheel to the game. The first spin of each
// visit is free; after it the spin button asks for a rewarded advert first.
//
// Rules:
//  W1. When the screen becomes active the advert badge (child 1 of spinButton) hides and the handlers
//      subscribe: SpinStart to OnSpinStart, SpinEnd to OnSpinEnd, both lists handed to the wheel's two
//      callback slots, and "Subscribed Events" is logged. Unsubscribing takes the two handlers off
//      the lists (the wheel's slots stay as they are).
//  W2. Spin (the spin button) spins only while the free spin is there; OnRewardedWatch(completed)
//      spins only when completed is true: the entry of a spin paid by an advert. RequestAdvertSpin
//      (wired to the spin button after Spin) asks for a rewarded advert once the free spin is gone and
//      the wheel stands still; an earned reward comes back as OnRewardedWatch(true).
//  W3. SpinStart makes the back and spin buttons non-interactable.
//  W4. SpinEnd(piece): unsubscribes and subscribes again (logging "Subscribed Events"), so each
//      handler is there once for the next spin; the free spin is gone and the badge shows; the
//      piece's Amount is credited at once, so closing the game mid-flight loses nothing; 10 coins fly
//      from the wheel on the registered RoyalCollectingController, and 3 s later (scaled time) the
//      header shows the new balance and both buttons work again. A screen closed before then
//      refreshes the header as it goes.
#include <functional>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PrizeWheel.h"

namespace Platform {
class Button;
}

class SpinWheelListener final : public Platform::MonoBehaviour {
  public:
    static constexpr float kRevealSeconds = 3.0f;
    static constexpr int kFlightIcons = 10;
    static constexpr const char* kSubscribedMessage = "Subscribed Events";

    Platform::Ref<Platform::PrizeWheel> spinWheel;
    Platform::Ref<Platform::Button> backBtn;
    // Child 1 of its transform is the badge that marks the spin as paid by an advert.
    Platform::Ref<Platform::Button> spinButton;
    // The callback lists handed to the wheel's slots.
    Platform::Event<> OnSpinStart;
    Platform::Event<const Platform::PrizeWheelPiece&> OnSpinEnd;
    // The visit's free spin is still there; default true.
    bool isFreeSpin = true;

    void OnEnable() override;
    void OnDisable() override;

    void Spin();
    void OnRewardedWatch(bool completed);
    void RequestAdvertSpin();
    void Back();
    void SpinStart();
    void SpinEnd(const Platform::PrizeWheelPiece& piece);

    void SubscribeEvents();
    void UnsubscribeEvents();

  private:
    void SetBadge(bool shown);
    void SetButtons(bool interactable);
    Platform::Routine Reveal();
    Platform::EventToken _startToken;
    Platform::EventToken _endToken;
    int _pendingReveals = 0;
};
