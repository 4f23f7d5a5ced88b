#pragma once
// RoyalCollectingAnimation: one reward icon (a coin or a diamond) that bursts away from where it was
// popped and is then drawn into its destination, shrinking as it goes. Made and reused by a
// RoyalCollectingController; positions are those of its overlay canvas (screen pixels).
//
// Rules (t is animation time: game seconds * _animationSpeed):
//  R1. StartAnimation waits 0.2 s, then marks the icon running, shows its image and starts the
//      motion. Starting it again first ends the motion it had (an icon moves one way at a time).
//  R2. Burst: one direction is drawn, x = (r1 - 0.5) * _moveHorizontalFactor and y = moveUpFactor
//      (Going_Up) or (r2 - 0.5) * moveUpFactor (Explosive), pixels per physics step; each step moves
//      the icon by (x, y * speed) (Going_Up) or (x * speed, y * speed) (Explosive), speed falling as
//      e^(-4 t / _expansionDuration), until t reaches _expansionDuration.
//  R3. Collect: from where the burst ended, t runs again from 0 to 1 and the icon moves that share of
//      the way to the destination's current position while its scale closes in on its scale at the
//      start of the phase divided by _scaleDiminutionFactor.
//  R4. Sound: Start_Beginning asks the controller for the collecting sound when the motion starts;
//      End_The_Collect asks for it on arrival and then destroys the icon's object. Either way the
//      icon then stops running and hides its image.
//  R5. A destination or controller that has gone ends the motion where it is (the icon hides).
// With the defaults the burst and the collect each take about 0.5 s: an icon lands about 1.2 s after
// it was popped.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Image;
class Transform;
}  // namespace Platform

class RoyalCollectingController;
class RoyalItemDisplayer;

class RoyalCollectingAnimation final : public Platform::MonoBehaviour {
  public:
    enum class PLAY_SOUND_MODE { None = 0, Start_Beginning = 1, End_The_Collect = 2 };
    enum class EXPANSION_MODE { Going_Up = 0, Explosive = 1 };

    // Vertical burst per physics step, pixels (or its random range in Explosive mode); default 8.
    float moveUpFactor = 8.0f;
    // Range of the random sideways burst per physics step, pixels; default 3.
    float _moveHorizontalFactor = 3.0f;
    // The icon ends at its scale divided by this; default 2.
    float _scaleDiminutionFactor = 2.0f;
    // Length of the burst in animation time; default 1.
    float _expansionDuration = 1.0f;
    // Animation time per second of game time; default 2.
    float _animationSpeed = 2.0f;
    // The visible icon, shown only while it animates.
    Platform::Ref<Platform::Image> _image;
    bool _animationRunning = false;

    // Set by Initialize.
    Platform::Ref<RoyalCollectingController> Royal_collectinController;
    Platform::Ref<Platform::Transform> _itemDisplayerTransform;
    Platform::Ref<RoyalItemDisplayer> _itemDisplayer;  // the destination's counter, if it has one
    PLAY_SOUND_MODE _playSoundMode = PLAY_SOUND_MODE::None;
    EXPANSION_MODE _expansionMode = EXPANSION_MODE::Going_Up;

    void Initialize(Platform::Transform& destination, Platform::Transform& parent,
                    Platform::Vector3 localPosition, Platform::Vector3 localScale,
                    PLAY_SOUND_MODE playSoundMode, EXPANSION_MODE expansionMode,
                    RoyalCollectingController& collectingEffectController);
    void StartAnimation();

  private:
    Platform::Routine Run();
    Platform::Routine CollectMotion();
    void Hide();
};
