#include "Behaviours.h"

#include <cmath>

#include "CinemaMap.h"
#include "Eyes.h"
#include "Hands.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace Bot {

using namespace Platform;

namespace {
// How far along the way it must come within this long, or it steps aside.
constexpr float kHeadwaySeconds = 1.5f;
constexpr float kHeadwayMetres = 0.25f;
constexpr float kSidestepSeconds = 0.5f;
constexpr float kPlaceWithin = 0.6f;  // a place on the way counts as passed this close
constexpr float kStillPixels = 0.5f;  // an element moving less in a frame holds still

// The joystick direction that moves the character from `from` towards `to`: the way the target lies
// from the character on screen (the floor's own directions when one of them is off the screen).
// The target is taken at the character's own height: a thing lying on a counter shows higher up the
// screen than the floor under it, and steering at that point walks a character standing right before
// the counter away from it, then back, for ever.
Vector2 ScreenWay(Vector3 from, Vector3 to) {
    Vector2 a, b;
    to.y = from.y;
    if (Eyes::OnScreen(from, a) && Eyes::OnScreen(to, b) && (b - a).magnitude() > 2.0f) return b - a;
    return {to.x - from.x, to.z - from.z};
}
}  // namespace

Progress Walk::Tick(Senses& s) {
    GameObject* player = s.eyes.Player();
    if (!player) return Progress::Failed;
    const Vector3 at = player->transform().position();
    if (!_planned) {
        _route = _direct ? std::vector<Vector3>{_to} : s.map.Route(at, _to);
        _planned = true;
    }
    _elapsed += s.dt;
    if (_arrived && _arrived()) {
        s.hands.Release();
        return Progress::Done;
    }
    if (_elapsed > _limit) {
        s.hands.Release();
        return Progress::Failed;
    }
    while (_next + 1 < _route.size() && FlatDistance(at, _route[_next]) < kPlaceWithin) {
        ++_next;
        _bestDistance = 1e9f;
    }
    const Vector3 target = _route[_next];
    const float distance = FlatDistance(at, target);
    if (_next + 1 == _route.size() && distance <= _within) {
        s.hands.Release();
        return Progress::Done;
    }
    // Headway: a character held up by a corner steps aside for a moment, then goes on.
    if (distance < _bestDistance - kHeadwayMetres) {
        _bestDistance = distance;
        _sinceHeadway = 0;
    } else {
        _sinceHeadway += s.dt;
    }
    if (_sidestep > 0) {
        _sidestep -= s.dt;
        s.hands.Steer(ScreenWay(at, at + _sideways));
        return Progress::Running;
    }
    if (_sinceHeadway > kHeadwaySeconds) {
        const Vector3 way = target - at;
        // Alternate the side, so two tries do not push into the same corner.
        const float sign = static_cast<int>(_elapsed) % 2 == 0 ? 1.0f : -1.0f;
        _sideways = Vector3{-way.z, 0, way.x}.normalized() * sign - way.normalized() * 0.3f;
        _sidestep = kSidestepSeconds;
        _sinceHeadway = 0;
        _bestDistance = 1e9f;
    }
    // Slower on the last metre, so it stops where it means to.
    const float deflection = _next + 1 == _route.size() ? std::clamp(distance / 1.2f, 0.35f, 1.0f) : 1.0f;
    s.hands.Steer(ScreenWay(at, target), deflection);
    return Progress::Running;
}

Progress Stand::Tick(Senses& s) {
    s.hands.Release();
    _elapsed += s.dt;
    if (_until && _until()) return Progress::Done;
    return _elapsed >= _limit ? Progress::Done : Progress::Running;
}

bool Settle::Still(Eyes& eyes, const std::string& name, Vector2& pixel) {
    Vector2 at;
    if (!eyes.CentreOf(name, at)) {
        _seen = false;
        return false;
    }
    const bool still = _seen && (at - _last).magnitude() < kStillPixels;
    _seen = true;
    _last = at;
    const bool inside = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(Screen::width()) &&
                        at.y <= static_cast<float>(Screen::height());
    if (!still || !inside) return false;
    pixel = at;
    return true;
}

Progress TapButton::Tick(Senses& s) {
    _elapsed += s.dt;
    Vector2 pixel;
    if (_settle.Still(s.eyes, _name, pixel)) {
        s.hands.Tap(pixel);
        return Progress::Done;
    }
    return _elapsed >= _limit ? Progress::Failed : Progress::Running;
}

Progress TapIfShown::Tick(Senses& s) {
    _elapsed += s.dt;
    Vector2 pixel;
    if (_settle.Still(s.eyes, _name, pixel)) {
        s.hands.Tap(pixel);
        return Progress::Done;
    }
    // Not there (or gone while it moved), or never settling: nothing to tap.
    if (!_settle.Seen()) return Progress::Done;
    return _elapsed >= _limit ? Progress::Done : Progress::Running;
}

Progress TypeText::Tick(Senses& s) {
    s.hands.Type(_text);
    return Progress::Done;
}

Progress WaitFor::Tick(Senses& s) {
    s.hands.Release();
    if (_until()) return Progress::Done;
    _elapsed += s.dt;
    return _elapsed >= _limit ? Progress::Failed : Progress::Running;
}

}  // namespace Bot
