// The local advert network. Sections: the per-engine state, initialisation and the inspector,
// full-screen adverts (load, show, the card), the four formats.
#include "platform/services/Advertising.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdvertisingSystem.h"
#include "platform/services/MainThreadDispatcher.h"
#include "platform/services/ServiceClock.h"
#include "platform/services/ServiceUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Platform {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdFormat::AppOpen:
            return "App open";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MediumRectangle:
            return "Medium rectangle";
    }
    return "Advert";
}

// ---- the per-engine state ----

AdvertisingSystem::AdvertisingSystem(Engine&) : _random(MobileAds::settings().seed) {}

// Looks the system up through the current engine on each call. The delayed callbacks below call it
// again when they run and do not hold on to a reference from the time they were queued.
AdvertisingSystem& AdvertisingSystem::current() {
    return Engine::Current().System<AdvertisingSystem>();
}

void AdvertisingSystem::RunPhase(FramePhase) {
    // The local copy of the handle keeps the advert alive through Tick, whose reward handler may
    // close it and so reset `showing`.
    if (auto ad = showing) ad->Tick(Time::unscaledDeltaTime());
}

void AdvertisingSystem::OnShutdown() {
    showing.reset();
}

AdvertisingSystem::Draw AdvertisingSystem::DrawAnswer() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const AdvertisingSettings& s = MobileAds::settings();
    // Both draws are always made, so one rate does not shift the answers of the other.
    const float failure = unit(_random);
    const float fill = unit(_random);
    // Failure is tested first and hides the fill draw. With a failure rate of 0.1 and a fill rate
    // of 0.9, draws of 0.05 and 0.3 give Failure, 0.5 and 0.3 give Advert, 0.5 and 0.95 give
    // NoFill. A rate of 0 never matches, as no draw is below zero.
    if (failure < s.failureRate) return Draw::Failure;
    if (fill < s.fillRate) return Draw::Advert;
    return Draw::NoFill;
}

// Deals the configured cards in turn: three cards come out as 0, 1, 2, 0. The empty case has to
// return first, since the index is taken modulo the number of cards.
HouseAdvertCard AdvertisingSystem::NextCard() {
    const auto& cards = MobileAds::settings().cards;
    if (cards.empty())
        return HouseAdvertCard{"Cinema", "Run the finest movie theatre in town.", IconShape::Star, {}};
    return cards[_nextCard++ % cards.size()];
}

// ---- initialisation and the inspector ----

AdvertisingSettings& MobileAds::settings() {
    // One instance serves the whole process, whereas the advert state belongs to an engine. Rates,
    // delays and cards are read at each use, but the seed is read when AdvertisingSystem is
    // constructed and must be set before that to count.
    static AdvertisingSettings s;
    return s;
}

// Once initialised, a further call just queues its callback. Before that, each call schedules its
// own delay and its callback follows when that delay ends, so a second call made while the first
// is waiting is answered too.
void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    AdvertisingSystem& sys = AdvertisingSystem::current();
    if (sys.initialized) {
        MainThreadDispatcher::Enqueue([onInitialized] {
            if (onInitialized) onInitialized(InitializationStatus{});
        });
        return;
    }
    sys.initializing = true;
    ServiceClock::After(settings().initializationDelaySeconds, [onInitialized] {
        AdvertisingSystem& s = AdvertisingSystem::current();
        s.initialized = true;
        s.initializing = false;
        if (onInitialized) onInitialized(InitializationStatus{});
    });
}

bool MobileAds::isInitialized() {
    return AdvertisingSystem::current().initialized;
}

void MobileAds::SetRaiseAdEventsOnUnityMainThread(bool on) {
    AdvertisingSystem::current().raiseOnMainThread = on;
}

bool MobileAds::raiseAdEventsOnMainThread() {
    return AdvertisingSystem::current().raiseOnMainThread;
}

FullScreenAd* MobileAds::showingAdvert() {
    return AdvertisingSystem::current().showing.get();
}

