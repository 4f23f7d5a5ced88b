/*
 * Shows one randomly picked game at a time; enabling the panel and a frame timer both lead to the
 * same pick. Its index stays in currGame, so a later tap opens the address of the game on show.
 */
#include "game/ads/CrosspromoManager.h"

#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace Platform;

void CrosspromoManager::OnEnable() {
    ChangePromo();
}

void CrosspromoManager::Update() {
    timePassed += Time::deltaTime();
    if (timePassed < timeToChange) return;
    ChangePromo();
    timePassed = 0.0f;
}

void CrosspromoManager::ChangePromo() {
    if (gamesData.empty()) return;  // an index into an empty list would be out of range
    currGame = Random::Range(0, static_cast<int>(gamesData.size()));
    const CrossPromoData& game = gamesData[static_cast<std::size_t>(currGame)];
    if (Text* t = gameTitle.get()) t->SetText(game.name);
    if (VideoPlayer* v = gameVideo.get()) v->SetClip(game.video);
}

void CrosspromoManager::OpenLink() {
    // currGame starts at 0, so with an empty list 0 >= 0 holds and the tap does nothing.
    if (currGame < 0 || currGame >= static_cast<int>(gamesData.size())) return;
    (void)Application::OpenURL(gamesData[static_cast<std::size_t>(currGame)].url);
}
