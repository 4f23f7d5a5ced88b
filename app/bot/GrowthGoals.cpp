// The bot's goals for what the cinema grew (CinemaBot.h lists them in their order). Sections: what it
// sees, screens, thieves and the cleaner, buying, Tickets, the cellar.
#include <charconv>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CinemaBot.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenuTemplates.h"
#include "content/workshop/WorkshopGrowth.h"
#include "content/workshop/WorkshopGrowthAssets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"

namespace Bot {

using namespace Platform;
namespace G = Content::Gameplay;
namespace Screens = Content::Menus;
namespace Workshop = Content::Workshop;

namespace {

constexpr int kBackCapacity = 8;       // goods the character's back holds
constexpr int kStandEnough = 6;        // a stand with this many can wait while the bot earns Tickets
constexpr float kThiefMovedOn = 2.5f;  // metres a thief walks before the bot walks to him afresh

// ---- what it sees ----

// A thief still carrying what he came for: the popcorn box in his hands, or his camera.
bool CarriesLoot(const GameObject& thief) {
    if (thief.transform().Find("Stolen Popcorn")) return true;
    Transform* body = thief.transform().Find("Body");
    Transform* arm = body ? body->Find("RightArm") : nullptr;
    Transform* camera = arm ? arm->Find("Camcorder") : nullptr;
    return camera && camera->gameObject().activeSelf();
}

// The last number written on a sign ("Caramel Popcorn\n100" is 100); -1 without one.
int LastNumber(const std::string& text) {
    const std::size_t start = text.find_last_not_of("0123456789");
    if (start == std::string::npos || start + 1 >= text.size()) return -1;
    int value = -1;
    std::from_chars(text.data() + start + 1, text.data() + text.size(), value);
    return value;
}

struct Priced {
    const char* name;  // what shows until it is bought
    Vector3 at;        // where to stand
    int price;         // Tickets
};
// The Tickets' unlock zones and tool stands, in the order it buys them.
const Priced kTicketBuys[] = {
    {"Sickle Stand Pad", G::kSicklePad, Workshop::kSicklePrice},
    {G::kSecondSackZoneName, G::kSecondSackZone, G::kSecondSackPrice},
    {G::kRunnerZoneName, G::kRunnerZone, Workshop::kRunnerPrice},
    {"Scythe Stand Pad", G::kScythePad, Workshop::kScythePrice},
};

}  // namespace

int CinemaBot::Tickets() {
    return _eyes.Number(G::kTicketsTextName);
}

bool CinemaBot::WantsTickets() {
    for (const Priced& p : kTicketBuys)
        if (_eyes.Sees(p.name)) return true;
    return false;
}

bool CinemaBot::InStoreroom() {
    GameObject* player = _eyes.Player();
    return player && player->transform().position().x < G::kBackyardWestX - 10.0f;
}

bool CinemaBot::ChooseErrand() {
    // The cleaner dozes off about once a minute: after a slap the other errands go first, or the errand
    // that earns Tickets would hardly ever come round.
    const auto others = [this] {
        return ChooseTool() || ChooseZone() || ChooseCellar() || ChooseHarvest() || ChooseSell();
    };
    const bool chosen = _lastErrandWasSlap ? (others() || ChooseSlap()) : (ChooseSlap() || others());
    if (!chosen) return false;
    _lastErrandWasSlap = _goal == "slap";
    _lastErrand = _clock;
    return true;
}

// ---- screens ----

bool CinemaBot::ChooseLevelWon() {
    if (!_eyes.Sees(Screens::kContinueButton)) return false;
    auto steps = Steps();
    Add<TapIfShown>(steps, Screens::kCollectStarsButton);
    Add<Stand>(
        steps,
        [this] {
            GameObject* go = _eyes.Find(Screens::kContinueButton);
            Button* button = go ? go->GetComponent<Button>() : nullptr;
            return !button || button->IsInteractable();
        },
        8.0f);
    Add<TapIfShown>(steps, Screens::kContinueButton);
    Add<Stand>(steps, nullptr, 0.3f);
    Plan("level won", std::move(steps));
    return true;
}

bool CinemaBot::ChooseOffer() {
    if (!_eyes.Sees(G::kUnlockPanelName)) return false;
    auto steps = Steps();
    Add<TapButton>(steps, G::kCloseButtonName);
    Add<Stand>(steps, nullptr, 0.2f);
    Plan("offer", std::move(steps));
    return true;
}

// ---- thieves and the cleaner ----

bool CinemaBot::ChooseCatch() {
    GameObject* player = _eyes.Player();
    const Vector3 at = player->transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* thief : Eyes::All(G::kThiefTag)) {
        if (Blocked(thief) || !CarriesLoot(*thief)) continue;
        const float d = FlatDistance(at, thief->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = thief;
        }
    }
    if (!best) return false;
    // To where he is now; once he has moved on a few metres the walk ends and the next choice walks to
    // where he is then (the walk knows the way round the walls and steps round what is in the way).
    Ref<GameObject> ref = best;
    const Vector3 seen = best->transform().position();
    auto caught = [ref] { return !ref || !CarriesLoot(*ref); };
    auto movedOn = [ref, seen, caught] {
        return caught() || FlatDistance(ref->transform().position(), seen) > kThiefMovedOn;
    };
    auto steps = Steps();
    Add<Walk>(steps, seen, 0.3f, 12.0f, movedOn);
    _target = best;
    Plan("catch", std::move(steps));
    return true;
}

