#pragma once
// CinemaBot: plays the cinema through the player's own input, seeing only what is on screen (Eyes.h)
// and touching only the joystick, the buttons and the keyboard (Hands.h).
//
// It runs as an engine system after each frame's late updates: it looks, and when its plan of small
// behaviours (Behaviours.h) is done it chooses the next goal, first match wins:
//   services   the consent dialog (accepts), a full-screen advert (closes it once it can);
//   menus      the name screen (types a name and saves), the pause menu (resumes), the main menu
//              once the loading screen has gone: on each visit it opens the daily reward and claims
//              the day if one is open, spins the prize wheel's free spin, each time waiting for the
//              coins to land before it goes back, then starts the cinema with character 0 (always
//              owned);
//   show       the movie trigger shows: into it; one [info] line per show with its number, the seats
//              filled and the coins in the header;
//   bin        litter in both hands, or in one with no more lying about: to the bin (goods first to
//              their stand while it has room, since the bin empties the back);
//   litter     the hall is NOT READY and litter lies about: near enough for it to fly to a free hand;
//   clean      the hall is NOT READY with more litter on the floor than two hands carry in one trip,
//              and the cleaning station shows (after an even show this goes before bin and litter;
//              after an odd one only when no litter is within reach, so both ways are played): into it,
//              "Watch advert", and the advert watched to the end (the services goal) cleans the hall; an
//              offer that brings no advert is closed and the station left be for a while; an offer opened in
//              passing and not wanted is closed;
//   cash       cash lying within a few metres: onto it;
//   cash       more than eight pieces lying about: onto the nearest piece;
//   deliver    goods on the back whose stand has room: to its pad until the back is empty or the
//              stand full;
//   stock      a stand nearly empty: to its source's pad until the back is full;
//   cash       cash lying anywhere: onto the nearest piece;
//   stock      a stand running low;
//   and what the cinema grew (GrowthGoals.cpp), slotted in among those in the order of Choose() (the
//   errands, slap to sell, come after the far cash sweep, but one goes before it every 40 s):
//   level won  the level-won screen: collects the stars, then continues once it can;
//   offer      an unlock station's offer it did not come for: closes it;
//   catch      a thief still carrying his loot (the popcorn box, the camera): walks at him until it
//              is gone, placed right after the show;
//   slap       the slap trigger shows beside the dozing cleaner: into it;
//   buy        an unlock station whose price (on its pad) the coin header covers: onto it, Buy;
//   tool       a tool stand's pad whose price the Tickets cover: onto it, standing still (the sickle
//              first: it harvests the corn that earns the rest);
//   zone       an unlock zone whose price the Tickets cover: into it until it has gone;
//   harvest    Tickets still wanted (a zone or a tool left to buy), a tool owned and the back empty:
//              by a corn stalk until the back holds some, then sells them;
//   sell       Tickets still wanted, the popcorn machine's tray well filled and the stand holding
//              enough: a back of popcorn to the resale counter;
//   cellar     once, after the first show, with both stands half full: down the cellar door, along
//              the storeroom to its exit portal and home;
//   idle       otherwise it waits a second.
// Each goal is a small function below the chooser.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Behaviours.h"
#include "CinemaMap.h"
#include "Eyes.h"
#include "Hands.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace Bot {

struct BotOptions {
    std::string cinemaName = "Bot Cinema";  // typed into the name screen
};

class CinemaBot {
  public:
    CinemaBot(Platform::Engine& engine, BotOptions options);

    // One frame: look, go on with the plan, choose anew when it is over.
    void Think();

    [[nodiscard]] int ShowsStarted() const { return _shows; }
    // The goal being followed ("stock popcorn", "bin", ...).
    [[nodiscard]] const std::string& Goal() const { return _goal; }

  private:
    void Choose();
    bool ChooseServices();
    bool ChooseMenus();
    bool ChooseMainMenu(std::vector<std::unique_ptr<Behaviour>>& steps);
    // Whether the back button of the menu on screen can be pressed now.
    [[nodiscard]] bool BackWorks();
    bool ChooseBin();
    bool ChooseShow();
    bool ChooseClean();
    // The loose litter the player sees on the floor.
    [[nodiscard]] int LitterOnTheFloor();
    bool ChooseLitter();
    bool ChooseDeliver();
    // The stand with fewer goods, when it has fewer than `below`.
    // Restocks the stand that is lower: by its count, or by its scarcer kind (`byKind`).
    bool ChooseStock(int below, bool byKind = false);
    [[nodiscard]] int StandStock(bool popcornStand, bool byKind);
    // The nearest cash within `within` metres.
    bool ChooseCash(float within);
    // The cinema's growth (GrowthGoals.cpp).
    bool ChooseLevelWon();
    bool ChooseOffer();
    bool ChooseCatch();
    bool ChooseSlap();
    bool ChooseBuyStation();
    bool ChooseZone();
    bool ChooseTool();
    bool ChooseHarvest();
    bool ChooseSell();
    bool ChooseCellar();
    bool ChooseStoreroom();
    // The first errand that applies (slap, tool, zone, cellar, harvest, sell; after a slap, slap comes
    // last); notes when it was chosen.
    bool ChooseErrand();
    // Tickets still wanted: a zone or a tool is left to buy.
    [[nodiscard]] bool WantsTickets();
    [[nodiscard]] int Tickets();
    [[nodiscard]] bool InStoreroom();
    void Plan(std::string goal, std::vector<std::unique_ptr<Behaviour>> steps);
    void Deliver(std::vector<std::unique_ptr<Behaviour>>& steps, const std::string& kind);
    void WatchForShow();
    [[nodiscard]] int SeatsFilled();
    [[nodiscard]] int HandsHolding();
    [[nodiscard]] bool Carries(const std::string& kind);
    [[nodiscard]] std::string DeliverableKind();
    [[nodiscard]] bool Blocked(Platform::GameObject* go) const;
    void Block(Platform::GameObject* go);

    Platform::Engine& _engine;
    BotOptions _options;
    Eyes _eyes;
    Hands _hands;
    CinemaMap _map;
    std::deque<std::unique_ptr<Behaviour>> _plan;
    std::string _goal;
    std::string _scene;
    int _shows = 0;
    // What it has done on this visit of the main menu.
    bool _dailyVisited = false;
    bool _wheelVisited = false;
    bool _screenWasOn = false;
    bool _cellarVisited = false;  // one trip through a storeroom per session
    float _lastErrand = 0;        // its clock when it last chose an errand
    bool _lastErrandWasSlap = false;
    float _clock = 0;
    // Things it could not reach, and until when it leaves them be (seconds of its clock).
    std::vector<std::pair<Platform::Ref<Platform::GameObject>, float>> _blocked;
    Platform::Ref<Platform::GameObject> _target;  // what the current goal walks to
};

// Runs a CinemaBot after every frame's late updates.
class BotSystem final : public Platform::EngineSystem {
  public:
    static constexpr unsigned kPhases = Platform::PhaseBit(Platform::FramePhase::AfterLateUpdate);
    static constexpr int kOrder = 1000;
    explicit BotSystem(Platform::Engine& engine) : _engine(engine) {}

    // Starts the bot (once); later calls return the same one.
    CinemaBot& Start(BotOptions options = {});
    [[nodiscard]] CinemaBot* bot() const { return _bot.get(); }

    void RunPhase(Platform::FramePhase phase) override;

  private:
    Platform::Engine& _engine;
    std::unique_ptr<CinemaBot> _bot;
};

}  // namespace Bot
