#pragma once
// RunKillRounds: the game is killed (SIGKILL) at random moments while the bot plays it, again and
// again, and after every kill both stores must open and hold complete values consistent with what the
// game had written.
//
// Each round forks a child that starts the game from the boot on the stores the last round left,
// lets the bot play (idling `idleMilliseconds` between frames, as a device paced by its display does,
// and going to the background every `backgroundEverySeconds` of simulated time: a pause, which saves,
// and a resume) and tells the parent over a pipe, in order: a frame begins; a frame ended, with the
// balance "Coins", the number of preference keys and a hash of every key and value; a save begins; a
// save ended, with a hash of the save file's bytes. The parent kills it after a random time and checks:
//  K1. The child was playing: it did not end or crash by itself before the kill.
//  K2. No damaged copy ("*.damaged*") appeared in the folder; the preference store opens as the file
//      (not in memory) and the save file restores, both with no error logged.
//  K3. Killed between two frames: the preference store holds exactly what the last frame left (the
//      same hash). Killed inside a frame: it holds at least the keys the last frame left, and a balance
//      that one frame can make of the last one (within `largestFrameChange` coins).
//  K4. Outside a save the save file is exactly the one the last finished save wrote (or the one the
//      round before left); inside one it is that file or another that restores cleanly.
//  K5. The next round's first frame ends with the balance the parent found in the store.
// Saves and preferences live in Application::persistentDataPath() (the caller empties it first). Call
// it with no engine alive and no preference store open; it leaves neither and clears the assets.
#include <cstdint>
#include <string>
#include <vector>

namespace Soak {

struct KillOptions {
    int kills = 8;
    double shortestLife = 0.05;  // wall seconds a child runs before its kill, at least
    double longestLife = 2.5;    // ... and at most
    double backgroundEverySeconds = 2.0;
    double idleMilliseconds = 0.3;
    int largestFrameChange = 3000;  // K3: coins one frame may add or take (a daily claim, a purchase)
    std::uint32_t seed = 1;
};

struct KillResult {
    int kills = 0;
    int betweenFrames = 0;  // kills that landed between two frames (K3's exact check)
    int insideFrames = 0;
    int insideSaves = 0;
    long framesPlayed = 0;  // by all the children together
    int highestCoins = 0;
    std::vector<std::string> problems;  // K1-K5; empty when every round held
};

[[nodiscard]] KillResult RunKillRounds(const KillOptions& options);

// A 64-bit FNV-1a hash of bytes, continued from `hash`.
[[nodiscard]] std::uint64_t Fnv1a(const void* bytes, std::size_t size,
                                  std::uint64_t hash = 0xcbf29ce484222325ull);
// The hash of every preference entry, in key order, as KillRounds compares them.
[[nodiscard]] std::uint64_t PrefsHash();

}  // namespace Soak
