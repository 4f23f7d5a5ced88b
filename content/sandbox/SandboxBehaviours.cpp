// The Sandbox's behaviours. Sections: player; props; trigger pad; dropping and
// billboards; speech bubble; frame rate.
#include "content/sandbox/SandboxBehaviours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Font.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Sandbox {

using namespace Platform;

// ---- player ----

void PlayerMover::Start() {
    _controller = GetComponent<CharacterController>();
    _animator = GetComponent<Animator>();
}

// The drag, when there is one, replaces the axis input rather than adding to it. The result is cut
// to length 1 and kept in `_input`, and the same vector then drives the walk, the turn and the
// animator, so the three cannot disagree within a frame.
void PlayerMover::Update() {
    // While the player types into a text field its letters (W, A, S, D) are words, not steps.
    const bool typing = EventSystem::current().isTextEntryFocused();
    Vector2 in = typing ? Vector2{} : Vector2{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    const Vector2 pointer{Input::mousePosition().x, Input::mousePosition().y};
    if (Input::GetMouseButtonDown(0)) {
        // A press on a button or field is the interface's, not a drag.
        const int pointerId = Input::touchCount() > 0 ? Input::GetTouch(0).fingerId : kMouseLeftPointerId;
        // Decided once, at the press: a press that began on the interface stays ignored even if
        // the pointer then slides off it.
        _dragging = !EventSystem::current().IsPointerOverGameObject(pointerId);
        _dragOrigin = pointer;
    }
    if (!Input::GetMouseButton(0)) _dragging = false;
    if (_dragging) {
        // The floor of 1 keeps a zero `dragRadius` from dividing by zero. At 80 pixels, an offset
        // of 40 gives 0.5, half speed; 160 gives 2, which the clamp below cuts to 1.
        Vector2 drag = (pointer - _dragOrigin) / std::max(1.0f, dragRadius);
        // Under a tenth of the radius (8 pixels at 80) the drag counts as a resting pointer and
        // the keys still apply.
        if (drag.magnitude() > 0.1f) in = drag;
    }
    // Two keys held at once give (1, 1), length 1.41; scaled down to about 0.71 each, a diagonal
    // is no faster than a straight walk. Shorter inputs keep their length for slow walking.
    if (in.magnitude() > 1.0f) in = in.normalized();
    _input = in;

    const Vector3 velocity = Vector3{in.x, 0, in.y} * speed;
    if (CharacterController* cc = _controller.get()) (void)cc->SimpleMove(velocity);
    // A near-zero input has no usable direction, so the character keeps the facing it had when it
    // stopped.
    if (in.magnitude() > 0.05f) {
        const Quaternion facing = Quaternion::LookRotation({in.x, 0, in.y});
        transform().SetRotation(
            Quaternion::RotateTowards(transform().rotation(), facing, turnDegrees * Time::deltaTime()));
    }
    if (Animator* a = _animator.get()) a->SetFloat("Speed", in.magnitude());
}

// ---- props ----

void Bouncer::FixedUpdate() {
    if (auto* body = GetComponent<Rigidbody>()) _before = body->velocity();
}

// Replaces the part of the velocity along the contact normal and leaves the sliding part alone. A
// body falling at 5 onto a still floor has `into` 5; with `bounciness` 0.6 it leaves at 3 upwards.
void Bouncer::OnCollisionEnter(Collision& collision) {
    auto* body = GetComponent<Rigidbody>();
    if (!body || collision.contactCount() == 0) return;
    const Vector3 normal = collision.GetContact(0).normal;  // towards this body
    Vector3 other;
    if (Rigidbody* o = collision.rigidbody()) other = o->velocity();
    // Positive when the bodies were closing in on each other; the minus is there because the
    // normal points towards this body.
    const float into = -Vector3::Dot(_before - other, normal);
    if (into < minSpeed) return;
    Vector3 v = body->velocity();
    const float along = Vector3::Dot(v, normal);
    // Away from the surface at the kept share of the impact speed.
    v += normal * (into * bounciness - along);
    body->SetVelocity(v);
    ++_bounces;
    if (sound) {
        if (auto* source = GetComponent<AudioSource>(); source && source->isActiveAndEnabled()) {
            // Volume grows with the impact: 4 metres per second plays at half, 8 and above at
            // full.
            source->PlayOneShot(sound, std::min(1.0f, into / 8.0f));
        }
    }
}

// ---- trigger pad ----

void TriggerPad::Start() {
    Show();
}

void TriggerPad::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(playerTag)) return;
    // A count rather than a flag, so overlapping entries by tagged colliders make one visit and
    // one chime, and the pad stays lit until the last has left.
    if (_inside++ == 0) {
        ++_visits;
        if (chime) {
            if (auto* source = GetComponent<AudioSource>(); source && source->isActiveAndEnabled()) {
                source->PlayOneShot(chime);
            }
        }
    }
    Show();
}

