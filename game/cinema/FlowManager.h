#pragma once
// FlowManager: the play scene's flow manager, reachable as FlowManager::instance. It holds the ticket
// queue and the seated customers, starts and ends the show, and switches the hall between ready and
// not ready. Other parts read its facts: who is seated, whether a show runs, what each hand holds.
//
// Rules of the show cycle (the customer side is CustomerBehaviour / CustomerSpawner):
//  S1. A spawn check that finds no free chair, the hall's movie trigger inactive, no show running and
//      more than 10 customers seated starts CanStartMovie, unless one is already waiting: the checks
//      come every spawn interval for as long as the hall stays dirty, and the waiting ones would all
//      finish in the same frame and arm the same trigger, so one does what they would (many would
//      pile up without end while nobody cleans, each asked its condition every frame).
//  S2. CanStartMovie waits, checking once a frame from the next frame on, until the hall is READY, then
//      activates the movie trigger: the trigger arms on the first frame after the hall becomes ready.
//  S3. The player entering the trigger starts the hall's DisableInterval and this manager's
//      MovieStarted, and deactivates the trigger: one show per arming.
//  S4. MovieStarted: isPlayingMovie set; 15 s later ExitAllCustomers, the spawner's current thief (if
//      it still exists) told he may leave (ThiefMovement::AllowReverse), isPlayingMovie cleared, the
//      screen off, hasThief cleared. (The hall itself turns the screen off at 14 s.)
//  S5. ExitAllCustomers: every seated customer stands up and leaves (in seating order), the list is
//      emptied, every chair freed, litter thrown from each throw point, the hall NOTREADY with the label
//      "NOT READY" and the off indicator.
//  S6. SetTheatreReady (the bin, the cleaning station): the hall READY, the label "READY", the on
//      indicator, and every piece of litter thrown so far destroyed, also pieces in the player's hands.
//  S7. The label and indicators change only in S5 and S6; at scene start they are the scene's.
//
// Hands: playerHasGarbageInLeft / Right are true while a litter piece is attached to that hand.
// A piece that chooses a hand claims it at once in leftHandGarbage / rightHandGarbage, so a second
// piece cannot choose the same hand while the first is still flying; a claimed piece that is destroyed
// (binned, or cleaned by S6) frees its hand and clears its flag (CollectGarbage.h).
#include <vector>

#include "game/cinema/TheaterHandler.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Camera;
class GameObject;
class TextMesh;
}  // namespace Platform

class ChairManager;
class CustomerBehaviour;
class CashThrower;
class CollectGarbage;
class ThiefSpawner;

class FlowManager final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<FlowManager> instance;

    // Authored.
    Platform::Ref<TheaterHandler> theatreHandler;
    Platform::Ref<ChairManager> chairManager;
    // The ticket queue (at most one customer; nothing puts one in, see CustomerAtTicketCounter).
    std::vector<Platform::Ref<CustomerBehaviour>> customersAtTicketCounter;
    // Customers that have sat down, in the order in which they sat.
    std::vector<Platform::Ref<CustomerBehaviour>> customersSeated;
    Platform::Ref<CashThrower> garbageThrower;  // throws and cleans the hall's litter
    bool playerHasGarbageInLeft = false;
    bool playerHasGarbageInRight = false;
    Platform::Ref<CollectGarbage> leftHandGarbage;    // the piece that claimed the left hand, or none
    Platform::Ref<CollectGarbage> rightHandGarbage;   // the same for the right hand
    Platform::Ref<Platform::TextMesh> theatreStatus;  // the hall's readiness in words
    bool isPlayingMovie = false;
    // A thief has been sent in and no show has ended since (set by the thieves).
    bool hasThief = false;
    Platform::Ref<ThiefSpawner> thiefSpawner;                       // source of the current thief
    std::vector<Platform::Ref<Platform::GameObject>> carSystem;     // objects of the driving mode
    std::vector<Platform::Ref<Platform::GameObject>> playerSystem;  // objects of the walking mode
    Platform::Ref<Platform::Camera> playerCamera;
    bool isCarSystem = false;

    void Awake() override;

    // Appends a customer that has sat down.
    void AddCustomer(CustomerBehaviour& c);
    // The number of seated customers.
    [[nodiscard]] int GetCustomerList() const { return static_cast<int>(customersSeated.size()); }
    void ExitAllCustomers();  // S5
    // Queues the customer when the queue is empty; otherwise does nothing.
    void CustomerAtTicketCounter(CustomerBehaviour& customer);
    // Releases the queued customer; with none, logs the warning "No customer at the ticket counter.".
    void PlayerGivesTicket();
    [[nodiscard]] int GetCustomersInQueue() const {
        return static_cast<int>(customersAtTicketCounter.size());
    }
    void SetTheatreReady();  // S6
    // Starts CanStartMovie (S2) when none is waiting (S1).
    void CheckStartMovie();
    [[nodiscard]] Platform::Routine CanStartMovie();
    // Starts MovieStarted (S4).
    void StartMovie();
    // Flips isCarSystem and swaps the active object set: off first, then on.
    void ToggleCarSystem();

  private:
    [[nodiscard]] bool CheckTheatreStatus() const;
    Platform::Routine MovieStarted();

    Platform::Coroutine waitingToArm;  // the CanStartMovie that waits for the hall, while one does (S1)
};
