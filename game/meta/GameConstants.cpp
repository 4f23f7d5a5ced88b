#include "game/meta/GameConstants.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"

using Platform::PlayerPrefs;

int GameConstants::GetCoins() {
    return PlayerPrefs::GetInt(kCoinsKey, 0);
}
void GameConstants::SetCoins(int coins) {
    PlayerPrefs::SetInt(kCoinsKey, std::max(coins, 0));
}
int GameConstants::GetMusicStatus() {
    return PlayerPrefs::GetInt(kMusicKey, 1);
}
void GameConstants::SetMusicStatus(int status) {
    PlayerPrefs::SetInt(kMusicKey, status);
}
int GameConstants::GetSoundStatus() {
    return PlayerPrefs::GetInt(kSoundKey, 1);
}
void GameConstants::SetSoundStatus(int status) {
    PlayerPrefs::SetInt(kSoundKey, status);
}
int GameConstants::GetLanguage() {
    return PlayerPrefs::GetInt(kLanguageKey, 0);
}
void GameConstants::SetLanguage(int id) {
    PlayerPrefs::SetInt(kLanguageKey, id);
}
int GameConstants::GetLevelsUnlocked() {
    return PlayerPrefs::GetInt(kLevelsUnlockedKey, 1);
}
void GameConstants::SetLevelsUnlocked(int levels) {
    PlayerPrefs::SetInt(kLevelsUnlockedKey, levels);
}
int GameConstants::GetUnit() {
    return PlayerPrefs::GetInt(kUnitKey, 0);
}
void GameConstants::SetUnit(int unit) {
    PlayerPrefs::SetInt(kUnitKey, unit);
}
int GameConstants::GetCar() {
    return PlayerPrefs::GetInt(kCarKey, 0);
}
void GameConstants::SetCar(int carNo) {
    PlayerPrefs::SetInt(kCarKey, carNo);
}
int GameConstants::GetControlType() {
    return PlayerPrefs::GetInt(kControlsKey, 0);
}
void GameConstants::SetControlType(int type) {
    PlayerPrefs::SetInt(kControlsKey, type);
}
int GameConstants::GetQuality() {
    return PlayerPrefs::GetInt(kQualityKey, 1);
}
void GameConstants::SetQuality(int val) {
    currQuality = val;
    PlayerPrefs::SetInt(kQualityKey, val);
}

std::string GameConstants::ClaimRewardKey(int lvlNo) {
    return std::to_string(lvlNo) + kRewardClaimedSuffix;
}
int GameConstants::GetClaimReward(int lvlNo) {
    return PlayerPrefs::GetInt(ClaimRewardKey(lvlNo), 0);
}
void GameConstants::SetClaimReward(int lvlNo) {
    PlayerPrefs::SetInt(ClaimRewardKey(lvlNo), 1);
}

int GameConstants::GetCarLockStatus(const std::string& car) {
    return PlayerPrefs::GetInt(car, 1);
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
