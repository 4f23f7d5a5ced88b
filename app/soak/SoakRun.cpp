/*
 * Steps one engine at a fixed rate while the bot plays, then turns what was recorded into lines of
 * text in `problems`, each with a prefix such as "coins:" or "log:". Log lines are caught by a
 * sink for as long as the run and its teardown last. Stand faults, counts and the economy summary
 * are taken out inside the engine's scope, since the observer and the watch are its systems. The
 * coin and show checks need only the summary, so they run once the engine is gone.
 */
#include "SoakRun.h"

#include <cmath>

#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "report/EconomyObserver.h"

namespace Soak {

using namespace Platform;

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;  // as the headless game steps
// Log lines up to this number are listed in full; later ones are only counted, so a warning
// repeated every frame cannot flood the result.
constexpr std::size_t kLogLinesListed = 5;

// Warnings the game gives by its own rules in sound play: the ticket desk's staff spot, crossed by the
// player (picking up the desk's cash, say), warns that no customer is queued, and nothing ever queues
// one (FlowManager::PlayerGivesTicket); and while the tutorial's cut-scene hides the player, cash that
// lands looks for the player and says it found none (it is picked up by touch all the same).
bool Expected(const LogEntry& e) {
    // This passes at any level, errors included; the two messages below are excused only as
    // warnings.
    if (e.message.starts_with("Audio:")) return true;
    if (e.level != LogLevel::Warning) return false;
    return e.message == "No customer at the ticket counter." ||
           (e.message == "Player with tag 'Player' not found." && !GameObject::FindWithTag("Player"));
}

// Unexplained changes are reported one by one and still count in the total, so they do not cause a
// second problem there. With 100 coins at the start and 150 at the end, sources of 30 and one
// unexplained +20 add up to 50 and the total holds.
void CheckCoins(const Report::EconomySummary& e, std::vector<std::string>& problems) {
    for (const Report::UnattributedChange& u : e.unattributed)
        problems.push_back("coins: " + std::string(u.amount > 0 ? "+" : "") + std::to_string(u.amount) +
                           " unexplained at " + std::to_string(u.seconds) + " s (" +
                           std::to_string(u.before) + " to " + std::to_string(u.after) + "; seen: " + u.seen +
                           ")");
    long long sum = 0;
    for (const auto& [source, amount] : e.coinSources) sum += amount;
    for (const Report::UnattributedChange& u : e.unattributed) sum += u.amount;
    if (sum != e.coinsEnd - e.coinsStart)
        problems.push_back("coins: the sources add up to " + std::to_string(sum) +
                           " but the balance went from " + std::to_string(e.coinsStart) + " to " +
                           std::to_string(e.coinsEnd));
}

// `since` moves from the opening to each show in turn. With a stall of 240, an opening at 10 s and
// shows at 200 and 460 s, the gaps are 190 and 260, so only the second is reported. A gap of
// exactly `stall` passes.
void CheckShows(const Report::EconomySummary& e, double firstCinema, double stall,
                std::vector<std::string>& problems) {
    // A negative time means the run never saw the Gameplay scene active, so there is no start to
    // measure gaps from.
    if (firstCinema < 0) {
        problems.push_back("stall: the cinema never opened");
        return;
    }
    double since = firstCinema;
    for (const Report::ShowRecord& show : e.shows) {
        if (show.seconds - since > stall)
            problems.push_back("stall: no show from " + std::to_string(since) + " s to " +
                               std::to_string(show.seconds) + " s");
        since = show.seconds;
    }
    if (e.seconds - since > stall)
        problems.push_back("stall: no show from " + std::to_string(since) + " s to the end at " +
                           std::to_string(e.seconds) + " s");
}
}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
    SoakResult result;
    std::vector<std::string> lines;
    int quietLines = 0;
    // The sink holds references to these locals, so it must be removed before the function
    // returns.
    const int sink = Debug::AddSink([&lines, &quietLines](const LogEntry& e) {
        if (e.level < LogLevel::Warning || Expected(e)) return;
        if (lines.size() < kLogLinesListed) {
            lines.push_back(std::string(Debug::LevelTag(e.level)) + " " + e.message);
        } else {
            ++quietLines;
        }
    });
    Random::InitState(options.seed);
    GameConstants::ResetProcessValues();
    PlayerPrefs::Close();
    double firstCinema = -1;
    {
        Engine engine;
        Screen::SetSize(540, 960);
        auto& economy = engine.System<Report::EconomyObserver>();
        auto& watch = engine.System<SoakWatch>();
        watch.sampleSeconds = options.sampleSeconds;
        watch.watchMemory = options.watchMemory;
        Content::RegisterAll();
        SceneManager::LoadScene(Content::kFirstScene);
        engine.System<Bot::BotSystem>().Start();
        const long frames = std::lround(options.seconds * 60.0);
        for (long frame = 0; frame < frames; ++frame) {
            engine.Step(kFrameSeconds);
            if (firstCinema < 0) {
                const Scene* scene = SceneManager::GetActiveScene();
                // Set once, to the time at the end of the frame, so leaving the scene and coming
                // back does not move it.
                if (scene && scene->name() == "Gameplay") firstCinema = (frame + 1) / 60.0;
            }
            // 3600 frames make a minute: the first call follows frame index 3599 and passes 60.0.
            if (options.onMinute && (frame + 1) % 3600 == 0)
                options.onMinute((frame + 1) / 60.0, economy.Summary());
        }
        result.frames = frames;
        result.seconds = frames / 60.0;
        // Taken before the shutdown, so the series end with the state of play and not with counts
        // of an engine being emptied.
        watch.Sample();
        engine.Shutdown();
        result.economy = economy.Summary();
        result.counts = watch.series();
        // Only stand faults are taken from the observer's list; coin changes reach the result
        // through CheckCoins.
        for (const std::string& p : economy.Problems())
            if (p.starts_with("stand:")) result.problems.push_back(p);
        for (std::string& p : watch.Problems(options.warmupSeconds))
            result.problems.push_back("leak: " + std::move(p));
    }
    Assets::Clear();
    PlayerPrefs::Close();
    Debug::RemoveSink(sink);
    CheckCoins(result.economy, result.problems);
    CheckShows(result.economy, firstCinema, options.stallSeconds, result.problems);
    for (std::string& l : lines) result.problems.push_back("log: " + std::move(l));
    if (quietLines > 0) result.problems.push_back("log: " + std::to_string(quietLines) + " more lines");
    return result;
}

}  // namespace Soak
