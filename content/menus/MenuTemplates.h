#pragma once
// The menu templates: one per menu identifier, registered under its exact name ("Welcome",
// "CharacterSelection", "SpinWheel", "DailyReward", "LevelSelect", "LevelWin", "LevelLose", "Settings",
// "Pause", "Exit"; "Name" is the play scene's, content/mainmenu/MenuTemplates.h, and the alert panel
// the menu layer's). Each is a full-screen
// overlay canvas (MenuKit.h) whose buttons are wired to the game's menu handlers. Authored values of
// the menus live here.
namespace Content::Menus {

// Coins paid by each day of the reward calendar, growing over the week.
inline constexpr int kDailyRewards[7] = {50, 100, 150, 200, 300, 400, 1000};

// The prize wheel's pieces: coins and chance weight (the big prizes are rarer).
struct WheelPrize {
    int amount;
    float chance;
};
inline constexpr WheelPrize kWheelPrizes[8] = {{25, 20}, {300, 6}, {50, 18},  {150, 10},
                                               {75, 16}, {500, 3}, {100, 14}, {200, 8}};
inline constexpr float kWheelSpinSeconds = 4.0f;
inline constexpr int kWheelTurns = 5;

// The advert counter buttons of the character screen: id, adverts to watch, coins paid.
struct AdCounterButton {
    int id;
    int views;
    int reward;
};
inline constexpr AdCounterButton kAdCounterButtons[2] = {{1, 3, 300}, {2, 5, 600}};

// The playable characters in character-number order, drawn as the play scene dresses them (0 a girl,
// 1 a boy, 2 a girl, 3 a boy): name, shirt, hair and skin colours (bytes), hair length.
struct CharacterCard {
    const char* name;
    unsigned char shirt[3];
    unsigned char hair[3];
    unsigned char skin[3];
    bool longHair;
};
inline constexpr CharacterCard kCharacters[4] = {
    {"Lily", {219, 41, 51}, {120, 60, 30}, {245, 199, 158}, true},
    {"Max", {40, 120, 200}, {71, 46, 31}, {245, 199, 158}, false},
    {"Amira", {120, 60, 160}, {30, 24, 40}, {214, 170, 130}, true},
    {"Omar", {236, 236, 230}, {236, 236, 230}, {200, 150, 110}, false},
};

// Levels listed by the level choice.
inline constexpr int kLevelCount = 6;

// Object names, for tests and the bot.
inline constexpr const char* kPlayButton = "Start Button";
inline constexpr const char* kWheelButton = "Prize Wheel Button";
inline constexpr const char* kDailyButton = "Daily Reward Button";
inline constexpr const char* kSettingsButton = "Settings Button";
inline constexpr const char* kExitButton = "Exit Button";
inline constexpr const char* kWatchAdButton = "Watch Ad Button";
inline constexpr const char* kBackButton = "Back Button";
inline constexpr const char* kPrivacyButton = "Privacy Button";  // Settings: the consent dialog again
inline constexpr const char* kSpinButton = "Spin Button";
inline constexpr const char* kCollectStarsButton = "Collect Stars Button";  // the level-won screen's
inline constexpr const char* kContinueButton = "Continue Button";           // pressable once the stars flew
inline constexpr const char* kWheelName = "Prize Wheel";
inline constexpr const char* kCountdownName = "Countdown";
inline constexpr const char* kMusicSwitch = "Music Switch";
inline constexpr const char* kSoundSwitch = "Sound Switch";
inline constexpr const char* kResumeButton = "Resume Button";
inline constexpr const char* kRestartButton = "Restart Button";
inline constexpr const char* kHomeButton = "Home Button";
// Welcome's title plate (it drops in) and the panel of its buttons (it rises in).
inline constexpr const char* kTitlePlateName = "Title Plate";
inline constexpr const char* kWelcomePanelName = "Welcome Panel";
// Every other menu's sliding panel.
inline constexpr const char* kPanelName = "Panel";
// "Day 1 Slot" ... "Day 7 Slot"; each has "Off", "Active" (holding "Claim Button") and "Check".
// "Character 0" ... "Character 3" buttons; "Ad Counter 1", "Ad Counter 2".

// Once per run; later calls find them.
void RegisterMenuTemplates();

}  // namespace Content::Menus
