/*
 * Keeps a display of boxes and its refill trigger in step through disabledPopcornCount.
 * TakePopcorn hides boxes until the count reaches the list's size and the trigger appears; the
 * player stepping on it runs OnTriggerFill, which calls FillPopcorn and puts the trigger away.
 */
#include "game/cinema/PopcornHandler.h"

#include "game/cinema/CinemaTags.h"

#include "game/meta/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace Platform;

void PopcornHandler::Awake() {
    RegisterSingleInstance(instance, this);
}

bool PopcornHandler::TakePopcorn() {
    GameObject* box = nullptr;
    for (const Ref<GameObject>& ref : popcorns) {
        if (GameObject* go = ref.get(); go && go->activeSelf()) {
            box = go;
            break;
        }
    }
    if (!box) {
        hasPopcorn = false;
        return false;
    }
    box->SetActive(false);
    ++disabledPopcornCount;
    GameObject* fill = fillCollider.get();
    if (disabledPopcornCount >= static_cast<int>(popcorns.size())) {
        if (fill) fill->SetActive(true);
        return hasPopcorn;
    }
    if (fill && fill->activeSelf()) {
        hasPopcorn = false;
        return false;
    }
    return hasPopcorn;
}

void PopcornHandler::FillPopcorn() {
    for (const Ref<GameObject>& ref : popcorns) {
        // Only hidden boxes are shown and counted down, so a partly full display stays in line:
        // with 2 of 5 hidden, the count goes from 2 to 0.
        if (GameObject* go = ref.get(); go && !go->activeSelf()) {
            go->SetActive(true);
            --disabledPopcornCount;
        }
    }
}

void OnTriggerFill::OnTriggerEnter(Collider& other) {
    if (!gameObject().activeInHierarchy() || !other.CompareTag(CinemaTags::kPlayer)) return;
    if (PopcornHandler* display = PopcornHandler::instance.get()) display->FillPopcorn();
    gameObject().SetActive(false);
}