Button* MobileAds::inspectorCloseButton() {
    return AdvertisingSystem::current().inspectorClose.get();
}

void MobileAds::OpenAdInspector(std::function<void(const AdError*)> onClosed) {
    AdvertisingSystem& sys = AdvertisingSystem::current();
    // A refused request is answered through the dispatcher queue with an error, while a normal
    // close passes null. The error lives inside the queued function, so the callback must not keep
    // the pointer.
    std::string refusal;
    if (!sys.initialized)
        refusal = "The Mobile Ads SDK is not initialized.";
    else if (sys.inspector)
        refusal = "The ad inspector is already open.";
    if (!refusal.empty()) {
        MainThreadDispatcher::Enqueue([onClosed, refusal] {
            const AdError e{0, refusal};
            if (onClosed) onClosed(&e);
        });
        return;
    }
    using namespace ServiceUi;
    GameObject* root = MakeOverlay("Ad Inspector", kOverlaySortingOrder + 30, true);
    RectTransform& panel =
        Panel(RectTransform::Of(*root), "Inspector Panel", {960, 1500}, {0, 0}, Color::FromBytes(30, 30, 38));
    (void)Label(panel, "Title", "Ad inspector", {880, 100}, {0, 640}, 60, Color::white());
    std::ostringstream lines;
    int count = 0;
    // The system holds weak handles, so listing an advert does not keep it alive, and entries
    // whose advert is gone are skipped.
    for (const auto& w : sys.adverts) {
        if (auto ad = w.lock()) {
            lines << AdFormatName(ad->format()) << "  " << ad->adUnitId() << "  "
                  << (ad->isDestroyed() ? "destroyed"
                      : ad->CanShowAd() ? "ready"
                                        : "shown")
                  << "\n";
            ++count;
        }
    }
    for (const auto& w : sys.banners) {
        if (auto b = w.lock()) {
            lines << (b->size() == AdSize::MediumRectangle() ? "MREC" : "Banner") << "  " << b->adUnitId()
                  << "  "
                  << (b->isDestroyed() ? "destroyed"
                      : b->isVisible() ? "on screen"
                      : b->isLoaded()  ? "hidden"
                                       : "loading")
                  << "\n";
            ++count;
        }
    }
    if (count == 0) lines << "No ad units have been requested yet.";
    (void)Label(panel, "Ad Units", lines.str(), {860, 1100}, {0, 0}, 34, Color::FromBytes(210, 210, 225),
                TextAnchor::UpperLeft);
    Button* close = MakeButton(panel, "Close Inspector Button", "Close", {500, 120}, {0, -640},
                               Color::FromBytes(96, 74, 160));
    // The inspector handles are cleared before the callback is queued, so by the time it runs the
    // callback may open the inspector again.
    close->onClick.AddPersistentListener([onClosed] {
        AdvertisingSystem& s = AdvertisingSystem::current();
        if (GameObject* go = s.inspector.get()) Object::Destroy(go);
        s.inspector = nullptr;
        s.inspectorClose = nullptr;
        MainThreadDispatcher::Enqueue([onClosed] {
            if (onClosed) onClosed(nullptr);
        });
    });
    sys.inspector = root;
    sys.inspectorClose = close;
}

// ---- full-screen adverts ----

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId)
    : _format(format), _adUnitId(std::move(adUnitId)) {}

FullScreenAd::~FullScreenAd() {
    // While the card is up, `showing` also holds the advert, so this matters when that handle is
    // dropped with the card still in place, as OnShutdown does. After TakeDown the card handle is
    // null and nothing is left to do.
    if (GameObject* go = _card.get()) Object::Destroy(go);
}

bool FullScreenAd::isShowing() const {
    // The card is the single mark of being on screen: ShowCard sets it and TakeDown clears it.
    return static_cast<bool>(_card);
}

