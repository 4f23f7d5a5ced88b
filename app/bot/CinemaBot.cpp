// Sections: the frame, the chooser, goals, what it counts.
#include "CinemaBot.h"

#include <algorithm>
#include <limits>

#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/CleaningStation.h"
#include "content/gameplay/GameplayScene.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/menus/MenuTemplates.h"
#include "content/plugin/PluginScene.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/Advertising.h"
#include "platform/services/Consent.h"
#include "platform/ui/Button.h"

namespace Bot {

using namespace Platform;
namespace G = Content::Gameplay;
namespace Menus = Content::MainMenu;
namespace Screens = Content::Menus;

namespace {
constexpr int kBackCapacity = 8;      // goods the character's back holds
constexpr int kStandCapacity = 12;    // goods a stand holds
constexpr int kLowStock = 8;          // a stand with fewer is restocked when there is nothing else to do
constexpr int kVeryLowStock = 4;      // a stand with fewer is restocked before the cash is swept
constexpr float kCashNearby = 4.0f;   // cash this close is picked up before anything but the show
constexpr float kLitterReach = 6.0f;  // litter flies to a hand from within 5.4 to 10.4 m
constexpr float kBlockSeconds = 30.0f;
constexpr float kErrandEvery = 40.0f;  // seconds: an errand goes before the cash sweep at most this often
constexpr size_t kCashPile = 8;        // with more pieces lying about, the cash is swept before restocking
constexpr int kOneTrip = 2;            // litter pieces two hands carry to the bin at once

// Whether a kind of goods goes to the popcorn stand (else to the drink bar).
bool ForPopcornStand(const std::string& kind) {
    return kind == "Popcorn" || kind == "Caramel Popcorn";
}
}  // namespace

CinemaBot::CinemaBot(Engine& engine, BotOptions options)
    : _engine(engine), _options(std::move(options)), _hands(engine) {}

// ---- the frame ----

void CinemaBot::Think() {
    const float dt = Time::unscaledDeltaTime();
    _clock += dt;
    const std::string scene = _eyes.Scene();
    if (scene != _scene) {
        _scene = scene;
        _eyes.Forget();
        _plan.clear();
        _hands.Release();
        _dailyVisited = _wheelVisited = false;
    }
    WatchForShow();
    // The services' screens and the menus come first whatever the plan: a screen over the game takes the
    // taps.
    const bool overlay = ConsentForm::isShowing() || MobileAds::showingAdvert();
    if (overlay && _goal != "services") _plan.clear();
    if (!overlay && (_eyes.Sees(Menus::kNameFieldName) || _eyes.Sees(Screens::kResumeButton)) &&
        _goal != "menus")
        _plan.clear();
    // So do the level-won screen and an offer it did not come for.
    if (!overlay && _eyes.Sees(Screens::kContinueButton) && _goal != "level won") _plan.clear();
    if (!overlay && _eyes.Sees(G::kUnlockPanelName) && _goal != "buy" && _goal != "offer") _plan.clear();
    if (_plan.empty()) Choose();
    if (_plan.empty()) return;
    Senses senses{_eyes, _hands, _map, dt};
    const Progress p = _plan.front()->Tick(senses);
    if (p == Progress::Running) return;
    if (p == Progress::Failed) {
        {
            GameObject* pl = _eyes.Player();
            Vector3 pp = pl ? pl->transform().position() : Vector3{};
            Debug::LogDebug("Bot: gave up on " + _goal + " at " + std::to_string(pp.x) + "," +
                            std::to_string(pp.z) + " t=" + std::to_string(_clock));
        }
        Block(_target.get());
        _plan.clear();
        _hands.Release();
        return;
    }
    _plan.pop_front();
}

// ---- the chooser ----

void CinemaBot::Choose() {
    _target = nullptr;
    if (ChooseServices() || ChooseMenus() || ChooseLevelWon() || ChooseOffer()) return;
    if (_scene != G::kSceneName || !_eyes.Player()) {
        Plan("wait", [] {
            auto steps = Steps();
            Add<Stand>(steps, nullptr, 0.25f);
            return steps;
        }());
        return;
    }
    if (InStoreroom()) {
        if (!ChooseStoreroom())
            Plan("storeroom", [] {
                auto steps = Steps();
                Add<Stand>(steps, nullptr, 0.25f);
                return steps;
            }());
        return;
    }
    // The hall is cleaned by hand after odd shows and by the advert after even ones (by hand too when
    // no advert comes), so both ways are played.
    const bool advertTurn = _shows % 2 == 0;
    if (ChooseShow() || ChooseCatch() || (advertTurn && ChooseClean()) || ChooseBin() || ChooseLitter() ||
        ChooseClean() || ChooseCash(kCashNearby) ||
        (Eyes::All(G::kCashTag).size() > kCashPile && ChooseCash(std::numeric_limits<float>::infinity())) ||
        ChooseBuyStation() || ChooseDeliver() || ChooseStock(kVeryLowStock))
        return;
    // The errands of the cinema's growth (the cleaner, the backyard, the cellar) take the bot away for a
    // while: the cash lying about is swept first, but once in a while an errand goes first even so,
    // since customers keep paying and some cash nearly always lies somewhere.
    const bool errandDue = _clock - _lastErrand > kErrandEvery;
    if ((errandDue && ChooseErrand()) || ChooseCash(std::numeric_limits<float>::infinity()) ||
        ChooseErrand() || ChooseStock(kLowStock, true))
        return;
    auto steps = Steps();
    Add<Stand>(steps, nullptr, 1.0f);
    Plan("idle", std::move(steps));
}

void CinemaBot::Plan(std::string goal, std::vector<std::unique_ptr<Behaviour>> steps) {
    if (goal != _goal) Debug::LogDebug("Bot: " + goal);
    _goal = std::move(goal);
    for (auto& s : steps) _plan.push_back(std::move(s));
}

// ---- goals ----

bool CinemaBot::ChooseServices() {
    auto steps = Steps();
    if (Button* accept = ConsentForm::showingAcceptButton()) {
        Add<TapButton>(steps, accept->gameObject().name);
        Add<Stand>(steps, nullptr, 0.2f);
    } else if (FullScreenAd* ad = MobileAds::showingAdvert()) {
        // Watched to the end (a rewarded one pays), then closed once its close button shows.
        Button* close = ad->closeButton();
        if (!close) return false;
        Add<Stand>(
            steps,
            [ad] {
                if (MobileAds::showingAdvert() != ad) return true;  // gone by itself
                const Button* c = ad->closeButton();
                return c && c->gameObject().activeInHierarchy();
            },
            60.0f);
        Add<TapIfShown>(steps, close->gameObject().name);
        Add<Stand>(steps, nullptr, 0.2f);
    } else {
        return false;
    }
    Plan("services", std::move(steps));
    return true;
}

bool CinemaBot::ChooseMenus() {
    auto steps = Steps();
    if (_eyes.Sees(Menus::kNameFieldName)) {
        Add<TapButton>(steps, Menus::kNameFieldName);
        Add<Stand>(steps, nullptr, 0.05f);
        Add<TypeText>(steps, _options.cinemaName);
        Add<Stand>(steps, nullptr, 0.05f);
        Add<TapButton>(steps, Menus::kNameSaveButtonName);
        Add<Stand>(steps, nullptr, 0.1f);
    } else if (_eyes.Sees(Screens::kResumeButton)) {
        Add<TapButton>(steps, Screens::kResumeButton);
        Add<Stand>(steps, nullptr, 0.1f);
    } else if (_eyes.Sees(Screens::kPlayButton) && _scene == "MainMenu" &&
               !_eyes.Sees(Content::Plugin::kLoadingScreenName)) {
        return ChooseMainMenu(steps);
    } else {
        return false;
    }
    Plan("menus", std::move(steps));
    return true;
}

bool CinemaBot::BackWorks() {
    GameObject* back = _eyes.Find(Screens::kBackButton);
    Button* button = back ? back->GetComponent<Button>() : nullptr;
    return button && button->IsInteractable();
}

bool CinemaBot::ChooseMainMenu(std::vector<std::unique_ptr<Behaviour>>& steps) {
    // Back works again once the coins have landed (3 s after a claim or a spin's stop).
    const auto backWorks = [this] { return BackWorks(); };
    if (!_dailyVisited) {
        _dailyVisited = true;
        Add<TapButton>(steps, Screens::kDailyButton);
        Add<Stand>(steps, nullptr, 0.3f);
        Add<TapIfShown>(steps, "Claim Button");
        Add<Stand>(steps, nullptr, 0.2f);
        Add<Stand>(steps, backWorks, 5.0f);
        Add<TapButton>(steps, Screens::kBackButton);
        Add<Stand>(steps, nullptr, 0.3f);
        Plan("daily reward", std::move(steps));
        return true;
    }
    if (!_wheelVisited) {
        _wheelVisited = true;
        Add<TapButton>(steps, Screens::kWheelButton);
        Add<Stand>(steps, nullptr, 0.3f);
        Add<TapButton>(steps, Screens::kSpinButton);
        Add<Stand>(steps, nullptr, 0.2f);
        Add<Stand>(steps, backWorks, 10.0f);
        Add<TapButton>(steps, Screens::kBackButton);
        Add<Stand>(steps, nullptr, 0.3f);
        Plan("prize wheel", std::move(steps));
        return true;
    }
    Add<TapButton>(steps, Screens::kPlayButton);
    Add<Stand>(steps, nullptr, 0.3f);
    Add<TapButton>(steps, "Character 0");
    Add<Stand>(steps, nullptr, 0.5f);
    Plan("menus", std::move(steps));
    return true;
}

bool CinemaBot::Carries(const std::string& kind) {
    GameObject* player = _eyes.Player();
    Transform* back = player ? player->transform().Find(G::kBackStackName) : nullptr;
    if (!back) return false;
    for (int i = 0; i < back->childCount(); ++i)
        if (back->GetChild(i)->gameObject().name.starts_with(kind)) return true;
    return false;
}

// A kind on the back that its stand has room for ("" when none).
std::string CinemaBot::DeliverableKind() {
    for (const char* kind : {"Popcorn", "Caramel Popcorn", "Blue Drink", "Red Drink"}) {
        const std::string slots = ForPopcornStand(kind) ? G::kPopcornStandSlotsName : G::kDrinkBarSlotsName;
        if (Carries(kind) && _eyes.CountOn(slots) < kStandCapacity) return kind;
    }
    return {};
}

int CinemaBot::HandsHolding() {
    return (_eyes.CountOnPlayer(G::kLeftHandName) > 0 ? 1 : 0) +
           (_eyes.CountOnPlayer(G::kRightHandName) > 0 ? 1 : 0);
}

void CinemaBot::Deliver(std::vector<std::unique_ptr<Behaviour>>& steps, const std::string& kind) {
    const bool popcorn = ForPopcornStand(kind);
    const Vector3 pad = popcorn ? G::kPopcornCollector : G::kDrinkCollector;
    const std::string slots = popcorn ? G::kPopcornStandSlotsName : G::kDrinkBarSlotsName;
    Add<Walk>(steps, pad, 0.4f);
    // Until the back is empty, or the stand has taken nothing for a while (it is full).
    auto watch = std::make_shared<std::pair<int, float>>(-1, 0.0f);
    Add<Stand>(
        steps,
        [this, slots, watch] {
            if (_eyes.CountOnPlayer(G::kBackStackName) == 0) return true;
            const int onStand = _eyes.CountOn(slots);
            if (onStand != watch->first) {
                watch->first = onStand;
                watch->second = _clock;
            }
            return _clock - watch->second > 2.0f;
        },
        12.0f);
}

bool CinemaBot::ChooseBin() {
    const int held = HandsHolding();
    if (held == 0) return false;
    const bool notReady = _eyes.Label(G::kStatusLabelName) == "NOT READY";
    bool loose = false;
    for (GameObject* piece : Eyes::All(G::kLitterTag))
        loose = loose || (!piece->transform().parent() && !Blocked(piece));
    if (held < 2 && loose && notReady) return false;
    auto steps = Steps();
    // The bin empties the back too: goods go to their stand first while it has room; the rest is lost.
    if (const std::string kind = DeliverableKind(); !kind.empty()) {
        Deliver(steps, kind);
        Plan("deliver before binning", std::move(steps));
        return true;
    }
    Add<Walk>(steps, G::kTrashCan, 0.3f);
    Add<Stand>(
        steps, [this] { return HandsHolding() == 0; }, 1.0f);
    Add<Walk>(steps, Vector3{G::kTrashCan.x + 2.0f, 0, G::kTrashCan.z - 1.2f}, 0.5f);
    Plan("bin", std::move(steps));
    return true;
}

bool CinemaBot::ChooseShow() {
    GameObject* trigger = _eyes.Find(G::kMovieTriggerName);
    if (!trigger) return false;
    auto steps = Steps();
    Add<Walk>(steps, trigger->transform().position(), 0.4f);
    Add<Stand>(
        steps, [this] { return _eyes.Sees(G::kMovieScreenName); }, 1.0f);
    _target = trigger;
    Plan("show", std::move(steps));
    return true;
}

bool CinemaBot::ChooseClean() {
    GameObject* station = _eyes.Find(G::kCleaningStationName);
    const bool wanted = station && !Blocked(station) && _eyes.Sees(G::kCleaningCaptionName) &&
                        _eyes.Label(G::kStatusLabelName) == "NOT READY" && LitterOnTheFloor() > kOneTrip;
    const bool offered = _eyes.Sees(G::kCleaningOfferName);
    if (!wanted && !offered) return false;
    auto steps = Steps();
    if (!wanted) {
        Add<TapButton>(steps, G::kCleaningNoButtonName);
        Add<Stand>(steps, nullptr, 0.1f);
        Plan("close the cleaning offer", std::move(steps));
        return true;
    }
    if (!offered) {
        // From just outside its volume, so walking in opens the offer.
        Add<Walk>(steps, G::kCleaningStation + Vector3{0, 0, -2.2f}, 0.5f);
        Add<Walk>(steps, G::kCleaningStation, 0.4f);
        Add<WaitFor>(
            steps, [this] { return _eyes.Sees(G::kCleaningOfferName); }, 1.5f);
    }
    Add<TapButton>(steps, G::kCleaningWatchButtonName);
    // Then the advert is watched to the end by the services goal; none coming means none to watch now.
    Add<WaitFor>(
        steps, [] { return MobileAds::showingAdvert() != nullptr; }, 2.0f);
    _target = station;
    Plan("clean", std::move(steps));
    return true;
}

int CinemaBot::LitterOnTheFloor() {
    int loose = 0;
    for (GameObject* piece : Eyes::All(G::kLitterTag)) loose += piece->transform().parent() ? 0 : 1;
    return loose;
}

bool CinemaBot::ChooseLitter() {
    if (HandsHolding() >= 2 || _eyes.Label(G::kStatusLabelName) != "NOT READY") return false;
    GameObject* player = _eyes.Player();
    const Vector3 at = player->transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* piece : Eyes::All(G::kLitterTag)) {
        if (piece->transform().parent() || Blocked(piece)) continue;
        const float d = FlatDistance(at, piece->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = piece;
        }
    }
    if (!best) return false;
    auto steps = Steps();
    const Vector3 piece = best->transform().position();
    if (bestDistance < 5.5f) {
        // Too near for it to see the character: step back towards the hall door first.
        Vector3 away = Vector3{at.x - piece.x, 0, at.z - piece.z};
        if (away.magnitude() < 0.1f) away = {0, 0, -1};
        Add<Walk>(steps, piece + away.normalized() * 7.5f, 0.8f, 8.0f);
    }
    Ref<GameObject> ref = best;
    auto taken = [ref] { return !ref || ref->transform().parent() != nullptr; };
    Add<Walk>(steps, piece, kLitterReach, 20.0f, taken);
    Add<Stand>(steps, taken, 2.0f);
    _target = best;
    Plan("litter", std::move(steps));
    return true;
}

