/*
 * Drives one source for looping music and another for one-shot effects. isPlayingAlready ties
 * PlayBgMusic and StopMusic together, while switching effects off disables their source, which
 * PlayCollectSound checks before playing. A missing source makes the playback and volume calls do
 * nothing.
 */
#include "game/meta/AudioManager.h"

#include "game/meta/GameConstants.h"
#include "game/meta/SingleInstance.h"
#include "platform/core/GameObject.h"

using namespace Platform;

void AudioManager::Awake() {
    RegisterSingleInstance(instance, this);
}

void AudioManager::PlayBgMusic() {
    if (GameConstants::GetMusicStatus() != 1 || isPlayingAlready) return;
    AudioSource* source = aSourceMusic.get();
    if (!source) return;
    source->SetLoop(true);
    source->SetClip(bgMusic);
    source->Play();
    // Set only after Play, so a call that found no source can be repeated later.
    isPlayingAlready = true;
}

void AudioManager::StopMusic() {
    if (AudioSource* source = aSourceMusic.get()) source->Stop();
    isPlayingAlready = false;
}

void AudioManager::TurnOnSound() {
    if (AudioSource* source = aSourceSound.get()) source->SetEnabled(true);
}

void AudioManager::TurnOffSound() {
    if (AudioSource* source = aSourceSound.get()) source->SetEnabled(false);
}

void AudioManager::PlayCollectSound() {
    AudioSource* source = aSourceSound.get();
    if (source && source->isActiveAndEnabled() && coinSound) source->PlayOneShot(coinSound);
}

void AudioManager::DecreaseVolume() {
    // The volume is set, not multiplied, so repeated calls do not make it quieter and a single
    // IncreaseVolume restores it fully.
    if (AudioSource* source = aSourceMusic.get()) source->SetVolume(0.2f);
}

void AudioManager::IncreaseVolume() {
    if (AudioSource* source = aSourceMusic.get()) source->SetVolume(1.0f);
}

void AudioManager::PlayClickSound() {}
