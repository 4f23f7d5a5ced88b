// Customers and their spawner (CustomerBehaviour.h C1-C5, CustomerSpawner.h P1-P4).
#include <gtest/gtest.h>

#include <utility>

#include "CinemaTestSupport.h"

using namespace CinemaTest;

namespace {

using Customers = CinemaFixture;

// P1: the first customer comes at once.
TEST_F(Customers, TheFirstCustomerComesAtOnce) {
    MakeHall(16);
    LogCapture log;
    MakeSpawner(CustomerPrefab(), {MakeWaypoint(WaypointType::Default, {0, 0, 1})}, 5.0f, 5.0f);
    Step();
    EXPECT_EQ(log.Count("Spawning"), 1);
    EXPECT_EQ(AllCustomers().size(), 1u);
}

// P2 with the defaults (a check every 5 s, a pulse every 5 s): a pulse waits for the next check, so a
// customer comes about every ten seconds. A pulse that lasted one frame would meet a check only at the
// start and once more, and the hall would stop filling.
TEST_F(Customers, APulseWaitsForTheNextCheckSoTheHallKeepsFilling) {
    MakeHall(16);
    CustomerSpawner* spawner =
        MakeSpawner(CustomerPrefab(), {MakeWaypoint(WaypointType::Default, {0, 0, 1})}, 5.0f, 5.0f);
    LogCapture log;
    StepSeconds(60);
    EXPECT_GE(log.Count("Spawning"), 6) << log.Count("Spawning");
    EXPECT_LE(log.Count("Spawning"), 13);
    EXPECT_FALSE(spawner->lastCustomerSeated);
}

// With every chair reserved nobody more comes, however long one waits (the route has no hall, so the
// two customers never sit and never free their chairs).
TEST_F(Customers, NoCustomerComesWhileEveryChairIsReserved) {
    Hall h = MakeHall(2);
    LogCapture log;
    MakeSpawner(CustomerPrefab(), {MakeWaypoint(WaypointType::Default, {0, 0, 1})}, kFrame, kFrame);
    StepSeconds(120);
    EXPECT_EQ(log.Count("Spawning"), 2);
    EXPECT_EQ(AllCustomers().size(), 2u);
    EXPECT_TRUE(log.Contains("Not Spawning"));
    EXPECT_FALSE(log.Contains("No Chairs available")) << "nobody is seated";
    for (Chair* c : h.chairList) EXPECT_TRUE(c->isOccupied);
}

// A customer without a chair stops at the hall with the warning and is never listed.
TEST_F(Customers, ACustomerWithoutAChairStopsAtTheHall) {
    Hall h = MakeHall(0);
    auto* customer = Instantiate<CustomerBehaviour>(*CustomerPrefab(), {0, 0, 0}, Quaternion::identity());
    customer->SetWaypoints({MakeWaypoint(WaypointType::Theatre, {0, 0, 1})});
    LogCapture log;
    StepSeconds(3);
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"No available chairs!"});
    EXPECT_TRUE(customer->isSitting);
    EXPECT_EQ(h.flow->GetCustomerList(), 0);
}

