// The MainMenu scene's interface parts. Sections: coin header; reward corner; the box's look.
#include "content/mainmenu/MainMenuParts.h"

#include "content/mainmenu/MainMenuScene.h"

#include <memory>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Skin.h"
#include "content/menus/MenuKit.h"
#include "game/meta/HeaderBarListener.h"
#include "game/meta/RoyalBoxManager.h"
#include "game/meta/RoyalCollectingAnimation.h"
#include "game/meta/RoyalCollectingController.h"
#include "game/meta/RoyalItemDisplayer.h"
#include "game/meta/SceneLoader.h"
#include "game/meta/WatchAdBtn.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::MainMenu {

using namespace Platform;
namespace Palette = Art::Palette;
using Menus::AddIcon;
using Menus::AddImage;
using Menus::AddLabel;
using Menus::Place;

// ---- coin header ----

namespace {

// A coin icon that flies into a counter: hidden until it starts.
GameObject* CoinFlightIcon(Color color, IconShape shape) {
    RectTransform* rt = RectTransform::Create("Flight Icon");
    rt->SetSizeDelta({72, 72});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite(Art::Skin::IconSprite(shape));
    image->SetColor(color);
    // The icons fly over other interface parts, so they must not catch the taps meant for the
    // buttons beneath them.
    image->raycastTarget = false;
    image->SetEnabled(false);
    rt->gameObject().AddComponent<RoyalCollectingAnimation>()->_image = image;
    return &rt->gameObject();
}

// Returns the prefab already known by this name, or makes it on first use. A known name wins over
// the other arguments: a second call with another colour or shape still gets the first look, so
// each look needs its own name.
Prefab* FlightTemplate(const std::string& name, Color color, IconShape shape) {
    if (Prefab* existing = Resources::Load(name)) return existing;
    auto* prefab = Assets::Create<Prefab>(name);
    // The icon is not built here but when the prefab runs this function, so colour and shape are
    // captured by value and outlive the call.
    prefab->SetBuild([color, shape] { return CoinFlightIcon(color, shape); });
    return prefab;
}

// A controller under `root` popping icons of `iconTemplate` into `destination`, with a coin sound.
RoyalCollectingController* MakeFlight(RectTransform& root, const std::string& name, Transform& destination,
                                      Prefab* iconTemplate, float pitch) {
    RectTransform* holder = Place(root, name, {10, 10}, {0, 0});
    auto* flight = holder->gameObject().AddComponent<RoyalCollectingController>();
    // The start point is an object of its own, at the middle of the root, so it can be moved
    // without moving the controller. The reward box's tap handler does that; BuildCoinHeader
    // leaves its own where it is.
    flight->popPosition = &Place(root, name + " Start", {10, 10}, {0, 0})->transform();
    flight->itemDisplayer = &destination;
    flight->iconTemplate = iconTemplate;
    flight->_playSoundMode = RoyalCollectingAnimation::PLAY_SOUND_MODE::End_The_Collect;
    flight->_expansionMode = RoyalCollectingAnimation::EXPANSION_MODE::Explosive;
    auto* sound = holder->gameObject().AddComponent<AudioSource>();
    sound->playOnAwake = false;
    // The pitch factor scales both ends of the chirp, so its interval stays the same: 1.5 turns
    // 1200 and 1900 into 1800 and 2850.
    sound->SetClip(AudioSynth::Chirp(name + " Coin", 1200.0f * pitch, 1900.0f * pitch, 0.09f, 0.22f));
    flight->_audioSource = sound;
    return flight;
}

}  // namespace

CoinHeader BuildCoinHeader() {
    CoinHeader h;
    RectTransform* root = RectTransform::Create("Header Canvas");
    Canvas* canvas = Menus::MakeOverlayCanvas(root->gameObject(), Menus::kHeaderSortingOrder);
    RectTransform& c = canvas->rectTransform();
    // HiddenWhileLoading looks for the Canvas on its own object, so it has to go on the root and
    // not on the bar.
    root->gameObject().AddComponent<HiddenWhileLoading>();
    RectTransform* bar = Place(c, kHeaderName, {420, 110}, {0, 0});
    // Place set the bar about the canvas centre. Anchoring it to the middle of the top edge
    // changes what its position is measured from, so the position is given again afterwards: 90
    // units below the top, whatever the screen's height.
    bar->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    bar->SetAnchoredPosition({0, -90});
    (void)AddImage(*bar, "Background", {420, 110}, {0, 0}, Palette::kPanel);
    Image* coin = AddIcon(*bar, IconShape::Coin, {84, 84}, {-140, 0}, Palette::kCoin);
    h.coinText = AddLabel(*bar, kCoinTextName, "0", {280, 90}, {40, 0}, 62);
    h.coinText->fontStyle = FontStyle::Bold;
    h.header = bar->gameObject().AddComponent<HeaderBarListener>();
    h.header->coinText = h.coinText;
    // The destination is the coin picture itself and not the bar, so the icons head for the coin
    // left of the number.
    h.flight = MakeFlight(c, "Coin Flight", coin->transform(),
                          FlightTemplate("Coin Flight Icon", Palette::kCoin, IconShape::Coin), 1.0f);
    return h;
}

