// Sections: single instance, initialisation, full-screen formats, banners, the rest.
#include "game/ads/AdServiceController_Single.h"

#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/MainThreadDispatcher.h"

using namespace Platform;

// Log texts of one full-screen format. Watch keeps a reference to the object inside its event
// handlers, so an instance must outlive the adverts it is used for. The message of an error is
// appended directly to showError, which therefore ends in a space.
struct AdServiceController_Single::FormatText {
    const char* name;  // for impressions and clicks
    const char* opened;
    const char* closed;
    const char* showError;
    const char* paid;
};

namespace {
// Declared early because the loaders need it, while the table itself sits at the end of the file.
const AdServiceController_Single::FormatText* Texts(AdFormat f);

std::string PaidLine(const char* paid, const AdValue& v) {
    // The text has no closing parenthesis.
    return std::string(paid) + " (currency: " + v.CurrencyCode + ", value: " + std::to_string(v.Value);
}

// A floating-point amount as the log shows it: "1", "2.5".
std::string Amount(double amount) {
    // Default stream formatting drops trailing zeros, where std::to_string would give "1.000000"
    // for 1. It keeps six significant digits, so 1234567 comes out as "1.23457e+06".
    std::ostringstream out;
    out << amount;
    return out.str();
}
}  // namespace

// ---- single instance ----

void AdServiceController_Single::Awake() {
    // The newest controller wins, the reverse of AD_Wrapper, where the first one stays. Only the
    // previous component is destroyed, not its scene object.
    if (AdServiceController_Single* previous = instance.get(); previous && previous != this)
        Object::Destroy(previous);
    instance = this;
}

void AdServiceController_Single::PrintStatus(const std::string& message) {
    Debug::Log(message);
}

// The action may run after the caller has returned. Callers therefore capture values and a Ref to
// the controller, and test that Ref again inside the action.
void AdServiceController_Single::ExecuteOnMainThread(std::function<void()> action) {
    MainThreadDispatcher::Enqueue(std::move(action));
}

// ---- initialisation ----

void AdServiceController_Single::InitializeAds(std::function<void()> onInit) {
    // The request methods read these active ids, not the _Android ones, so this must run before
    // the first request. The copies are made at once; only the service start below is queued.
    appId = appId_Android;
    interstitialAd_ID = interstitialAd_ID_Android;
    _rewarded_interstitialAd_ID = _rewarded_interstitialAd_ID_Android;
    _rewarded_VideoAd_ID = _rewarded_VideoAd_ID_Android;
    bannerAd_ID = bannerAd_ID_Android;
    mrecAd_ID = mrecAd_ID_Android;
    appOpenAd_ID = appOpenAd_ID_Android;
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self, onInit] {
        if (!self) return;
        // The status is not examined: onInit runs on whatever answer arrives. The controller is
        // tested a second time because it may have been destroyed between the queued start and
        // this answer.
        MobileAds::Initialize([self, onInit](const InitializationStatus&) {
            if (self && onInit) onInit();
        });
    });
}

// ---- full-screen formats ----

void AdServiceController_Single::Watch(FullScreenAd& ad, const FormatText& t,
                                       std::function<void()> afterClose) {
    // Handlers belong to one advert object, so every newly loaded advert has to be passed through
    // Watch again. They capture t by reference, which works because Texts returns objects with
    // static lifetime.
    ad.OnAdFullScreenContentOpened.Subscribe(this, [this, &t] {
        PrintStatus(t.opened);
        OnAdOpeningEvent.Invoke();
    });
    // afterClose runs last, after the listeners of OnAdClosedEvent. Interstitial and rewarded
    // adverts use it to request their successor; the other two formats pass nullptr.
    ad.OnAdFullScreenContentClosed.Subscribe(this, [this, &t, afterClose] {
        PrintStatus(t.closed);
        OnAdClosedEvent.Invoke();
        if (afterClose) afterClose();
    });
    ad.OnAdImpressionRecorded.Subscribe(
        this, [this, &t] { PrintStatus(std::string(t.name) + " ad recorded an impression."); });
    ad.OnAdClicked.Subscribe(this,
                             [this, &t] { PrintStatus(std::string(t.name) + " ad recorded a click."); });
    // The format is copied when subscribing, so the handler does not need the ad reference later.
    // A failed show does not raise OnAdClosedEvent, so listeners of that event cannot count on
    // hearing about it.
    ad.OnAdFullScreenContentFailed.Subscribe(
        this, [this, &t, afterClose, format = ad.format()](const AdError& e) {
            PrintStatus(t.showError + e.GetMessage());
            // S4: a failed show leaves nothing to show; load the next one as after a close.
            if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) {
                if (afterClose) afterClose();
            }
        });
    ad.OnAdPaid.Subscribe(this, [this, &t](const AdValue& v) { PrintStatus(PaidLine(t.paid, v)); });
}

