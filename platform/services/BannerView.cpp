// Banners and medium rectangles of the local advert network.
#include "platform/services/BannerView.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/services/AdvertisingSystem.h"
#include "platform/services/MainThreadDispatcher.h"
#include "platform/services/ServiceClock.h"
#include "platform/services/ServiceUi.h"
#include "platform/ui/Button.h"

namespace Platform {

namespace {
// Converts AdSize to canvas size: a 320 x 50 banner becomes 960 x 150, and a 300 x 250 rectangle
// becomes 900 x 750.
constexpr float kUnitsPerPoint = 3.0f;  // canvas units per density-independent point

// The result serves as both anchor and pivot in Display, so the view lies flush with its edge or
// corner without an offset: Top gives {0.5, 1}, pinning its top centre to the parent's top centre.
Vector2 Anchor(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}
}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

BannerView::~BannerView() {
    if (GameObject* go = _view.get()) Object::Destroy(go);
}

// Callers own the banner; the system's list holds only a weak reference. LoadAd and Display call
// weak_from_this, so a banner must be held by a shared_ptr as it is here.
std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    auto view = std::make_shared<BannerView>(std::move(adUnitId), size, position);
    AdvertisingSystem::current().banners.push_back(view);
    return view;
}

bool BannerView::isVisible() const {
    return _view && _view->activeSelf();
}

Button* BannerView::surface() const {
    return _surface.get();
}

void BannerView::LoadAd(const AdRequest&) {
    if (_destroyed) return;
    // Even a load that will fail takes a new serial, so it cancels the answer of an earlier load
    // still waiting.
    const int serial = ++_loadSerial;
    AdvertisingSystem& sys = AdvertisingSystem::current();
    std::optional<AdError> error;
    // DrawAnswer comes last in the chain, so a load refused for missing initialization or an empty
    // id uses up no draw.
    if (!sys.initialized)
        error = AdError{0, "The Mobile Ads SDK is not initialized."};
    else if (_adUnitId.empty())
        error = AdError{1, "Invalid ad unit id."};
    else if (const auto draw = sys.DrawAnswer(); draw == AdvertisingSystem::Draw::Failure)
        error = AdError{0, "Internal error."};
    else if (draw == AdvertisingSystem::Draw::NoFill)
        error = AdError{3, "No fill."};
    // A weak capture lets the banner die while its answer is pending.
    std::weak_ptr<BannerView> weak = weak_from_this();
    ServiceClock::After(MobileAds::settings().loadDelaySeconds, [weak, serial, error] {
        auto self = weak.lock();
        if (!self || self->_destroyed || serial != self->_loadSerial) return;
        // A failure leaves an earlier advert on screen and _loaded unchanged, because only Display
        // takes the old view down.
        if (error) {
            self->OnBannerAdLoadFailed.Raise(*error);
            return;
        }
        self->_loaded = true;
        self->Display();
        self->OnBannerAdLoaded.Raise();
        self->OnAdImpressionRecorded.Raise();
        const AdvertisingSettings& s = MobileAds::settings();
        self->OnAdPaid.Raise(AdValue{AdValue::PrecisionType::Precise, s.paidValueMicros, s.currencyCode});
    });
}

void BannerView::Display() {
    TakeDown();
    using namespace ServiceUi;
    const HouseAdvertCard card = AdvertisingSystem::current().NextCard();
    const bool mrec = _size == AdSize::MediumRectangle();
    GameObject* root = MakeOverlay(mrec ? "MREC View" : "Banner View", kOverlaySortingOrder, false);
    const Vector2 size{_size.width * kUnitsPerPoint, _size.height * kUnitsPerPoint};
    RectTransform& panel = Panel(RectTransform::Of(*root), "Banner Surface", size, {0, 0}, card.color);
    const Vector2 anchor = Anchor(_position);
    panel.SetAnchors(anchor, anchor);
    panel.SetPivot(anchor);
    panel.SetAnchoredPosition({0, 0});
    auto* button = panel.gameObject().AddComponent<Button>();
    const float h = size.y;
    // Offsets are from the panel's centre. For the 960 x 150 banner the icon is 105 wide, centred
    // at x = -390, and the title is 750 wide, centred at x = 60, so it starts at -315, clear of
    // the icon's edge at -337.5.
    if (mrec) {
        (void)Icon(panel, card.icon, {h * 0.45f, h * 0.45f}, {0, h * 0.18f}, Color::white());
        (void)Label(panel, "Title", card.title, {size.x - 40, h * 0.2f}, {0, -h * 0.22f},
                    static_cast<int>(h * 0.11f), Color::white());
    } else {
        (void)Icon(panel, card.icon, {h * 0.7f, h * 0.7f}, {-size.x * 0.5f + h * 0.6f, 0}, Color::white());
        (void)Label(panel, "Title", card.title, {size.x - h * 1.4f, h * 0.8f}, {h * 0.4f, 0},
                    static_cast<int>(h * 0.36f), Color::white());
    }
    // A shared_ptr here would let the view's own click listener keep the banner alive.
    std::weak_ptr<BannerView> weak = weak_from_this();
    button->onClick.AddPersistentListener([weak] {
        if (auto self = weak.lock()) self->OnAdClicked.Raise();
    });
    _view = root;
    _surface = button;
    // Hide may come before the answer; the view is then built inactive and waits for Show.
    if (_hidden) root->SetActive(false);
}

void BannerView::TakeDown() {
    if (GameObject* go = _view.get()) Object::Destroy(go);
    _view = nullptr;
    _surface = nullptr;
}

void BannerView::Show() {
    if (_destroyed) return;
    _hidden = false;
    if (GameObject* go = _view.get()) go->SetActive(true);
}

void BannerView::Hide() {
    if (_destroyed) return;
    _hidden = true;
    if (GameObject* go = _view.get()) go->SetActive(false);
}

void BannerView::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    _loaded = false;
    // Without a running engine only the flags change, and the view is not touched.
    if (Engine::HasCurrent() && !Engine::Current().isShutDown()) TakeDown();
}

}  // namespace Platform
