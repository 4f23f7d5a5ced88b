// Sections: item kinds, pools, machines and sellers, lookup.
#include "content/workshop/WorkshopAssets.h"

#include <string>

#include "content/art/ItemIcons.h"
#include "content/art/Palette.h"
#include "content/boot/SaveAssets.h"
#include "content/workshop/WorkshopModels.h"
#include "layer/economy/AnimatedResourceEntity.h"
#include "layer/items/Item.h"
#include "layer/pools/AnimatedResourceEntityPool.h"
#include "layer/pools/ItemPool.h"
#include "layer/pools/TextPool.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"

namespace Content::Workshop {

using namespace Platform;
namespace Palette = Art::Palette;

namespace {

// Creates the Workshop's assets in code, wires them to one another and hands them out as a struct
// of plain pointers. GetWorkshopAssets looks for the corn sack's definition by name: if it is
// missing, Make creates the set, and otherwise the fields are looked up again. The name constants
// are the link between the two paths. Make works from the bottom up: items first, then the sack
// and the recipe that refer to them, then the animators, then the sellers that use both. The saved
// variables come from Boot's save assets on either path.
constexpr const char* kCornName = "Corn";
constexpr const char* kPopcornName = "Workshop Popcorn";  // the Stacks scene has its own "Popcorn"
constexpr const char* kTicketName = "Ticket";
constexpr const char* kCornSackName = "Corn Sack";
constexpr const char* kMachineName = "Popcorn Machine";
constexpr const char* kRecipeName = "Popcorn Recipe";
constexpr const char* kPopcornResaleName = "Popcorn Resale";
constexpr const char* kCornResaleName = "Corn Resale";
constexpr const char* kFlightsName = "Ticket Flights";
constexpr const char* kNumbersName = "Ticket Numbers";
constexpr const char* kChannelName = "Player Movement";  // shared with the Stacks scene
constexpr const char* kSpeedsName = "Player Speeds";

// ---- item kinds ----

TE::Items::ItemDefinition* ItemKind(const std::string& name, GameObject* (*model)(), int price, bool visible,
                                    TE::Data::IntVariable* variable, SpritePtr icon) {
    // Created before its prefab, because the build function captures this pointer to set it on
    // each item. The rest of its data follows in Author, once the pool exists.
    auto* kind = Assets::Create<TE::Items::ItemDefinition>(name);
    auto* prefab = Assets::Create<Prefab>(name + " Item");
    // The build function outlives this call, so it captures by value; `name` is only a reference
    // here. The `kind` pointer holds until the assets are cleared.
    prefab->SetBuild([kind, model, name] {
        GameObject* go = model();
        go->name = name;
        go->AddComponent<TE::Items::Item>()->SetDefinition(kind);
        return go;
    });
    auto* pool = Assets::Create<TE::Pools::ItemPool>(name + " Pool");
    pool->Behaviour = prefab;
    pool->MaxSize = 24;
    TE::Items::ItemDefinition::Authored a;
    a.Pool = pool;
    a.Variable = variable;
    a.Visible = visible;
    // A price of 0 also means not sellable: corn at 1 gets Sellable true and a SellValue of 1, the
    // ticket at 0 gets Sellable false.
    a.Sellable = price > 0;
    a.SellValue = price;
    a.HasSprite = true;
    a.Sprite = std::move(icon);
    kind->Author(a);
    return kind;
}

// ---- pools ----

TE::Pools::AnimatedResourceEntityPool* IconPool() {
    auto* prefab = Assets::Create<Prefab>("Ticket Icon");
    // Made once outside the build function and captured, so every icon in the pool shows the same
    // sprite.
    SpritePtr coin = SpriteShapes::Icon(IconShape::Coin, 64, Palette::kCoin);
    prefab->SetBuild([coin] {
        RectTransform* rt = RectTransform::Create("Ticket Icon");
        rt->SetSizeDelta({64, 64});
        auto* image = rt->gameObject().AddComponent<Image>();
        image->SetSprite(coin);
        // A coin in flight must not catch pointer hits meant for the interface beneath it.
        image->raycastTarget = false;
        rt->gameObject().AddComponent<TE::Economy::AnimatedResourceEntity>();
        return &rt->gameObject();
    });
    auto* pool = Assets::Create<TE::Pools::AnimatedResourceEntityPool>("Ticket Icon Pool");
    pool->Behaviour = prefab;
    pool->MaxSize = 12;
    return pool;
}

TE::Pools::TextPool* NumberPool() {
    auto* prefab = Assets::Create<Prefab>("Floating Number");
    // Only the look is set; the text stays blank until a number is taken from the pool and filled
    // in.
    prefab->SetBuild([] {
        GameObject* go = GameObject::Create("Floating Number");
        auto* text = go->AddComponent<TextMesh>();
        text->fontSize = 48;
        text->characterSize = 0.16f;
        text->anchor = TextMesh::Anchor::MiddleCenter;
        text->alignment = TextMesh::Alignment::Center;
        text->SetColor(Palette::kCarpet);  // reads on the cream floor and walls
        return go;
    });
    auto* pool = Assets::Create<TE::Pools::TextPool>("Floating Number Pool");
    pool->Behaviour = prefab;
    pool->MaxSize = 12;
    return pool;
}

// ---- machines and sellers ----

WorkshopAssets Make() {
    // Runs only when the set is absent, since most names are created without looking first. The
    // channel and the speeds at the end are the exceptions.
    WorkshopAssets a;
    a.tickets = Boot::GetSaveAssets().tickets;
    a.unlockedZones = Boot::GetSaveAssets().unlockedZones;
    a.corn = ItemKind(kCornName, &Models::CornCob, kCornPrice, true, nullptr,
                      Art::Icons::CornCob(Models::kCorn, Models::kHusk));
    a.popcorn = ItemKind(kPopcornName, &Models::PopcornTub, kPopcornPrice, true, nullptr,
                         Art::Icons::PopcornTub(Palette::kPopcorn));
    // The one kind tied to a variable, the saved Tickets, and the one that is neither visible nor
    // sellable.
    a.ticket = ItemKind(kTicketName, &Models::TicketCoin, 0, false, a.tickets,
                        SpriteShapes::Icon(IconShape::Coin, 64, Palette::kCoin));

    // GetWorkshopAssets takes this definition as proof that the whole set exists, so its type and
    // name must match the lookup there.
    a.cornSack = Assets::Create<TE::Processors::Spawners::SpawnerDefinition>(kCornSackName);
    a.cornSack->SpawningItem = a.corn;

    auto* recipe = Assets::Create<TE::Processors::Transformers::TransformerRuleset>(kRecipeName);
    // One batch takes 2 corn and gives 1 popcorn, so corn worth 2 Tickets at the resale counter
    // becomes popcorn worth 5.
    recipe->Inputs = {{a.corn, kCornPerPopcorn}};
    recipe->Outputs = {{a.popcorn, 1}};
    a.popcornMachine = Assets::Create<TE::Processors::Transformers::TransformerDefinition>(kMachineName);
    a.popcornMachine->Author({recipe, 1.2f, 0.35f});

    a.ticketFlights = Assets::Create<TE::Economy::FloatingImageResourceAnimator>(kFlightsName);
    a.ticketFlights->animatedResourceEntityPool = IconPool();
    // The popcorn seller below reaches the Tickets through this animator and is given no income
    // resource of its own.
    a.ticketFlights->_resource = a.tickets;
    // With the factor of 1.3 noted in the header, 0.6 gives a coin about 0.78 seconds in the air.
    a.ticketFlights->_visualizationDuration = kFlightDuration;
    a.ticketNumbers = Assets::Create<TE::Economy::FloatingTextResourceAnimator>(kNumbersName);
    a.ticketNumbers->TextPool = NumberPool();
    a.ticketNumbers->TextFloatingRandomRange = {0.6f, 1.6f};
    a.ticketNumbers->FloatingDuration = 0.9f;

    a.popcornResale =
        Assets::Create<TE::Processors::Sellers::SellerFloatingImageDefinition>(kPopcornResaleName);
    a.popcornResale->FloatingImageResourceAnimator = a.ticketFlights;
    // Each seller lists a single kind, so the two never compete for the same item.
    a.popcornResale->SellableItemDefinitions = {a.popcorn};
    a.popcornResale->JumpHeight = 1.4f;
    a.popcornResale->JumpDuration = 0.4f;
    a.cornResale = Assets::Create<TE::Processors::Sellers::SellerFloatingTextDefinition>(kCornResaleName);
    // Unlike the image seller, this one names the Tickets itself; its animator is given only a
    // pool, a range and a duration.
    a.cornResale->IncomeResource = a.tickets;
    a.cornResale->FloatingTextResourceAnimator = a.ticketNumbers;
    a.cornResale->SellableItemDefinitions = {a.corn};
    a.cornResale->JumpHeight = 1.4f;
    a.cornResale->JumpDuration = 0.4f;

    // The Stacks scene may have made the channel already. Creating it without looking would leave
    // two channels where both scenes count on one.
    a.channel = Assets::Find<TE::Actors::InputChannel>(kChannelName);
    if (!a.channel) a.channel = Assets::Create<TE::Actors::InputChannel>(kChannelName);
    a.movement = Assets::Find<TE::Actors::ActorMovementData>(kSpeedsName);
    // The speeds are written only to a new asset. One that already exists under this name keeps
    // its values, whatever kPlayerSpeed says.
    if (!a.movement) {
        a.movement = Assets::Create<TE::Actors::ActorMovementData>(kSpeedsName);
        a.movement->SideMoveSpeed = kPlayerSpeed;
        a.movement->ForwardMoveSpeed = kPlayerSpeed;
    }
    return a;
}

}  // namespace

// ---- lookup ----

WorkshopAssets GetWorkshopAssets() {
    // Made together: the first one found means all of them exist.
    if (!Assets::Find<TE::Processors::Spawners::SpawnerDefinition>(kCornSackName)) return Make();
    // Reached once the set exists. A new asset needs a line in Make and a matching one here, or
    // its field is null on this path.
    WorkshopAssets a;
    a.tickets = Boot::GetSaveAssets().tickets;
    a.unlockedZones = Boot::GetSaveAssets().unlockedZones;
    a.corn = Assets::Find<TE::Items::ItemDefinition>(kCornName);
    a.popcorn = Assets::Find<TE::Items::ItemDefinition>(kPopcornName);
    a.ticket = Assets::Find<TE::Items::ItemDefinition>(kTicketName);
    a.cornSack = Assets::Find<TE::Processors::Spawners::SpawnerDefinition>(kCornSackName);
    a.popcornMachine = Assets::Find<TE::Processors::Transformers::TransformerDefinition>(kMachineName);
    a.popcornResale =
        Assets::Find<TE::Processors::Sellers::SellerFloatingImageDefinition>(kPopcornResaleName);
    a.cornResale = Assets::Find<TE::Processors::Sellers::SellerFloatingTextDefinition>(kCornResaleName);
    a.ticketFlights = Assets::Find<TE::Economy::FloatingImageResourceAnimator>(kFlightsName);
    a.ticketNumbers = Assets::Find<TE::Economy::FloatingTextResourceAnimator>(kNumbersName);
    a.channel = Assets::Find<TE::Actors::InputChannel>(kChannelName);
    a.movement = Assets::Find<TE::Actors::ActorMovementData>(kSpeedsName);
    return a;
}

}  // namespace Content::Workshop
