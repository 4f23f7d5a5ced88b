/*
 * Switches a hall's objects on and off around a show. EnablePerson fills the hall one figure at a
 * time and, once personCount reaches maxPersonCount, reveals the movie trigger and the posters.
 * DisableInterval runs as a coroutine that shows the screen, waits, then clears the audience,
 * resetting the count and indices that EnablePerson advances.
 */
#include "game/cinema/TheaterHandler.h"

#include "game/cinema/TicketCounter.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

using namespace Platform;

namespace {
constexpr float kScreenSeconds = 14.0f;

// An empty reference is skipped, so a hall may leave objects unset.
void SetActive(const Ref<GameObject>& ref, bool on) {
    if (GameObject* go = ref.get()) go->SetActive(on);
}
}  // namespace

void TheaterHandler::SetTheatreStatus(bool flag) {
    SetActive(theatreStatusOn, flag);
    SetActive(theatreStatusOff, !flag);
}

void TheaterHandler::EnableMovieTrigger() {
    SetActive(movieTrigger, true);
}

void TheaterHandler::DisableInt() {
    StartCoroutine(DisableInterval());
}

Routine TheaterHandler::DisableInterval() {
    Debug::Log("Started Coroutine", this);
    SetActive(movieScreen, true);
    // The routine gives up control here; the clean-up below runs only after the wait.
    co_await WaitForSeconds{kScreenSeconds};
    Debug::Log("Started Coroutine 1", this);
    personCount = 0;
    SetActive(movieScreen, false);
    for (const Ref<GameObject>& m : males) SetActive(m, false);
    for (const Ref<GameObject>& f : females) SetActive(f, false);
    maleIndex = 0;
    femaleIndex = 0;
}

void TheaterHandler::EnablePerson(int id, int gender) {
    if (id == theatreID) {
        // With two males, indices 0 and 1 each show a figure; at 2 the bound fails and no figure
        // is shown.
        if (gender == 1 && maleIndex < static_cast<int>(males.size())) {
            SetActive(males[static_cast<std::size_t>(maleIndex)], true);
            ++maleIndex;
        } else if (gender == 0 && femaleIndex < static_cast<int>(females.size())) {
            SetActive(females[static_cast<std::size_t>(femaleIndex)], true);
            ++femaleIndex;
        }
    }
    ++personCount;
    if (personCount >= maxPersonCount) {
        EnableMovieTrigger();
        if (TicketingCounter* posters = TicketingCounter::instance.get()) posters->EnableMovie();
    }
}
