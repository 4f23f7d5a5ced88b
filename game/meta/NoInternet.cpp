/*
 * Checks the network each frame and, while there is none, shows a panel and holds game time at
 * zero.
 */
#include "game/meta/NoInternet.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace Platform;

void NoInternet::Update() {
    GameObject* panel = panelToShow.get();
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        if (panel && !panel->activeSelf()) panel->SetActive(true);
        // Repeated on each offline frame, so a time scale set elsewhere in the meantime does not
        // last.
        Time::SetTimeScale(0.0f);
        flag = true;
        return;
    }
    if (panel && panel->activeSelf()) panel->SetActive(false);
    if (flag) {
        Time::SetTimeScale(1.0f);
        flag = false;
    }
}
