#pragma once
// The per-engine state of the local advert network (used only inside platform/services): whether it
// is initialised, its answer generator, the full-screen advert on screen (ticked once a frame in
// unscaled time), the ad units it has handed out (for the ad inspector) and the inspector overlay.
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/services/Advertising.h"
#include "platform/services/BannerView.h"

namespace Platform {

class AdvertisingSystem final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::AfterRoutines);
    static constexpr int kOrder = 60;
    explicit AdvertisingSystem(Engine& engine);
    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

    [[nodiscard]] static AdvertisingSystem& current();

    // A2: the answer for a load asked now.
    enum class Draw { Advert, Failure, NoFill };
    [[nodiscard]] Draw DrawAnswer();
    // The card for the next house advert, in turn.
    [[nodiscard]] HouseAdvertCard NextCard();

    bool initialized = false;
    bool initializing = false;
    bool raiseOnMainThread = false;
    std::shared_ptr<FullScreenAd> showing;  // held while its card is up, whoever else lets go
    std::vector<std::weak_ptr<FullScreenAd>> adverts;
    std::vector<std::weak_ptr<BannerView>> banners;
    Ref<GameObject> inspector;
    Ref<Button> inspectorClose;

  private:
    std::mt19937 _random;
    std::size_t _nextCard = 0;
};

}  // namespace Platform
