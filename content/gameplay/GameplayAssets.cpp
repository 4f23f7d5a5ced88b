// The Gameplay scene's data assets and templates. Sections: sounds, item kinds, customers, cash and
// litter, the ticket.
#include <string>

#include "content/art/CinemaModels.h"
#include "content/art/Faces.h"
#include "content/art/ItemIcons.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/FaceBillboard.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/CashPieces.h"
#include "game/cinema/CollectGarbage.h"
#include "game/cinema/CustomerBehaviour.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/InputChannel.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {

// ---- sounds ----

// A sound of a template: an audio source that plays once as the copy wakes.
void OneShotOnWake(GameObject& go, const AudioClipPtr& clip, float volume) {
    auto* source = go.AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
}

// ---- item kinds ----

// `asset` names the kind among every scene's assets; `name` is what its objects are called.
// `resale`: the Tickets the resale counter pays for one (0: it does not buy them).
// The monitors' pictures of each kind, drawn when the kind is first made.
SpritePtr CornIcon() {
    return Art::Icons::CornCob(Color::FromBytes(250, 204, 56), Color::FromBytes(115, 178, 76));
}
SpritePtr PopcornIcon() {
    return Art::Icons::PopcornTub(Color::FromBytes(255, 238, 160));
}
SpritePtr CaramelIcon() {
    return Art::Icons::PopcornTub(Color::FromBytes(214, 150, 64));
}
SpritePtr BlueDrinkIcon() {
    return Art::Icons::DrinkCup(Art::Palette::kCounter);
}
SpritePtr RedDrinkIcon() {
    return Art::Icons::DrinkCup(Art::Palette::kSeat);
}

TE::Items::ItemDefinition* ItemKind(const std::string& asset, const std::string& name, GameObject* (*model)(),
                                    SpritePtr (*icon)(), int resale = 0) {
    if (auto* existing = Assets::Find<TE::Items::ItemDefinition>(asset)) return existing;
    auto* kind = Assets::Create<TE::Items::ItemDefinition>(asset);
    auto* pool = Assets::Create<TE::Pools::ItemPool>(asset + " Pool");
    // The template carries the objects' own name: copies are called "Popcorn(Clone)".
    auto* prefab =
        Assets::Find<Prefab>(name) ? Assets::Create<Prefab>(asset + " Item") : Assets::Create<Prefab>(name);
    prefab->SetBuild([kind, name, model] {
        GameObject* go = model();
        go->name = name;
        go->AddComponent<TE::Items::Item>()->SetDefinition(kind);
        return go;
    });
    pool->Behaviour = prefab;
    pool->MaxSize = 24;
    TE::Items::ItemDefinition::Authored a;
    a.Pool = pool;
    a.Visible = true;
    a.Sellable = resale > 0;
    a.SellValue = resale;
    a.HasSprite = true;
    a.Sprite = icon();
    kind->Author(a);
    return kind;
}

GameObject* BlueCup() {
    return Art::Models::DrinkCup(Art::Palette::kCounter);
}

GameObject* RedCup() {
    return Art::Models::DrinkCup(Art::Palette::kSeat);
}

// ---- customers ----

Prefab* CustomerTemplate(int look) {
    const std::string name = "Customer " + std::to_string(look + 1);
    if (auto* existing = Assets::Find<Prefab>(name)) return existing;
    auto* prefab = Assets::Create<Prefab>(name);
    prefab->SetBuild([name, look] {
        GameObject* go = Art::Models::Character(name, Art::Models::CustomerLook(look));
        go->tag = kCustomerTag;
        go->SetLayer(kIgnoreRaycastLayer);
        if (auto* pose = go->GetComponent<CharacterPoseDriver>()) pose->sitDrop = 0.08f;
        // A kinematic body with a small trigger at head height: doors open for it, nothing is pushed,
        // and it touches neither the floor nor the chairs, so a full hall sends no contacts.
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* reach = go->AddComponent<SphereCollider>();
        reach->SetIsTrigger(true);
        reach->SetRadius(0.25f);
        reach->SetCenter({0, 1.55f, 0});

        // The face bubble: a world-space canvas over the head holding the face image; hidden (and so
        // never laid out) until a face shows.
        GameObject* bubble = GameObject::Create("Face Bubble");
        bubble->transform().SetParent(&go->transform(), false);
        bubble->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        RectTransform& bubbleRect = RectTransform::Of(*bubble);
        bubbleRect.SetSizeDelta({64, 64});
        bubble->transform().SetLocalPosition({0, 2.2f, 0});
        bubble->transform().SetLocalScale({0.011f, 0.011f, 0.011f});
        auto* face = bubble->AddComponent<Image>();
        face->raycastTarget = false;
        bubble->AddComponent<FaceBillboard>();
        bubble->SetActive(false);

        auto* customer = go->AddComponent<CustomerBehaviour>();
        customer->moveSpeed = kCustomerSpeed;
        customer->statusFace = face;
        customer->happyFace = Art::Faces::Happy();
        customer->sadFace = Art::Faces::Sad();
        return go;
    });
    return prefab;
}

// ---- cash and litter ----