bool CinemaBot::ChooseSlap() {
    GameObject* trigger = _eyes.Find(G::kSlapTriggerName);
    if (!trigger || Blocked(trigger)) return false;
    Ref<GameObject> ref = trigger;
    auto woken = [ref] { return !ref || !ref->activeInHierarchy(); };
    auto steps = Steps();
    Add<Walk>(steps, trigger->transform().position(), 0.4f, 20.0f, woken);
    Add<Stand>(steps, woken, 1.0f);
    _target = trigger;
    Plan("slap", std::move(steps));
    return true;
}

// ---- buying ----

bool CinemaBot::ChooseBuyStation() {
    for (const char* name : {G::kCaramelStationName, G::kRedJuiceStationName}) {
        GameObject* pad = _eyes.Find(name);
        if (!pad || Blocked(pad)) continue;
        const int price = LastNumber(_eyes.Label(std::string(name) + " Sign"));
        if (price < 0 || _eyes.Number(G::kCoinTextName) < price) continue;
        auto steps = Steps();
        Add<Walk>(steps, pad->transform().position(), 0.4f);
        Add<Stand>(
            steps, [this] { return _eyes.Sees(G::kUnlockPanelName); }, 1.5f);
        Add<TapButton>(steps, G::kBuyButtonName, 1.0f);
        Add<Stand>(steps, nullptr, 0.3f);
        _target = pad;
        Plan("buy", std::move(steps));
        return true;
    }
    return false;
}

bool CinemaBot::ChooseZone() {
    for (const Priced& p : {kTicketBuys[1], kTicketBuys[2]}) {
        GameObject* zone = _eyes.Find(p.name);
        if (!zone || Blocked(zone) || Tickets() < p.price) continue;
        const std::string name = p.name;
        auto gone = [this, name] { return !_eyes.Sees(name); };
        auto steps = Steps();
        Add<Walk>(steps, p.at, 0.4f);
        Add<Stand>(steps, gone, 6.0f);
        _target = zone;
        Plan("zone", std::move(steps));
        return true;
    }
    return false;
}

bool CinemaBot::ChooseTool() {
    for (const Priced& p : {kTicketBuys[0], kTicketBuys[3]}) {
        GameObject* pad = _eyes.Find(p.name);
        if (!pad || Blocked(pad) || Tickets() < p.price) continue;
        const std::string name = p.name;
        auto steps = Steps();
        Add<Walk>(steps, p.at, 0.4f);
        Add<Stand>(
            steps, [this, name] { return !_eyes.Sees(name); }, 3.0f);
        _target = pad;
        Plan("tool", std::move(steps));
        return true;
    }
    return false;
}

// ---- Tickets ----

bool CinemaBot::ChooseHarvest() {
    if (!WantsTickets() || _eyes.Sees("Sickle Stand Pad") || _eyes.CountOnPlayer(G::kBackStackName) > 0)
        return false;
    // By the middle stalk of the patch's east side, until some corn is on the back.
    const Vector3 stalk = G::kCornPatch + Vector3{Workshop::kStalkSpacing, 0, 0};
    auto steps = Steps();
    Add<Walk>(steps, stalk, 0.4f);
    Add<Stand>(
        steps, [this] { return _eyes.CountOnPlayer(G::kBackStackName) >= 4; }, 12.0f);
    Add<Walk>(steps, G::kResalePad, 0.4f);
    Add<Stand>(
        steps, [this] { return _eyes.CountOnPlayer(G::kBackStackName) == 0; }, 10.0f);
    Plan("harvest", std::move(steps));
    return true;
}

