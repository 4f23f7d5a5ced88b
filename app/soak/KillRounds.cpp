// Sections: messages, the child, the parent's checks, the rounds.
#include "KillRounds.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "game/meta/GameConstants.h"
#include "layer/data/SaveManager.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/File.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Soak {

using namespace Platform;

// ---- messages ----

namespace {

// Within a frame the child sends FrameBegins, then SaveBegins and SaveEnded if that frame saves,
// then FrameEnded. The parent tells where the kill fell from the last messages that arrived, so
// this order must hold.
enum class Kind : std::uint32_t { FrameBegins = 1, FrameEnded, SaveBegins, SaveEnded };

// One message of the child; small enough that a pipe carries it whole.
struct Message {
    // The struct travels as raw bytes. That works because the child is a fork of the same program
    // and shares its layout; members must stay plain values, since a pointer would mean nothing to
    // the parent.
    Kind kind{};
    std::int32_t coins = 0;
    std::int64_t keys = 0;
    // For FrameEnded this is the hash of the preference store, for SaveEnded that of the save
    // file; the two begin messages leave it 0.
    std::uint64_t hash = 0;
    std::int64_t frame = 0;
};

// A write may take part of the message, so the loop sends the rest until all bytes are out.
void Send(int fd, const Message& m) {
    const char* p = reinterpret_cast<const char*>(&m);
    std::size_t left = sizeof m;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        // _exit skips the exit handlers and stream buffers that the child inherited from the
        // parent.
        if (n <= 0) _exit(4);  // the parent has gone
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string SavePath() {
    return Path::Combine(Application::persistentDataPath(),
                         Corvane::TillrunEngine::Data::SaveManager::kFileName);
}

// The save file's hash; 0 when there is none.
std::uint64_t SaveFileHash() {
    const FileReadResult r = File::ReadAllBytes(SavePath());
    return r.status.ok ? Fnv1a(r.bytes.data(), r.bytes.size()) : 0;
}

// ---- the child ----

[[noreturn]] void PlayUntilKilled(const KillOptions& o, std::uint32_t seed, int fd) {
    Debug::SetConsoleEnabled(false);
    Random::InitState(seed);
    GameConstants::ResetProcessValues();  // as a new process starts
    Engine engine;
    Screen::SetSize(540, 960);
    Content::RegisterAll();
    SceneManager::LoadScene(Content::kFirstScene);
    engine.System<Bot::BotSystem>().Start();
    // Turns seconds of play into frames at 60 per second, so 2 seconds become 120 frames. The
    // minimum of 1 keeps the modulo below from dividing by zero.
    const long backgroundFrames = std::max(1L, std::lround(o.backgroundEverySeconds * 60.0));
    const auto idle = std::chrono::duration<double, std::milli>(o.idleMilliseconds);
    // A start value that no real count is expected to reach makes the first frame fill in the
    // figures of ended.
    std::uint64_t writesSeen = ~0ull;
    Message ended{Kind::FrameEnded};
    for (long frame = 1;; ++frame) {
        // Sent before the step, so a kill during the step leaves a begin without its matching end.
        Send(fd, {Kind::FrameBegins, 0, 0, 0, frame});
        engine.Step(1.0f / 60.0f);
        if (frame % backgroundFrames == 0) {
            // The pause and resume sit between the two save messages, so a kill anywhere in them
            // is seen as one inside a save.
            Send(fd, {Kind::SaveBegins, 0, 0, 0, frame});
            engine.SetPaused(true);
            engine.SetPaused(false);
            // The hash is read back from the file after the pause, which gives the parent the
            // exact content to expect.
            Send(fd, {Kind::SaveEnded, 0, 0, SaveFileHash(), frame});
        }
        // Reading and hashing the whole store is done when its write count has moved; otherwise
        // ended keeps the figures of an earlier frame, which still hold.
        if (PlayerPrefs::writeCount() != writesSeen) {
            writesSeen = PlayerPrefs::writeCount();
            ended.coins = PlayerPrefs::GetInt(GameConstants::kCoinsKey, 0);
            ended.keys = static_cast<std::int64_t>(PlayerPrefs::Entries().size());
            ended.hash = PrefsHash();
        }
        ended.frame = frame;
        Send(fd, ended);
        // The sleep comes after FrameEnded, so a kill during it counts as one between frames,
        // where the strict comparison applies.
        std::this_thread::sleep_for(idle);
    }
}

// ---- the parent's checks ----

struct ChildReport {
    bool any = false;
    // lastEnd and firstEnd hold real figures once endedAny is true; before that they are zeros.
    Message lastBegin{}, lastEnd{}, firstEnd{};
    bool endedAny = false;
    bool inSave = false;
    bool savedAny = false;
    std::uint64_t lastSaveHash = 0;
    // The number of the last finished frame, which is also the count of finished frames because
    // the child numbers them from 1.
    long frames = 0;
};

// Folds messages into the report in the order they were sent; a SaveBegins with no SaveEnded after
// it leaves inSave set.
void Take(ChildReport& r, const Message& m) {
    r.any = true;
    switch (m.kind) {
        case Kind::FrameBegins:
            r.lastBegin = m;
            break;
        case Kind::FrameEnded:
            if (!r.endedAny) r.firstEnd = m;
            r.endedAny = true;
            r.lastEnd = m;
            r.frames = m.frame;
            break;
        case Kind::SaveBegins:
            r.inSave = true;
            break;
        case Kind::SaveEnded:
            r.inSave = false;
            r.savedAny = true;
            r.lastSaveHash = m.hash;
            break;
    }
}

// Reads whole messages while they come, until `until` (or the pipe closes).
void Read(int fd, std::vector<char>& pending, ChildReport& r, std::chrono::steady_clock::time_point until,
          bool& closed) {
    char buffer[1 << 14];
    while (!closed) {
        // Worked out afresh on each pass, so a steady flow of messages cannot push the deadline
        // back.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() < 0) return;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read of 0 bytes means that no process holds the write end any more, so the child has
        // gone.
        if (n <= 0) {
            closed = true;
            return;
        }
        pending.insert(pending.end(), buffer, buffer + n);
        // A read can end in the middle of a message. With messages of 32 bytes, 80 pending bytes
        // give two messages and leave 16, which stay in pending for the next read or the next
        // call.
        std::size_t used = 0;
        for (; pending.size() - used >= sizeof(Message); used += sizeof(Message)) {
            Message m;
            // Copied out because the bytes in the vector need not be aligned for a Message.
            std::memcpy(&m, pending.data() + used, sizeof m);
            Take(r, m);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
    }
}

// Looks at file names alone, not at the folder's path. A folder that cannot be opened gives no
// entries and so false.
bool HasDamagedCopy(std::string& which) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Application::persistentDataPath(), ec)) {
        if (e.path().filename().string().find("damaged") != std::string::npos) {
            which = e.path().filename().string();
            return true;
        }
    }
    return false;
}

}  // namespace

