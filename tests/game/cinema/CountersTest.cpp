// The game manager's stocks and characters, and the name screen (GameManager.h G1-G4).
#include <gtest/gtest.h>

#include <functional>

#include "CinemaTestSupport.h"
#include "game/cinema/NameMenuListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/InputField.h"

using namespace CinemaTest;

namespace {

using Counters = CinemaFixture;

// G3: each kind takes from its own stock; a served item is consumed and its stand throws one piece.
TEST_F(Counters, EachSnackKindComesFromItsOwnStockAndPaysOnePiece) {
    // Ten units back, the player is out of reach of the cash once the manager activates it, so
    // thrown pieces stay to be counted.
    Player p = MakePlayer({0, 0, -10}, false);
    Stocks s = MakeGame(p.go);
    Stock(*s.popcornStock, s.popcorn, 1);
    Stock(*s.redStock, s.red, 1);
    Stock(*s.blueStock, s.blue, 1);
    Step();
    // For a refused sale, `stock` and `cash` name what must stay unchanged.
    struct Case {
        const char* what;
        std::function<bool()> serve;
        Inventory* stock;
        const char* cash;
        bool served;
    };
    // The order matters. The two refused popcorn kinds run while one popcorn is still in stock, so
    // the refusal comes from the kind; the plain sale then empties the stand for the sold-out
    // case.
    const Case cases[] = {
        {"caramel popcorn, not stocked", [&] { return s.game->RemovePopcorn(1); }, s.popcornStock,
         "Popcorn Cash(Clone)", false},
        {"popcorn of an unknown kind", [&] { return s.game->RemovePopcorn(2); }, s.popcornStock,
         "Popcorn Cash(Clone)", false},
        {"plain popcorn", [&] { return s.game->RemovePopcorn(0); }, s.popcornStock, "Popcorn Cash(Clone)",
         true},
        {"plain popcorn, sold out", [&] { return s.game->RemovePopcorn(0); }, s.popcornStock,
         "Popcorn Cash(Clone)", false},
        {"drink 0 is red", [&] { return s.game->RemoveDrink(0); }, s.redStock, "Drinks Cash(Clone)", true},
        {"drink 1 is blue", [&] { return s.game->RemoveDrink(1); }, s.blueStock, "Drinks Cash(Clone)", true},
        {"drink of an unknown kind", [&] { return s.game->RemoveDrink(-1); }, s.blueStock,
         "Drinks Cash(Clone)", false},
    };
    for (const Case& c : cases) {
        // Counts are compared with those just before the sale because both drinks pay with the
        // same cash: red takes it from 0 to 1, blue from 1 to 2.
        const int stockBefore = c.stock->TotalCount();
        const int cashBefore = Count(c.cash);
        // Held before the sale, since the reference turns null once the item is destroyed. The
        // empty check keeps back() from being called on an empty list.
        Ref<Item> top = c.stock->IsEmpty() ? nullptr : c.stock->VisiblePart().GetAllItems().back();
        EXPECT_EQ(c.serve(), c.served) << c.what;
        // The sale reports its result at once; the frame lets the item's destruction finish before
        // the checks.
        Step();
        EXPECT_EQ(c.stock->TotalCount(), stockBefore - (c.served ? 1 : 0)) << c.what;
        EXPECT_EQ(Count(c.cash), cashBefore + (c.served ? 1 : 0)) << c.what;
        if (c.served) {
            EXPECT_EQ(top.get(), nullptr) << c.what << ": the served item is consumed";
        }
    }
    EXPECT_EQ(s.blueStock->TotalCount(), 0);
    EXPECT_EQ(s.redStock->TotalCount(), 0);
}

// G1: the chosen character is activated and becomes the current player; another number none.
TEST_F(Counters, TheChosenCharacterIsTheOneActivated) {
    struct Case {
        int selected;
        int active;  // index into girl, boy, arabicGirl, arabi; -1 none
    };
    // 4 is one past the last character, so nobody is activated and GetPlayer returns null.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, -1}}) {
        // Must be set before the manager is activated, because that is when it makes its choice.
        GameConstants::selectedCharacter = c.selected;
        GameObject* characters[4];
        for (int i = 0; i < 4; ++i) {
            characters[i] = GameObject::Create("Character " + std::to_string(i));
            characters[i]->SetActive(false);
        }
        GameObject* go = GameObject::Create("Game Manager");
        go->SetActive(false);
        auto* game = go->AddComponent<GameManager>();
        game->girl = characters[0];
        game->boy = characters[1];
        game->arabicGirl = characters[2];
        game->arabi = characters[3];
        go->SetActive(true);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(characters[i]->activeSelf(), i == c.active) << c.selected;
        EXPECT_EQ(game->GetPlayer(), c.active >= 0 ? characters[c.active] : nullptr) << c.selected;
        // Destruction waits for the frame, so the Step below clears this round's manager and
        // characters before the next round creates its own.
        Object::Destroy(go);
        for (GameObject* ch : characters) Object::Destroy(ch);
        Step();
    }
}

