#pragma once
// WelcomeMenuListener: the buttons of the main menu (the Welcome screen).
//  - StartGame, SpinWheel, DailyReward, Settings and Exit open their menus.
//  - WatchAd asks for a rewarded advert; once its reward is earned the balance grows by 10 coins and
//    the header shows it. A skipped or failed advert pays nothing.
//  - RateUs opens rateUsAddress in the browser or store: only an http(s) address, and nothing while
//    it is empty (the default).
//  - MoreGames does nothing.
//  - GetTestCoins replaces the balance by 10000 (it does not add) and refreshes the header: a test
//    control.
#include <string>

#include "platform/core/MonoBehaviour.h"

class WelcomeMenuListener final : public Platform::MonoBehaviour {
  public:
    // The store-rating address; a setting, empty by default.
    std::string rateUsAddress;

    void StartGame();
    void SpinWheel();
    void DailyReward();
    void Settings();
    void Exit();
    void WatchAd();
    void RateUs();
    void MoreGames();
    void GetTestCoins();
};
