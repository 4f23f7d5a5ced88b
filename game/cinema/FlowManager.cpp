/*
 * Runs the show cycle from a dirty hall to the end of a film, and keeps the seated list and the
 * ticket queue. CheckStartMovie waits for SetTheatreReady to mark the hall READY and then arms the
 * trigger; StartMovie runs the timed show, whose end goes through ExitAllCustomers and marks the
 * hall NOTREADY, so the next arming waits for another cleaning. Other classes reach it through the
 * static instance, which Awake registers.
 */
#include "game/cinema/FlowManager.h"

#include "game/cinema/CashThrower.h"
#include "game/cinema/Chair.h"
#include "game/cinema/CustomerBehaviour.h"
#include "game/meta/SingleInstance.h"
#include "game/thieves/ThiefMovement.h"
#include "game/thieves/ThiefSpawner.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

using namespace Platform;

namespace {
constexpr float kShowSeconds = 15.0f;
}

void FlowManager::Awake() {
    RegisterSingleInstance(instance, this);
}

void FlowManager::AddCustomer(CustomerBehaviour& c) {
    customersSeated.emplace_back(&c);
}

void FlowManager::ExitAllCustomers() {
    // A customer that stands up may finish leaving within this call; walk a copy.
    const std::vector<Ref<CustomerBehaviour>> seated = customersSeated;
    for (const Ref<CustomerBehaviour>& ref : seated) {
        if (CustomerBehaviour* c = ref.get()) c->StandUpAndExit();
    }
    // The count restarts from zero, so the next show needs more than 10 newly seated customers.
    customersSeated.clear();
    if (ChairManager* chairs = chairManager.get()) chairs->LeaveChairs();
    if (CashThrower* thrower = garbageThrower.get()) thrower->ThrowCash();
    if (TheaterHandler* hall = theatreHandler.get())
        hall->currStatus = TheaterHandler::TheatreStatus::NOTREADY;
    if (TextMesh* label = theatreStatus.get()) label->SetText("NOT READY");
    if (TheaterHandler* hall = theatreHandler.get()) hall->SetTheatreStatus(false);
}

void FlowManager::CustomerAtTicketCounter(CustomerBehaviour& customer) {
    if (customersAtTicketCounter.empty()) customersAtTicketCounter.emplace_back(&customer);
}

void FlowManager::PlayerGivesTicket() {
    if (customersAtTicketCounter.empty()) {
        Debug::LogWarning("No customer at the ticket counter.", this);
        return;
    }
    Ref<CustomerBehaviour> first = customersAtTicketCounter.front();
    // A queued customer that no longer exists is still erased below, so it cannot block the queue,
    // which accepts a customer only when empty.
    if (CustomerBehaviour* c = first.get()) c->TicketGiven();
    customersAtTicketCounter.erase(customersAtTicketCounter.begin());
}

void FlowManager::SetTheatreReady() {
    if (TheaterHandler* hall = theatreHandler.get()) hall->currStatus = TheaterHandler::TheatreStatus::READY;
    if (TextMesh* label = theatreStatus.get()) label->SetText("READY");
    if (TheaterHandler* hall = theatreHandler.get()) hall->SetTheatreStatus(true);
    if (CashThrower* thrower = garbageThrower.get()) thrower->CleanObject();
}

void FlowManager::CheckStartMovie() {
    // The handle stops running once CanStartMovie has armed the trigger, so a later call can start
    // a fresh wait.
    if (waitingToArm.IsRunning()) return;
    waitingToArm = StartCoroutine(CanStartMovie());
}

bool FlowManager::CheckTheatreStatus() const {
    const TheaterHandler* hall = theatreHandler.get();
    return hall && hall->currStatus == TheaterHandler::TheatreStatus::READY;
}

Routine FlowManager::CanStartMovie() {
    co_await WaitUntil{[this] { return CheckTheatreStatus(); }};
    if (TheaterHandler* hall = theatreHandler.get()) hall->EnableMovieTrigger();
}

void FlowManager::StartMovie() {
    StartCoroutine(MovieStarted());
}

Routine FlowManager::MovieStarted() {
    isPlayingMovie = true;
    co_await WaitForSeconds{kShowSeconds};
    ExitAllCustomers();
    if (ThiefSpawner* spawner = thiefSpawner.get()) {
        if (ThiefMovement* thief = spawner->currThief.get()) thief->AllowReverse();
    }
    // No wait lies between ExitAllCustomers and this line, so a spawn check that finds the flag
    // cleared here also finds the seated list emptied, and the same audience does not arm a second
    // show.
    isPlayingMovie = false;
    if (TheaterHandler* hall = theatreHandler.get()) {
        if (GameObject* screen = hall->movieScreen.get()) screen->SetActive(false);
    }
    hasThief = false;
}

void FlowManager::ToggleCarSystem() {
    const bool wasOn = isCarSystem;
    isCarSystem = !isCarSystem;
    auto setAll = [](const std::vector<Ref<GameObject>>& objects, bool on) {
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* go = ref.get()) go->SetActive(on);
        }
    };
    // An object listed in both sets ends up active, since switching on comes last.
    if (wasOn) {
        setAll(carSystem, false);
        setAll(playerSystem, true);
    } else {
        setAll(playerSystem, false);
        setAll(carSystem, true);
    }
}
