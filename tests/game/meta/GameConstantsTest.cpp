/*
 * Checks the stored side of GameConstants: what a first run reads, which preference keys the
 * setters write, and how dates become tick counts and back. The setters are checked by reading
 * PlayerPrefs under literal key strings, so a renamed key fails here even when a getter and its
 * setter still agree with each other. The other tests pin the constants used as keys and defaults,
 * the life of the checkpoint reference, and the answer to a stored date that cannot be parsed.
 */
#include "game/meta/GameConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/TestDataDir.h"
#include "platform/prefs/PlayerPrefs.h"

using Platform::PlayerPrefs;
using TestSupport::TestDataDir;

class GameConstantsTest : public ::testing::Test {
  protected:
    // The member dir is constructed before SetUp runs, so its directory is in place when the
    // process values are reset. Both steps are needed: some values live in static variables, which
    // outlast a test, and the rest in the store.
    void SetUp() override { GameConstants::ResetProcessValues(); }
    TestDataDir dir;
};

TEST_F(GameConstantsTest, FirstRunReadsEveryDefault) {
    struct Case {
        const char* what;
        std::function<int()> get;
        int expected;
    };
    // A missing key does not simply read as 0: music, sound, levels unlocked, quality and a
    // vehicle's lock start at 1. The lambdas bind an argument so that these getters fit the same
    // table.
    const Case cases[] = {
        {"coins", GameConstants::GetCoins, 0},
        {"music", GameConstants::GetMusicStatus, 1},
        {"sound", GameConstants::GetSoundStatus, 1},
        {"language", GameConstants::GetLanguage, 0},
        {"levels unlocked", GameConstants::GetLevelsUnlocked, 1},
        {"unit", GameConstants::GetUnit, 0},
        {"car", GameConstants::GetCar, 0},
        {"controls", GameConstants::GetControlType, 0},
        {"quality", GameConstants::GetQuality, 1},
        {"reward of level 3", [] { return GameConstants::GetClaimReward(3); }, 0},
        {"lock of a vehicle", [] { return GameConstants::GetCarLockStatus("Truck"); }, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.get(), c.expected) << c.what;
    EXPECT_EQ(GameConstants::selectedCharacter, 0);
    EXPECT_TRUE(GameConstants::nameOfTheatre.empty());
    EXPECT_EQ(GameConstants::GetCurrCheckpoint(), nullptr);
}

TEST_F(GameConstantsTest, SettersWriteTheExactKeys) {
    struct Case {
        std::function<void()> set;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {[] { GameConstants::SetCoins(250); }, "Coins", 250},
        {[] { GameConstants::SetMusicStatus(0); }, "Music", 0},
        {[] { GameConstants::SetSoundStatus(0); }, "Sound", 0},
        {[] { GameConstants::SetLanguage(4); }, "Language", 4},
        {[] { GameConstants::SetLevelsUnlocked(6); }, "LevelsUnlocked", 6},
        {[] { GameConstants::SetUnit(1); }, "Unit", 1},
        {[] { GameConstants::SetCar(2); }, "car", 2},
        {[] { GameConstants::SetControlType(3); }, "Controls ", 3},
        {[] { GameConstants::SetQuality(2); }, "Quality ", 2},
        {[] { GameConstants::SetClaimReward(12); }, "12 Reward Claimed", 1},
        {[] { GameConstants::SetCarLockStatus("Truck", 0); }, "Truck", 0},
    };
    for (const Case& c : cases) {
        // The fallback -99 is stored by none of the rows, so a setter that wrote under another key
        // shows up as -99. A fallback of 0 would hide that for the rows that store 0.
        c.set();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.stored) << c.key;
    }
    // The values must come back from the reopened store. currQuality is a variable of the process,
    // and SetQuality(2) above is the only quality call so far, so the setter has to update it as
    // well as the store.
    PlayerPrefs::Reopen();
    EXPECT_EQ(GameConstants::GetCoins(), 250);
    EXPECT_EQ(GameConstants::GetClaimReward(12), 1);
    EXPECT_EQ(GameConstants::GetCarLockStatus("Truck"), 0);
    EXPECT_EQ(GameConstants::currQuality, 2);
    // The keys ending in a blank are not their trimmed twins.
    EXPECT_FALSE(PlayerPrefs::HasKey("Controls"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
    // Writing 0 under the trimmed name must leave the 2 stored under "Quality " untouched.
    PlayerPrefs::SetInt("Quality", 0);
    EXPECT_EQ(GameConstants::GetQuality(), 2);
}

TEST_F(GameConstantsTest, NegativeCoinsAreStoredAsZero) {
    GameConstants::SetCoins(40);
    // The 40 stored first tells clamping from ignoring: an ignored write would leave 40. Reading
    // the key with fallback -1 then shows that a 0 was really stored.
    GameConstants::SetCoins(-5);
    EXPECT_EQ(GameConstants::GetCoins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 0);
}

TEST_F(GameConstantsTest, CheckpointIsARunOnlyReferenceThatEndsWithItsObject) {
    Platform::Engine engine;
    auto* go = Platform::GameObject::Create("Checkpoint");
    GameConstants::SetCheckpoint(&go->transform());
    EXPECT_EQ(GameConstants::GetCurrCheckpoint(), &go->transform());
    Platform::Object::Destroy(go);
    // Destroy takes effect as the frame runs, so the engine steps once before the reference is
    // read. It must then read as null and not point at the object that is gone.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(GameConstants::GetCurrCheckpoint(), nullptr);
}

TEST_F(GameConstantsTest, KeysOfCharactersAndCalendarDays) {
    EXPECT_EQ(GameConstants::PlayerKey(0), "Player: 0");
    EXPECT_EQ(GameConstants::PlayerKey(3), "Player: 3");
    EXPECT_EQ(GameConstants::DayKey(1), "Day_1");
    EXPECT_EQ(GameConstants::DayKey(7), "Day_7");
    // Nothing was stored in this test, so the default comes back: the text "0", which is itself a
    // valid tick count for the smallest date.
    EXPECT_EQ(
        PlayerPrefs::GetString(GameConstants::kLastClaimedDateKey, GameConstants::kLastClaimedDateDefault),
        "0");
}

// The keys that other parts of the game read and write directly, and the values their reads default
// to, are part of the stored format: a renamed constant would orphan every player's value under the
// old name, and a changed default would change what a first run sees.
TEST_F(GameConstantsTest, TheKeysUsedDirectlyAreExact) {
    struct Case {
        std::string key;
        const char* expected;
    };
    const Case cases[] = {
        {GameConstants::kLastClaimedDateKey, "LastClaimedDate"},
        {GameConstants::kLastDateKey, "LastDate"},
        {GameConstants::kGDPRConsentKey, "GDPRConsent"},
        {GameConstants::kNameSetKey, "Name Set"},
        {GameConstants::kNameOfCinemaKey, "Name Of Cinema"},
        {GameConstants::kCaramelPopcornKey, "CaramelPopcorn"},
        {GameConstants::kRedJuiceKey, "RedJuice"},
        {GameConstants::kSoundManagerKey, "SoundManager"},
    };
    // The key is held as std::string, so this compares text and not addresses.
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);

    struct Default {
        const char* what;
        int value;
        int expected;
    };
    const Default ints[] = {
        {"character lock", GameConstants::kPlayerDefault, 1},
        {"calendar day", GameConstants::kDayDefault, 0},
        {"last day of the month", GameConstants::kLastDateDefault, 0},
        {"consent", GameConstants::kGDPRConsentDefault, 0},
        {"name set", GameConstants::kNameSetDefault, 0},
        {"caramel popcorn", GameConstants::kCaramelPopcornDefault, 0},
        {"red juice", GameConstants::kRedJuiceDefault, 0},
        {"unlock station", GameConstants::kStationUnlockedDefault, 0},
    };
    for (const Default& d : ints) EXPECT_EQ(d.value, d.expected) << d.what;
    EXPECT_EQ(std::string(GameConstants::kNameOfCinemaDefault), "Cinema");
    EXPECT_EQ(std::string(GameConstants::kSoundManagerDefault), "");
    EXPECT_EQ(std::string(GameConstants::kLastClaimedDateDefault), "0");
}

// A second is 10,000,000 ticks. 1970 begins 719,162 days after the first day, which is
// 62,135,596,800 s and so 621355968000000000 ticks. The row for 2000 uses the leap day of a
// century year, and the last row is the final whole second of year 9999.
TEST_F(GameConstantsTest, DatesAreTicksSinceTheFirstDayOfYearOne) {
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2000, 2, 29, 23, 50, 0, 630874650000000000},
        {2024, 12, 31, 0, 10, 5, 638712006050000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(GameConstants::DateToTicks(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks);
        // The way back: the day of the month is recovered from the ticks alone, and the decimal
        // text, the form in which a date is stored, parses to the same number.
        EXPECT_EQ(GameConstants::DayOfMonth(c.ticks), c.d);
        EXPECT_EQ(GameConstants::ParseTicks(std::to_string(c.ticks)), c.ticks);
    }
    // A claim at 23:50 and a visit at 00:10: another day of the month, 20 minutes later.
    const std::int64_t claim = GameConstants::DateToTicks(2024, 3, 4, 23, 50);
    const std::int64_t visit = GameConstants::DateToTicks(2024, 3, 5, 0, 10);
    // 1,200 s, or 12,000,000,000 ticks. Comparing days of the month sees a new day here although
    // far less than 24 hours went by.
    EXPECT_EQ(visit - claim, 20 * 60 * GameConstants::kTicksPerSecond);
    EXPECT_NE(GameConstants::DayOfMonth(claim), GameConstants::DayOfMonth(visit));
    // Now is a date of this era.
    EXPECT_GT(GameConstants::LocalNowTicks(), GameConstants::DateToTicks(2020, 1, 1));
}

TEST_F(GameConstantsTest, AStoredDateThatIsNoTickCountReadsAsTheSmallestDate) {
    Platform::LogCapture log;
    // The rows cover empty text, letters, a trailing letter, a sign, a leading blank, a decimal
    // point, a number too large for 64 bits, and the tick count one second after 9999-12-31
    // 23:59:59, the first one past the calendar's end.
    for (const char* text :
         {"", "abc", "12x", "-5", " 5", "1.5", "99999999999999999999", "3155378976000000000"}) {
        SCOPED_TRACE(text);
        // Cleared for each row, so the comparison below demands exactly one error, quoting this
        // row's text.
        log.Clear();
        EXPECT_EQ(GameConstants::ParseTicks(text), 0);
        EXPECT_EQ(log.Messages(Platform::LogLevel::Error),
                  std::vector<std::string>{"The stored date \"" + std::string(text) +
                                           "\" is not a tick count; it reads as the smallest date."});
    }
}
