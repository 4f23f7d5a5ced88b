// The character screen: four characters (two owned from the start, two to buy), and the advert
// counter buttons that pay coins for adverts watched.
#include <string>

#include "content/art/Palette.h"
#include "content/menus/MenuBuilders.h"
#include "content/menus/MenuKit.h"
#include "content/menus/MenuTemplates.h"
#include "game/meta/CharacterSelectionListener.h"
#include "game/meta/RewardedAdCounter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Menus {

using namespace Platform;
namespace Palette = Art::Palette;

namespace {

// Takes a reference to an array of exactly three bytes, so a colour of another length doesn't
// compile.
Color Bytes(const unsigned char (&c)[3]) {
    return Color::FromBytes(c[0], c[1], c[2]);
}

// A figure drawn from a disc (the head) over a rounded body, in the character's colours.
void Portrait(RectTransform& card, const CharacterCard& c) {
    // The pieces are added from back to front: long hair, body, head, then the hair on top.
    RectTransform* portrait = Place(card, "Portrait", {300, 300}, {0, 50});
    // 170 wide against the head's 130, so 20 units of hair show on each side of it.
    if (c.longHair) (void)AddImage(*portrait, "Long Hair", {170, 190}, {0, 30}, Bytes(c.hair));
    (void)AddImage(*portrait, "Body", {210, 150}, {0, -70}, Bytes(c.shirt));
    Image* head = AddImage(*portrait, "Head", {130, 130}, {0, 60}, Bytes(c.skin));
    // AddImage gives a sliced panel sprite. The disc has to be Simple, so that it is scaled as a
    // whole instead of in slices.
    head->SetSprite(DiscSprite());
    head->type = ImageType::Simple;
    // The disc squeezed to 136 by 60 makes a flat cap. It spans y 82 to 142 and so covers the top
    // of the head, which ends at 125.
    Image* hair = AddImage(*portrait, "Hair", {136, 60}, {0, 112}, Bytes(c.hair));
    hair->SetSprite(DiscSprite());
    hair->type = ImageType::Simple;
}

// A card button whose children are 0 the portrait, 1 the name and 2 the lock badge (with the price).
Button* CharacterCardButton(RectTransform& panel, int index, CharacterSelectionListener* screen) {
    const CharacterCard& c = kCharacters[index];
    // Two columns by the index's parity, two rows by its half: index 1 lands at (215, 330) and
    // index 2 at (-215, -150).
    const Vector2 at{index % 2 == 0 ? -215.0f : 215.0f, index < 2 ? 330.0f : -150.0f};
    // A plain button brings no label child, which would otherwise come before the portrait and
    // shift the child order.
    Button* button = AddPlainButton(panel, "Character " + std::to_string(index), {400, 450}, at,
                                    Palette::kPanelLight, [screen, index] { screen->SelectChar(index); });
    RectTransform& card = *button->GetComponent<RectTransform>();
    Portrait(card, c);
    Text* name = AddLabel(card, "Name", c.name, {360, 80}, {0, -175}, 50);
    name->SetColor(Palette::kTextDark);
    // As large as the card, so it darkens all of it. AddImage turns its raycast target off, so the
    // badge doesn't take the press meant for the card.
    Image* badge = AddImage(card, "Lock", {400, 450}, {0, 0}, Color(0.05f, 0.05f, 0.10f, 0.72f));
    // The lock, coin and price are children of the badge, so hiding the badge hides them too.
    RectTransform& b = badge->rectTransform();
    (void)AddIcon(b, IconShape::Lock, {130, 130}, {0, 60}, Palette::kText);
    (void)AddIcon(b, IconShape::Coin, {64, 64}, {-80, -70}, Palette::kCoin);
    (void)AddLabel(b, "Price", std::to_string(CharacterSelectionListener::kCharacterPrice), {200, 80},
                   {40, -70}, 52)
        ->SetColor(Palette::kCoin);
    return button;
}

}  // namespace

GameObject* BuildCharacterSelection() {
    Screen s = MakeScreen("CharacterSelection", "Choose your usher", {960, 1640});
    // MakeScreen puts the title at 1640 / 2 - 90 = 730. This moves it down by 10.
    s.title->GetComponent<RectTransform>()->SetAnchoredPosition({0, 720});
    // Added before the cards, whose handlers capture it.
    auto* screen = s.root->AddComponent<CharacterSelectionListener>();
    // Filled in index order, so entry i is the card that calls SelectChar(i).
    for (int i = 0; i < 4; ++i)
        screen->characterBtns.emplace_back(&CharacterCardButton(*s.panel, i, screen)->gameObject());

    // The advert counters: "+300 coins  0/3".
    auto* counter = s.root->AddComponent<RewardedAdCounter>();
    (void)AddLabel(*s.panel, "Adverts Label", "Watch adverts for coins", {860, 70}, {0, -450}, 40);
    for (int i = 0; i < 2; ++i) {
        const AdCounterButton& a = kAdCounterButtons[i];
        // The handler, the object name and the ButtonInfo all use the table's id, not the loop
        // index, which only picks the column.
        const int id = a.id;
        Button* button =
            AddButton(*s.panel, "Ad Counter " + std::to_string(id), "", {420, 130},
                      {i == 0 ? -215.0f : 215.0f, -550}, [counter, id] { counter->WatchAd(id); });
        Tint(button, Palette::kCounter);
        RectTransform& b = *button->GetComponent<RectTransform>();
        // Looked up before the count labels are added below, so the search finds the button's own
        // label and not one of those.
        button->GetComponentInChildren<Text>()->SetText("+" + std::to_string(a.reward));
        // Moved left to leave the right side to the count, whose three parts sit at x 90, 130 and
        // 170.
        button->GetComponentInChildren<Text>()->GetComponent<RectTransform>()->SetAnchoredPosition({-70, 0});
        ButtonInfo info;
        info.buttonId = id;
        info.requiredAdViews = a.views;
        info.reward = a.reward;
        info.currentAdsText = AddLabel(b, "Current", "0", {70, 70}, {90, 0}, 44);
        (void)AddLabel(b, "Slash", "/", {30, 70}, {130, 0}, 44);
        info.totalAdsText = AddLabel(b, "Total", "0", {70, 70}, {170, 0}, 44);
        // Pushed last, when both text pointers are set, because push_back stores a copy of info as
        // it is now.
        counter->buttons.push_back(info);
    }
    Button* back =
        AddButton(*s.panel, kBackButton, "Back", {420, 120}, {0, -720}, [screen] { screen->Back(); });
    SetBackButton(s, back);
    return s.root;
}

}  // namespace Content::Menus