// A non-null handle is not enough: it can still point at an advert that was destroyed or already
// shown, so CanShowAd decides.
bool AdServiceController_Single::IsInterstitialAdAvailable() const {
    return interstitialAd && interstitialAd->CanShowAd();
}
bool AdServiceController_Single::IsRewardedAdAvailable() const {
    return rewardedAd && rewardedAd->CanShowAd();
}
bool AdServiceController_Single::IsRewardedInterstitialAdAvailable() const {
    return rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
}
// The comparison is strict: an advert whose expiry equals now() already counts as unavailable,
// even if the service would still show it.
bool AdServiceController_Single::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && now() < appOpenExpireTime;
}

// Does nothing while a showable advert is held, so it can be called after a close, after a failed
// show or from ShowInterstitial without discarding a ready advert. RequestAndLoadInterstitialAd
// has no such test and replaces the advert.
void AdServiceController_Single::Request_Interstitials() {
    if (IsInterstitialAdAvailable()) return;
    PrintStatus("Request Interstitial");
    RequestAndLoadInterstitialAd();
}

// Rewarded counterpart of Request_Interstitials: called at start-up, after a close or failed show,
// and when ShowRewarded finds nothing ready.
void AdServiceController_Single::Request_RewardedAds() {
    if (IsRewardedAdAvailable()) return;
    PrintStatus("Request_rewardedAd");
    RequestAndLoadRewardedAd();
}

void AdServiceController_Single::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    // Copied now, so the queued load uses the id that was active at the time of the request.
    const std::string id = interstitialAd_ID;
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self, id] {
        if (!self) return;
        // The old advert goes before the new load starts. If that load fails, the handle is left
        // on the destroyed advert until a later load succeeds.
        if (self->interstitialAd) self->interstitialAd->Destroy();  // the handle keeps pointing at it
        InterstitialAd::Load(id, AdRequest{},
                             [self](std::shared_ptr<InterstitialAd> ad, const LoadAdError* error) {
                                 // The load answers later still, so the controller is looked up
                                 // once more before its members are touched.
                                 AdServiceController_Single* c = self.get();
                                 if (!c) return;
                                 // A failed load is only logged, with no retry from here. The next
                                 // ShowInterstitial finds nothing available and requests again. A
                                 // missing advert without an error is handled separately below.
                                 if (error)
                                     return c->PrintStatus("Interstitial ad failed to load with error: " +
                                                           error->GetMessage());
                                 if (!ad) return c->PrintStatus("Interstitial ad failed to load.");
                                 c->PrintStatus("Interstitial ad loaded.");
                                 c->interstitialAd = ad;
                                 // Closes the cycle: the advert is shown and closed, afterClose
                                 // calls Request_Interstitials, and the next load ends here again
                                 // with a fresh Watch.
                                 c->Watch(*ad, *Texts(AdFormat::Interstitial), [self] {
                                     if (self) self->Request_Interstitials();
                                 });
                             });
    });
}

// Follows the same path as the interstitial load, but leaves the current advert undestroyed. The
// handle changes only when a new advert arrives, so a failed load keeps the old one.
void AdServiceController_Single::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    const std::string id = _rewarded_VideoAd_ID;
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self, id] {
        if (!self) return;
        RewardedAd::Load(id, AdRequest{}, [self](std::shared_ptr<RewardedAd> ad, const LoadAdError* error) {
            AdServiceController_Single* c = self.get();
            if (!c) return;
            if (error) return c->PrintStatus("Rewarded ad failed to load with error: " + error->GetMessage());
            if (!ad) return c->PrintStatus("Rewarded ad failed to load.");
            c->PrintStatus("Rewarded ad loaded.");
            c->rewardedAd = ad;
            // After a close or a failed show this requests the next rewarded advert, unless the
            // held one can still be shown.
            c->Watch(*ad, *Texts(AdFormat::Rewarded), [self] {
                if (self) self->Request_RewardedAds();
            });
        });
    });
}

