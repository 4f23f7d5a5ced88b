/*
 * Reads and writes integers in the preference store, builds the keys that carry a number, and does
 * the date arithmetic of the daily reward. Dates go from calendar fields or the wall clock to one
 * tick count, and from there back to a day of the month, by way of day counts based on 1970. The
 * two civil-date helpers count years from 1 March in eras of 400 years. The run's shared values
 * are static fields apart from the store; SetQuality alone writes to both.
 */
#include "game/meta/GameConstants.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Debug.h"
#include "platform/core/Outside.h"
#include "platform/prefs/PlayerPrefs.h"

using Platform::PlayerPrefs;

int GameConstants::GetCoins() {
    return PlayerPrefs::GetInt(kCoinsKey, kCoinsDefault);
}
void GameConstants::SetCoins(int coins) {
    // A charge above the balance leaves 0, not a debt: 30 - 50 arrives as -20 and is stored as 0.
    PlayerPrefs::SetInt(kCoinsKey, std::max(coins, 0));
}
int GameConstants::GetMusicStatus() {
    return PlayerPrefs::GetInt(kMusicKey, kMusicDefault);
}
void GameConstants::SetMusicStatus(int status) {
    PlayerPrefs::SetInt(kMusicKey, status);
}
int GameConstants::GetSoundStatus() {
    return PlayerPrefs::GetInt(kSoundKey, kSoundDefault);
}
void GameConstants::SetSoundStatus(int status) {
    PlayerPrefs::SetInt(kSoundKey, status);
}
int GameConstants::GetLanguage() {
    return PlayerPrefs::GetInt(kLanguageKey, kLanguageDefault);
}
void GameConstants::SetLanguage(int id) {
    PlayerPrefs::SetInt(kLanguageKey, id);
}
int GameConstants::GetLevelsUnlocked() {
    return PlayerPrefs::GetInt(kLevelsUnlockedKey, kLevelsUnlockedDefault);
}
void GameConstants::SetLevelsUnlocked(int levels) {
    PlayerPrefs::SetInt(kLevelsUnlockedKey, levels);
}
int GameConstants::GetUnit() {
    return PlayerPrefs::GetInt(kUnitKey, kUnitDefault);
}
void GameConstants::SetUnit(int unit) {
    PlayerPrefs::SetInt(kUnitKey, unit);
}
int GameConstants::GetCar() {
    return PlayerPrefs::GetInt(kCarKey, kCarDefault);
}
void GameConstants::SetCar(int carNo) {
    PlayerPrefs::SetInt(kCarKey, carNo);
}
int GameConstants::GetControlType() {
    return PlayerPrefs::GetInt(kControlsKey, kControlsDefault);
}
void GameConstants::SetControlType(int type) {
    PlayerPrefs::SetInt(kControlsKey, type);
}
int GameConstants::GetQuality() {
    return PlayerPrefs::GetInt(kQualityKey, kQualityDefault);
}
void GameConstants::SetQuality(int val) {
    // GetQuality reads the store and not this field, so before the first call here currQuality is
    // 0 while GetQuality can return its default of 1.
    currQuality = val;
    PlayerPrefs::SetInt(kQualityKey, val);
}

std::string GameConstants::ClaimRewardKey(int lvlNo) {
    return std::to_string(lvlNo) + kRewardClaimedSuffix;
}
std::string GameConstants::PlayerKey(int character) {
    return kPlayerKeyPrefix + std::to_string(character);
}
std::string GameConstants::DayKey(int day) {
    return kDayKeyPrefix + std::to_string(day);
}