template <class Piece>
Prefab* CashTemplate(const std::string& name, Color color, const AudioClipPtr& sound) {
    if (auto* existing = Assets::Find<Prefab>(name)) return existing;
    auto* prefab = Assets::Create<Prefab>(name);
    prefab->SetBuild([name, color, sound] {
        GameObject* go = GameObject::Create(name);
        go->tag = kCashTag;
        go->SetLayer(kIgnoreRaycastLayer);
        GameObject* bill = Art::Models::Banknote(color);
        bill->transform().SetParent(&go->transform(), false);
        bill->transform().SetLocalScale({1.5f, 1.5f, 1.5f});  // big enough to spot across the lobby
        auto* body = go->AddComponent<Rigidbody>();
        body->SetDrag(0.4f);
        // Upright, so the reach below always floats clear of the floor it lies on: a lying piece then
        // touches nothing but the floor under its own bill.
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        // A bundle's block rather than the bill's sheet: a body thinner than its flight's step is swept
        // against the whole scene at every step of it (continuous collision), and cash flies often.
        auto* solid = go->AddComponent<BoxCollider>();
        solid->SetSize({0.45f, 0.3f, 0.3f});
        solid->SetCenter({0, 0.15f, 0});
        auto* reach = go->AddComponent<SphereCollider>();
        reach->SetIsTrigger(true);
        reach->SetRadius(0.45f);
        reach->SetCenter({0, 0.55f, 0});
        go->AddComponent<Piece>();
        OneShotOnWake(*go, sound, 0.2f);
        return go;
    });
    return prefab;
}

Prefab* LitterTemplate(const AudioClipPtr& sound) {
    if (auto* existing = Assets::Find<Prefab>("Litter")) return existing;
    auto* prefab = Assets::Create<Prefab>("Litter");
    prefab->SetBuild([sound] {
        GameObject* go = GameObject::Create("Litter");
        go->tag = kLitterTag;
        go->SetLayer(kIgnoreRaycastLayer);
        Art::Models::LitterCup()->transform().SetParent(&go->transform(), false);
        go->AddComponent<Rigidbody>()->SetDrag(0.3f);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({0.26f, 0.22f, 0.26f});
        box->SetCenter({0, 0.11f, 0});
        go->AddComponent<CollectGarbage>();
        OneShotOnWake(*go, sound, 0.12f);
        return go;
    });
    return prefab;
}

// ---- the ticket ----

Prefab* TicketTemplate(const AudioClipPtr& sound) {
    if (auto* existing = Assets::Find<Prefab>("Ticket")) return existing;
    auto* prefab = Assets::Create<Prefab>("Ticket");
    prefab->SetBuild([sound] {
        GameObject* go = GameObject::Create("Ticket");
        go->transform().SetLocalPosition({0.3f, 1.08f, 0.15f});  // on the desk top, in the desk's frame
        Art::Models::Ticket()->transform().SetParent(&go->transform(), false);
        OneShotOnWake(*go, sound, 0.3f);
        return go;
    });
    return prefab;
}

}  // namespace

GameplayAssets GetAssets() {
    GameplayAssets a;
    a.corn = ItemKind("Cinema Corn", "Corn", Art::Models::CornCob, CornIcon);
    a.popcorn = ItemKind("Cinema Popcorn", "Popcorn", Art::Models::PopcornBox, PopcornIcon, kPopcornResale);
    a.blueDrink = ItemKind("Cinema Blue Drink", "Blue Drink", BlueCup, BlueDrinkIcon, kDrinkResale);
    a.caramelPopcorn = ItemKind("Cinema Caramel Popcorn", "Caramel Popcorn", Art::Models::CaramelBox,
                                CaramelIcon, kCaramelResale);
    a.redDrink = ItemKind("Cinema Red Drink", "Red Drink", RedCup, RedDrinkIcon, kDrinkResale);
    a.channel = Assets::Find<TE::Actors::InputChannel>("Player Movement");
    if (!a.channel) a.channel = Assets::Create<TE::Actors::InputChannel>("Player Movement");
    a.movement = Assets::Find<TE::Actors::ActorMovementData>("Cinema Player Speeds");
    if (!a.movement) {
        a.movement = Assets::Create<TE::Actors::ActorMovementData>("Cinema Player Speeds");
        a.movement->SideMoveSpeed = kPlayerSpeed;
        a.movement->ForwardMoveSpeed = kPlayerSpeed;
    }
    for (int look = 0; look < 5; ++look) a.customers.push_back(CustomerTemplate(look));
    // The templates keep the clips they were first made with.
    const AudioClipPtr ching = AudioSynth::Chirp("CashThrown", 1500.0f, 2400.0f, 0.12f, 0.4f);
    const AudioClipPtr plop = AudioSynth::Chirp("LitterThrown", 300.0f, 160.0f, 0.12f, 0.4f);
    const AudioClipPtr tick = AudioSynth::Chirp("TicketPrinted", 900.0f, 1300.0f, 0.08f, 0.4f);
    a.ticketCash = CashTemplate<CollectCash>("Ticket Cash", Color::FromBytes(108, 184, 104), ching);
    a.popcornCash = CashTemplate<PopcornCashHandler>("Popcorn Cash", Color::FromBytes(232, 196, 90), ching);
    a.drinksCash = CashTemplate<DrinksCashHandler>("Drinks Cash", Color::FromBytes(120, 170, 230), ching);
    a.litter = LitterTemplate(plop);
    a.ticket = TicketTemplate(tick);
    return a;
}

}  // namespace Content::Gameplay