// The drink bar serves the blue drink until "RedJuice" unlocks the red one, then either. (Asking for
// the red drink from the start, as kind 0, would never sell a drink before the red dispenser exists.)
TEST_F(Customers, TheDrinkBarServesBlueUntilRedIsUnlocked) {
    MakeHall(4);
    Player p = MakePlayer({20, 0, 20}, false);
    Stocks s = MakeGame(p.go);
    Stock(*s.blueStock, s.blue, 8);
    Stock(*s.redStock, s.red, 8);
    auto visit = [&] {
        auto* customer =
            Instantiate<CustomerBehaviour>(*CustomerPrefab(20.0f), {0, 0, 0}, Quaternion::identity());
        customer->SetWaypoints({MakeWaypoint(WaypointType::Drink, {0, 0, 1})});
        StepSeconds(3);
        return customer->statusFace->sprite() == customer->happyFace;
    };
    EXPECT_TRUE(visit());
    EXPECT_EQ(s.blueStock->TotalCount(), 7);
    EXPECT_EQ(s.redStock->TotalCount(), 8);
    PlayerPrefs::SetInt(GameConstants::kRedJuiceKey, 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(visit());
    EXPECT_EQ(s.blueStock->TotalCount() + s.redStock->TotalCount(), 12);
}

// One customer's road, as a journal of what a player sees, frame by frame from its arrival at the
// popcorn stand (P): it passes the desk without stopping (a ticket for 3 s and one 5-coin piece),
// waits 2 s at the popcorn stand with stock (happy, one 2-coin piece) and 2 s at the empty drink bar
// (sad, no cash), the popcorn face's routine hides the bubble at P + 3 s (C5), and it sits facing the
// chair's way.
TEST_F(Customers, OneCustomersRoadThroughDeskStandsAndChair) {
    Hall h = MakeHall(1);
    Chair* chair = h.chairList[0];
    chair->transform().SetPosition({0, 0, 6});
    chair->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Player p = MakePlayer({20, 0, 20}, false);
    Stocks s = MakeGame(p.go);
    Stock(*s.popcornStock, s.popcorn, 1);
    GameObject* desk = GameObject::Create("Desk");
    auto* counter = desk->AddComponent<TicketCounter>();
    auto* ticket = Assets::Create<Prefab>("Ticket");
    ticket->SetBuild([] { return GameObject::Create("Ticket"); });
    counter->ticketPrefab = ticket;

    auto* customer = Instantiate<CustomerBehaviour>(*CustomerPrefab(), {0, 0, 0}, Quaternion::identity());
    customer->SetWaypoints(
        {MakeWaypoint(WaypointType::Default, {0, 0, 1}), MakeWaypoint(WaypointType::TicketCounter, {0, 0, 2}),
         MakeWaypoint(WaypointType::Popcorn, {0, 0, 3}), MakeWaypoint(WaypointType::Drink, {0, 0, 4}),
         MakeWaypoint(WaypointType::Theatre, {0, 0, 5})});
    GameObject* face = &customer->statusFace->gameObject();

    std::vector<std::pair<int, std::string>> journal;
    auto note = [&](const std::string& what) { journal.emplace_back(Time::frameCount(), what); };
    struct Seen {
        int tickets = 0, ticketCash = 0, popcornCash = 0, drinkCash = 0;
        bool popcorn = false, drink = false, faceOn = false, seated = false;
        float z = 0;
    } was;
    int stoppedAtDesk = 0;
    for (int i = 0; i < 16 * 16 && !was.seated; ++i) {
        Step();
        const Seen now{
            Count("Ticket(Clone)"),      Count("Ticket Cash(Clone)"),    Count("Popcorn Cash(Clone)"),
            Count("Drinks Cash(Clone)"), customer->WaitingForPopcorn(),  customer->WaitingForDrink(),
            face->activeSelf(),          h.flow->GetCustomerList() == 1, customer->transform().position().z};
        if (now.tickets != was.tickets) note(now.tickets ? "ticket shown" : "ticket gone");
        if (now.ticketCash != was.ticketCash) note("5-coin piece");
        if (now.popcorn != was.popcorn) note(now.popcorn ? "waits at popcorn" : "leaves popcorn");
        if (now.drink != was.drink) note(now.drink ? "waits at drinks" : "leaves drinks");
        if (now.popcornCash != was.popcornCash) note("2-coin piece from popcorn");
        if (now.drinkCash != was.drinkCash) note("2-coin piece from drinks");
        if (now.faceOn && !was.faceOn) {
            note(customer->statusFace->sprite() == customer->happyFace ? "happy face" : "sad face");
        } else if (now.faceOn && customer->statusFace->sprite() == customer->sadFace && now.drink &&
                   !was.drink) {
            note("sad face");
        }
        if (!now.faceOn && was.faceOn) note("face hidden");
        if (now.seated && !was.seated) note("seated");
        if (now.z == was.z && now.z > 1.5f && now.z < 2.5f) ++stoppedAtDesk;
        was = now;
    }
    ASSERT_TRUE(was.seated);
    EXPECT_EQ(stoppedAtDesk, 0) << "it walks straight past the desk";

    int popcornFrame = 0;
    for (const auto& [frame, what] : journal)
        if (what == "waits at popcorn") popcornFrame = frame;
    ASSERT_GT(popcornFrame, 0);
    std::vector<std::pair<int, std::string>> relative;
    for (const auto& [frame, what] : journal) relative.emplace_back(frame - popcornFrame, what);
    // One unit between points at 2 units a second: 8 frames of 1/16 s.
    const std::vector<std::pair<int, std::string>> expected = {
        {-8, "ticket shown"},    {-8, "5-coin piece"},
        {0, "waits at popcorn"}, {0, "2-coin piece from popcorn"},
        {0, "happy face"},       {32, "leaves popcorn"},
        {40, "ticket gone"},     {40, "waits at drinks"},
        {40, "sad face"},        {48, "face hidden"},
        {72, "leaves drinks"},   {relative.back().first, "seated"},
    };
    EXPECT_EQ(relative, expected);
    EXPECT_EQ(s.popcornStock->TotalCount(), 0);
    EXPECT_LE(Quaternion::Angle(customer->transform().rotation(),
                                Quaternion::LookRotation(chair->transform().forward())),
              0.1f);
}

}  // namespace
