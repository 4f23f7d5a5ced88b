// The reward screens. Sections: prize wheel; daily reward.
#include <string>

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/menus/MenuBuilders.h"
#include "content/menus/MenuKit.h"
#include "content/menus/MenuTemplates.h"
#include "game/meta/Daily.h"
#include "game/meta/DailyRewardListener.h"
#include "game/meta/ImageFill.h"
#include "game/meta/SpinWheelListener.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Menus {

using namespace Platform;
namespace Palette = Art::Palette;

// ---- prize wheel ----

namespace {
// Indexed like kWheelPrizes: entry i colours piece i, so both lists need the same length and
// order.
constexpr Color kPieceColors[8] = {Palette::kWarning,
                                   Palette::kGold,
                                   Palette::kAccent,
                                   Palette::kCounter,
                                   Palette::kSnackCounter,
                                   Palette::kLeaf,
                                   Palette::kCustomerShirts[3],
                                   Palette::kCustomerShirts[4]};

// Replaces the rounded panel sprite that AddImage gives by default. The type is set to Simple so
// that the disc sprite is stretched whole over the square and stays round at any diameter.
Image* Disc(RectTransform& parent, const std::string& name, float diameter, Vector2 at, Color color) {
    Image* disc = AddImage(parent, name, {diameter, diameter}, at, color);
    disc->SetSprite(DiscSprite());
    disc->type = ImageType::Simple;
    return disc;
}
}  // namespace

// Builds from back to front, since later siblings are drawn over earlier ones: rim, face, the
// eight pieces, then hub, arrow and star. The listener sits on the root and the buttons under it,
// so the click handlers and their target share one lifetime.
GameObject* BuildSpinWheel() {
    Screen s = MakeScreen("SpinWheel", "Prize wheel", {960, 1640});
    s.title->GetComponent<RectTransform>()->SetAnchoredPosition({0, 720});
    auto* screen = s.root->AddComponent<SpinWheelListener>();

    RectTransform* wheelRect = Place(*s.panel, kWheelName, {760, 760}, {0, 170});
    (void)Disc(*wheelRect, "Rim", 760, {0, 0}, Palette::kGold);
    (void)Disc(*wheelRect, "Face", 716, {0, 0}, Color(0.16f, 0.12f, 0.24f, 1.0f));
    auto* wheel = wheelRect->gameObject().AddComponent<PrizeWheel>();
    // A piece disc 180 across, centred 255 from the middle, reaches 345 and stays inside the
    // face's radius of 358. Eight of them evenly spaced stand about 195 apart, which leaves a gap
    // of some 15 between neighbours; check both sums when changing a size.
    wheel->radius = 255.0f;
    wheel->spinDuration = kWheelSpinSeconds;
    wheel->spinTurns = kWheelTurns;
    for (int i = 0; i < 8; ++i) {
        const WheelPrize& p = kWheelPrizes[i];
        // The piece and its view are appended in the same pass, so index i means the same prize in
        // both lists. The chances are weights that add up to 95, not 100: the 500 piece, with 3,
        // stands for 3 in 95.
        wheel->pieces.push_back({std::to_string(p.amount), p.amount, p.chance, kPieceColors[i]});
        RectTransform* view = Place(*wheelRect, "Piece " + std::to_string(i), {180, 180}, {0, 0});
        (void)Disc(*view, "Disc", 180, {0, 0}, kPieceColors[i]);
        (void)AddIcon(*view, IconShape::Coin, {56, 56}, {0, 36}, Palette::kCoin);
        Text* amount = AddLabel(*view, "Amount", std::to_string(p.amount), {170, 70}, {0, -28}, 50);
        amount->fontStyle = FontStyle::Bold;
        wheel->pieceViews.emplace_back(view);
    }
    // The hub points at the piece that wins: the one at the top.
    (void)Disc(*wheelRect, "Hub", 150, {0, 0}, Palette::kGold);
    (void)AddIcon(*wheelRect, IconShape::Arrow, {110, 110}, {0, 110}, Palette::kGold);
    (void)AddIcon(*wheelRect, IconShape::Star, {90, 90}, {0, 0}, Palette::kWarning);
    screen->spinWheel = wheel;

    (void)AddLabel(*s.panel, "Hint", "One free spin every visit", {860, 70}, {0, -270}, 40);
    // Created without a handler because it gets two below. Add nothing to this button ahead of the
    // badge, which has to stay its child 1.
    Button* spin = AddButton(*s.panel, kSpinButton, "Spin", {520, 140}, {0, -420}, nullptr);
    Tint(spin, Palette::kGold);
    // Child 1 of the spin button: the badge of a spin paid by an advert.
    Image* badge =
        Disc(*spin->GetComponent<RectTransform>(), "Advert Badge", 96, {210, 40}, Palette::kCounter);
    (void)AddIcon(badge->rectTransform(), IconShape::Play, {56, 56}, {4, 0}, Palette::kText);
    // One click runs both handlers, Spin first and RequestAdvertSpin after it.
    spin->onClick.AddPersistentListener([screen] { screen->Spin(); });
    spin->onClick.AddPersistentListener([screen] { screen->RequestAdvertSpin(); });
    screen->spinButton = spin;
    Button* back =
        AddButton(*s.panel, kBackButton, "Back", {420, 120}, {0, -640}, [screen] { screen->Back(); });
    screen->backBtn = back;
    SetBackButton(s, back);
    return s.root;
}

// ---- daily reward ----

