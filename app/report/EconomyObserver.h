#pragma once
// EconomyObserver: watches the running game's economy from outside, as a designer with a notebook
// would, and keeps the figures of the economy report (EconomySummary.h). It reads only what the game
// shows or publishes: the preference store (the balance "Coins", keys that unlock things), saved
// variables (the layer's "Tickets"), public events (unlock zones), public facts of the cinema's parts
// (the show running, the seated count, the stands' stocks, a customer's face bubble), what lies on the
// floor (cash pieces) and log lines. It changes nothing.
//
// Rules:
//  E1. It looks at the start of every frame (FramePhase::Input), so what the last frame did, its
//      queued destruction included, is settled; and once more when the engine shuts down, after the
//      quit notifications.
//  E2. Coins: every change of "Coins" goes through the coin ledger (CoinLedger.h) with the evidence of
//      that frame: cash pieces (objects tagged "Cash") that were lying about and are gone, each worth
//      what its kind pays (ticket cash 5, snack cash 2, the cash pile 100; a kind it does not know pays
//      nothing, so its coins show as unattributed); pieces gone with an unloaded scene are only possible
//      evidence. "Reward N" lines are daily claims of the calendar's amount for day N, "Giving reward
//      to the player: N" lines advert counters' rewards; a prize wheel that stops pays the piece under
//      its pointer; a rewarded advert whose countdown has run out may pay any amount for a second; an
//      integer preference key flipping between 0 and 1 in the same frame as the balance falls is a
//      purchase of that key; the development menu's "Test coins" control sets the balance to 10000 and
//      so pays the difference. An unattributed change logs an error ("Economy: ...").
//  E3. Unlocks: a purchase (E2), a key of the game's unlock stations turning 1, an unlock zone's
//      unlocked event (zones are looked for when a scene loads and every 10 s after) and "Unlocking X"
//      lines; each name is listed once, at its first signal, with how often it unlocked. The stations'
//      keys are listed from the start, unlocked or not.
//  E4. Shows: the flow manager's show flag turning on, with the seated count then. Customers: each
//      customer (tagged "Customer", looked for after each "Spawning" line and every second) is
//      followed; the face it shows as it starts waiting at a stand counts it served or turned away
//      there; once it has shown its last face it counts as served (every face happy) or turned away.
//  E5. Stands: the game manager's four stocks every frame: stock-outs, time empty, the highest count,
//      and a fault when one holds more than its capacity.
//  E6. Samples of coins and Tickets every `sampleSeconds` of unscaled time, and at the end.
#include <memory>
#include <string>
#include <vector>

#include "CoinLedger.h"
#include "EconomySummary.h"
#include "PrefsWatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class GameObject;
class PrizeWheel;
class FullScreenAd;
class Scene;
}  // namespace Platform
namespace Corvane::TillrunEngine::Data {
class IntVariable;
}
namespace Corvane::TillrunEngine::Interactables {
class Unlocker;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}
class CustomerBehaviour;
class FlowManager;
class GameManager;

namespace Report {

class EconomyObserver final : public Platform::EngineSystem {
  public:
    static constexpr unsigned kPhases = Platform::PhaseBit(Platform::FramePhase::Input);
    static constexpr int kOrder = -1000;  // before the input systems: what the last frame left

    explicit EconomyObserver(Platform::Engine& engine);
    ~EconomyObserver() override;
    EconomyObserver(const EconomyObserver&) = delete;
    EconomyObserver& operator=(const EconomyObserver&) = delete;

    // Seconds between two samples of the balances (E6); default 5.
    double sampleSeconds = 5.0;

    void RunPhase(Platform::FramePhase phase) override;
    void OnShutdown() override;

    // Looks now (E1); the engine calls it, tests may too.
    void Observe();
    // What has been seen so far.
    [[nodiscard]] EconomySummary Summary() const;
    [[nodiscard]] const CoinLedger& ledger() const { return _ledger; }
    // What broke a rule so far (E2 unattributed changes and E5 faults), as log-ready lines.
    [[nodiscard]] std::vector<std::string> Problems() const;

  private:
    struct Piece {
        Platform::Ref<Platform::GameObject> object;
        Platform::ObjectId id;
        std::string source;
        int coins = 0;
        bool seen = false;  // in this look
    };
    struct Follower {
        Platform::Ref<CustomerBehaviour> customer;
        Platform::ObjectId id;
        bool atPopcorn = false;
        bool atDrink = false;
        int faces = 0;
        int sad = 0;
        bool counted = false;
    };
    struct Stock {
        Platform::Ref<Corvane::TillrunEngine::Storage::Inventory> inventory;
        std::size_t stand = 0;   // index into _stands
        std::size_t record = 0;  // index into that stand's stocks
        bool empty = true;
    };

    void LookAtScene();
    void LookAtCash(bool sceneChanged);
    void LookAtWheel();
    void LookAtAdvert();
    void LookAtLogLines();
    void LookAtPrefs();
    void LookAtZones();
    void LookAtShows();
    void LookAtCustomers();
    void LookAtStands(double dt);
    void Sample();
    void Unlocked(const std::string& name, const std::string& signal, int price);
    void OnLogLine(const std::string& message);

    Platform::Engine& _engine;
    bool _shutDown = false;
    double _now = 0;
    double _last = -1;  // the previous look's time
    long _frames = 0;   // frames the engine ran it for
    long _looks = 0;    // looks, the last one at shutdown included: the clock of its periodic searches
    double _cinemaSeconds = 0;
    bool _inCinema = false;
    double _nextSample = 0;
    int _sceneLoads = 0;
    int _sceneLoadsSeen = 0;
    bool _sceneChanged = false;  // a scene loaded since the last look

    CoinLedger _ledger;
    PrefsWatch _prefs;
    int _coins = 0;
    bool _settleDue = false;

    std::vector<Piece> _pieces;
    std::vector<Platform::GameObject*> _scratch;

    Platform::Ref<Platform::Button> _testCoins;  // the development menu's "Test coins" control
    bool _testCoinsPressed = false;
    Platform::Ref<Platform::PrizeWheel> _wheel;
    bool _wheelSpinning = false;
    std::weak_ptr<const Platform::FullScreenAd> _creditedAd;  // the advert last counted as watched

    int _logSink = 0;
    std::vector<int> _dailyClaims;     // days of "Reward N" lines since the last look
    std::vector<int> _counterRewards;  // amounts of "Giving reward to the player: N" lines
    std::vector<std::string> _loggedUnlocks;
    bool _customerSpawned = true;
    std::vector<std::string> _zoneUnlocks;  // names of zones that raised their event since the last look
    std::vector<Platform::Ref<Corvane::TillrunEngine::Interactables::Unlocker>> _zones;
    long _nextZoneLook = 0;

    Platform::Ref<FlowManager> _flow;
    bool _showOn = false;
    std::vector<ShowRecord> _shows;

    std::vector<Follower> _followers;
    long _nextCustomerLook = 0;
    int _arrived = 0, _served = 0, _turnedAway = 0;

    Platform::Ref<GameManager> _game;
    std::vector<Stock> _stocks;
    std::vector<StandRecord> _stands;
    std::vector<std::string> _faults;

    Platform::Ref<Corvane::TillrunEngine::Data::IntVariable> _tickets;
    bool _hasTickets = false;
    int _ticketsStart = 0;
    int _ticketsNow = 0;

    std::vector<EconomySample> _samples;
    std::vector<UnlockRecord> _unlocks;
};

}  // namespace Report
