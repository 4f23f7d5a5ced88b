#include "game/ads/AdTimer.h"

#include "game/ads/AD_Wrapper.h"
#include "game/ads/AdServiceController_Single.h"
#include "platform/core/Time.h"

void AdTimer::Update() {
    timer += Platform::Time::deltaTime();
    if (timer < adDelay) return;
    timer = 0.0f;
    AdServiceController_Single* controller = AdServiceController_Single::instance.get();
    if (!controller) return;
    if (controller->IsInterstitialAdAvailable()) {
        StartCoroutine(ShowAfterDelay());
        return;
    }
    // None is ready (a failed load is otherwise retried only by the next request): ask for one, once the
    // service has started.
    if (AD_Wrapper* facade = AD_Wrapper::instance.get(); facade && facade->adsInitialized)
        controller->Request_Interstitials();
}

Platform::Routine AdTimer::ShowAfterDelay() {
    co_await Platform::WaitForSeconds{kShowDelaySeconds};
    if (AD_Wrapper* facade = AD_Wrapper::instance.get()) facade->ShowInterstitial();
}