// Has no Request_ wrapper that tests availability first: each call starts a load.
// ShowRewardedInterstitial calls it both when nothing is ready and right after a show.
void AdServiceController_Single::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus("Requesting Rewarded Interstitial ad.");
    const std::string id = _rewarded_interstitialAd_ID;
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self, id] {
        if (!self) return;
        RewardedInterstitialAd::Load(
            id, AdRequest{}, [self](std::shared_ptr<RewardedInterstitialAd> ad, const LoadAdError* error) {
                AdServiceController_Single* c = self.get();
                if (!c) return;
                if (error)
                    return c->PrintStatus("Rewarded interstitial ad failed to load with error: " +
                                          error->GetMessage());
                if (!ad) return c->PrintStatus("Rewarded interstitial ad failed to load.");
                c->PrintStatus("Rewarded interstitial ad loaded.");
                c->rewardedInterstitialAd = ad;
                // No afterClose, because ShowRewardedInterstitial has already queued the next load
                // by the time the advert closes.
                c->Watch(*ad, *Texts(AdFormat::RewardedInterstitial), nullptr);
            });
    });
}

void AdServiceController_Single::RequestAndLoadAppOpen() {
    PrintStatus("Requesting App Open ad.");
    const std::string id = appOpenAd_ID;
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self, id] {
        if (!self) return;
        if (self->appOpenAd) {
            self->appOpenAd->Destroy();
            // Cleared as well as destroyed, unlike the interstitial handle, so ShowAppOpen does
            // nothing until the new load succeeds.
            self->appOpenAd = nullptr;
        }
        AppOpenAd::Load(id, AdRequest{}, [self](std::shared_ptr<AppOpenAd> ad, const LoadAdError* error) {
            AdServiceController_Single* c = self.get();
            if (!c) return;
            if (error) return c->PrintStatus("App open ad failed to load with error: " + error->GetMessage());
            if (!ad) return c->PrintStatus("App open ad failed to load.");
            c->PrintStatus("App Open ad loaded. Please background the app and return.");
            c->appOpenAd = ad;
            // Must be set before ShowAppOpen, which compares now() with it; otherwise the new
            // advert would be judged by the expiry of an earlier one.
            c->appOpenExpireTime = c->now() + c->APPOPEN_TIMEOUT;
            // The advert is shown as soon as it has loaded, so requesting an app-open advert also
            // means showing it.
            c->ShowAppOpen();
            c->Watch(*ad, *Texts(AdFormat::AppOpen), nullptr);
        });
    });
}

// When nothing is ready, this call only starts a load and shows nothing; the loaded advert waits
// for a later call.
void AdServiceController_Single::ShowInterstitial() {
    if (IsInterstitialAdAvailable()) {
        interstitialAd->Show();
        return;
    }
    PrintStatus("Load Interstitial");
    Request_Interstitials();
}

void AdServiceController_Single::ShowRewarded(std::function<void()> rewardCallback) {
    if (IsRewardedAdAvailable()) {  // S3
        // The callback is captured by value because the reward is reported after this method may
        // have returned.
        rewardedAd->Show([rewardCallback](const Reward&) {
            if (rewardCallback) rewardCallback();
        });
        return;
    }
    // The callback is dropped here: the load started below does not remember it, so the player has
    // to ask again.
    Debug::LogError("Rewarded ad is not ready yet.");
    Request_RewardedAds();
}

