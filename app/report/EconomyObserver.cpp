// Sections: set-up, the look, coins, unlocks, shows and customers, stands, samples and the summary.
#include "EconomyObserver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "content/boot/SaveAssets.h"
#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenuTemplates.h"
#include "game/cinema/CashPieces.h"
#include "game/cinema/CustomerBehaviour.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "game/meta/GameConstants.h"
#include "game/meta/RewardedAdCounter.h"
#include "layer/data/IntVariable.h"
#include "layer/interactables/Unlocker.h"
#include "layer/items/ItemDefinition.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PrizeWheel.h"

namespace Report {

using namespace Platform;
using Corvane::TillrunEngine::Data::IntVariable;
using Corvane::TillrunEngine::Interactables::Unlocker;
using Corvane::TillrunEngine::Storage::Inventory;
namespace G = Content::Gameplay;

namespace {

// Events are recognised by these exact texts in the log, so rewording a line in the game makes its
// event go unnoticed here.
constexpr const char* kDailyPrefix = "Reward ";
constexpr const char* kUnlockingPrefix = "Unlocking ";
constexpr const char* kSpawningLine = "Spawning";
constexpr double kAdvertPaysWithin = 1.0;  // seconds after a rewarded advert's countdown ran out
// These intervals are measured in _looks, which Observe raises once per call, so their length in
// seconds follows the frame rate.
constexpr long kZoneLookFrames = 600;      // frames between two looks for unlock zones (10 s)
constexpr long kCustomerLookFrames = 60;   // frames between two looks for customers
constexpr long kWheelLookFrames = 15;      // frames between two looks for a prize wheel
constexpr std::size_t kMaxFaults = 20;

// Source names of the coin ledger, as the report lists them.
constexpr const char* kTicketCash = "ticket cash";
constexpr const char* kSnackCash = "snack cash";
constexpr const char* kCashPile = "cash pile";
constexpr const char* kDailyReward = "daily reward";
constexpr const char* kPrizeWheel = "prize wheel";
constexpr const char* kAdverts = "adverts";
constexpr const char* kPurchases = "purchases";
constexpr const char* kTestCoins = "test coins";

// The development menu's control that sets the balance (WelcomeMenuListener::GetTestCoins: to 10000).
constexpr const char* kTestCoinsButton = "Test Coins Button";
constexpr int kTestCoinsBalance = 10000;

// A whole number at the end of a line after `prefix`, or false.
bool NumberAfter(const std::string& line, const char* prefix, int& out) {
    const std::string_view p(prefix);
    if (!line.starts_with(p) || line.size() == p.size()) return false;
    const char* first = line.data() + p.size();
    const char* last = line.data() + line.size();
    // The number has to reach the end of the line: "Reward 3" gives 3, while "Reward 3 coins"
    // gives false, although out may already hold 3 by then. Callers may use out only after true.
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

// The coins a cash piece pays and the ledger's name for it; 0 for a kind the report does not know.
std::pair<const char*, int> CashKind(const GameObject& piece) {
    if (piece.GetComponent<CollectCash>()) return {kTicketCash, CollectCash::kCoins};
    if (piece.GetComponent<PopcornCashHandler>()) return {kSnackCash, PopcornCashHandler::kCoins};
    if (piece.GetComponent<DrinksCashHandler>()) return {kSnackCash, DrinksCashHandler::kCoins};
    if (piece.GetComponent<Cash>()) return {kCashPile, Cash::kCoins};
    // With 0 coins the piece is still tracked, but LookAtCash gives the ledger no evidence for it.
    return {"unknown cash", 0};
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

}  // namespace

// ---- set-up ----

EconomyObserver::EconomyObserver(Engine& engine) : _engine(engine) {
    // The sink only sorts lines into queues; the next Observe turns them into evidence, so that a
    // settlement sees them together with the balance they changed.
    _logSink = Debug::AddSink([this](const LogEntry& e) { OnLogLine(e.message); });
    SceneManager::sceneLoaded().Subscribe(this, [this](Scene&) { ++_sceneLoads; });
    // These two unlocks get their rows up front, so the summary lists them even when they never
    // happen. LookAtPrefs also searches these rows to tell an unlock of an earlier run from one of
    // this run.
    for (const char* key : {GameConstants::kCaramelPopcornKey, GameConstants::kRedJuiceKey}) {
        UnlockRecord r;
        r.name = key;
        r.signal = "preference";
        _unlocks.push_back(r);
    }
}

// The sink captures this, so it must be removed before the object goes. It outlives OnShutdown,
// but lines queued after that are not read, because Observe then returns at once.
EconomyObserver::~EconomyObserver() {
    Debug::RemoveSink(_logSink);
}

void EconomyObserver::OnShutdown() {
    // One last look catches what changed since the last frame, such as a balance written while
    // quitting. It has to precede _shutDown, which turns Observe off. Summary and Problems only
    // read members, so they still work afterwards.
    Observe();
    _shutDown = true;
    SceneManager::sceneLoaded().UnsubscribeOwner(this);
    for (const Ref<Unlocker>& zone : _zones)
        if (Unlocker* u = zone.get()) u->_onUnlocked.RemoveListeners(this);
    if (Button* button = _testCoins.get()) button->onClick.RemoveListeners(this);
    _zones.clear();
}

void EconomyObserver::RunPhase(FramePhase) {
    ++_frames;
    Observe();
}

void EconomyObserver::OnLogLine(const std::string& message) {
    int n = 0;
    // The order of the tests matters: a line that is the daily prefix plus a whole number counts
    // as a daily claim, and the advert counter's prefix is tried only when that fails.
    if (message == kSpawningLine) {
        _customerSpawned = true;
    } else if (NumberAfter(message, kDailyPrefix, n)) {
        _dailyClaims.push_back(n);
    } else if (NumberAfter(message, RewardedAdCounter::kRewardPrefix, n)) {
        _counterRewards.push_back(n);
    } else if (message.starts_with(kUnlockingPrefix) &&
               message.size() > std::string_view(kUnlockingPrefix).size()) {
        _loggedUnlocks.push_back(message.substr(std::string_view(kUnlockingPrefix).size()));
    }
}

// ---- the look ----

void EconomyObserver::Observe() {
    // One look has a fixed order. The scene comes first, then everything that yields coin
    // evidence, with the balance read on the way, then the settlement. Evidence added after Settle
    // would miss the change it explains and count against the next one. Zones, shows, customers,
    // stands and samples come last because they give the ledger nothing.
    if (_shutDown) return;
    _now = Time::unscaledTimeAsDouble();
    // _last below 0 marks the first look, which has no earlier one to measure from. A clock that
    // steps back counts as no time passed.
    const double dt = _last < 0 ? 0.0 : std::max(0.0, _now - _last);
    // _inCinema still holds the previous look's answer here, so the elapsed time goes to the scene
    // that was active when the interval began.
    if (_inCinema) _cinemaSeconds += dt;
    ++_looks;
    // Comparing counters instead of setting a flag makes several loads between two looks count as
    // one change.
    _sceneChanged = _sceneLoads != _sceneLoadsSeen;
    _sceneLoadsSeen = _sceneLoads;
    LookAtScene();
    LookAtCash(_sceneChanged);
    LookAtWheel();
    LookAtAdvert();
    LookAtPrefs();
    LookAtLogLines();
    // A look settles only when preferences changed or coin evidence arrived. The second condition
    // starts the ledger on the first look, even if nothing happened.
    if (_settleDue || !_ledger.started()) {
        const Settlement& s = _ledger.Settle(_coins, _now);
        _settleDue = false;
        // A purchase's detail is the preference key, and its amount is negative: a key that took
        // -250 is recorded with a price of 250. For a key that already has a row, this adds the
        // price to that row.
        for (const CoinEvidence& e : s.attributed)
            if (e.source == kPurchases) Unlocked(e.detail, "preference", -e.amount);
        if (s.unattributed != 0) {
            // Settle appends to this list whenever it leaves something unattributed, so back()
            // exists and belongs to this settlement.
            const UnattributedChange& u = _ledger.unattributed().back();
            Debug::LogError("Economy: " + std::string(u.amount > 0 ? "+" : "") + std::to_string(u.amount) +
                            " coins that nothing seen explains (" + std::to_string(u.before) + " to " +
                            std::to_string(u.after) + " at " + Seconds(u.seconds) + " s; seen: " + u.seen +
                            ")");
        }
    }
    LookAtZones();
    LookAtShows();
    LookAtCustomers();
    LookAtStands(dt);
    Sample();
    _last = _now;
}

void EconomyObserver::LookAtScene() {
    const Scene* scene = SceneManager::GetActiveScene();
    _inCinema = scene && scene->name() == G::kSceneName;
    // The remainder 1 makes the very first look search, and then every 60th look until the
    // variable is found.
    if (!_tickets && _looks % 60 == 1) {
        if (auto* tickets = Assets::Find<IntVariable>(Content::Boot::kTicketsName)) {
            _tickets = tickets;
            // The start value is taken once only. If the variable goes away and is found again,
            // the count goes on from the first start, and _ticketsNow keeps its last value in
            // between.
            if (!_hasTickets) _ticketsStart = tickets->RuntimeValue();
            _hasTickets = true;
        }
    }
    if (IntVariable* tickets = _tickets.get()) _ticketsNow = tickets->RuntimeValue();
}

// ---- coins ----

void EconomyObserver::LookAtCash(bool sceneChanged) {
    GameObject::FindGameObjectsWithTag(G::kCashTag, _scratch);
    // Mark and sweep: every known piece is unmarked, those still found by tag are marked again,
    // and those left unmarked have gone. Pieces are matched by id, not by position in the list.
    for (Piece& p : _pieces) p.seen = false;
    for (GameObject* go : _scratch) {
        const ObjectId id = go->id();
        auto known =
            std::find_if(_pieces.begin(), _pieces.end(), [id](const Piece& p) { return p.id == id; });
        if (known != _pieces.end()) {
            known->seen = true;
            continue;
        }
        const auto [source, coins] = CashKind(*go);
        _pieces.push_back({go, id, source, coins, true});
    }
    for (const Piece& p : _pieces) {
        if (p.seen || p.coins == 0) continue;
        // Gone (destroyed, or hidden like the pile) since the last look.
        if (sceneChanged) {
            // After a scene load a missing piece may have been unloaded instead of taken, so its
            // coins only may have been paid. Without a load, its going counts as payment.
            _ledger.Perhaps(p.source, p.coins);
        } else {
            _ledger.Expect(p.source, p.coins);
        }
        // Settles even if the balance stayed the same, so that a piece that went without paying
        // shows up as a negative rest.
        _settleDue = true;
    }
    // A hidden pile is forgotten here. When it shows again it is entered as a new piece and can
    // pay once more.
    std::erase_if(_pieces, [](const Piece& p) { return !p.seen; });
}

void EconomyObserver::LookAtWheel() {
    if (!_testCoins && !_inCinema && _looks % kWheelLookFrames == 0) {
        GameObject* go = GameObject::Find(kTestCoinsButton);
        if (Button* button = go ? go->GetComponent<Button>() : nullptr) {
            _testCoins = button;
            // The press is only noted; LookAtLogLines makes the evidence from it on the next look.
            button->onClick.AddListener(this, [this] { _testCoinsPressed = true; });
        }
    }
    PrizeWheel* wheel = _wheel.get();
    if (!wheel && !_inCinema && _looks % kWheelLookFrames == 0) {
        wheel = FindObjectOfType<PrizeWheel>();
        _wheel = wheel;
        // Starting from the wheel's present state means a spin already under way is still caught
        // when it stops, while a wheel at rest is not taken for one that has just stopped.
        _wheelSpinning = wheel && wheel->IsSpinning();
    }
    if (!wheel) return;
    const bool spinning = wheel->IsSpinning();
    // The prize is read on the one look where the wheel goes from spinning to still, so each spin
    // gives its evidence once.
    if (_wheelSpinning && !spinning) {
        const int at = wheel->PieceAtPointer();
        if (at >= 0 && at < static_cast<int>(wheel->pieces.size())) {
            const PrizeWheelPiece& piece = wheel->pieces[static_cast<std::size_t>(at)];
            _ledger.Expect(kPrizeWheel, piece.Amount, piece.label);
            _settleDue = true;
        }
    }
    _wheelSpinning = spinning;
}

void EconomyObserver::LookAtAdvert() {
    const FullScreenAd* ad = MobileAds::showingAdvert();
    if (!ad) {
        _creditedAd.reset();
        return;
    }
    const bool rewarded =
        ad->format() == AdFormat::Rewarded || ad->format() == AdFormat::RewardedInterstitial;
    // A finished advert can stay on screen for many looks. _creditedAd remembers which one has
    // been allowed for, so it gives open evidence once per showing; it is reset when no advert
    // shows, so the same object can count again later.
    if (!rewarded || _creditedAd.lock().get() == ad || ad->secondsLeft() > 0.0f) return;
    // Watched to the end: its reward has been paid to the game, which may turn it into coins.
    _creditedAd = ad->weak_from_this();
    // If the countdown is seen at 0 at 12.0 s, a gain settled up to and including 13.0 s can still
    // go to this advert. The reward of an advert counter is exact evidence under the same source
    // name, entered in LookAtLogLines.
    _ledger.Allow(kAdverts, +1, _now + kAdvertPaysWithin, AdFormatName(ad->format()));
}

void EconomyObserver::LookAtLogLines() {
    for (int day : _dailyClaims) {
        // The day is also the index into the reward table, less one, so numbers outside 1 to 7 are
        // dropped before the lookup.
        if (day >= 1 && day <= 7) {
            _ledger.Expect(kDailyReward, Content::Menus::kDailyRewards[day - 1],
                           "Reward " + std::to_string(day));
            _settleDue = true;
        }
    }
    for (int reward : _counterRewards) {
        _ledger.Expect(kAdverts, reward, "advert counter");
        _settleDue = true;
    }
    for (const std::string& name : _loggedUnlocks) Unlocked(name, "log", 0);
    if (_testCoinsPressed) {
        // The control replaces the balance: it pays (or takes) the difference.
        _ledger.Expect(kTestCoins, kTestCoinsBalance - _ledger.balance(), "Test coins");
        _settleDue = true;
        _testCoinsPressed = false;
    }
    _dailyClaims.clear();
    _counterRewards.clear();
    _loggedUnlocks.clear();
}

void EconomyObserver::LookAtPrefs() {
    const std::vector<PrefChange>& changes = _prefs.Look();
    // Without a fresh reading, _coins keeps its last value and no change is reported.
    if (!_prefs.readLastTime()) return;
    _coins = _prefs.Int(GameConstants::kCoinsKey, GameConstants::kCoinsDefault);
    _settleDue = _settleDue || !changes.empty();
    for (const PrefChange& c : changes) {
        if (c.key == GameConstants::kCoinsKey) continue;
        // -1 is only a fallback for a missing value. Testing c.before as well lets a key that did
        // not exist before count as flipped, while a stored -1 does not.
        const int before = c.IntBefore(-1), after = c.IntAfter(-1);
        // A flag flipped between 0 and 1 (a station's key turning 1, a character's lock turning 0): what
        // a purchase writes. Keys that were already set before the first look are the earlier runs'.
        const bool flipped = (before == 0 || before == 1 || (before == -1 && !c.before)) &&
                             (after == 0 || after == 1) && before != after;
        if (!flipped) continue;
        // The evidence ends at this very moment, so it serves only the settlement of this look,
        // which the changed key has already made due. A flip that cost nothing simply lapses.
        if (_ledger.started()) _ledger.Allow(kPurchases, -1, _now, c.key);
        for (UnlockRecord& u : _unlocks) {
            if (u.name != c.key) continue;
            // Before the ledger starts, every key found is reported as a change. A 1 seen then was
            // set by an earlier run and is marked so, without an unlock time.
            if (!_ledger.started() && after == 1) u.beforeRun = true;
            // This call cannot grow _unlocks while the loop walks it, because the row with this
            // name has just been found. The price follows from the settlement, if coins were
            // spent.
            if (_ledger.started() && after == 1) Unlocked(c.key, "preference", 0);
        }
    }
}

// ---- unlocks ----

void EconomyObserver::Unlocked(const std::string& name, const std::string& signal, int price) {
    // One unlock can be reported by the log, a preference and a zone, so reports with the same
    // name share one row. The first report sets the time and, for a new row, the signal; later
    // ones can add a price.
    auto it = std::find_if(_unlocks.begin(), _unlocks.end(),
                           [&name](const UnlockRecord& u) { return u.name == name; });
    if (it == _unlocks.end()) {
        UnlockRecord u;
        u.name = name;
        u.signal = signal;
        _unlocks.push_back(std::move(u));
        // Found again after push_back, which may have moved the rows and left the old iterator
        // invalid.
        it = _unlocks.end() - 1;
    }
    if (it->seconds < 0) {
        it->seconds = _now;
        it->cinemaSeconds = _cinemaSeconds;
        it->times = 1;
    } else if (signal == "unlock zone" && it->signal == signal) {
        ++it->times;  // a repeated zone unlocks again; other signals of the same unlock are that unlock
    }
    // Reports without a price pass 0 and must not wipe out a price found earlier.
    if (price > 0) it->price = price;
}

void EconomyObserver::LookAtZones() {
    // The names queued by the listeners are handled on every look, before the early return that
    // spaces out the search for new zones.
    for (const std::string& name : _zoneUnlocks) Unlocked(name, "unlock zone", 0);
    _zoneUnlocks.clear();
    if (_looks < _nextZoneLook && !_sceneChanged) return;
    _nextZoneLook = _looks + kZoneLookFrames;
    std::erase_if(_zones, [](const Ref<Unlocker>& z) { return !z; });
    for (Unlocker* zone : FindObjectsOfType<Unlocker>(true)) {
        // A zone already listened to is skipped, since a second listener would count each of its
        // unlocks twice.
        if (std::any_of(_zones.begin(), _zones.end(),
                        [zone](const Ref<Unlocker>& z) { return z.get() == zone; }))
            continue;
        _zones.emplace_back(zone);
        Ref<GameObject> object(&zone->gameObject());
        // The listener holds a Ref to the object, not a bare pointer, and reads its name when the
        // unlock happens. It is registered under this, which is how OnShutdown removes it.
        zone->_onUnlocked.AddListener(this, [this, object] {
            if (GameObject* go = object.get()) _zoneUnlocks.push_back(go->name);
        });
    }
}

// ---- shows and customers ----

void EconomyObserver::LookAtShows() {
    FlowManager* flow = FlowManager::instance.get();
    if (flow != _flow.get()) {
        _flow = flow;
        // With a new FlowManager the present state becomes the baseline, so a show already playing
        // is not counted as a start.
        _showOn = flow && flow->isPlayingMovie;
    }
    if (!flow) return;
    if (flow->isPlayingMovie && !_showOn) _shows.push_back({_now, flow->GetCustomerList()});
    _showOn = flow->isPlayingMovie;
}

void EconomyObserver::LookAtCustomers() {
    if (!_inCinema) {
        // Customers still being followed are let go when the cinema scene is left. They stay among
        // the arrivals but are counted neither as served nor as turned away.
        _followers.clear();
        return;
    }
    // A spawn line in the log triggers a search at once; the timed search picks up customers no
    // line announced.
    if (_customerSpawned || _looks >= _nextCustomerLook) {
        _customerSpawned = false;
        _nextCustomerLook = _looks + kCustomerLookFrames;
        GameObject::FindGameObjectsWithTag(G::kCustomerTag, _scratch);
        for (GameObject* go : _scratch) {
            const ObjectId id = go->id();
            if (std::any_of(_followers.begin(), _followers.end(),
                            [id](const Follower& f) { return f.id == id; }))
                continue;
            auto* customer = go->GetComponent<CustomerBehaviour>();
            if (!customer) continue;
            Follower f;
            f.customer = customer;
            f.id = id;
            _followers.push_back(f);
            ++_arrived;
        }
    }
    for (Follower& f : _followers) {
        CustomerBehaviour* c = f.customer.get();
        if (!c || f.counted) continue;
        for (std::size_t stand = 0; stand < 2; ++stand) {
            const bool waiting = stand == 0 ? c->WaitingForPopcorn() : c->WaitingForDrink();
            bool& was = stand == 0 ? f.atPopcorn : f.atDrink;
            // Only the start of a wait counts. The face is judged once at that moment, and was
            // then holds the state until the customer stops waiting.
            if (waiting && !was) {
                // The face it shows as it starts to wait says whether the stand had its snack.
                const Image* face = c->statusFace.get();
                // The sprite must be set, or a face without one would equal an unset sadFace and
                // count as sad.
                const bool sad = face && face->sprite() && face->sprite() == c->sadFace;
                ++f.faces;
                f.sad += sad ? 1 : 0;
                // _stands stays empty until LookAtStands, which runs later in the look, first
                // meets a GameManager. Its order there, popcorn then drinks, has to match the
                // stand index used here.
                if (stand < _stands.size()) ++(sad ? _stands[stand].turnedAway : _stands[stand].served);
            }
            was = waiting;
        }
        // The customer is judged at the second wait: one sad face out of two counts as turned
        // away, two others as served. One who goes earlier is only an arrival.
        if (f.faces >= 2) {
            f.counted = true;
            ++(f.sad > 0 ? _turnedAway : _served);
        }
    }
    std::erase_if(_followers, [](const Follower& f) { return !f.customer; });
}

// ---- stands ----

void EconomyObserver::LookAtStands(double dt) {
    GameManager* game = _inCinema ? GameManager::instance.get() : nullptr;
    if (game && game != _game.get()) {
        // A new GameManager brings new inventories, so the live list is rebuilt, but the records
        // in _stands are kept and found again by kind. Figures therefore add up over several
        // visits to the cinema.
        _game = game;
        _stocks.clear();
        if (_stands.empty()) _stands = {{"Popcorn stand", 0, 0, {}}, {"Drink bar", 0, 0, {}}};
        const struct {
            std::size_t stand;
            const Ref<Inventory>& inventory;
            const Ref<GameManager::ItemDefinition>& kind;
        } stocks[] = {{0, game->popcornInventory, game->popcornDef},
                      {0, game->caramelPopcornInventory, game->caramelPopcornDef},
                      {1, game->blueDrinkInventory, game->blueDrinkDef},
                      {1, game->redDrinkInventory, game->redDrinkDef}};
        for (const auto& s : stocks) {
            Inventory* inventory = s.inventory.get();
            if (!inventory) continue;
            const std::string kind = s.kind ? s.kind->name : inventory->gameObject().name;
            std::vector<StockRecord>& records = _stands[s.stand].stocks;
            auto it = std::find_if(records.begin(), records.end(),
                                   [&kind](const StockRecord& r) { return r.kind == kind; });
            if (it == records.end()) {
                StockRecord r;
                r.kind = kind;
                records.push_back(r);
                it = records.end() - 1;
            }
            it->capacity =
                inventory->VisiblePart().Grid().GetCapacity() + inventory->InvisiblePart().Capacity();
            // The record is kept as an index because adding another kind may move the vector's
            // elements. Starting as empty keeps a stock that is bare when first seen from counting
            // as having just run out.
            _stocks.push_back({inventory, s.stand, static_cast<std::size_t>(it - records.begin()), true});
        }
    }
    if (!game) return;
    for (Stock& s : _stocks) {
        const Inventory* inventory = s.inventory.get();
        if (!inventory) continue;
        StockRecord& r = _stands[s.stand].stocks[s.record];
        const int count = inventory->VisiblePart().Count() + inventory->InvisiblePart().Count();
        // Noted on each look while the overfill lasts, until the list holds kMaxFaults lines.
        if (count > r.capacity && _faults.size() < kMaxFaults)
            _faults.push_back(r.kind + " holds " + std::to_string(count) + " of " +
                              std::to_string(r.capacity) + " at " + Seconds(_now) + " s");
        r.highest = std::max(r.highest, count);
        if (count > 0) r.opened = true;
        // A stock that has never held anything is not yet in use, so its emptiness does not count.
        // Counts of 3, 0, 0 over looks 0.02 s apart give one stock-out and 0.04 s empty.
        if (r.opened && count == 0) {
            if (!s.empty) ++r.stockOuts;
            r.secondsEmpty += dt;
        }
        s.empty = count == 0;
    }
}

// ---- samples and the summary ----

void EconomyObserver::Sample() {
    // The small tolerance keeps rounding in the clock from pushing a sample that is due to the
    // next look.
    if (_now + 1e-9 < _nextSample) return;
    _samples.push_back({_now, _coins, _ticketsNow});
    // Counted from the actual sample, not from a fixed grid: with sampleSeconds at 5, a sample at
    // 5.02 puts the next at 10.02.
    _nextSample = _now + sampleSeconds;
}

EconomySummary EconomyObserver::Summary() const {
    EconomySummary s;
    s.seconds = _now;
    s.cinemaSeconds = _cinemaSeconds;
    s.frames = _frames;
    s.shows = _shows;
    s.customersArrived = _arrived;
    s.customersServed = _served;
    s.customersTurnedAway = _turnedAway;
    s.stands = _stands;
    s.coinsStart = _ledger.startBalance();
    s.coinsEnd = _ledger.balance();
    s.coinSources = _ledger.totals();
    s.unattributed = _ledger.unattributed();
    s.hasTickets = _hasTickets;
    s.ticketsStart = _ticketsStart;
    s.ticketsEnd = _ticketsNow;
    s.samples = _samples;
    // Adds a closing sample when the last one is older than the last look, so the series reaches
    // the end of the run. It goes into the copy only, so calling Summary again gives the same
    // result.
    if (s.samples.empty() || s.samples.back().seconds < _now)
        s.samples.push_back({_now, _ledger.balance(), _ticketsNow});
    s.unlocks = _unlocks;
    s.faults = _faults;
    return s;
}

// Collects the unexplained coin changes first and then the stand faults, each with a prefix that
// tells them apart; an empty list means neither was recorded.
std::vector<std::string> EconomyObserver::Problems() const {
    std::vector<std::string> out;
    for (const UnattributedChange& u : _ledger.unattributed())
        out.push_back("coins: " + std::to_string(u.amount) + " unexplained at " + Seconds(u.seconds) +
                      " s (" + std::to_string(u.before) + " to " + std::to_string(u.after) +
                      "; seen: " + u.seen + ")");
    for (const std::string& f : _faults) out.push_back("stand: " + f);
    return out;
}

}  // namespace Report