// ---- reward corner ----

namespace {

// Where the lid rests on the box, canvas units above its centre.
constexpr float kLidY = 40.0f;

// The state names are a contract: GiftBoxLook compares against "Open" by text, so renaming that
// state here alone would leave the lid shut.
std::shared_ptr<AnimatorController> BoxStates() {
    auto states = std::make_shared<AnimatorController>("Reward Box");
    states->AddState("Idle", 1.0f, true);
    states->AddState("Open", 1.0f, false);
    states->AddState("Close", 1.0f, false);
    return states;
}

RoyalItemDisplayer* Counter(RectTransform& parent, const std::string& name, const std::string& prefix,
                            Vector2 at, IconShape icon, Color color) {
    RectTransform* rt = Place(parent, name, {240, 64}, at);
    (void)AddImage(*rt, "Background", {240, 64}, {0, 0}, Palette::kPanel);
    (void)AddIcon(*rt, icon, {48, 48}, {-88, 0}, color);
    // The displayer and the starting label get the same prefix, so the text set here agrees with
    // the name the displayer holds.
    auto* counter = rt->gameObject().AddComponent<RoyalItemDisplayer>();
    counter->nameItem = prefix;
    counter->_itemDisplay = AddLabel(*rt, "Count", prefix + "0", {190, 70}, {28, 0}, 38);
    return counter;
}

}  // namespace