bool CinemaBot::ChooseDeliver() {
    const std::string kind = DeliverableKind();
    if (kind.empty()) return false;
    auto steps = Steps();
    Deliver(steps, kind);
    Plan("deliver", std::move(steps));
    return true;
}

// How well a stand is stocked: what it holds, or, by kind once its second kind is unlocked (customers
// then ask for either as often), twice what it holds of the scarcer kind.
int CinemaBot::StandStock(bool popcornStand, bool byKind) {
    const std::string stand = popcornStand ? G::kPopcornStandSlotsName : G::kDrinkBarSlotsName;
    if (!byKind || !_eyes.Sees(popcornStand ? G::kCaramelFeederName : G::kRedDispenserFeederName))
        return _eyes.CountOn(stand);
    return 2 * std::min(_eyes.CountOn(stand, popcornStand ? "Popcorn" : "Blue Drink"),
                        _eyes.CountOn(stand, popcornStand ? "Caramel Popcorn" : "Red Drink"));
}

bool CinemaBot::ChooseStock(int below, bool byKind) {
    const int popcorn = StandStock(true, byKind);
    const int drinks = StandStock(false, byKind);
    if (std::min(popcorn, drinks) >= below) return false;
    const bool forPopcorn = popcorn <= drinks;
    if (_eyes.CountOnPlayer(G::kBackStackName) >= kBackCapacity) return false;
    // Each stand has a second source once it is unlocked: the kind the stand holds fewer of is fetched,
    // from the other source while its own has nothing ready; with both kinds even, the source with more
    // ready.
    const char* secondFeeder = forPopcorn ? G::kCaramelFeederName : G::kRedDispenserFeederName;
    const char* secondTray = forPopcorn ? G::kCaramelTraySlotsName : G::kRedDispenserTraySlotsName;
    const std::string firstTray = forPopcorn ? G::kPopcornTraySlotsName : G::kDispenserTraySlotsName;
    bool second = false;
    if (_eyes.Sees(secondFeeder)) {
        const std::string stand = forPopcorn ? G::kPopcornStandSlotsName : G::kDrinkBarSlotsName;
        const int onFirst = _eyes.CountOn(stand, forPopcorn ? "Popcorn" : "Blue Drink");
        const int onSecond = _eyes.CountOn(stand, forPopcorn ? "Caramel Popcorn" : "Red Drink");
        const int readyFirst = _eyes.CountOn(firstTray), readySecond = _eyes.CountOn(secondTray);
        second = onSecond == onFirst ? readySecond > readyFirst : onSecond < onFirst;
        if (second && readySecond == 0 && readyFirst > 0) second = false;
        if (!second && readyFirst == 0 && readySecond > 0) second = true;
    }
    const Vector3 pad = second ? (forPopcorn ? G::kCaramelFeeder : G::kRedDispenserFeeder)
                               : (forPopcorn ? G::kPopcornFeeder : G::kDispenserFeeder);
    auto steps = Steps();
    Add<Walk>(steps, pad, 0.4f);
    auto watch = std::make_shared<std::pair<int, float>>(-1, 0.0f);
    Add<Stand>(
        steps,
        [this, watch] {
            const int carried = _eyes.CountOnPlayer(G::kBackStackName);
            if (carried >= kBackCapacity) return true;
            if (carried != watch->first) {
                watch->first = carried;
                watch->second = _clock;
            }
            // The machine makes more as it goes; with some on the back, a long pause means go.
            return carried > 0 && _clock - watch->second > 3.0f;
        },
        14.0f);
    Plan(forPopcorn ? "stock popcorn" : "stock drinks", std::move(steps));
    return true;
}