// G2, G4 and the name screen: the first start asks and freezes time; saving resumes, shows the name on
// both signs and keeps it, so the next start shows it without asking.
TEST_F(Counters, TheNameIsAskedOnTheFirstVisitOnly) {
    // SetUp has marked the name as set; removing the key makes this a first visit.
    PlayerPrefs::DeleteKey(GameConstants::kNameSetKey);
    // The template is never handed to the menu manager, so the asset's name is the link and has to
    // agree with the menu type Name.
    auto* nameTemplate = Assets::Create<Prefab>("Name");
    nameTemplate->SetBuild([] {
        GameObject* screen = GameObject::Create("Name Screen");
        GameObject* entry = GameObject::Create("Name Field");
        entry->transform().SetParent(&screen->transform(), false);
        screen->AddComponent<NameMenuListener>()->field = entry->AddComponent<InputField>();
        return screen;
    });
    // Has to exist before the game manager starts, as that is when the name screen is asked for.
    Plugin_MenuManager* menus = GameObject::Create("Menus")->AddComponent<Plugin_MenuManager>();

    // Each start makes a new manager with new signs, so a name shown on the second start must come
    // from the saved settings, not from text left on the first signs.
    auto start = [&] {
        GameObject* player = GameObject::Create("Girl");
        player->SetActive(false);
        GameObject* go = GameObject::Create("Game Manager");
        go->SetActive(false);
        go->AddComponent<AudioSource>();
        auto* game = go->AddComponent<GameManager>();
        game->girl = player;
        game->nameTxt1 = GameObject::Create("Sign 1")->AddComponent<TextMesh>();
        game->nameTxt2 = GameObject::Create("Sign 2")->AddComponent<TextMesh>();
        go->SetActive(true);
        Step();
        return game;
    };
    GameManager* first = start();
    // Stops the test here if no screen opened, since the menu is dereferenced below.
    ASSERT_NE(menus->menu.get(), nullptr);
    EXPECT_EQ(menus->CurrentMenu(), Plugin_MenuManager::MenuType::Name);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Taken from the opened screen, not the template, so the text goes into the field that Save
    // reads.
    auto* listener = menus->menu->GetComponent<NameMenuListener>();
    listener->field->SetText("Star Cinema");
    listener->Save();
    // Frames still run at time scale 0; this one also lets the closed screen's reference become
    // null.
    Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(menus->menu.get(), nullptr);
    EXPECT_EQ(first->nameTxt1->text(), "Star Cinema");
    EXPECT_EQ(first->nameTxt2->text(), "Star Cinema");
    // The fallback of 0 differs from the expected 1, so a key that was never written fails the
    // check.
    EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::kNameSetKey, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString(GameConstants::kNameOfCinemaKey, ""), "Star Cinema");

    Object::Destroy(&first->gameObject());
    Step();
    GameManager* second = start();
    EXPECT_EQ(menus->menu.get(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(second->nameTxt1->text(), "Star Cinema");
}

// G2: the music plays only while "Music" is on.
TEST_F(Counters, TheMusicFollowsTheMusicSetting) {
    for (int music : {1, 0}) {
        // Set before the manager is added, so the setting is there when it starts.
        GameConstants::SetMusicStatus(music);
        GameObject* go = GameObject::Create("Game Manager " + std::to_string(music));
        // The source comes first so that the manager can find it. The check below reads whether
        // the source is enabled, not whether sound is playing.
        auto* source = go->AddComponent<AudioSource>();
        go->AddComponent<GameManager>();
        Step();
        EXPECT_EQ(source->enabled(), music == 1);
        Object::Destroy(go);
        Step();
    }
}

}  // namespace
