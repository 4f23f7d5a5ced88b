/*
 * Connects the stored audio and control settings with what the player sees and hears. The switches
 * write a setting through GameConstants, then read it back to update the icon, the button colours
 * or the AudioManager. ApplyMusic and ApplySound are static and work from the stored values alone,
 * so MenuMusic can use ApplySound without a settings screen.
 */
#include "content/menus/SettingsSwitches.h"

#include "content/art/Palette.h"
#include "game/meta/AudioManager.h"
#include "game/meta/GameConstants.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Content::Menus {

using namespace Platform;

void SettingsSwitches::OnEnable() {
    // The stored settings may have changed while the screen was hidden, so its display is
    // refreshed on each enable.
    if (GameObject* icon = soundIcon.get()) icon->SetActive(GameConstants::GetSoundStatus() == 1);
    ShowControls();
}

void SettingsSwitches::ToggleSound() {
    GameConstants::SetSoundStatus(GameConstants::GetSoundStatus() == 1 ? 0 : 1);
    if (GameObject* icon = soundIcon.get()) icon->SetActive(GameConstants::GetSoundStatus() == 1);
    ApplySound();
}

void SettingsSwitches::SetControls(int scheme) {
    GameConstants::SetControlType(scheme);
    ShowControls();
}

void SettingsSwitches::ShowControls() {
    const int scheme = GameConstants::GetControlType();
    const auto mark = [](const Ref<Button>& b, bool chosen) {
        if (Button* button = b.get())
            if (auto* image = button->GetComponent<Image>())
                image->SetColor(chosen ? Art::Palette::kGold : Art::Palette::kAccentDark);
    };
    // A stored value other than 1 counts as joystick, so exactly one of the two is marked as
    // chosen.
    mark(joystickButton, scheme != 1);
    mark(keyboardButton, scheme == 1);
}

void SettingsSwitches::ApplyMusic() {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    if (GameConstants::GetMusicStatus() == 1) {
        audio->PlayBgMusic();
    } else {
        audio->StopMusic();
    }
}

void SettingsSwitches::ApplySound() {
    const bool on = GameConstants::GetSoundStatus() == 1;
    if (AudioManager* audio = AudioManager::instance.get()) {
        if (on) {
            audio->TurnOnSound();
        } else {
            audio->TurnOffSound();
        }
    }
    // Written even when there is no AudioManager, so the preference keeps following the setting.
    PlayerPrefs::SetString(GameConstants::kSoundManagerKey, on ? "false" : "true");
}

void MenuMusic::Start() {
    SettingsSwitches::ApplySound();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayBgMusic();
}

void MenuMusic::OnDestroy() {
    // The AudioManager may already be gone during teardown, hence the check.
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopMusic();
}

}  // namespace Content::Menus
