/*
 * Carries a prize-wheel spin from button press to payout. A free or advert-paid spin starts the
 * wheel, whose callbacks raise the listener's two events; SpinStart then locks the buttons, and
 * SpinEnd stores the prize and starts Reveal, which updates the header and unlocks them.
 * _pendingReveals is shared by SpinEnd, Reveal and OnDisable, and counts header refreshes still
 * owed.
 */
#include "game/meta/SpinWheelListener.h"

#include "game/meta/GameConstants.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/RoyalCollectingController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

using namespace Platform;

void SpinWheelListener::OnEnable() {
    SetBadge(false);
    SubscribeEvents();
}

void SpinWheelListener::OnDisable() {
    UnsubscribeEvents();
    // Zero means the header owes no refresh. Otherwise the waiting Reveal routines end with the
    // closing screen, so their one visible result, the new balance, is shown here instead.
    if (_pendingReveals == 0) return;
    _pendingReveals = 0;
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
}

void SpinWheelListener::SubscribeEvents() {
    _startToken = OnSpinStart.Subscribe(this, [this] { SpinStart(); });
    _endToken = OnSpinEnd.Subscribe(this, [this](const PrizeWheelPiece& piece) { SpinEnd(piece); });
    if (PrizeWheel* wheel = spinWheel.get()) {
        // The wheel keeps these callbacks even after UnsubscribeEvents, so they capture a Ref
        // instead of a bare this: once the listener is destroyed, get() gives null and the call
        // does nothing.
        Ref<SpinWheelListener> self(this);
        wheel->onSpinStart = [self] {
            if (SpinWheelListener* l = self.get()) l->OnSpinStart.Raise();
        };
        wheel->onSpinEnd = [self](const PrizeWheelPiece& piece) {
            if (SpinWheelListener* l = self.get()) l->OnSpinEnd.Raise(piece);
        };
    }
    Debug::Log(kSubscribedMessage, this);
}

void SpinWheelListener::UnsubscribeEvents() {
    OnSpinStart.Unsubscribe(_startToken);
    OnSpinEnd.Unsubscribe(_endToken);
    _startToken = {};
    _endToken = {};
}

void SpinWheelListener::SetBadge(bool shown) {
    Button* button = spinButton.get();
    if (!button || button->transform().childCount() < 2) return;
    button->transform().GetChild(1)->gameObject().SetActive(shown);
}

void SpinWheelListener::SetButtons(bool interactable) {
    if (Button* b = backBtn.get()) b->SetInteractable(interactable);
    if (Button* b = spinButton.get()) b->SetInteractable(interactable);
}

void SpinWheelListener::Spin() {
    if (!isFreeSpin) return;
    if (PrizeWheel* wheel = spinWheel.get()) wheel->Spin();
}

void SpinWheelListener::OnRewardedWatch(bool completed) {
    if (!completed) return;
    if (PrizeWheel* wheel = spinWheel.get()) wheel->Spin();
}

void SpinWheelListener::Back() {
    if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get())
        menus->LoadMenu(Plugin_MenuManager::MenuType::Welcome);
}

void SpinWheelListener::SpinStart() {
    SetButtons(false);
}

void SpinWheelListener::SpinEnd(const PrizeWheelPiece& piece) {
    // Normally reached from inside OnSpinEnd.Raise, so the handler list changes while it is being
    // raised; Event has to tolerate that.
    UnsubscribeEvents();
    SubscribeEvents();
    isFreeSpin = false;
    SetBadge(true);
    // The prize is stored at once; only what the player sees waits for the flight.
    GameConstants::SetCoins(GameConstants::GetCoins() + piece.Amount);
    if (RoyalCollectingController* flight = RoyalCollectingController::_instance()) {
        const Vector3 from = spinWheel ? spinWheel->transform().position() : transform().position();
        flight->CollectItemAtPosition(kFlightIcons, from);
    }
    // Raised before Reveal starts and lowered after its wait: 0 to 1 here, back to 0 three seconds
    // later.
    ++_pendingReveals;
    StartCoroutine(Reveal());
}

Routine SpinWheelListener::Reveal() {
    co_await WaitForSeconds{kRevealSeconds};
    --_pendingReveals;
    if (HeaderBarListener* header = HeaderBarListener::instance.get()) header->UpdateCoins();
    SetButtons(true);
}
