#pragma once
// Unlocker: a zone with a price, paid over time from a saved currency while an actor stands in it.
// The currency is an item kind: its Variable holds the amount available and its Pool supplies the
// coins that hop from the actor into the zone. What has been paid is not saved.
//
// U1. An actor is a body whose collider's object carries an Inventory. The zone serves one actor at
//     a time: others entering meanwhile wait their turn, only the served actor's exit stops the
//     spending, and when it leaves (or is destroyed inside, which sends no exit) the next actor still
//     inside is served.
// U2. While the served actor may not trade (the player is moving) the zone tests again every 0.1 s.
//     Then it counts from what was paid so far to the smaller of (paid + the wallet now) and the
//     price, over (end ÷ price) × _spendingSpeed seconds with easing _spendingSpeedCurve
//     (TweenHelper::SpendResource); the count goes on if the actor moves again, until it leaves.
// U3. Each step of the count takes exactly what it advanced from the wallet, shows the remaining
//     price on the label and paid ÷ price on the bar; every (41 − _visualFeedbackSpawnRate)
//     changes of the count a coin hops from the actor into the zone (rate 40: every change).
// U4. When the paid amount reaches the price _onUnlocked is raised and spending stops; a one-shot
//     zone then deactivates, a repeated one (_workMultipleTimes) starts again for the same actor.
//     Its listeners set the next price with SetRequiredResource; until they do, each step of the
//     new count finds the price reached and raises _onUnlocked again.
// U5. Leaving keeps what was paid: the next visit continues from there.
// U6. A zone that is switched off stops spending and forgets its actors (switching it on again
//     while they stand in it sends new enters).
#include <vector>

#include "layer/items/ItemDefinition.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EditorEvent.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Corvane::TillrunEngine::Interactables {

class Unlocker : public Platform::MonoBehaviour {
  public:
    // Top of the coin rate scale.
    static constexpr int VISUAL_FEEDBACK_SPAWN_RATE_MAX = 40;

    // Authored.
    Platform::EditorEvent<> _onUnlocked;
    Platform::Ref<Platform::Text> _resourceCountText;  // the remaining price
    Platform::Ref<Platform::Image> _progressBar;       // a filled image: paid ÷ price
    Items::ItemDefinition* _neededResource = nullptr;  // the currency kind; an asset: lives for the run
    Platform::Ease _spendingSpeedCurve = Platform::Ease::Linear;
    float _spendingSpeed = 2.0f;  // seconds of a count that pays the whole price
    int _requiredResource = 0;    // the price
    bool _workMultipleTimes = false;
    int _visualFeedbackSpawnRate = 40;  // 0 to 40
    float _jumpHeight = 1.0f;           // world units, of a coin's hop
    float _jumpDuration = 0.5f;         // seconds, of a coin's hop

    // Starts a new price: nothing paid, the bar empty, the label showing the price.
    void SetRequiredResource(int requiredResource);

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
    void OnDisable() override;
    // Editor-time: the label shows the price.
    void OnValidate() override;

    [[nodiscard]] int CollectedResource() const { return _collectedResource; }
    // The actor being served, or null.
    [[nodiscard]] Storage::Inventory* ServedInventory() const;
    // A count is running.
    [[nodiscard]] bool IsSpending() const { return _spendingTween.IsActive(); }

  private:
    Platform::Routine CheckInventory(Platform::Ref<Storage::Inventory> inventory);
    void SpendMoney(int x);
    void StopSpending();
    void Serve(Storage::Inventory& inventory);
    void ServeNextWaiting();
    void SpawnCoin(const Storage::Inventory& from);
    void ShowProgress();

    Platform::Ref<Storage::Inventory> _inventory;
    std::vector<Platform::Ref<Storage::Inventory>> _waiting;  // inside, not served yet, in arrival order
    Platform::Tween _spendingTween;
    Platform::Coroutine _cor;
    Platform::WaitForSeconds _waitForSeconds{0.1f};
    int _previousResourceSpentAmount = 0;
    int _collectedResource = 0;
    int _spawnCount = 0;
};

}  // namespace Corvane::TillrunEngine::Interactables
