/*
 * Wires the objects from the bottom up before each test: a prefab feeds a pool, the pool feeds an
 * animator, and the flights animator is tied to the currency that its arrivals credit. The
 * floating numbers form a second chain that shares nothing with the first. The canvas and then the
 * display come last, because MakeDisplay reads both the canvas and the flights animator. Tests
 * then call Play on an animator, step frames and read the balance in tickets.
 */
#pragma once
// Shared world for the resource-flight and seller tests: the stacks fixture plus the currency
// "Tickets", an overlay canvas with the currency display as flight destination, a pool of coin
// icons, the image animator and a pool of floating numbers with its animator.
#include <gtest/gtest.h>

#include <string>

#include "layer/StacksTestSupport.h"
#include "layer/data/IntVariable.h"
#include "layer/economy/AnimatedResourceEntity.h"
#include "layer/economy/FloatingImageResourceAnimator.h"
#include "layer/economy/FloatingTextResourceAnimator.h"
#include "layer/economy/ResourceTargetImage.h"
#include "layer/pools/AnimatedResourceEntityPool.h"
#include "layer/pools/TextPool.h"
#include "platform/core/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace EconomyTest {

using namespace StacksTest;
namespace Economy = TE::Economy;

class EconomyFixture : public StacksFixture {
  protected:
    void SetUp() override {
        Platform::Screen::SetSize(540, 960);
        // The balance starts at 0, so a test can read the runtime value directly as the sum of all
        // credits so far.
        tickets = Platform::Assets::Create<TE::Data::IntVariable>("Tickets", "Tickets", 0);
        auto* iconPrefab = Platform::Assets::Create<Platform::Prefab>("Ticket Icon");
        iconPrefab->SetBuild([] {
            Platform::RectTransform* rt = Platform::RectTransform::Create("Ticket Icon");
            rt->SetSizeDelta({40, 40});
            rt->gameObject().AddComponent<Platform::Image>();
            rt->gameObject().AddComponent<Economy::AnimatedResourceEntity>();
            return &rt->gameObject();
        });
        iconPool = Platform::Assets::Create<TE::Pools::AnimatedResourceEntityPool>("Ticket Icon Pool");
        iconPool->Behaviour = iconPrefab;
        iconPool->MaxSize = 8;
        flights = Platform::Assets::Create<Economy::FloatingImageResourceAnimator>("Ticket Flights");
        flights->animatedResourceEntityPool = iconPool;
        flights->_resource = tickets;
        // An icon needs 1.3 times this to arrive: 0.5 s gives 0.65 s, which is reached in frame 11
        // at 1/16 s a frame.
        flights->_visualizationDuration = 0.5f;

        auto* numberPrefab = Platform::Assets::Create<Platform::Prefab>("Number");
        numberPrefab->SetBuild([] {
            auto* go = Platform::GameObject::Create("Number");
            go->AddComponent<Platform::TextMesh>();
            return go;
        });
        numberPool = Platform::Assets::Create<TE::Pools::TextPool>("Number Pool");
        numberPool->Behaviour = numberPrefab;
        numberPool->MaxSize = 8;
        numbers = Platform::Assets::Create<Economy::FloatingTextResourceAnimator>("Ticket Numbers");
        numbers->TextPool = numberPool;
        numbers->TextFloatingRandomRange = {0.0f, 2.0f};
        // Half a second is 8 frames of 1/16 s, after which a number has finished rising and is
        // back in its pool.
        numbers->FloatingDuration = 0.5f;

        canvas = Platform::GameObject::Create("Canvas")->AddComponent<Platform::Canvas>();
        display = MakeDisplay("Tickets Display", {100, 900});
    }

    // A currency display on the canvas: an icon that is the flights' destination.
    Economy::ResourceTargetImage* MakeDisplay(const std::string& name, Platform::Vector2 at) {
        Platform::RectTransform* rt = Platform::RectTransform::Create(name, &canvas->transform());
        // With both anchors in the same corner, the anchored position is a plain offset from that
        // corner and the size delta is the full size.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta({60, 60});
        // Kept inactive while its fields are set, so that the target does not wake without an
        // animator to register with.
        rt->gameObject().SetActive(false);
        auto* image = rt->gameObject().AddComponent<Platform::Image>();
        auto* target = rt->gameObject().AddComponent<Economy::ResourceTargetImage>();
        target->floatingImageResourceAnimator = flights;
        target->_resourceImageScalable = image;
        // Activation makes this display the destination of the flights, so a second call to
        // MakeDisplay takes the flights away from the first display.
        rt->gameObject().SetActive(true);
        return target;
    }

    TE::Data::IntVariable* tickets = nullptr;
    TE::Pools::AnimatedResourceEntityPool* iconPool = nullptr;
    Economy::FloatingImageResourceAnimator* flights = nullptr;
    TE::Pools::TextPool* numberPool = nullptr;
    Economy::FloatingTextResourceAnimator* numbers = nullptr;
    Platform::Canvas* canvas = nullptr;
    Economy::ResourceTargetImage* display = nullptr;
};

}  // namespace EconomyTest