Button* FullScreenAd::closeButton() const {
    return _close.get();
}
Button* FullScreenAd::skipButton() const {
    return _skip.get();
}
Button* FullScreenAd::cardButton() const {
    return _cardButton.get();
}

// The load path shared by the four formats. The outcome is settled during the call and delivered
// after the load delay: either an advert with a null error, or a null advert with an error. `make`
// builds the concrete type and runs on success alone.
void FullScreenAd::Answer(AdFormat format, const std::string& adUnitId,
                          std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)> deliver,
                          std::function<std::shared_ptr<FullScreenAd>()> make) {
    AdvertisingSystem& sys = AdvertisingSystem::current();
    std::optional<AdError> error;
    // The two precondition checks come before the draw, so a refused request uses up no random
    // numbers and does not shift later answers.
    if (!sys.initialized)
        error = AdError{0, "The Mobile Ads SDK is not initialized."};
    else if (adUnitId.empty())
        error = AdError{1, "Invalid ad unit id."};
    else {
        switch (sys.DrawAnswer()) {
            case AdvertisingSystem::Draw::Failure:
                error = AdError{0, "Internal error."};
                break;
            case AdvertisingSystem::Draw::NoFill:
                error = AdError{3, "No fill."};
                break;
            case AdvertisingSystem::Draw::Advert:
                break;
        }
    }
    (void)format;
    ServiceClock::After(MobileAds::settings().loadDelaySeconds, [deliver, make, error] {
        if (error) {
            // The pointer refers to the copy of the error inside this function object, so it is
            // good for the duration of the call.
            deliver(nullptr, &*error);
            return;
        }
        std::shared_ptr<FullScreenAd> ad = make();
        // Registered before delivery, so an inspector opened from the callback already lists this
        // advert.
        AdvertisingSystem::current().adverts.push_back(ad);
        deliver(ad, nullptr);
    });
}

// Queued so that the failure handler does not run inside the Show call that caused it. The weak
// handle lets the report lapse if the advert is released first.
void FullScreenAd::Fail(std::string reason) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    MainThreadDispatcher::Enqueue([weak, reason] {
        if (auto self = weak.lock()) self->OnAdFullScreenContentFailed.Raise(AdError{4, reason});
    });
}

