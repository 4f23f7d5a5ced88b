// Sections: actors coming and going, paying, showing.
#include "layer/interactables/Unlocker.h"

#include <algorithm>
#include <string>

#include "layer/data/IntVariable.h"
#include "layer/helpers/TweenHelper.h"
#include "layer/items/Item.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Corvane::TillrunEngine::Interactables {

using Helpers::TweenHelper;
using Storage::Inventory;

// ---- actors coming and going ----

Inventory* Unlocker::ServedInventory() const {
    return _inventory.get();
}

void Unlocker::OnTriggerEnter(Platform::Collider& other) {
    Inventory* inventory = other.gameObject().GetComponent<Inventory>();
    if (!inventory) return;
    if (Inventory* served = _inventory.get()) {
        // The served actor entering again must not queue behind itself or restart its running
        // count.
        if (served == inventory) return;
        // Keeps an actor from being listed twice, which would give it a second turn later.
        const bool known = std::any_of(_waiting.begin(), _waiting.end(),
                                       [inventory](const auto& w) { return w.get() == inventory; });
        if (!known) _waiting.emplace_back(inventory);
        return;
    }
    Serve(*inventory);
}

void Unlocker::OnTriggerExit(Platform::Collider& other) {
    Inventory* inventory = other.gameObject().GetComponent<Inventory>();
    if (!inventory) return;
    if (_inventory.get() != inventory) {
        // An actor leaving before its turn only loses its place, and the running count is
        // untouched. Entries whose actor was destroyed are dropped in the same pass.
        std::erase_if(_waiting, [inventory](const auto& w) { return !w || w.get() == inventory; });
        return;
    }
    // Spending stops before the actor is forgotten, so no step of the old count can charge on
    // behalf of the next one.
    StopSpending();
    _inventory = nullptr;
    ServeNextWaiting();
}

void Unlocker::OnDisable() {
    StopSpending();
    _inventory = nullptr;
    _waiting.clear();
}

void Unlocker::Serve(Inventory& inventory) {
    StopSpending();  // whatever ran for an actor that went without an exit
    _inventory = &inventory;
    // The routine holds its own weak reference because the actor may be destroyed during one of
    // its waits.
    _cor = StartCoroutine(CheckInventory(Platform::Ref<Inventory>(&inventory)));
}

void Unlocker::ServeNextWaiting() {
    // Destroyed actors send no exit, so their entries are cleared here. That makes the front entry
    // below valid to dereference.
    std::erase_if(_waiting, [](const auto& w) { return !w; });
    if (_waiting.empty() || !gameObject().activeInHierarchy()) return;
    Inventory* next = _waiting.front().get();
    _waiting.erase(_waiting.begin());
    Serve(*next);
}

// ---- paying ----

Platform::Routine Unlocker::CheckInventory(Platform::Ref<Inventory> inventory) {
    for (;;) {
        Inventory* inv = inventory.get();
        // The actor was destroyed while the zone waited for it to become interactable, so there is
        // nobody left to charge.
        if (!inv) co_return;
        if (inv->Interactable()) break;
        co_await _waitForSeconds;
    }
    Data::IntVariable* wallet = _neededResource ? _neededResource->Variable() : nullptr;
    if (!wallet) co_return;  // a zone without a currency has nothing to count
    Platform::Ref<Unlocker> self(this);
    // The wallet is read once, when the count starts. With a price of 100, 30 paid and 50 in the
    // wallet, the count runs from 30 to 80 and ends short of the price. Nothing restarts it while
    // the actor stays; a later visit continues from 80.
    TweenHelper::SpendResource(_requiredResource, _collectedResource, wallet->RuntimeValue(), _spendingTween,
                               _spendingSpeed, _spendingSpeedCurve, [self](int x) {
                                   if (Unlocker* u = self.get()) u->SpendMoney(x);
                               });
    // The count belongs to this zone: it ends silently with it.
    _spendingTween.SetTarget(this);
}