// Passing an earlier result as hash continues it: hashing "a" and then "b" equals hashing "ab".
// PrefsHash builds on this, and a size of 0 returns hash unchanged.
std::uint64_t Fnv1a(const void* bytes, std::size_t size, std::uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
    return hash;
}

// The result depends on the order of the entries, so equal stores hash alike because the entries
// come in key order.
std::uint64_t PrefsHash() {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const PlayerPrefs::Entry& e : PlayerPrefs::Entries()) {
        h = Fnv1a(e.key.data(), e.key.size(), h);
        // The type goes in as well, so a string and an integer with the same bytes give different
        // input.
        const char type = e.isString ? 's' : 'i';
        h = Fnv1a(&type, 1, h);
        if (e.isString) {
            h = Fnv1a(e.stringValue.data(), e.stringValue.size(), h);
        } else {
            h = Fnv1a(&e.intValue, sizeof e.intValue, h);
        }
        // Marks the end of an entry. Without it, key a with the string "bcsd" would feed in the
        // same bytes, asbcsd, as key a with "b" followed by key c with "d".
        const char end = 0;
        h = Fnv1a(&end, 1, h);
    }
    return h;
}

// ---- the rounds ----

KillResult RunKillRounds(const KillOptions& o) {
    KillResult result;
    // The same seed repeats the planned lifetimes and the children's seeds, though the exact
    // instruction a kill hits still depends on timing.
    std::mt19937 random(o.seed);
    std::uniform_real_distribution<double> life(o.shortestLife, o.longestLife);
    std::uint64_t fileHash = SaveFileHash();  // the save file as the rounds find it
    int storedCoins = -1;                     // the balance the last check found; -1 before the first
    for (int round = 0; round < o.kills; ++round) {
        const std::string at = "round " + std::to_string(round + 1) + ": ";
        // Records the problem and lets the round go on, so one round can report several.
        auto fail = [&result, &at](const std::string& why) { result.problems.push_back(at + why); };
        PlayerPrefs::Close();  // a database connection must not cross a fork
        Assets::Clear();
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            fail("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child < 0) {
            fail("no fork");
            break;
        }
        if (child == 0) {
            // With the parent's end closed here, the child's writes fail once the parent is gone,
            // instead of filling a pipe that nobody reads.
            close(pipeFds[0]);
            // Does not return, so the child never runs the parent's code below. Each round gets
            // its own seed: with seed 1, round index 2 plays with 7921.
            PlayUntilKilled(o, o.seed * 7919u + static_cast<std::uint32_t>(round), pipeFds[1]);
        }
        // While the parent held a write end of its own, the pipe would never report its end after
        // the child's death.
        close(pipeFds[1]);
        ChildReport report;
        std::vector<char> pending;
        bool closed = false;
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(life(random));
        // Reading through the child's whole life also keeps the pipe from filling up and blocking
        // it.
        Read(pipeFds[0], pending, report,
             std::chrono::time_point_cast<std::chrono::steady_clock::duration>(killAt), closed);
        // Must be noted before the kill, because the second Read sets closed in a normal round
        // too.
        const bool endedEarly = closed;
        // SIGKILL cannot be caught, so the child gets no chance to flush or close its stores.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is truly gone, so the checks below do not open stores it still has
        // in use.
        waitpid(child, &status, 0);
        // Messages written before the kill stay in the pipe and are collected here, including the
        // rest of one cut by the first deadline. The five seconds are a limit; the read normally
        // stops at the closed pipe.
        Read(pipeFds[0], pending, report, std::chrono::steady_clock::now() + std::chrono::seconds(5), closed);
        close(pipeFds[0]);
        ++result.kills;
        result.framesPlayed += report.frames;
        // K1.
        if (endedEarly || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            fail(WIFSIGNALED(status)
                     ? "the game died by signal " + std::to_string(WTERMSIG(status)) + " before the kill"
                     : "the game ended by itself with status " + std::to_string(WEXITSTATUS(status)));
            continue;
        }
        // K5: the balance the boot found is the one the last round's check found.
        if (storedCoins >= 0 && report.endedAny && report.firstEnd.frame == 1 &&
            report.firstEnd.coins != storedCoins)
            fail("the game started with " + std::to_string(report.firstEnd.coins) +
                 " coins, the store held " + std::to_string(storedCoins));
        // K2.
        LogCapture log;
        Debug::SetConsoleEnabled(false);
        std::string damaged;
        if (HasDamagedCopy(damaged)) fail("a damaged copy appeared: " + damaged);
        const std::uint64_t prefsHash = PrefsHash();
        const std::vector<PlayerPrefs::Entry> entries = PlayerPrefs::Entries();
        const int coins = PlayerPrefs::GetInt(GameConstants::kCoinsKey, 0);
        if (PlayerPrefs::location() !=
            Path::Combine(Application::persistentDataPath(), PlayerPrefs::kFileName))
            fail("the preference store opened as " + PlayerPrefs::location());
        // K3.
        const bool betweenFrames =
            report.endedAny && report.lastEnd.frame == report.lastBegin.frame && !report.inSave;
        // After a finished frame the store must match its hash exactly. Inside a frame the parent
        // cannot know which writes got through, so it checks bounds instead: no fewer keys, and a
        // limited change in balance.
        if (betweenFrames) {
            ++result.betweenFrames;
            if (prefsHash != report.lastEnd.hash)
                fail("killed between frames, the preference store differs from what the last frame left (" +
                     std::to_string(coins) + " coins stored, " + std::to_string(report.lastEnd.coins) +
                     " left)");
        } else {
            ++result.insideFrames;
            // If no frame finished, the balance found by the last check stands in, or 0 in the
            // first round, where storedCoins is still -1.
            const int before = report.endedAny ? report.lastEnd.coins : std::max(storedCoins, 0);
            const long long keys = report.endedAny ? report.lastEnd.keys : 0;
            if (static_cast<long long>(entries.size()) < keys)
                fail("the preference store lost keys: " + std::to_string(entries.size()) + " of " +
                     std::to_string(keys));
            // With 120 coins before, 150 now and a limit of 20, the change of 30 is reported.
            if (std::abs(coins - before) > o.largestFrameChange)
                fail("the balance went from " + std::to_string(before) + " to " + std::to_string(coins) +
                     " within one frame");
        }
        // K4.
        const std::uint64_t fileNow = SaveFileHash();
        // If the child finished no save, the file is expected to be as the previous check left it.
        if (report.savedAny) fileHash = report.lastSaveHash;
        // These rounds are also counted in insideFrames, since inSave rules out betweenFrames.
        if (report.inSave) ++result.insideSaves;
        // A kill inside a save may leave the old or the new content, so the hash is not compared
        // then; RestoreAll below still has to read the file.
        if (fileNow != fileHash && !report.inSave) fail("the save file is not the one the last save wrote");
        fileHash = fileNow;
        {
            auto saves = Content::Boot::GetSaveAssets();
            saves.saveManager->RestoreAll();
            if (saves.tickets->RuntimeValue() < 0) fail("the save file holds negative Tickets");
        }
        // Read after both stores have been opened, so warnings from either one count as problems.
        for (const LogEntry& e : log.entries())
            if (e.level >= LogLevel::Warning) fail("opening the stores logged: " + e.message);
        Debug::SetConsoleEnabled(true);
        storedCoins = coins;
        result.highestCoins = std::max(result.highestCoins, coins);
        // Repeated at the end of the round so that no connection stays open after the last one.
        PlayerPrefs::Close();
        Assets::Clear();
    }
    return result;
}

}  // namespace Soak