bool CinemaBot::ChooseSell() {
    // The popcorn machine's surplus: its tray well filled while the stand has enough for a while.
    if (!WantsTickets() || _eyes.CountOnPlayer(G::kBackStackName) > 0) return false;
    if (_eyes.CountOn(G::kPopcornStandSlotsName) < kStandEnough ||
        _eyes.CountOn(G::kPopcornTraySlotsName) < 8)
        return false;
    auto steps = Steps();
    Add<Walk>(steps, G::kPopcornFeeder, 0.4f);
    Add<Stand>(
        steps, [this] { return _eyes.CountOnPlayer(G::kBackStackName) >= kBackCapacity; }, 8.0f);
    Add<Walk>(steps, G::kResalePad, 0.4f);
    Add<Stand>(
        steps, [this] { return _eyes.CountOnPlayer(G::kBackStackName) == 0; }, 10.0f);
    Plan("sell", std::move(steps));
    return true;
}

// ---- the cellar ----

bool CinemaBot::ChooseCellar() {
    // Once, after the first show, while both stands hold enough for a while.
    if (_cellarVisited || _shows == 0 || !_eyes.Sees(G::kCellarDoorName)) return false;
    if (_eyes.CountOn(G::kPopcornStandSlotsName) < 6 || _eyes.CountOn(G::kDrinkBarSlotsName) < 6)
        return false;
    _cellarVisited = true;
    auto steps = Steps();
    Add<Walk>(steps, G::kCellarDoor, 0.3f, 30.0f, [this] { return InStoreroom(); });
    Add<Stand>(
        steps, [this] { return InStoreroom(); }, 2.0f);
    Plan("cellar", std::move(steps));
    return true;
}

// Along the storeroom's tiles, on the far side of what stands in each, to the exit portal.
bool CinemaBot::ChooseStoreroom() {
    GameObject* player = _eyes.Player();
    const Vector3 at = player->transform().position();
    GameObject* exit = nullptr;
    for (GameObject* portal : _eyes.FindAll("Storeroom Portal(Clone)")) {
        Transform* sign = portal->transform().Find("Portal Sign");
        auto* label = sign ? sign->GetComponent<TextMesh>() : nullptr;
        if (label && label->text() == "EXIT") exit = portal;
    }
    if (!exit) return false;
    const Vector3 goal = exit->transform().position();
    // The tile the player has not yet walked through: into it on the side its crates leave free, then to
    // its far end on that side.
    constexpr float kIn = 0.6f, kOut = 5.4f;  // metres along a tile (6 m long) to walk through
    GameObject* next = nullptr;
    for (GameObject* tile : _eyes.FindAll("Storeroom Tile(Clone)")) {
        const float z = tile->transform().position().z;
        if (z + kOut - 0.6f > at.z && z < goal.z && (!next || z < next->transform().position().z))
            next = tile;
    }
    auto steps = Steps();
    auto home = [this] { return !InStoreroom(); };
    if (next) {
        const Vector3 start = next->transform().position();
        // The crates (or the treasure at the end) stand to one side of the tile's middle: pass them
        // on the other, close to the wall.
        constexpr float kBeside = 2.95f;
        float side = kBeside;
        for (int i = 0; i < next->transform().childCount(); ++i) {
            Transform* child = next->transform().GetChild(i);
            const std::string& name = child->gameObject().name;
            if (name.starts_with("Storeroom Group") || name.starts_with("Storeroom Treasure"))
                side = child->position().x > start.x ? -kBeside : kBeside;
        }
        if (at.z < start.z + kIn) Add<Walk>(steps, start + Vector3{side, 0, kIn}, 0.5f, 10.0f, home, true);
        Add<Walk>(steps, start + Vector3{side, 0, kOut}, 0.5f, 10.0f, home, true);
    } else {
        Add<Walk>(steps, goal, 0.2f, 10.0f, home, true);
    }
    Plan("storeroom", std::move(steps));
    return true;
}

}  // namespace Bot