RewardCorner BuildRewardCorner() {
    RewardCorner r;
    RectTransform* root = RectTransform::Create("Reward Canvas");
    Canvas* canvas = Menus::MakeOverlayCanvas(root->gameObject(), Menus::kRewardSortingOrder);
    RectTransform& c = canvas->rectTransform();

    // The box: body, lid, a ribbon; its button opens it.
    RectTransform* corner = Place(c, "Reward Corner", {300, 440}, {-370, -40});
    RectTransform* boxRect = Place(*corner, kRewardBoxName, {200, 200}, {0, 70});
    // Fully transparent but still hit by raycasts, this image makes the whole 200 by 200 square
    // tappable, including the gaps around the body and lid.
    auto* hit = boxRect->gameObject().AddComponent<Image>();
    hit->SetColor(Color(1, 1, 1, 0));  // the tap area
    (void)AddImage(*boxRect, "Body", {180, 120}, {0, -35}, Palette::kWarning);
    (void)AddImage(*boxRect, "Ribbon", {34, 120}, {0, -35}, Palette::kGold);
    // The lid's ribbon and star are made as its children, so they rise with it when GiftBoxLook
    // moves this one rectangle.
    RectTransform* lid =
        &AddImage(*boxRect, "Lid", {210, 50}, {0, kLidY}, Color::FromBytes(196, 44, 52))->rectTransform();
    (void)AddImage(*lid, "Lid Ribbon", {34, 50}, {0, 0}, Palette::kGold);
    (void)AddIcon(*lid, IconShape::Star, {60, 60}, {0, 44}, Palette::kGold);
    auto* boxButton = boxRect->gameObject().AddComponent<Button>();
    auto* animator = boxRect->gameObject().AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(BoxStates());
    auto* look = boxRect->gameObject().AddComponent<GiftBoxLook>();
    look->animator = animator;
    look->lid = lid;
    (void)AddLabel(*corner, "Box Label", "Gift box", {300, 60}, {0, -85}, 38);

    RoyalItemDisplayer* coins = Counter(*corner, "Box Coins", "", {0, -145}, IconShape::Coin, Palette::kCoin);
    RoyalItemDisplayer* gems =
        Counter(*corner, "Box Gems", "", {0, -215}, IconShape::Star, Palette::kCustomerShirts[0]);

    GameObject* managerGo = GameObject::Create("Reward Box Manager");
    managerGo->transform().SetParent(&corner->transform(), false);
    r.box = managerGo->AddComponent<RoyalBoxManager>();
    r.box->boxes = &boxRect->gameObject();
    // The same two constants feed the manager here and the counters in the tap handler below,
    // which keeps the numbers popped and counted in step.
    r.box->collectAdd_Coin = kBoxCoins;
    r.box->collectAdd_Diamond = kBoxGems;
    auto* boxSound = managerGo->AddComponent<AudioSource>();
    boxSound->playOnAwake = false;
    boxSound->SetClip(AudioSynth::Chirp("Box", 330.0f, 660.0f, 0.18f, 0.3f));
    RoyalCollectingController* coinFlight =
        MakeFlight(c, "Box Coin Flight", coins->transform(),
                   FlightTemplate("Box Coin Icon", Palette::kCoin, IconShape::Coin), 1.2f);
    RoyalCollectingController* gemFlight =
        MakeFlight(c, "Box Gem Flight", gems->transform(),
                   FlightTemplate("Box Gem Icon", Palette::kCustomerShirts[0], IconShape::Star), 1.5f);
    r.box->royalCollectsItem = {coinFlight, gemFlight};
    // Pop from the box itself; the counters count once the icons have come in.
    Ref<RoyalBoxManager> boxRef(r.box);
    // The handlers hold Refs and test each before use, because a tap's delayed part can run after
    // the scene's objects are gone.
    Ref<Transform> boxAt(&boxRect->transform());
    Ref<RoyalItemDisplayer> coinCount(coins), gemCount(gems);
    Ref<RoyalCollectingController> coinRef(coinFlight), gemRef(gemFlight);
    boxButton->onClick.AddPersistentListener([boxRef, boxAt, coinRef, gemRef, coinCount, gemCount] {
        // The start points were made at the canvas centre, so they are moved to the box's current
        // position at each tap. This has to come before clickBoxes, or the icons could start from
        // the old place.
        if (Transform* at = boxAt.get()) {
            if (coinRef) coinRef->popPosition->SetPosition(at->position());
            if (gemRef) gemRef->popPosition->SetPosition(at->position());
        }
        if (RoyalBoxManager* box = boxRef.get()) box->clickBoxes();
        // This is a fixed wait and not a signal from the flights: if their duration changes, 2.2
        // seconds has to change with it. The counters are tested again when the wait ends.
        Tweens::DelayedCall(
            2.2f,
            [coinCount, gemCount] {
                if (coinCount) coinCount->AddItem(kBoxCoins);
                if (gemCount) gemCount->AddItem(kBoxGems);
            },
            false);
    });

    // The advert cover over the box: watching it uncovers the box for this visit.
    Button* coverButton =
        Menus::AddPlainButton(*corner, kGiftCoverName, {240, 240}, {0, 70}, Palette::kPanel, nullptr);
    RectTransform& cover = *coverButton->GetComponent<RectTransform>();
    (void)AddIcon(cover, IconShape::Play, {96, 96}, {0, 40}, Palette::kText);
    (void)AddLabel(cover, "Cover Label", "Watch an advert\nto open the gift", {230, 100}, {0, -62}, 30);
    r.cover = coverButton->gameObject().AddComponent<WatchAdBtn>();
    r.cover->btn = &coverButton->gameObject();
    Ref<WatchAdBtn> coverRef(r.cover);
    // The button was made with no handler because the handler needs the WatchAdBtn, which can be
    // added only once the button's object exists.
    coverButton->onClick.AddPersistentListener([coverRef] {
        if (WatchAdBtn* w = coverRef.get()) w->WatchAd();
    });

    // Filled by the cross-promotion panel.
    r.crossPromoSlot = Place(c, kCrossPromoSlotName, {300, 440}, {370, -40});
    return r;
}

// ---- the box's look; out of sight while loading ----

void HiddenWhileLoading::LateUpdate() {
    // A missing loader or loading screen counts as not loading, so the header still shows when the
    // scene runs without them.
    SceneLoader* loader = SceneLoader::instance.get();
    const GameObject* screen = loader ? loader->loadingScreen.get() : nullptr;
    const bool loading = screen && screen->activeInHierarchy();
    // The canvas is wrong exactly when enabled equals loading, and only then is it switched. The
    // component is turned off and not the object, since on an inactive object this method would
    // stop running and the header would stay hidden.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->enabled() == loading)
        canvas->SetEnabled(!loading);
}

void GiftBoxLook::LateUpdate() {
    Animator* a = animator.get();
    RectTransform* l = lid.get();
    if (!a || !l) return;
    const bool open = a->GetCurrentAnimatorStateInfo().IsName("Open");
    // Acts only when the state changes. The field starts false and the lid is built at its closed
    // height, so nothing moves on the first frame.
    if (open == _open) return;
    _open = open;
    // An earlier lid movement is stopped first; otherwise a quick open and close would leave two
    // tweens writing the same position. The new one starts from wherever the lid is and ends at
    // 110 (40 + 70) when open or 40 when closed.
    Tweens::Kill(*l);
    Tweens::AnchorPos(*l, {0, open ? kLidY + openLift : kLidY}, 0.3f)
        .SetEase(open ? Ease::OutBack : Ease::OutQuad);
}

}  // namespace Content::MainMenu
