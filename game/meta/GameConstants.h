#pragma once
// GameConstants: typed accessors of the most used preference-store keys, and the process-wide values
// that the menus and the play scene hand to each other within one run (not persisted; they start at
// their initial values with the process).
//
// Each Get is one read of the store with the key's default, each Set one write (committed at once,
// Platform::PlayerPrefs). Keys are exact; two end in a blank: "Controls " and "Quality ".
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class GameConstants {
  public:
    // Preference keys wrapped here, each with the value a read returns while the key is absent.
    static constexpr const char* kCoinsKey = "Coins";
    static constexpr int kCoinsDefault = 0;
    static constexpr const char* kMusicKey = "Music";
    static constexpr int kMusicDefault = 1;  // 1 = on
    static constexpr const char* kSoundKey = "Sound";
    static constexpr int kSoundDefault = 1;  // 1 = on
    static constexpr const char* kLanguageKey = "Language";
    static constexpr int kLanguageDefault = 0;
    static constexpr const char* kLevelsUnlockedKey = "LevelsUnlocked";
    static constexpr int kLevelsUnlockedDefault = 1;
    static constexpr const char* kUnitKey = "Unit";
    static constexpr int kUnitDefault = 0;
    static constexpr const char* kCarKey = "car";  // lower-case key
    static constexpr int kCarDefault = 0;
    static constexpr const char* kControlsKey = "Controls ";  // ends in a blank
    static constexpr int kControlsDefault = 0;
    static constexpr const char* kQualityKey = "Quality ";  // ends in a blank
    static constexpr int kQualityDefault = 1;
    static constexpr const char* kRewardClaimedSuffix = " Reward Claimed";  // after the level number
    static constexpr int kRewardClaimedDefault = 0;                         // 1 = claimed
    static constexpr int kCarLockDefault = 1;  // a vehicle name as key; 1 = locked

    // Keys other parts of the game use directly, so the store has one vocabulary.
    static constexpr const char* kPlayerKeyPrefix = "Player: ";            // + character 0..3
    static constexpr int kPlayerDefault = 1;                               // 1 = locked, 0 = owned
    static constexpr const char* kLastClaimedDateKey = "LastClaimedDate";  // string; default below
    static constexpr const char* kDayKeyPrefix = "Day_";                   // + 1..7
    static constexpr int kDayDefault = 0;                                  // 0 closed, 1 claimable, 2 claimed
    static constexpr const char* kLastDateKey = "LastDate";  // day of the month of the last claim
    static constexpr int kLastDateDefault = 0;
    static constexpr const char* kGDPRConsentKey = "GDPRConsent";
    static constexpr int kGDPRConsentDefault = 0;  // 1 = consent collected
    static constexpr const char* kNameSetKey = "Name Set";
    static constexpr int kNameSetDefault = 0;  // non-zero once named
    static constexpr const char* kNameOfCinemaKey = "Name Of Cinema";
    static constexpr const char* kNameOfCinemaDefault = "Cinema";
    static constexpr const char* kCaramelPopcornKey = "CaramelPopcorn";
    static constexpr int kCaramelPopcornDefault = 0;  // 1 = unlocked
    static constexpr const char* kRedJuiceKey = "RedJuice";
    static constexpr int kRedJuiceDefault = 0;  // 1 = unlocked
    static constexpr const char* kSoundManagerKey = "SoundManager";
    static constexpr const char* kSoundManagerDefault = "";
    // An unlock station's key is its item name; 1 once it has been unlocked.
    static constexpr int kStationUnlockedDefault = 0;

    [[nodiscard]] static int GetCoins();
    // Stores max(coins, 0).
    static void SetCoins(int coins);
    [[nodiscard]] static int GetMusicStatus();
    static void SetMusicStatus(int status);
    [[nodiscard]] static int GetSoundStatus();
    static void SetSoundStatus(int status);
    [[nodiscard]] static int GetLanguage();
    static void SetLanguage(int id);
    [[nodiscard]] static int GetLevelsUnlocked();
    static void SetLevelsUnlocked(int levels);
    [[nodiscard]] static int GetUnit();
    static void SetUnit(int unit);
    [[nodiscard]] static int GetCar();
    static void SetCar(int carNo);
    [[nodiscard]] static int GetControlType();
    static void SetControlType(int type);
    [[nodiscard]] static int GetQuality();
    // Keeps `val` in currQuality, then writes "Quality ".
    static void SetQuality(int val);
    // "<lvlNo> Reward Claimed": 1 once that level's reward was claimed.
    [[nodiscard]] static int GetClaimReward(int lvlNo);
    static void SetClaimReward(int lvlNo);
    // The caller's vehicle name is the key; 1 = locked.
    [[nodiscard]] static int GetCarLockStatus(const std::string& car);
    static void SetCarLockStatus(const std::string& car, int status);
    // A scene reference kept for the run; nothing is persisted.
    static void SetCheckpoint(Platform::Transform* checkpoint);
    [[nodiscard]] static Platform::Transform* GetCurrCheckpoint();

    // The key of a level's claimed reward ("12 Reward Claimed").
    [[nodiscard]] static std::string ClaimRewardKey(int lvlNo);
    // The ownership key of a character ("Player: 2"); 1 = locked, 0 = owned.
    [[nodiscard]] static std::string PlayerKey(int character);
    // The state key of a day of the reward calendar ("Day_3").
    [[nodiscard]] static std::string DayKey(int day);

    // Dates of the daily reward. "LastClaimedDate" holds a local date and time as the decimal count of
    // 100-nanosecond ticks since midnight, 1 January of year 1 (proleptic Gregorian calendar); absent,
    // it reads as the smallest date.
    static constexpr const char* kLastClaimedDateDefault = "0";
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // The ticks of a local date and time (month 1-12, day 1-31, hour 0-23); year 1 to 9999.
    [[nodiscard]] static std::int64_t DateToTicks(int year, int month, int day, int hour = 0, int minute = 0,
                                                  int second = 0);
    // The day of the month (1-31) of a tick count.
    [[nodiscard]] static int DayOfMonth(std::int64_t ticks);
    // The local date and time now, in ticks (the engine's wall clock, so a recorded run plays back
    // with the dates it had).
    [[nodiscard]] static std::int64_t LocalNowTicks();
    // The ticks stored as text. Text that is not a decimal count from 0 to the last tick of year 9999
    // logs an error and reads as 0, so a damaged value counts as "never claimed" instead of stopping the
    // screen that reads it.
    [[nodiscard]] static std::int64_t ParseTicks(std::string_view text);

    // Process-wide values (see the header note).
    static inline std::string nameOfTheatre;
    static inline int selectedCharacter = 0;
    static inline int indexOfCurrentLevel = 0;
    static inline std::string alertMsg;
    static inline int currQuality = 0;
    static inline Platform::Ref<Platform::Transform> currCheckpoint;
    static inline int indexOfSelectedCar = 0;
    static inline int rewardAmount = 0;
    static inline int bonusAmount = 0;
    static inline bool canSpinWheel = false;
    static inline bool isSteeringControl = false;

    // Puts every process-wide value back to its initial value (as a new process starts; tests).
    static void ResetProcessValues();
};