// Each refusal returns before any state changes, so an advert turned away because another is on
// screen can be shown later. Past the checks, the card is built, registered as the one showing,
// and then driven by Tick.
void FullScreenAd::ShowCard(std::function<void(const Reward&)> onReward) {
    AdvertisingSystem& sys = AdvertisingSystem::current();
    if (_destroyed) return Fail("The ad has been destroyed.");
    if (_shown) return Fail("The ad has already been shown.");
    if (sys.showing) return Fail("Another full-screen ad is already showing.");
    // Stays set after closing, which makes an advert good for one showing.
    _shown = true;
    _onReward = std::move(onReward);
    const AdvertisingSettings& settings = MobileAds::settings();
    const bool rewarded = _format == AdFormat::Rewarded || _format == AdFormat::RewardedInterstitial;
    // App open has its own duration, both rewarded formats share one, and the interstitial takes
    // the remaining one.
    _secondsLeft = _format == AdFormat::AppOpen ? settings.appOpenSeconds
                   : rewarded                   ? settings.rewardedSeconds
                                                : settings.interstitialSeconds;
    const HouseAdvertCard card = sys.NextCard();
    _cardTitle = card.title;

    using namespace ServiceUi;
    GameObject* root =
        MakeOverlay(std::string(AdFormatName(_format)) + " Advert", kOverlaySortingOrder + 10, true);
    RectTransform& screen = RectTransform::Of(*root);
    RectTransform& panel = Panel(screen, "Advert Card", {980, 1680}, {0, 0}, card.color);
    // The button sits on the panel itself, so pressing the card counts as a click on the advert.
    Button* cardButton = panel.gameObject().AddComponent<Button>();
    (void)Label(panel, "Advert Tag", "Advert", {260, 70}, {-330, 770}, 40, Color(1, 1, 1, 0.8f),
                TextAnchor::MiddleLeft);
    (void)Icon(panel, card.icon, {420, 420}, {0, 330}, Color::white());
    (void)Label(panel, "Title", card.title, {880, 140}, {0, 20}, 80, Color::white());
    Text* body = Label(panel, "Body", card.body, {840, 360}, {0, -220}, 44, Color(1, 1, 1, 0.92f),
                       TextAnchor::UpperCenter);
    body->lineSpacing = 1.1f;
    _countdown = Label(panel, "Countdown", "", {600, 80}, {0, -560}, 44, Color::white());
    Button* close = MakeButton(panel, "Close Advert Button", "Close", {260, 100}, {330, 770},
                               Color(0.0f, 0.0f, 0.0f, 0.55f));
    // Hidden until Tick finds the countdown at zero. Until then the skip button, made for rewarded
    // formats alone, is the way out of a rewarded card.
    close->gameObject().SetActive(false);
    Button* skip = nullptr;
    if (rewarded) {
        skip = MakeButton(panel, "Skip Advert Button", "Skip (no reward)", {460, 100}, {0, -700},
                          Color(0.0f, 0.0f, 0.0f, 0.45f));
    }
    // The listeners take a weak handle because a shared one would let the buttons on the card keep
    // their own advert alive.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    cardButton->onClick.AddPersistentListener([weak] {
        if (auto self = weak.lock()) self->OnAdClicked.Raise();
    });
    close->onClick.AddPersistentListener([weak] {
        if (auto self = weak.lock()) self->Close(true);
    });
    if (skip) {
        skip->onClick.AddPersistentListener([weak] {
            if (auto self = weak.lock()) self->Close(false);
        });
    }
    _card = root;
    _close = close;
    _skip = skip;
    _cardButton = cardButton;
    sys.showing = shared_from_this();
    // Fills in the countdown text before the first frame. It must follow the assignments above,
    // since Tick returns at once without a card. If the configured duration is zero, it also
    // reveals the close button and grants the reward here, inside the Show call.
    Tick(0.0f);

    MainThreadDispatcher::Enqueue([weak] {
        auto self = weak.lock();
        if (!self || self->_destroyed || !self->_card) return;  // A7: taken down before it opened
        self->OnAdFullScreenContentOpened.Raise();
        self->OnAdImpressionRecorded.Raise();
        const AdvertisingSettings& s = MobileAds::settings();
        self->OnAdPaid.Raise(AdValue{AdValue::PrecisionType::Precise, s.paidValueMicros, s.currencyCode});
    });
}

void FullScreenAd::Tick(float unscaledSeconds) {
    if (!_card) return;
    const bool counting = _secondsLeft > 0.0f;
    // Clamped at zero, so a long frame cannot take the countdown negative: 0.3 s left and a 0.5 s
    // frame give 0, and the finishing steps below run in that same tick.
    if (counting) _secondsLeft = std::max(0.0f, _secondsLeft - unscaledSeconds);
    const bool rewarded = _format == AdFormat::Rewarded || _format == AdFormat::RewardedInterstitial;
    if (Text* t = _countdown.get()) {
        // Rounded up, so 4.2 s reads as 5 and the label still shows 1 during the last second.
        const int whole = static_cast<int>(std::ceil(_secondsLeft));
        if (_secondsLeft > 0.0f)
            t->SetText(rewarded ? "Reward in " + std::to_string(whole) + " s"
                                : "Close in " + std::to_string(whole) + " s");
        else
            t->SetText(rewarded ? "Reward earned" : "");
    }
    // Everything below runs on each tick after the countdown ends, so each step guards itself: the
    // close button by its active state, the skip button by its cleared handle, the reward by its
    // flag.
    if (_secondsLeft > 0.0f) return;
    if (Button* c = _close.get(); c && !c->gameObject().activeSelf()) c->gameObject().SetActive(true);
    if (Button* s = _skip.get()) {
        Object::Destroy(&s->gameObject());
        _skip = nullptr;
    }
    if (rewarded && !_rewarded) {
        _rewarded = true;
        const AdvertisingSettings& s = MobileAds::settings();
        // Called through a copy because the handler may close the advert, which clears _onReward
        // while the function is still running. The flag is set first, so a nested Tick cannot
        // grant the reward twice.
        auto onReward = _onReward;  // A4: once, when watched to the end
        if (onReward) onReward(Reward{s.rewardType, s.rewardAmount});
    }
}

