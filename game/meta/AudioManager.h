#pragma once
// AudioManager: the one owner of the background-music source and the sound-effect source of the
// menus and the play scene. It starts and stops the music, switches effects on and off, ducks the
// music and plays the coin sound.
//
// Rules:
//  A1. One live, registered instance: a copy made while a live instance is registered destroys its
//      own scene object and never registers; `instance` reads null once the registered one is gone,
//      and the next copy made registers itself.
//  A2. PlayBgMusic starts the music only while the music setting is on ("Music" = 1) and it has not
//      been started yet: twice in a row starts it once. StopMusic stops it and lets the next
//      PlayBgMusic start it again.
//  A3. The effects source off (TurnOffSound) plays nothing; PlayCollectSound plays the coin over
//      whatever the effects source is playing.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class AudioManager final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::AudioSource> aSourceMusic;
    Platform::Ref<Platform::AudioSource> aSourceSound;
    Platform::AudioClipPtr bgMusic;
    Platform::AudioClipPtr clickSound;  // no one plays it (PlayClickSound does nothing)
    Platform::AudioClipPtr coinSound;
    Platform::AudioClipPtr checkpointSound;  // no one plays it
    // The background music has been started (A2).
    bool isPlayingAlready = false;

    static inline Platform::Ref<AudioManager> instance;

    void Awake() override;

    void PlayBgMusic();
    void StopMusic();
    void TurnOnSound();
    void TurnOffSound();
    void PlayCollectSound();
    // The music at 0.2 of its volume (under a voice-over or an advert), and back at 1.
    void DecreaseVolume();
    void IncreaseVolume();
    // Does nothing: the game's clicks are silent.
    void PlayClickSound();
};