void TriggerPad::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(playerTag)) return;
    // Held at zero, since a negative count would make the next entry miss its visit and leave the
    // pad dark.
    _inside = std::max(0, _inside - 1);
    Show();
}

void TriggerPad::Show() {
    if (MeshRenderer* r = pad.get()) r->material()->SetColor(occupied() ? activeColor : idleColor);
    if (Text* t = status.get()) {
        t->SetText(std::string(occupied() ? "On the pad" : "Off the pad") +
                   " - visits: " + std::to_string(_visits));
    }
}

// ---- dropping and billboards ----

void PropDropper::Add(Rigidbody& body) {
    // The starting place is wherever the body is at this call, so add it before it begins to fall.
    _props.push_back({&body, body.transform().position()});
}

void PropDropper::DropAll() {
    for (const Prop& p : _props) {
        Rigidbody* body = p.body.get();
        if (!body) continue;
        // Each drop tilts the props further, so they land differently: the first has no tilt, the
        // second 15 and 30 degrees, the third 30 and 60.
        body->transform().SetPositionAndRotation(p.start,
                                                 Quaternion::Euler({15.0f * _drops, 30.0f * _drops, 0}));
        // Without clearing both velocities the motion of the last fall would carry into this one.
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->WakeUp();
    }
    ++_drops;
}

void Billboard::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    transform().SetPosition(t->position() + offset);
    // Copies the camera's rotation instead of aiming at its position, which keeps the text
    // parallel to the screen even near its edges.
    if (Camera* camera = Camera::main()) transform().SetRotation(camera->transform().rotation());
}

// ---- speech bubble ----

void SpeechBubble::Say(const std::string& text) {
    TextMesh* t = words.get();
    if (!t) return;
    t->SetText(text);
    Transform* p = plate.get();
    if (!p) return;
    const auto font = Gfx::Font::Default();
    p->gameObject().SetActive(!text.empty() && font);
    if (text.empty() || !font) return;
    // The font measures in the units it is drawn at; measuring at 100 per line keeps precision.
    const float line = t->lineHeight();
    // Scales the measured width to the line height: 250 measured with a line of 0.3 gives 0.75.
    const float width = font->MeasureLine(text, 100.0f) / 100.0f * line;
    // The plate is a unit quad, so its scale is its size: 0.75 by 0.3 with padding 0.12 becomes
    // 0.99 by 0.54.
    p->SetLocalScale({width + 2 * padding, line + 2 * padding, 1});
    p->SetLocalPosition({0, line * 0.5f, 0.02f});  // just behind the words, seen from the camera
}

// ---- frame rate ----

void FrameRateLabel::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    const float now = 1.0f / dt;
    // The first reading is taken whole; later ones are blended by frame length. At 60 fps, one
    // frame of 0.1 seconds reads 10 with weight 0.2, giving 50. The cap at 1 stops frames over
    // half a second from overshooting.
    _fps = _fps <= 0.0f ? now : _fps + (now - _fps) * std::min(1.0f, dt * 2.0f);
}

void FrameRateLabel::OnGUI() {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f fps", static_cast<double>(_fps));
    constexpr float kHeight = 28.0f;  // pixels
    const float screenHeight = static_cast<float>(Screen::height());
    Rect at(10, screenHeight - kHeight - 6, 140, kHeight);
    if (RectTransform* panel = above.get()) {
        const Rect r = panel->worldRect();  // origin bottom left; GUI space has it top left
        // Flips the panel's top edge into GUI space: on a screen 1000 high with the panel's top at
        // 200, the label starts at 770 and ends at 798, 2 pixels above the panel.
        at = Rect(r.xMin(), screenHeight - r.yMax() - kHeight - 2, 140, kHeight);
    }
    GUI::Label(at, text);
}

}  // namespace Sandbox