void FullScreenAd::TakeDown() {
    if (GameObject* go = _card.get()) Object::Destroy(go);
    _card = nullptr;
    _close = nullptr;
    _skip = nullptr;
    _cardButton = nullptr;
    _countdown = nullptr;
    AdvertisingSystem& sys = AdvertisingSystem::current();
    // Destroy also comes here for an advert that is not on screen, so the slot is freed only when
    // this advert holds it.
    if (sys.showing.get() == this) sys.showing.reset();
}

void FullScreenAd::Close(bool) {
    // Without a card there is nothing to close, so a second press raises no second closed event.
    if (!_card) return;
    auto keep = shared_from_this();  // a closed handler may drop the last handle
    // The card and the showing slot are released before the event is raised, so a closed handler
    // can show another advert straight away. Closing by skip leaves the reward ungranted, because
    // Tick does nothing without a card.
    TakeDown();
    _onReward = nullptr;
    OnAdFullScreenContentClosed.Raise();
}

// Can be called repeatedly, and takes the card down without raising the closed event. The advert
// then refuses any later Show.
void FullScreenAd::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    _onReward = nullptr;
    // TakeDown reaches the system through the current engine, so it is skipped when there is none
    // or it has shut down.
    if (Engine::HasCurrent() && !Engine::Current().isShutDown()) TakeDown();
}

// ---- the four formats ----

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    Answer(
        AdFormat::Interstitial, adUnitId,
        [callback](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
            // The unchecked cast relies on the `make` function below building this same type. A
            // failed load passes a null handle, which stays null through the cast.
            if (callback) callback(std::static_pointer_cast<InterstitialAd>(ad), e);
        },
        [adUnitId] { return std::make_shared<InterstitialAd>(adUnitId); });
}
void InterstitialAd::Show() {
    // No reward callback is passed, and ShowCard gives this format neither a skip button nor a
    // reward step.
    ShowCard(nullptr);
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    Answer(
        AdFormat::Rewarded, adUnitId,
        [callback](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
            if (callback) callback(std::static_pointer_cast<RewardedAd>(ad), e);
        },
        [adUnitId] { return std::make_shared<RewardedAd>(adUnitId); });
}
void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    // The callback is kept until Tick sees the countdown reach zero; skipping or destroying the
    // advert before then discards it uncalled.
    ShowCard(std::move(onUserEarnedReward));
}

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    Answer(
        AdFormat::RewardedInterstitial, adUnitId,
        [callback](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
            if (callback) callback(std::static_pointer_cast<RewardedInterstitialAd>(ad), e);
        },
        [adUnitId] { return std::make_shared<RewardedInterstitialAd>(adUnitId); });
}
void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    // Takes the same route as RewardedAd, with the same duration setting and skip button; the
    // format affects just the name given to the overlay.
    ShowCard(std::move(onUserEarnedReward));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    Answer(
        AdFormat::AppOpen, adUnitId,
        [callback](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
            if (callback) callback(std::static_pointer_cast<AppOpenAd>(ad), e);
        },
        [adUnitId] { return std::make_shared<AppOpenAd>(adUnitId); });
}
void AppOpenAd::Show() {
    // Differs from an interstitial in the duration setting ShowCard picks for it and in the
    // overlay's name.
    ShowCard(nullptr);
}

}  // namespace Platform
