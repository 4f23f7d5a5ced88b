#pragma once
// BannerView: a banner or medium rectangle of the local advert network, drawn over the game in its own
// overlay (sizes in density-independent points, three canvas units each on the 1080 x 1920 canvas).
//
// Rules:
//   B1. LoadAd answers like a full-screen load (Advertising.h, A2): loaded, then the view is shown at
//       its position and raises impression recorded and paid; or failed to load with the error. A new
//       LoadAd replaces what the view showed.
//   B2. Hide takes the view off the screen and Show puts a loaded view back; Destroy removes it for
//       good (later calls do nothing). A press on the view raises click recorded.
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/services/Advertising.h"

namespace Platform {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 320;
    int height = 50;
    [[nodiscard]] static AdSize Banner() { return {320, 50}; }
    [[nodiscard]] static AdSize MediumRectangle() { return {300, 250}; }
    [[nodiscard]] static AdSize IABBanner() { return {468, 60}; }
    [[nodiscard]] static AdSize Leaderboard() { return {728, 90}; }
    bool operator==(const AdSize&) const = default;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    [[nodiscard]] static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size,
                                                            AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    Event<> OnBannerAdLoaded;
    Event<const LoadAdError&> OnBannerAdLoadFailed;
    Event<const AdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] bool isVisible() const;
    [[nodiscard]] bool isDestroyed() const { return _destroyed; }
    [[nodiscard]] AdSize size() const { return _size; }
    [[nodiscard]] AdPosition position() const { return _position; }
    [[nodiscard]] const std::string& adUnitId() const { return _adUnitId; }
    [[nodiscard]] Button* surface() const;

    BannerView(std::string adUnitId, AdSize size, AdPosition position);

  private:
    void Display();
    void TakeDown();

    std::string _adUnitId;
    AdSize _size;
    AdPosition _position;
    bool _loaded = false;
    bool _destroyed = false;
    bool _hidden = false;
    int _loadSerial = 0;  // answers to an older LoadAd are dropped
    Ref<GameObject> _view;
    Ref<Button> _surface;
};

}  // namespace Platform
