#pragma once
// The advertising service: a local advert network that shows house adverts in the game's own
// interface, behind the interface a phone build would get from a vendor's client.
//
// Rules:
//   A1. MobileAds::Initialize answers once, on the main thread, after `initializationDelaySeconds` of
//       real time. Loads before that answer with the error "The Mobile Ads SDK is not initialized.".
//   A2. A load answers after `loadDelaySeconds` of real time, never inside the call: with an error
//       ("Internal error.", code 0) for a share `failureRate` of loads, else with an advert for a share
//       `fillRate`, else with the error "No fill." (code 3). The answer is drawn when the load is asked,
//       from the service's own generator, so rates of 0 and 1 script every answer. An empty ad-unit id
//       answers "Invalid ad unit id." (code 1).
//   A3. A loaded full-screen advert can be shown once. Showing it puts up a full-screen card over
//       everything (the backdrop takes every press): a card for one of the game's features, a countdown
//       of the format's seconds (real time), and a close button once the countdown has run out. In the
//       next frame it raises opened, impression recorded and paid (currency and value from the
//       settings). A press on the card raises click recorded; the close button takes the card down and
//       raises closed.
//   A4. A rewarded format pays only if watched to the end: its reward callback runs once, when the
//       countdown runs out, with the amount as a floating-point number; its "Skip" button, there until
//       then, closes the card with no reward.
//   A5. Showing an advert that cannot be shown (already shown, destroyed, or while another full-screen
//       advert is up) raises failed to show in the next frame with the reason, and nothing else.
//   A6. Every event is raised on the main thread (this service has no other); the main-thread delivery
//       switch is kept and reported as set.
//   A7. Destroy takes a showing card down without events; a destroyed advert can never be shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/SpriteShapes.h"

namespace Platform {

class Button;
class GameObject;
class Text;

struct AdError {
    int code = 0;
    std::string message;
    [[nodiscard]] int GetCode() const { return code; }
    [[nodiscard]] const std::string& GetMessage() const { return message; }
};
using LoadAdError = AdError;

struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    PrecisionType Precision = PrecisionType::Precise;
    std::int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode;
};

struct Reward {
    std::string Type;
    double Amount = 0.0;
};

// A new, default request; it carries no settings.
struct AdRequest {};

struct InitializationStatus {
    bool ready = true;
};

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MediumRectangle };
[[nodiscard]] const char* AdFormatName(AdFormat format);

// One house advert: a feature of the game, shown on the full-screen cards and banners.
struct HouseAdvertCard {
    std::string title;
    std::string body;
    IconShape icon = IconShape::Star;
    Color color = Color::FromBytes(96, 74, 160);
};

// Process-wide settings; content authors them, tests script them.
struct AdvertisingSettings {
    float initializationDelaySeconds = 0.1f;
    float loadDelaySeconds = 0.5f;     // real seconds from a load to its answer
    float fillRate = 1.0f;             // share of loads answered with an advert (after failures)
    float failureRate = 0.0f;          // share of loads answered with an error
    float interstitialSeconds = 5.0f;  // countdowns before the close button
    float rewardedSeconds = 10.0f;
    float appOpenSeconds = 3.0f;
    std::string rewardType = "Reward";
    double rewardAmount = 1.0;
    std::string currencyCode = "USD";
    std::int64_t paidValueMicros = 0;  // house adverts earn nothing
    std::vector<HouseAdvertCard> cards;
    std::uint32_t seed = 20240611;  // of the generator that draws load answers
};

class FullScreenAd;

class MobileAds {
  public:
    static void Initialize(std::function<void(const InitializationStatus&)> onInitialized);
    [[nodiscard]] static bool isInitialized();
    static void SetRaiseAdEventsOnUnityMainThread(bool on);
    [[nodiscard]] static bool raiseAdEventsOnMainThread();
    // A debugging overlay listing the ad units; `onClosed` gets null when it was shown and closed, or
    // the error that kept it from opening.
    static void OpenAdInspector(std::function<void(const AdError*)> onClosed);
    [[nodiscard]] static Button* inspectorCloseButton();

    [[nodiscard]] static AdvertisingSettings& settings();
    // The full-screen advert on screen, or null (the bot and tests press its buttons).
    [[nodiscard]] static FullScreenAd* showingAdvert();
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<const AdValue&> OnAdPaid;

    // Loaded, never shown and not destroyed.
    [[nodiscard]] bool CanShowAd() const { return !_shown && !_destroyed; }
    void Destroy();
    [[nodiscard]] bool isDestroyed() const { return _destroyed; }
    [[nodiscard]] AdFormat format() const { return _format; }
    [[nodiscard]] const std::string& adUnitId() const { return _adUnitId; }

    // While the card is up.
    [[nodiscard]] bool isShowing() const;
    [[nodiscard]] float secondsLeft() const { return _secondsLeft; }
    [[nodiscard]] Button* closeButton() const;
    [[nodiscard]] Button* skipButton() const;  // rewarded formats, until the countdown ends
    [[nodiscard]] Button* cardButton() const;
    [[nodiscard]] const std::string& cardTitle() const { return _cardTitle; }

    // Advances the countdown (the service calls it once a frame with the unscaled frame time).
    void Tick(float unscaledSeconds);

  protected:
    FullScreenAd(AdFormat format, std::string adUnitId);
    void ShowCard(std::function<void(const Reward&)> onReward);
    // A2: schedules the answer of a load; `make` builds the advert.
    static void Answer(AdFormat format, const std::string& adUnitId,
                       std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)> deliver,
                       std::function<std::shared_ptr<FullScreenAd>()> make);

  private:
    void TakeDown();
    void Close(bool watched);
    void Fail(std::string reason);

    AdFormat _format;
    std::string _adUnitId;
    bool _shown = false;
    bool _destroyed = false;
    bool _rewarded = false;  // the reward has been paid
    float _secondsLeft = 0.0f;
    std::string _cardTitle;
    std::function<void(const Reward&)> _onReward;
    Ref<GameObject> _card;
    Ref<Button> _close;
    Ref<Button> _skip;
    Ref<Button> _cardButton;
    Ref<Text> _countdown;
};

class InterstitialAd final : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();
    explicit InterstitialAd(std::string id) : FullScreenAd(AdFormat::Interstitial, std::move(id)) {}
};

class RewardedAd final : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(const Reward&)> onUserEarnedReward);
    explicit RewardedAd(std::string id) : FullScreenAd(AdFormat::Rewarded, std::move(id)) {}
};

class RewardedInterstitialAd final : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const LoadAdError*)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(const Reward&)> onUserEarnedReward);
    explicit RewardedInterstitialAd(std::string id)
        : FullScreenAd(AdFormat::RewardedInterstitial, std::move(id)) {}
};

class AppOpenAd final : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const LoadAdError*)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();
    explicit AppOpenAd(std::string id) : FullScreenAd(AdFormat::AppOpen, std::move(id)) {}
};

}  // namespace Platform
