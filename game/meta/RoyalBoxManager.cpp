/*
 * Runs one open and close cycle of a reward box as a chain: clickBoxes plays the opening and
 * schedules OnOpenComplate, which pops the icons and starts CloseCountdown, which ends in OnClose.
 * The steps share TimeClose and closeStart. The button is switched off at the start of the chain
 * and on again at its end, which keeps cycles started by taps from overlapping.
 */
#include "game/meta/RoyalBoxManager.h"

#include "game/meta/GameConstants.h"
#include "game/meta/RoyalCollectingController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

using namespace Platform;

void RoyalBoxManager::PlaySound() {
    if (PlayerPrefs::GetString(GameConstants::kSoundManagerKey) != "false") return;
    if (auto* source = GetComponent<AudioSource>(); source && source->isActiveAndEnabled()) source->Play();
}

void RoyalBoxManager::SetButton(bool interactable) {
    if (GameObject* box = boxes.get()) {
        if (auto* button = box->GetComponent<Button>()) button->SetInteractable(interactable);
    }
}

void RoyalBoxManager::clickBoxes() {
    if (GameObject* box = boxes.get()) {
        if (auto* animator = box->GetComponent<Animator>()) animator->Play("Open");
    }
    PlaySound();
    SetButton(false);
    Invoke(
        "OnOpenComplate", [this] { OnOpenComplate(); }, 1.0f);
    // CloseCountdown is what lowers this value, and OnOpenComplate starts it a second later, so
    // the 1.3 s are measured from the pop and not from the tap.
    TimeClose = 1.3f;
    if (close) {
        close = false;
        closeStart = false;
    }
}

void RoyalBoxManager::OnOpenComplate() {
    if (!royalCollectsItem.empty()) {
        if (RoyalCollectingController* coins = royalCollectsItem[0].get())
            coins->CollectItem(collectAdd_Coin);
    }
    // Each element is tested by itself, so a box that has only a coin controller still opens and
    // closes normally.
    if (royalCollectsItem.size() > 1) {
        if (RoyalCollectingController* gems = royalCollectsItem[1].get())
            gems->CollectItem(collectAdd_Diamond);
    }
    closeStart = true;
    // One countdown at a time: two running together would both subtract the frame time and close
    // the box in half the time.
    if (!_countdown.IsRunning()) _countdown = StartCoroutine(CloseCountdown());
}

Routine RoyalBoxManager::CloseCountdown() {
    // TimeClose is read afresh every frame, so RoyalItemDisplayer::AddItem can prolong the opening
    // just by writing 1.3 into it.
    while (closeStart) {
        if (TimeClose <= 0.0f) {
            close = true;
            OnClose(true);
            co_return;
        }
        TimeClose -= Time::deltaTime();
        co_await NextFrame{};
    }
}

void RoyalBoxManager::OnClose(bool complateCheck) {
    if (!complateCheck) return;
    if (GameObject* box = boxes.get()) {
        if (auto* animator = box->GetComponent<Animator>()) animator->Play("Close");
    }
    SetButton(true);
    PlaySound();
    close = false;
    closeStart = false;
}
