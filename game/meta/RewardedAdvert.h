#pragma once
// RequestRewardedAdvert: how the menus ask for a rewarded advert. The request goes to the advert
// facade (AD_Wrapper::instance), which applies its gates (network, the remote switch) and shows the
// advert; `onEarned` runs once the service reports the reward earned, and never for an advert that
// was skipped, failed or not shown. Without a facade (a scene built without the services) the
// warning "No advert facade: the rewarded advert was not requested" is logged and nothing is paid.
//
// Callers that pay through a component hold it by Ref in `onEarned`: a component gone by the time the
// advert ends is not called.
#include <functional>

void RequestRewardedAdvert(std::function<void()> onEarned);

// Whether a full-screen advert is on screen now (the back key and menu shortcuts wait for it).
[[nodiscard]] bool IsAdvertShowing();