namespace {

// Made on first use and shared by the seven slots. It is white so that each image's own colour
// tints it.
const SpritePtr& RingSprite() {
    static const SpritePtr sprite = SpriteShapes::Ring(128, 10.0f, Color::white(), "Claim Ring");
    return sprite;
}

// Day n's slot: a tile with the day and its coins, and the three objects of its states. The claim
// button lives inside "Active", so it can be pressed only while the day is claimable.
void DaySlot(RectTransform& panel, Daily& daily, DailyRewardListener& payout, int day) {
    // Days count from 1, the reward and state arrays from 0.
    const int i = day - 1;
    const bool last = day == 7;
    const Vector2 size = last ? Vector2{860, 300} : Vector2{270, 330};
    // Days 1 to 6 fill two rows of three and day 7 gets a wide tile below. Day 5 has i = 4, so
    // column 1 and the second row: {0, 110}. The steps of 290 across and 360 down leave gaps of 20
    // and 30 between tiles of 270 x 330.
    const Vector2 at = last ? Vector2{0, -250}
                            : Vector2{-290.0f + 290.0f * static_cast<float>(i % 3), i < 3 ? 470.0f : 110.0f};
    Image* tile = AddImage(panel, "Day " + std::to_string(day) + " Slot", size, at, Palette::kPanelLight);
    RectTransform& t = tile->rectTransform();
    (void)AddLabel(t, "Day", "Day " + std::to_string(day), {250, 64}, {0, size.y * 0.5f - 42}, 42)
        ->SetColor(Palette::kTextDark);
    (void)AddIcon(t, IconShape::Coin, {84, 84}, {0, 42}, Palette::kCoin);
    (void)AddLabel(t, "Amount", std::to_string(kDailyRewards[i]), {250, 56}, {0, -26}, 44)
        ->SetColor(Palette::kTextDark);

    Image* off = AddImage(t, "Off", size, {0, 0}, Color(0.05f, 0.05f, 0.10f, 0.55f));
    (void)AddIcon(off->rectTransform(), IconShape::Lock, {80, 80}, {0, -size.y * 0.5f + 60}, Palette::kText);
    // Fully transparent, so the day and its coins show through; it serves as the holder that shows
    // or hides the glow, ring and claim button together.
    Image* active = AddImage(t, "Active", size, {0, 0}, Color(1, 1, 1, 0));
    Image* glow = AddImage(active->rectTransform(), "Glow", size, {0, 0}, Palette::kGold);
    glow->SetSprite(Art::Skin::OutlineSprite());
    // A ring that keeps filling and emptying round the coin while the day waits to be claimed.
    Image* ring = AddImage(active->rectTransform(), "Claim Ring", {120, 120}, {0, 42}, Palette::kGold);
    ring->SetSprite(RingSprite());
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = static_cast<int>(Origin360::Top);
    // Starts empty; the ImageFill below moves the amount towards 1.
    ring->SetFillAmount(0.0f);
    auto* swing = ring->gameObject().AddComponent<ImageFill>();
    swing->fillImage = ring;
    swing->fillValue = 1.0f;
    swing->fillSpeed = 0.8f;  // a full sweep in 1.25 s
    const int amount = kDailyRewards[i];
    // The click handler keeps Ref handles and tests each one when pressed, instead of holding on
    // to the plain references passed in.
    Ref<Daily> dailyRef(&daily);
    Ref<DailyRewardListener> payoutRef(&payout);
    Ref<Transform> slot(&t.transform());
    // Placed from the tile's bottom edge so that it fits both tile heights: y is -117 on a 330
    // tile and -102 on the 300 one.
    Button* claim = AddButton(active->rectTransform(), "Claim Button", "Claim", {220, 74},
                              {0, -size.y * 0.5f + 48}, [dailyRef, payoutRef, slot, day, amount] {
                                  // The claim goes to Daily first, then the payout is registered
                                  // with the slot's position, or zero if the slot is gone.
                                  if (Daily* d = dailyRef.get()) d->GetReward(day);
                                  const Vector3 from = slot ? slot->position() : Vector3::zero();
                                  if (DailyRewardListener* p = payoutRef.get())
                                      p->RegisterListener(day, amount, nullptr, from.x, from.y, from.z);
                              });
    Tint(claim, Palette::kGold);
    Image* check = AddImage(t, "Check", size, {0, 0}, Color(0.20f, 0.62f, 0.36f, 0.70f));
    (void)AddIcon(check->rectTransform(), IconShape::Check, {130, 130}, {0, 0}, Palette::kText);
    // Daily gets the state objects under the same 0-based index, so day 1 is entry 0.
    daily.off_[i] = &off->gameObject();
    daily.active_[i] = &active->gameObject();
    daily.check_[i] = &check->gameObject();
}

}  // namespace

GameObject* BuildDailyReward() {
    Screen s = MakeScreen("DailyReward", "Daily reward", {960, 1640});
    s.title->GetComponent<RectTransform>()->SetAnchoredPosition({0, 720});
    // Both components must exist before the slots are built: DaySlot stores its objects in Daily
    // and ties the claim button to both.
    auto* daily = s.root->AddComponent<Daily>();
    auto* payout = s.root->AddComponent<DailyRewardListener>();
    // DaySlot reads kDailyRewards, which has seven entries, and treats day 7 as the last, so kDays
    // must not go beyond 7 without changing both.
    for (int day = 1; day <= Daily::kDays; ++day) DaySlot(*s.panel, *daily, *payout, day);
    daily->remainingTimeText =
        AddLabel(*s.panel, kCountdownName, Daily::kReadyText, {860, 80}, {0, -480}, 46);
    Button* back =
        AddButton(*s.panel, kBackButton, "Back", {420, 120}, {0, -650}, [payout] { payout->Back(); });
    payout->back = back;
    SetBackButton(s, back);
    return s.root;
}

}  // namespace Content::Menus