void AdServiceController_Single::ShowRewardedInterstitial(std::function<void()> rewardCallback) {
    if (!IsRewardedInterstitialAdAvailable()) {  // S3: also a used one whose reload failed
        PrintStatus("Rewarded interstitial ad is not ready yet.");
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    Ref<AdServiceController_Single> self = this;
    rewardedInterstitialAd->Show([self, rewardCallback](const Reward& reward) {
        // The log line needs the controller, the reward does not: rewardCallback runs even if the
        // controller was destroyed while the advert was open.
        if (self) self->PrintStatus("Rewarded interstitial granted a reward: " + Amount(reward.Amount));
        if (rewardCallback) rewardCallback();
    });
    // Queued straight after the show instead of on close. The handle keeps the shown advert until
    // the new one has loaded.
    RequestAndLoadRewardedInterstitialAd();
}

// Unlike the other show methods, this neither logs nor starts a load when nothing is available.
void AdServiceController_Single::ShowAppOpen() {
    if (IsAppOpenAdAvailable()) appOpenAd->Show();
}

void AdServiceController_Single::DestroyAppOpenAd() {
    // Acts at once on the calling thread, where the banner counterparts go through the queue, and
    // clears the handle so that a second call returns here.
    if (!appOpenAd) return;
    appOpenAd->Destroy();
    appOpenAd = nullptr;
}

// ---- banners ----

void AdServiceController_Single::WatchBanner(BannerView& view, bool mrec) {
    // The handlers outlive this call, so each that needs the text captures its own copy. The mrec
    // flag selects which shown flag a load sets; the events raised are shared by both kinds, so
    // listeners cannot tell them apart.
    const std::string kind = mrec ? "MREC" : "Banner";
    // The shown flag turns true when the view has loaded, not when it was requested. HideBanner
    // and HideMREC test it, so before that point they do nothing.
    view.OnBannerAdLoaded.Subscribe(this, [this, kind, mrec] {
        PrintStatus(kind + " ad loaded.");
        OnAdLoadedEvent.Invoke();
        (mrec ? isMRECShown : isBannerShown) = true;
    });
    view.OnBannerAdLoadFailed.Subscribe(this, [this, kind](const LoadAdError& e) {
        PrintStatus(kind + " ad failed to load with error: " + e.GetMessage());
        OnAdFailedToLoadEvent.Invoke();
    });
    view.OnAdImpressionRecorded.Subscribe(
        this, [this, kind] { PrintStatus(kind + " ad recorded an impression."); });
    view.OnAdClicked.Subscribe(this, [this, kind] { PrintStatus(kind + " ad recorded a click."); });
    view.OnAdFullScreenContentOpened.Subscribe(this, [this, kind] {
        PrintStatus(kind + " ad opening.");
        OnAdOpeningEvent.Invoke();
    });
    view.OnAdFullScreenContentClosed.Subscribe(this, [this, kind] {
        PrintStatus(kind + " ad closed.");
        OnAdClosedEvent.Invoke();
    });
    view.OnAdPaid.Subscribe(this, [this, kind](const AdValue& v) {
        // The temporary text lives until the end of this statement, and PaidLine copies it into
        // its result, so passing c_str() is sound here.
        PrintStatus(PaidLine((kind + " ad received a paid event.").c_str(), v));
    });
}

void AdServiceController_Single::RequestAndShowBannerAd(AdPosition position, AdSize size) {
    sizeVarBanner = size;
    posVarBanner = position;
    PrintStatus("Requesting Banner ad.");
    Ref<AdServiceController_Single> self = this;
    // The action uses its own copies of position and size, not the members set above, so two
    // requests queued in a row each keep their own values. The advert id, by contrast, is read
    // when the action runs.
    ExecuteOnMainThread([self, position, size] {
        AdServiceController_Single* c = self.get();
        if (!c) return;
        // The previous view is destroyed before its handle is overwritten, since the handle is the
        // controller's only way to reach it.
        if (c->bannerView) c->bannerView->Destroy();
        c->bannerView = BannerView::Create(c->bannerAd_ID, size, position);
        // Subscribed before LoadAd so that no load or failure event can arrive unheard.
        c->WatchBanner(*c->bannerView, false);
        c->bannerView->LoadAd(AdRequest{});
    });
}

// Works like the banner request, but with the fixed medium-rectangle size and with its own view
// and shown flag, so a banner and an MREC can exist side by side.
void AdServiceController_Single::RequestAndShowMRECAd(AdPosition position) {
    posVarMrec = position;
    PrintStatus("Requesting MREC ad.");
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self, position] {
        AdServiceController_Single* c = self.get();
        if (!c) return;
        if (c->mrecView) c->mrecView->Destroy();
        c->mrecView = BannerView::Create(c->mrecAd_ID, AdSize::MediumRectangle(), position);
        c->WatchBanner(*c->mrecView, true);
        c->mrecView->LoadAd(AdRequest{});
    });
}