namespace {
constexpr std::int64_t kTicksPerDay = GameConstants::kTicksPerSecond * 86'400;
// Days from 1 January of year 1 to 1 January 1970.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;
// The last tick of 31 December 9999.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last and
    // keeps it out of the month formula.
    y -= m <= 2;
    // Integer division truncates towards zero; taking off 399 first makes it round down for
    // negative years, so -1 falls in era -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year from 0 at 1 March: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

// The day of the month of a count of days since 1 January 1970 (civil_from_days).
constexpr int DayFromDays(std::int64_t z) {
    // Moves day 0 from 1 January 1970 to 1 March of year 0, where the first era starts.
    z += 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const auto doe = static_cast<unsigned>(z - era * 146'097);
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    return static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
}
}  // namespace

std::int64_t GameConstants::DateToTicks(int year, int month, int day, int hour, int minute, int second) {
    // 1 January of year 1 gives -719,162 + 719,162 = 0, the smallest date; 1 January 1970 gives 0
    // + 719,162. The fields are not checked, so the caller must pass a real date.
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysToUnixEpoch;
    return days * kTicksPerDay + (std::int64_t{hour} * 3600 + minute * 60 + second) * kTicksPerSecond;
}

int GameConstants::DayOfMonth(std::int64_t ticks) {
    // The division drops the time of day. It rounds down only for ticks of 0 or more, which
    // ParseTicks and LocalNowTicks guarantee.
    return DayFromDays(ticks / kTicksPerDay - kDaysToUnixEpoch);
}

std::int64_t GameConstants::LocalNowTicks() {
    const Platform::WallTime now = Platform::WallClock::Now();
    // Local microseconds since 1970, kept within the calendar the ticks can count.
    constexpr std::int64_t kLastMicros = (kMaxTicks - kDaysToUnixEpoch * kTicksPerDay) / 10;
    // The clock value is clamped before it is scaled by 10, so an absurd device clock cannot
    // overflow the 64-bit count.
    const std::int64_t local =
        std::clamp<std::int64_t>(now.unixMicroseconds, -kDaysToUnixEpoch * 86'400'000'000, kLastMicros) +
        std::int64_t{now.utcOffsetSeconds} * 1'000'000;
    // Clamped again because the UTC offset can carry a time at either end of the calendar past it.
    return std::clamp<std::int64_t>(kDaysToUnixEpoch * kTicksPerDay + local * 10, 0, kMaxTicks);
}

std::int64_t GameConstants::ParseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    // from_chars stops at the first character that is not a digit, so "12a" parses as 12 and is
    // caught by ptr != end. A number too large for 64 bits is caught by ec.
    if (text.empty() || ec != std::errc() || ptr != end || ticks < 0 || ticks > kMaxTicks) {
        Platform::Debug::LogError("The stored date \"" + std::string(text) +
                                  "\" is not a tick count; it reads as the smallest date.");
        return 0;
    }
    return ticks;
}

int GameConstants::GetClaimReward(int lvlNo) {
    return PlayerPrefs::GetInt(ClaimRewardKey(lvlNo), kRewardClaimedDefault);
}
void GameConstants::SetClaimReward(int lvlNo) {
    PlayerPrefs::SetInt(ClaimRewardKey(lvlNo), 1);
}

int GameConstants::GetCarLockStatus(const std::string& car) {
    // The name is the whole key, with no prefix, so a vehicle must not share its name with another
    // stored setting.
    return PlayerPrefs::GetInt(car, kCarLockDefault);
}
void GameConstants::SetCarLockStatus(const std::string& car, int status) {
    PlayerPrefs::SetInt(car, status);
}

void GameConstants::SetCheckpoint(Platform::Transform* checkpoint) {
    currCheckpoint = checkpoint;
}
Platform::Transform* GameConstants::GetCurrCheckpoint() {
    return currCheckpoint.get();
}

void GameConstants::ResetProcessValues() {
    // Each value here must match its initializer in the class; a new shared field needs a line
    // here too. The preference store is left as it is.
    nameOfTheatre.clear();
    selectedCharacter = 0;
    indexOfCurrentLevel = 0;
    alertMsg.clear();
    currQuality = 0;
    currCheckpoint = nullptr;
    indexOfSelectedCar = 0;
    rewardAmount = 0;
    bonusAmount = 0;
    canSpinWheel = false;
    isSteeringControl = false;
}
