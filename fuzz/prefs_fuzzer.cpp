// Fuzz target of the preference store's reader and the cinema's typed accessors on it. The input is a
// preference database file as it may be found on a device (damaged, truncated, of another shape, with
// odd values in its rows), optionally followed by the line "\n--values--\n" and texts, one per line,
// that are stored and read back as values (the "LastClaimedDate" tick text among them).
//
// Whatever the file holds: the store opens (on the file, on a fresh file after moving the damaged one
// aside, or in memory), every accessor reads a value, the date text reads as a tick count within the
// calendar or as the smallest date, and a value written afterwards reads back exactly. Anything else,
// a crash, a sanitizer report or a trap, is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/GameConstants.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/files/File.h"
#include "platform/prefs/PlayerPrefs.h"

using Platform::PlayerPrefs;

namespace {

constexpr std::string_view kValuesMarker = "\n--values--\n";
// The last tick of 31 December 9999.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

// One folder for the whole fuzzing process, emptied before every input and removed at exit (kept on
// the heap so that it outlives the exit handler that removes it).
const std::string& Folder() {
    static const std::string* folder = [] {
        Platform::Debug::SetConsoleEnabled(false);
        // A memory-backed folder where there is one: every input writes and syncs a database.
        const std::string base = std::filesystem::is_directory("/dev/shm")
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path().string();
        auto* made = new std::string(base + "/prefs-fuzz-XXXXXX");
        if (!mkdtemp(made->data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return made;
    }();
    return *folder;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckTicks(std::string_view text) {
    const std::int64_t ticks = GameConstants::ParseTicks(text);
    Check(ticks >= 0 && ticks <= kMaxTicks);
    const int day = GameConstants::DayOfMonth(ticks);
    Check(day >= 1 && day <= 31);
    // A count that reads as itself is not turned into the smallest date.
    if (ticks != 0) Check(text.find_first_not_of("0123456789") == std::string_view::npos);
}

// Every accessor the cinema reads at start, on whatever the store holds.
void ReadEverything() {
    (void)GameConstants::GetCoins();
    (void)GameConstants::GetMusicStatus();
    (void)GameConstants::GetSoundStatus();
    (void)GameConstants::GetLanguage();
    (void)GameConstants::GetLevelsUnlocked();
    (void)GameConstants::GetUnit();
    (void)GameConstants::GetCar();
    (void)GameConstants::GetControlType();
    (void)GameConstants::GetQuality();
    (void)GameConstants::GetClaimReward(1);
    (void)GameConstants::GetCarLockStatus("car");
    for (int day = 1; day <= 7; ++day) (void)PlayerPrefs::GetInt(GameConstants::DayKey(day), 0);
    for (int c = 0; c < 4; ++c) (void)PlayerPrefs::GetInt(GameConstants::PlayerKey(c), 1);
    (void)PlayerPrefs::GetString(GameConstants::kNameOfCinemaKey, "Cinema");
    (void)PlayerPrefs::GetString(GameConstants::kSoundManagerKey);
    (void)PlayerPrefs::HasKey(GameConstants::kGDPRConsentKey);
    CheckTicks(
        PlayerPrefs::GetString(GameConstants::kLastClaimedDateKey, GameConstants::kLastClaimedDateDefault));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(kValuesMarker);
    const std::string_view database = input.substr(0, marker);
    std::vector<std::string_view> values;
    if (marker != std::string_view::npos) {
        std::string_view rest = input.substr(marker + kValuesMarker.size());
        while (!rest.empty() && values.size() < 16) {
            const std::size_t end = rest.find('\n');
            values.push_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }

    const std::string& folder = Folder();
    PlayerPrefs::Close();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry);
    const std::string path = Platform::Path::Combine(folder, PlayerPrefs::kFileName);
    if (!database.empty()) {
        std::ofstream out(path, std::ios::binary);
        out.write(database.data(), static_cast<std::streamsize>(database.size()));
        if (!out) std::abort();
    }
    Platform::Application::SetPersistentDataPath(folder);

    PlayerPrefs::Reopen();
    // The store is on its file (the one given, or a fresh one beside the damaged one), or in memory.
    const std::string where = PlayerPrefs::location();
    Check(where == path || where == ":memory:");
    ReadEverything();

    for (std::string_view v : values) {
        CheckTicks(v);
        PlayerPrefs::SetString(GameConstants::kLastClaimedDateKey, v);
        Check(PlayerPrefs::GetString(GameConstants::kLastClaimedDateKey) == v);
        CheckTicks(PlayerPrefs::GetString(GameConstants::kLastClaimedDateKey,
                                          GameConstants::kLastClaimedDateDefault));
        // A string under an integer's key reads as the integer's default.
        PlayerPrefs::SetString(GameConstants::kCoinsKey, v);
        Check(GameConstants::GetCoins() == 0);
        const int coins = static_cast<int>(v.size() * 37) - 100;
        GameConstants::SetCoins(coins);
        Check(GameConstants::GetCoins() == (coins < 0 ? 0 : coins));
        PlayerPrefs::SetString(v, v);
        Check(PlayerPrefs::HasKey(v) && PlayerPrefs::GetString(v) == v && PlayerPrefs::GetInt(v, 7) == 7);
        PlayerPrefs::DeleteKey(v);
        Check(!PlayerPrefs::HasKey(v));
    }

    // What was written survives closing and opening the store again (unless only memory was usable).
    PlayerPrefs::SetInt("Fuzz Written", 12345);
    PlayerPrefs::Reopen();
    if (where == path) Check(PlayerPrefs::GetInt("Fuzz Written") == 12345);
    ReadEverything();
    PlayerPrefs::Close();
    return 0;
}
