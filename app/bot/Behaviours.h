#pragma once
// The bot's small behaviours, each run a frame at a time until it reports done (or gives up):
//  - Walk: along the map's route to a point, steering the joystick towards the next place as it shows
//    on screen; a character that makes no headway for a while steps aside and tries again.
//  - WaitFor: the joystick let go until a condition holds; gives up if it does not within a time.
//  - Stand: the joystick let go until a condition on screen holds, or a time has passed.
//  - TapButton: a tap on an interface element once it shows and holds still (a menu panel slides in:
//    a tap while it moves would land beside the button, as a player's would).
//  - TapIfShown: a tap on an interface element if it shows now, once it holds still; done either way
//    (also when it goes before it settles).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Bot {

class CinemaMap;
class Eyes;
class Hands;

enum class Progress { Running, Done, Failed };

struct Senses {
    Eyes& eyes;
    Hands& hands;
    const CinemaMap& map;
    float dt;  // seconds this frame
};

class Behaviour {
  public:
    virtual ~Behaviour() = default;
    virtual Progress Tick(Senses& s) = 0;
};

// A plan's steps, built with Add.
inline std::vector<std::unique_ptr<Behaviour>> Steps() {
    return {};
}
template <class B, class... A>
void Add(std::vector<std::unique_ptr<Behaviour>>& steps, A&&... args) {
    steps.push_back(std::make_unique<B>(std::forward<A>(args)...));
}

class Walk final : public Behaviour {
  public:
    // `within`: how close to the last point counts as there, metres; `limit`: seconds before giving up.
    // `arrived`, when given, ends the walk early (what it went for has happened: a piece was taken).
    // `direct`: straight to the point, off the map (in a storeroom, which the map does not know).
    Walk(Platform::Vector3 to, float within = 0.35f, float limit = 25.0f, std::function<bool()> arrived = {},
         bool direct = false)
        : _to(to), _within(within), _limit(limit), _arrived(std::move(arrived)), _direct(direct) {}
    Progress Tick(Senses& s) override;

  private:
    Platform::Vector3 _to;
    float _within;
    float _limit;
    std::function<bool()> _arrived;
    bool _direct;
    std::vector<Platform::Vector3> _route;
    std::size_t _next = 0;
    bool _planned = false;
    float _elapsed = 0;
    float _sinceHeadway = 0;
    float _bestDistance = 1e9f;
    float _sidestep = 0;
    Platform::Vector3 _sideways;
};

class Stand final : public Behaviour {
  public:
    // Done once `until` holds (checked every frame) or after `limit` seconds; `until` may be empty.
    Stand(std::function<bool()> until, float limit) : _until(std::move(until)), _limit(limit) {}
    Progress Tick(Senses& s) override;

  private:
    std::function<bool()> _until;
    float _limit;
    float _elapsed = 0;
};

// Where an element's centre shows, once it has held still since the last look (it moved less than
// half a pixel in a frame) and lies on the screen.
class Settle {
  public:
    // True with `pixel` set when the element of that name is on screen and still.
    bool Still(Eyes& eyes, const std::string& name, Platform::Vector2& pixel);
    [[nodiscard]] bool Seen() const { return _seen; }

  private:
    Platform::Vector2 _last;
    bool _seen = false;
};

class TapButton final : public Behaviour {
  public:
    explicit TapButton(std::string name, float limit = 5.0f) : _name(std::move(name)), _limit(limit) {}
    Progress Tick(Senses& s) override;

  private:
    std::string _name;
    float _limit;
    float _elapsed = 0;
    Settle _settle;
};

class TapIfShown final : public Behaviour {
  public:
    explicit TapIfShown(std::string name, float limit = 3.0f) : _name(std::move(name)), _limit(limit) {}
    Progress Tick(Senses& s) override;

  private:
    std::string _name;
    float _limit;
    float _elapsed = 0;
    Settle _settle;
};

class TypeText final : public Behaviour {
  public:
    explicit TypeText(std::string text) : _text(std::move(text)) {}
    Progress Tick(Senses& s) override;

  private:
    std::string _text;
};

class WaitFor final : public Behaviour {
  public:
    // Done once `until` holds (checked every frame); Failed after `limit` seconds without it.
    WaitFor(std::function<bool()> until, float limit) : _until(std::move(until)), _limit(limit) {}
    Progress Tick(Senses& s) override;

  private:
    std::function<bool()> _until;
    float _limit;
    float _elapsed = 0;
};

}  // namespace Bot
