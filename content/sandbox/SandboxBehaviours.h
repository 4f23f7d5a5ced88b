#pragma once
// The Sandbox's behaviours: the player's movement, bouncing props, the trigger pad, and the
// frame-rate readout (the following camera is content/common/FollowCamera).
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Animator;
class AudioSource;
class CharacterController;
class MeshRenderer;
class RectTransform;
class Rigidbody;
class Text;
class TextMesh;
}  // namespace Platform

namespace Sandbox {

// Moves the player with the "Horizontal" / "Vertical" axes (arrows, WASD, a gamepad stick) or by
// dragging: a press that does not start on the interface sets a centre, and the pointer's offset
// from it steers (full speed at `dragRadius` pixels). The keys do nothing while a text field has
// the keyboard. Up on the screen is +Z in the world. The character turns to face where it walks
// and its animator's "Speed" follows the movement (0 to 1).
class PlayerMover final : public Platform::MonoBehaviour {
  public:
    float speed = 4.0f;          // metres per second at full input
    float turnDegrees = 720.0f;  // per second
    float dragRadius = 80.0f;    // pixels

    void Start() override;
    void Update() override;

    // The movement input of the last frame, x and y in -1..1 (magnitude at most 1).
    [[nodiscard]] Platform::Vector2 input() const { return _input; }

  private:
    Platform::Ref<Platform::CharacterController> _controller;
    Platform::Ref<Platform::Animator> _animator;
    Platform::Vector2 _input;
    Platform::Vector2 _dragOrigin;
    bool _dragging = false;
};

// Gives a falling body back part of its speed when it lands, so props bounce (the physics world has
// no restitution of its own). Below minSpeed a landing stays put.
class Bouncer final : public Platform::MonoBehaviour {
  public:
    float bounciness = 0.6f;  // share of the impact speed kept, 0 to 1
    float minSpeed = 1.0f;    // metres per second
    Platform::AudioClipPtr sound;

    void FixedUpdate() override;
    void OnCollisionEnter(Platform::Collision& collision) override;
    [[nodiscard]] int bounces() const { return _bounces; }

  private:
    // The body's velocity before the step: by the time the contact is reported the solver has
    // already stopped the body.
    Platform::Vector3 _before;
    int _bounces = 0;
};

// A trigger volume that lights up while the player stands in it: its renderer turns activeColor on
// enter and idleColor on exit, a chime plays and `visits` counts the entries. The status text (if
// set) shows the count.
class TriggerPad final : public Platform::MonoBehaviour {
  public:
    Platform::Color idleColor;
    Platform::Color activeColor;
    Platform::Ref<Platform::MeshRenderer> pad;
    Platform::Ref<Platform::Text> status;
    Platform::AudioClipPtr chime;
    std::string playerTag = "Player";

    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    [[nodiscard]] bool occupied() const { return _inside > 0; }
    [[nodiscard]] int visits() const { return _visits; }

  private:
    void Show();
    int _inside = 0;
    int _visits = 0;
};

// Drops the props from their starting places again (the interface's "Drop props" button).
class PropDropper final : public Platform::MonoBehaviour {
  public:
    // Remembers a body and the place it starts from.
    void Add(Platform::Rigidbody& body);
    void DropAll();
    [[nodiscard]] int drops() const { return _drops; }

  private:
    struct Prop {
        Platform::Ref<Platform::Rigidbody> body;
        Platform::Vector3 start;
    };
    std::vector<Prop> _props;
    int _drops = 0;
};

// Keeps this object above a target, turned like the main camera so its text faces the viewer.
class Billboard final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Transform> target;
    Platform::Vector3 offset{0, 2.3f, 0};
    void LateUpdate() override;
};

// What the character says: one line of text with a dark plate behind it, sized to the words, so
// they read over the white screen and the pale floor alike. No words, no plate.
class SpeechBubble final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::TextMesh> words;   // anchored lower centre at this object's origin
    Platform::Ref<Platform::Transform> plate;  // a unit quad (child), scaled round the words
    float padding = 0.12f;                     // local units round the words

    void Say(const std::string& text);
};

// The frame rate, smoothed over about half a second, drawn by the immediate-mode GUI just above the
// top left corner of `above` (the bottom panel), so it never covers the interface at any screen size;
// in the bottom left corner of the screen when there is nothing to sit on.
class FrameRateLabel final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::RectTransform> above;

    void Update() override;
    void OnGUI() override;
    [[nodiscard]] float framesPerSecond() const { return _fps; }

  private:
    float _fps = 0.0f;
};

}  // namespace Sandbox