void AdServiceController_Single::HideBanner() {
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self] {
        AdServiceController_Single* c = self.get();
        // Tests run inside the action because the view may have been replaced or destroyed since
        // the call was queued.
        if (!c || !c->bannerView || !c->isBannerShown) return;
        c->bannerView->Hide();
        // The view is kept, only marked as not shown. Nothing here unhides it: showing a banner
        // again goes through RequestAndShowBannerAd, which builds a new view.
        c->isBannerShown = false;
    });
}

void AdServiceController_Single::HideMREC() {
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self] {
        AdServiceController_Single* c = self.get();
        // Uses the MREC flag alone, so hiding an MREC leaves a visible banner as it is.
        if (!c || !c->mrecView || !c->isMRECShown) return;
        c->mrecView->Hide();
        c->isMRECShown = false;
    });
}

void AdServiceController_Single::DestroyBannerAd() {
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self] {
        AdServiceController_Single* c = self.get();
        // Does not look at isBannerShown, unlike HideBanner, so a view that is still loading or is
        // already hidden gets destroyed too.
        if (!c || !c->bannerView) return;
        c->bannerView->Destroy();  // the handle keeps pointing at the destroyed view
        c->isBannerShown = false;
    });
}

void AdServiceController_Single::DestroyMRECAd() {
    Ref<AdServiceController_Single> self = this;
    ExecuteOnMainThread([self] {
        AdServiceController_Single* c = self.get();
        if (!c || !c->mrecView) return;
        c->mrecView->Destroy();
        // Cleared so that a later HideMREC does not call Hide on the destroyed view, which the
        // handle still points at.
        c->isMRECShown = false;
    });
}

// ---- the rest ----

void AdServiceController_Single::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    Ref<AdServiceController_Single> self = this;
    // Called directly instead of through the queue. A null error in the answer means that the
    // inspector opened.
    MobileAds::OpenAdInspector([self](const AdError* error) {
        AdServiceController_Single* c = self.get();
        if (!c) return;
        if (error)
            c->PrintStatus("Ad inspector failed to open with error: " + error->GetMessage());
        else
            c->PrintStatus("Ad inspector opened successfully.");
    });
}

// Only logs: returning to the foreground shows no app-open advert from here. Any state other than
// Foreground is logged as "Background".
void AdServiceController_Single::OnAppStateChanged(AppState state) {
    PrintStatus(std::string("App State is ") + (state == AppState::Foreground ? "Foreground" : "Background"));
}

namespace {
// Hands out pointers to function-local statics, built on the first call and never null, so callers
// dereference the result without a test.
const AdServiceController_Single::FormatText* Texts(AdFormat f) {
    static const AdServiceController_Single::FormatText kInterstitial{
        "Interstitial", "Interstitial ad opening.", "Interstitial ad closed.",
        "Interstitial ad failed to show with error: ", "Interstitial ad received a paid event."};
    static const AdServiceController_Single::FormatText kRewarded{
        "Rewarded", "Rewarded ad opening.", "Rewarded ad closed.",
        "Rewarded ad failed to show with error: ", "Rewarded ad received a paid event."};
    static const AdServiceController_Single::FormatText kRewardedInterstitial{
        "Rewarded interstitial", "Rewarded interstitial ad opening.", "Rewarded interstitial ad closed.",
        "Rewarded interstitial ad failed to show with error: ",
        "Rewarded interstitial ad received a paid event."};
    static const AdServiceController_Single::FormatText kAppOpen{
        "App open", "App open ad opened.", "App open ad closed.",
        "App open ad failed to show with error: ", "App open ad received a paid event."};
    switch (f) {
        case AdFormat::Rewarded:
            return &kRewarded;
        case AdFormat::RewardedInterstitial:
            return &kRewardedInterstitial;
        case AdFormat::AppOpen:
            return &kAppOpen;
        // Covers Interstitial and also any format not listed above, which would then log with the
        // interstitial texts. A new full-screen format needs its own case.
        default:
            return &kInterstitial;
    }
}
}  // namespace
