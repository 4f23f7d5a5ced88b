#pragma once
// MenuMotion: the interface widgets as the menus use them, with their authored values in one place.
//
// Rules:
//   1. A menu's panel slides in from off screen each time the menu is shown (UIAnimatorOld, on the
//      real-time clock, so it also comes in while game time is stopped): kSlideSpeed of the remaining
//      way per second, at rest (within a canvas unit of its place) about 0.9 s after it appears.
//      Add the slide while building a template: the pose the element has once the template is placed
//      is its place.
//   2. The main action of a screen pulses (UIImpulse): it grows by kPulseGrowth in about 0.3 s, snaps
//      back and waits kPulseDelay before the next pulse. It grows about its centre, so a tap meant for
//      it lands the same whenever it comes.
//   3. A title in rainbow colours runs round the colour circle once in 1 / kRainbowSpeed seconds.
//   4. Whoever taps by position (the bot, the scenario tests) waits until the element holds still.
#include "game/ui_widgets/UIAnimatorOld.h"

namespace Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

class ColorAnimator;
class UIImpulse;

namespace Content::Menus {

using SlideFrom = UIAnimatorOld::PosAnimType;

inline constexpr float kSlideSpeed = 8.0f;      // share of the remaining way per second
inline constexpr float kPulseGrowth = 0.08f;    // of the authored size
inline constexpr float kPulseSpeed = 0.4f;      // scale units per second of the physics clock
inline constexpr float kPulseDelay = 1.2f;      // seconds of the physics clock between two pulses
inline constexpr float kRainbowSpeed = 0.125f;  // hue per second: once round in 8 s

// Slides `element` in from `from` every time it becomes active.
UIAnimatorOld* SlideIn(Platform::RectTransform& element, SlideFrom from);
// Makes `button` pulse to invite a press.
UIImpulse* Pulse(Platform::GameObject& button);
// Runs `title`'s colour round the hue circle.
ColorAnimator* Rainbow(Platform::Text& title);

}  // namespace Content::Menus
