/*
 * Adds to a counter, rewrites its label, chains the two halves of its bounce and resets the
 * closing time of a reward box.
 */
#include "game/meta/RoyalItemDisplayer.h"

#include "game/meta/RoyalBoxManager.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

using namespace Platform;

void RoyalItemDisplayer::AddItem(int quantity) {
    _itemQuantity += quantity;
    if (Text* text = _itemDisplay.get()) text->SetText(nameItem + std::to_string(_itemQuantity));
    Tweens::Kill(transform());
    // The second half starts a second later, when the counter may be gone, so the callback holds a
    // Ref and tests it.
    Ref<Transform> self(&transform());
    Tweens::Scale(transform(), 1.1f, 1.0f).SetEase(Ease::OutElastic).OnComplete([self] {
        if (Transform* t = self.get()) Tweens::Scale(*t, 1.0f, 1.0f).SetEase(Ease::OutBack);
    });
    if (auto* box = FindObjectOfType<RoyalBoxManager>()) box->TimeClose = 1.3f;
}