bool CinemaBot::ChooseCash(float within) {
    GameObject* player = _eyes.Player();
    const Vector3 at = player->transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* piece : Eyes::All(G::kCashTag)) {
        if (Blocked(piece)) continue;
        const float d = FlatDistance(at, piece->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = piece;
        }
    }
    if (!best || bestDistance > within) return false;
    auto steps = Steps();
    Ref<GameObject> ref = best;
    auto taken = [ref] { return !ref || !ref->activeInHierarchy(); };
    Add<Walk>(steps, best->transform().position(), 0.3f, 10.0f, taken);
    Add<Stand>(steps, taken, 0.3f);
    _target = best;
    Plan("cash", std::move(steps));
    return true;
}

// ---- what it counts ----

bool CinemaBot::Blocked(GameObject* go) const {
    for (const auto& [ref, until] : _blocked)
        if (ref.get() == go && until > _clock) return true;
    return false;
}

void CinemaBot::Block(GameObject* go) {
    if (!go) return;
    std::erase_if(_blocked, [this](const auto& b) { return !b.first || b.second <= _clock; });
    _blocked.emplace_back(go, _clock + kBlockSeconds);
}

int CinemaBot::SeatsFilled() {
    int filled = 0;
    const std::vector<GameObject*> customers = Eyes::All(G::kCustomerTag);
    for (int i = 1; i <= G::kChairRows * G::kChairsPerRow; ++i) {
        GameObject* chair = _eyes.Find(G::kChairPrefix + std::to_string(i));
        if (!chair) continue;
        const Vector3 seat = chair->transform().position();
        for (GameObject* c : customers) {
            if (FlatDistance(c->transform().position(), seat) < 0.3f) {
                ++filled;
                break;
            }
        }
    }
    return filled;
}

void CinemaBot::WatchForShow() {
    const bool on = _scene == G::kSceneName && _eyes.Sees(G::kMovieScreenName);
    if (on && !_screenWasOn) {
        ++_shows;
        Debug::Log("Bot: show " + std::to_string(_shows) + " started with " + std::to_string(SeatsFilled()) +
                   " seats filled, " + std::to_string(_eyes.Number(G::kCoinTextName)) + " coins");
    }
    _screenWasOn = on;
}

// ---- the system ----

CinemaBot& BotSystem::Start(BotOptions options) {
    if (!_bot) _bot = std::make_unique<CinemaBot>(_engine, std::move(options));
    return *_bot;
}

void BotSystem::RunPhase(FramePhase) {
    if (_bot) _bot->Think();
}

}  // namespace Bot