// Runs for each step of the count, where x is the total paid so far and not an increment.
// _collectedResource and _previousResourceSpentAmount start equal and move together, so a new
// count that begins at the paid amount yields no false jump.
void Unlocker::SpendMoney(int x) {
    const Inventory* actor = _inventory.get();
    Data::IntVariable* wallet = _neededResource ? _neededResource->Variable() : nullptr;
    if (!actor || !wallet) {
        // The actor was destroyed inside (no exit came): nobody pays any more.
        StopSpending();
        ServeNextWaiting();
        return;
    }
    // If 30 was paid and x is 34, the wallet loses 4. A step that has not reached the next whole
    // unit gives 0 and does not count towards a coin.
    const int diff = x - _previousResourceSpentAmount;
    wallet->SetRuntimeValue(wallet->RuntimeValue() - diff);
    if (diff != 0) {
        ++_spawnCount;
        // The threshold falls as the rate rises: rate 40 gives 1, a coin at every change; rate 30
        // gives 11; rate 0 gives 41.
        if (_spawnCount >= VISUAL_FEEDBACK_SPAWN_RATE_MAX + 1 - _visualFeedbackSpawnRate) {
            SpawnCoin(*actor);
            _spawnCount = 0;
        }
    }
    _collectedResource += diff;
    _previousResourceSpentAmount = x;
    ShowProgress();
    if (_collectedResource != _requiredResource) return;

    // Listeners may call SetRequiredResource here, which zeroes the paid amounts. The finished
    // count is stopped right afterwards, since a further step from it would be measured against
    // zero and charged in full.
    _onUnlocked.Invoke();
    StopSpending();
    if (!gameObject().activeInHierarchy()) return;  // a listener switched the zone off
    if (_workMultipleTimes) {
        // Looked up again because a listener may have destroyed the actor. The new routine reads
        // the price only once it starts counting, so it uses the one a listener has just set.
        if (Inventory* inv = _inventory.get())
            _cor = StartCoroutine(CheckInventory(Platform::Ref<Inventory>(inv)));
    } else {
        gameObject().SetActive(false);
    }
}

void Unlocker::StopSpending() {
    // Killed without completing, because a jump to the end value would charge the actor for the
    // rest of the count.
    if (_spendingTween.IsActive()) _spendingTween.Kill(false);
    _spendingTween = {};
    if (_cor) StopCoroutine(_cor);
    _cor = {};
}

// Purely visual: SpendMoney has already charged the wallet, so a missing pool or coin costs the
// player nothing.
void Unlocker::SpawnCoin(const Inventory& from) {
    Pools::ItemPool* pool = _neededResource ? _neededResource->Pool() : nullptr;
    Items::Item* coin = pool ? pool->TakeFromPool() : nullptr;
    if (!coin) return;
    Platform::Transform& t = coin->transform();
    t.SetParent(nullptr, true);
    t.SetPosition(from.transform().position());
    // The coin may be destroyed before it lands, so the callback holds a weak reference and
    // returns it to the pool only if it still exists.
    Platform::Ref<Items::Item> ref(coin);
    TweenHelper::Jump(t, transform().position(), _jumpHeight, 1, _jumpDuration, [ref] {
        if (Items::Item* c = ref.get()) c->ReleaseToPool();
    });
}

// ---- showing ----

void Unlocker::SetRequiredResource(int requiredResource) {
    _collectedResource = 0;
    _previousResourceSpentAmount = 0;
    _requiredResource = requiredResource;
    if (Platform::Image* bar = _progressBar.get()) bar->SetFillAmount(0.0f);
    if (Platform::Text* label = _resourceCountText.get()) label->SetText(std::to_string(requiredResource));
}

void Unlocker::ShowProgress() {
    if (Platform::Text* label = _resourceCountText.get())
        label->SetText(std::to_string(_requiredResource - _collectedResource));
    // The casts come before the division: 30 of 100 gives 0.3, where whole-number division would
    // keep the bar at 0 until the price was met.
    if (Platform::Image* bar = _progressBar.get())
        bar->SetFillAmount(static_cast<float>(_collectedResource) / static_cast<float>(_requiredResource));
}

void Unlocker::OnValidate() {
    if (Platform::Text* label = _resourceCountText.get()) label->SetText(std::to_string(_requiredResource));
}

}  // namespace Corvane::TillrunEngine::Interactables
