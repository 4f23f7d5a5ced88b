// Coin icons that fly into the currency display and credit on arrival, and floating numbers.
#include <gtest/gtest.h>

#include <vector>

#include "layer/economy/EconomyTestSupport.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"

using namespace EconomyTest;
using Economy::AnimatedResourceEntity;
using Platform::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR((a - b).magnitude(), 0.0f, 1e-4f) << a.x << ", " << a.y << ", " << a.z;
}

class ResourceFlights : public EconomyFixture {
  protected:
    // The icons under a display that are flying now.
    static std::vector<AnimatedResourceEntity*> Flying(const Economy::ResourceTargetImage& at) {
        std::vector<AnimatedResourceEntity*> out;
        for (auto* e : at.gameObject().GetComponentsInChildren<AnimatedResourceEntity>())
            if (e->InFlight()) out.push_back(e);
        return out;
    }
    Platform::Transform& Punched() { return display->_resourceImageScalable->transform(); }
};

}  // namespace

// d = 0.5 s: the icon arrives after 0.65 s (frame 11 of 1/16 s), not after 0.5 s.
TEST_F(ResourceFlights, AFlightCreditsAfterOnePointThreeTimesItsDuration) {
    flights->Play({270, 300, 10}, 5);
    ASSERT_EQ(Flying(*display).size(), 1u);
    Step(8);
    EXPECT_EQ(tickets->RuntimeValue(), 0);
    Step(2);
    EXPECT_EQ(tickets->RuntimeValue(), 0);
    Step();
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    EXPECT_TRUE(Flying(*display).empty());
    EXPECT_EQ(iconPool->idleCount(), 1) << "back in its pool";
    Step();
    EXPECT_GT(Punched().localScale().x, 1.05f) << "the display punches";
    Step(5);
    EXPECT_EQ(Punched().localScale(), Vector3::one());
}

TEST_F(ResourceFlights, TwoSalesInOneFrameFlyApartAndEachArrivalRestartsThePunch) {
    std::vector<int> values;
    tickets->ValueSet.Subscribe([&](const int& v) { values.push_back(v); });
    flights->Play({270, 300, 0}, 5);
    flights->Play({270, 300, 0}, 7);
    const auto icons = Flying(*display);
    ASSERT_EQ(icons.size(), 2u);
    Step(3);  // 0.3 d: both at their burst points
    EXPECT_GT((icons[0]->transform().position() - icons[1]->transform().position()).magnitude(), 1.0f);
    Step(8);
    EXPECT_EQ(values, (std::vector<int>{5, 12}));

    // A third icon lands, and a fourth two frames into the punch: the punch starts again from its
    // beginning, so the scales after the fourth arrival are those after the third, frame by frame.
    Step(20);
    std::vector<int> arrivals;
    tickets->ValueSet.Subscribe([&](const int&) { arrivals.push_back(Platform::Time::frameCount()); });
    std::vector<float> scale;  // the display's scale at the end of frame start + i
    const int start = Platform::Time::frameCount();
    flights->Play({270, 300, 0}, 1);
    Step(2);
    scale.assign(3, 1.0f);  // frames start, start + 1 and start + 2: no punch yet
    flights->Play({270, 300, 0}, 2);
    for (int i = 0; i < 20; ++i) {
        Step();
        scale.push_back(Punched().localScale().x);
    }
    ASSERT_EQ(arrivals.size(), 2u);
    const int third = arrivals[0] - start, fourth = arrivals[1] - start;
    ASSERT_EQ(fourth - third, 2);
    const auto at = [&](int frame) { return scale[static_cast<std::size_t>(frame)]; };
    EXPECT_GT(at(third + 1), 1.05f);
    // The fourth arrival puts the display back to its rest scale and the punch runs again whole.
    EXPECT_EQ(at(fourth), 1.0f);
    EXPECT_NEAR(at(fourth + 1), at(third + 1), 1e-5f);
    EXPECT_GT(at(fourth + 2), 1.0f);
    EXPECT_EQ(at(fourth + 6), 1.0f);
}

// The destination is the display that last became active; a display that closes clears it only if
// it is still the destination. Sales while none is on screen are credited at once.
TEST_F(ResourceFlights, OnlyTheDisplayOnScreenClearsTheDestinationAndWithNoneSalesCreditAtOnce) {
    EXPECT_EQ(flights->ResourceTargetImage(), display);
    Economy::ResourceTargetImage* menu = MakeDisplay("Menu Display", {400, 900});
    EXPECT_EQ(flights->ResourceTargetImage(), menu);

    display->gameObject().SetActive(false);  // the first display closes while the menu's is shown
    EXPECT_EQ(flights->ResourceTargetImage(), menu);
    flights->Play({270, 300, 0}, 5);
    ASSERT_EQ(Flying(*menu).size(), 1u);
    Step(11);
    EXPECT_EQ(tickets->RuntimeValue(), 5);

    menu->gameObject().SetActive(false);
    EXPECT_EQ(flights->ResourceTargetImage(), nullptr);
    flights->Play({270, 300, 0}, 3);
    EXPECT_EQ(tickets->RuntimeValue(), 8) << "no display to fly to: credited at once";

    display->gameObject().SetActive(true);
    EXPECT_EQ(flights->ResourceTargetImage(), display);
}

// A flight cut short still pays: the display closes, or the scene goes.
TEST_F(ResourceFlights, AFlightCutShortCreditsAtOnce) {
    flights->Play({270, 300, 0}, 5);
    Step(2);
    display->gameObject().SetActive(false);
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    display->gameObject().SetActive(true);
    Step(12);
    EXPECT_EQ(tickets->RuntimeValue(), 5) << "paid once";
    EXPECT_TRUE(Flying(*display).empty());

    flights->Play({270, 300, 0}, 4);
    Step(2);
    Platform::SceneManager::RegisterScene("Next", [] {});
    Platform::SceneManager::LoadScene("Next");
    Step();
    EXPECT_EQ(tickets->RuntimeValue(), 9);
}

TEST_F(ResourceFlights, AFloatingNumberRisesTwoUnitsStraightUpFromOneAboveTheStart) {
    auto* seller = Platform::GameObject::Create("Seller");
    seller->transform().SetPosition({2, 0, 3});
    auto* eye = Platform::GameObject::Create("Eye");
    eye->transform().SetPosition({2, 10, -8});
    eye->transform().SetEulerAngles({45, 0, 0});
    numbers->Play(seller->transform(), eye->transform(), 25);
    auto* text = Platform::FindObjectOfType<Platform::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "25");
    ExpectNear(text->transform().position(), {2, 1, 3});
    // It faces the way the camera looks.
    EXPECT_NEAR(Vector3::Dot(text->transform().forward(), eye->transform().forward()), 1.0f, 1e-3f);
    Step(8);
    ExpectNear(text->transform().position(), {2, 3, 3});
    EXPECT_FALSE(text->gameObject().activeSelf()) << "back in its pool";
}
