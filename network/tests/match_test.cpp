// Two of the game's own matches playing each other in-process, through the
// codec's bytes: whole games won each way, the next game and its score,
// chat, the player's intents refused where they have no place, time passing
// with and without the friend.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>

#include "network/tests/test_peers.h"

namespace shtormal::network {
namespace {

using testing::FleetA;
using testing::FleetB;
using testing::MatchEnd;
using testing::ShipCells;
using testing::WaterCells;

// Each test drives two matches that share one wire. An intent such as Shoot or Say changes only
// the caller's own match and returns an Output; the friend learns of it once that Output has been
// Put on the wire and Deliver has run. A test that forgets either step sees a friend who heard
// nothing. What each end was told is then read back from its recorded events through Last, Count
// and Lines, and wire.now is the one clock for both sides.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both sides open before anything is delivered, so every test of this fixture begins with
        // the greetings exchanged and both matches in Phase::Placing. Tests about the greeting
        // itself therefore stand outside the fixture and build their own wire.
        wire.Put(Role::Host, host.match.Open(wire.now));
        wire.Put(Role::Guest, guest.match.Open(wire.now));
        wire.Deliver();
    }
    // The host fires at the guest's ships and never misses; the guest fires
    // only at the host's water.
    void HostWins(const FleetCells& hostFleet = FleetA(), const FleetCells& guestFleet = FleetB()) {
        // Works whichever side the draw lets begin: a guest who starts hits water and hands the
        // move over, and the host then keeps it through hits on every ship cell. Both matches must
        // be in Phase::Placing, so a second game needs NextGame before it.
        testing::StartGame(wire, host, guest, hostFleet, guestFleet);
        testing::PlayOut(wire, host, guest, ShipCells(guestFleet), WaterCells(hostFleet));
    }
    // The mirror of HostWins: the host gets the guest's water cells to shoot at and the guest gets
    // the host's ship cells.
    void GuestWins(const FleetCells& hostFleet = FleetA(), const FleetCells& guestFleet = FleetB()) {
        testing::StartGame(wire, host, guest, hostFleet, guestFleet);
        testing::PlayOut(wire, host, guest, WaterCells(guestFleet), ShipCells(hostFleet));
    }
    // Needs both matches in Phase::BetweenGames. The offer has to be delivered before the guest
    // answers, for until then the guest has nothing to say yes to.
    void NextGame() {
        wire.Put(Role::Host, host.match.OfferNextGame(wire.now));
        wire.Deliver();
        wire.Put(Role::Guest, guest.match.AnswerNextGame(true, wire.now));
        wire.Deliver();
    }

    MatchEnd host{Role::Host, "Пётр", 1};
    MatchEnd guest{Role::Guest, "Ева", 2};
    // Declared after both ends because members are initialised in order of declaration and the
    // wire is built from the two of them.
    testing::Wire wire{host, guest};
};

// What one side saw of the shots is what the other saw, board for board.
void ExpectTheSameShots(const MatchEnd& a, const MatchEnd& b) {
    // Every shot becomes a "cell outcome" string, so the comparison covers the order of the shots
    // as well as their results. It takes in all events of the match so far, and looks only at the
    // shots a fired; a caller who wants both directions calls it twice with the ends swapped.
    std::vector<std::string> aFired, bHeard;
    for (const Event& e : a.events)
        if (const auto* s = std::get_if<ShotLanded>(&e); s && s->board == Board::Friend)
            aFired.push_back(std::to_string(s->cell) + " " + std::to_string(static_cast<int>(s->outcome)));
    for (const Event& e : b.events)
        if (const auto* s = std::get_if<ShotLanded>(&e); s && s->board == Board::Own)
            bHeard.push_back(std::to_string(s->cell) + " " + std::to_string(static_cast<int>(s->outcome)));
    EXPECT_EQ(aFired, bHeard);
}

TEST_F(MatchTest, TheGreetingNamesBothPlayers) {
    // Comparing the whole list also proves that the greeting brought one event and nothing besides
    // it.
    EXPECT_EQ(host.Lines(), std::vector<std::string>{"friend Ева"});
    EXPECT_EQ(guest.Lines(), std::vector<std::string>{"friend Пётр"});
    EXPECT_EQ(host.match.CurrentPhase(), Phase::Placing);
    EXPECT_EQ(guest.match.FriendName(), "Пётр");
}

TEST_F(MatchTest, BothReadyDrawTheFirstMoveForOneOfThem) {
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    ASSERT_NE(host.Last<GameStarted>(), nullptr);
    ASSERT_NE(guest.Last<GameStarted>(), nullptr);
    // Who begins is drawn, so the test can't expect a certain side, only that the two matches
    // disagree about whose move it is.
    EXPECT_NE(host.Last<GameStarted>()->yourMove, guest.Last<GameStarted>()->yourMove);
    EXPECT_EQ(host.Count<FriendReady>(), 1);
    EXPECT_EQ(host.match.CurrentPhase(), Phase::Playing);
}

TEST_F(MatchTest, AGameWonByTheHostEndsWithBothFleetsOpenedAndChecked) {
    HostWins();
    ASSERT_NE(host.Last<GameOver>(), nullptr) << ::testing::PrintToString(host.Lines());
    // The score is written from the side of the player who is told, his own wins first: the same
    // result reads 1:0 for the host and 0:1 for the guest.
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over won all-ships-sunk 1:0");
    EXPECT_EQ(testing::Describe(*guest.Last<GameOver>()), "over lost all-ships-sunk 0:1");
    EXPECT_EQ(host.Count<ShipSunk>(), 10);
    EXPECT_EQ(host.match.FriendFleetOpened(), FleetB());
    // The loser hit nothing but water and still ends up knowing the winner's whole fleet: it comes
    // from the opening at the end of the game, not from shots.
    EXPECT_EQ(guest.match.FriendFleetOpened(), FleetA());
    EXPECT_EQ(host.match.CurrentPhase(), Phase::BetweenGames);
    EXPECT_EQ(guest.match.CurrentPhase(), Phase::BetweenGames);
    ExpectTheSameShots(host, guest);
    ExpectTheSameShots(guest, host);
}

TEST_F(MatchTest, AGameWonByTheGuestIsTheGuestsOnBothSides) {
    // Shows that the result follows the shots and not the role: the host's match has to report its
    // own loss just as the guest's did above.
    GuestWins();
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over lost all-ships-sunk 0:1");
    EXPECT_EQ(testing::Describe(*guest.Last<GameOver>()), "over won all-ships-sunk 1:0");
    EXPECT_EQ(guest.Count<ShipSunk>(), 10);
}

// The water around a ship sunk is marked on both boards: as opened water on
// the shooter's, as the friend's knowledge on the owner's.
TEST_F(MatchTest, TheWaterAroundASunkShipIsMarkedOnBothBoards) {
    HostWins();
    // Only the last ship sunk is looked at. The event carries the ship's own cells and the water
    // around it, and both lists are checked on the shooter's view of the friend and on the owner's
    // own board.
    const auto* sunk = host.Last<ShipSunk>();
    ASSERT_NE(sunk, nullptr);
    for (int w : sunk->water) {
        EXPECT_EQ(host.match.Shows(Board::Friend, w).shot, shtormal::Shot::Miss) << w;
        EXPECT_EQ(guest.match.Shows(Board::Own, w).shot, shtormal::Shot::Miss) << w;
    }
    for (int c : sunk->ship) {
        EXPECT_EQ(host.match.Shows(Board::Friend, c).shot, shtormal::Shot::Hit) << c;
        EXPECT_EQ(guest.match.Shows(Board::Own, c), (CellShows{true, shtormal::Shot::Hit})) << c;
    }
}

TEST_F(MatchTest, TheMoveIsKeptAfterAHitAndPassesAtAMiss) {
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    // The draw may favour either side, so the roles are sorted into first and second here, and the
    // target is the fleet of whichever side isn't shooting: FleetB when the host begins, FleetA
    // when the guest does.
    MatchEnd& first = host.Last<GameStarted>()->yourMove ? host : guest;
    MatchEnd& second = &first == &host ? guest : host;
    const Role firstRole = first.match.OwnRole();
    const FleetCells& target = &first == &host ? FleetB() : FleetA();
    wire.Put(firstRole, first.match.Shoot(ShipCells(target)[0], wire.now));
    wire.Deliver();
    EXPECT_TRUE(first.match.YourMove());
    // Fired without an answer from the second player in between, which is possible only because
    // the hit before it left the move where it was.
    wire.Put(firstRole, first.match.Shoot(WaterCells(target)[0], wire.now));
    wire.Deliver();
    EXPECT_FALSE(first.match.YourMove());
    EXPECT_TRUE(second.match.YourMove());
    EXPECT_EQ(testing::Describe(*second.Last<TurnChanged>()), "turn you");
}

TEST_F(MatchTest, TheNextGameKeepsTheScoreAndEachGameItsOwnFleets) {
    HostWins();
    wire.Put(Role::Host, host.match.OfferNextGame(wire.now));
    wire.Deliver();
    EXPECT_EQ(guest.Count<NextGameOffered>(), 1);
    wire.Put(Role::Guest, guest.match.AnswerNextGame(true, wire.now));
    wire.Deliver();
    // The number is that of the game about to be placed, and both sides must arrive at the same
    // one.
    EXPECT_EQ(testing::Describe(*host.Last<NextGameAgreed>()), "next 2");
    EXPECT_EQ(testing::Describe(*guest.Last<NextGameAgreed>()), "next 2");
    EXPECT_EQ(host.match.CurrentPhase(), Phase::Placing);
    // The last game's marks are gone with its fleets.
    for (int c = 0; c < CELL_COUNT; ++c) ASSERT_EQ(host.match.Shows(Board::Friend, c), CellShows{}) << c;
    // The fleets change hands and the other side wins, so anything left over from the first game
    // would show: the score must add up to 1:1, and the host must now see FleetA opened where the
    // first game gave FleetB.
    GuestWins(FleetB(), FleetA());
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over lost all-ships-sunk 1:1");
    EXPECT_EQ(testing::Describe(*guest.Last<GameOver>()), "over won all-ships-sunk 1:1");
    EXPECT_EQ(host.match.GameNumber(), 2);
    EXPECT_EQ(host.match.FriendFleetOpened(), FleetA());
}

// The same fleet in two games is committed to with other salts: nothing
// of one game opens the next.
TEST_F(MatchTest, EachGameCommitsWithSaltsOfItsOwn) {
    std::vector<FleetCommitment> sent;
    // The hook only copies the commitments as they pass and leaves the messages unchanged. It sits
    // on one direction of the wire, which is why two games yield exactly two of them.
    wire.tamper[0] = [&](Message& m) {
        if (const auto* c = std::get_if<FleetCommitment>(&m)) sent.push_back(*c);
    };
    HostWins();
    NextGame();
    HostWins();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].fleet, sent[1].fleet);
    // The fleets are the same in both games, so each cell holds the same content twice and only a
    // fresh salt can make its two commitments differ.
    for (int c = 0; c < CELL_COUNT; ++c) EXPECT_NE(sent[0].cells[c], sent[1].cells[c]) << c;
}

TEST_F(MatchTest, OffersThatCrossStartTheNextGame) {
    HostWins();
    // Both offers are put on the wire before either is delivered, so each side makes its own
    // without knowing of the other's. The friend's offer then counts as the answer, and no
    // NextGameOffered is raised: there is nothing left to ask the player.
    wire.Put(Role::Host, host.match.OfferNextGame(wire.now));
    wire.Put(Role::Guest, guest.match.OfferNextGame(wire.now));
    wire.Deliver();
    EXPECT_EQ(host.Count<NextGameAgreed>(), 1);
    EXPECT_EQ(guest.Count<NextGameAgreed>(), 1);
    EXPECT_EQ(host.Count<NextGameOffered>(), 0);
    HostWins();
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over won all-ships-sunk 2:0");
}

TEST_F(MatchTest, AnOfferWhileTheFriendsWaitsIsAYes) {
    HostWins();
    wire.Put(Role::Host, host.match.OfferNextGame(wire.now));
    wire.Deliver();
    // Here the host's offer has already arrived, unlike the crossing offers above; offering in
    // return does the work of AnswerNextGame(true).
    wire.Put(Role::Guest, guest.match.OfferNextGame(wire.now));
    wire.Deliver();
    EXPECT_EQ(host.Count<NextGameAgreed>(), 1);
    EXPECT_EQ(guest.Count<NextGameAgreed>(), 1);
}

TEST_F(MatchTest, ADeclinedOfferLeavesTheMatchBetweenGamesUntilOneLeaves) {
    HostWins();
    wire.Put(Role::Host, host.match.OfferNextGame(wire.now));
    wire.Deliver();
    wire.Put(Role::Guest, guest.match.AnswerNextGame(false, wire.now));
    wire.Deliver();
    EXPECT_EQ(host.Count<NextGameDeclined>(), 1);
    // A refusal alone doesn't end the match; it takes the guest's Leave below to do that.
    EXPECT_EQ(host.match.CurrentPhase(), Phase::BetweenGames);
    wire.Put(Role::Guest, guest.match.Leave(wire.now));
    wire.Deliver();
    EXPECT_EQ(testing::Describe(*host.Last<MatchOver>()), "end friend-left says 0");
    // A match between games has no game to decide.
    EXPECT_EQ(host.Count<GameOver>(), 1);
    // The score of the finished game stands, because leaving here adds no second GameOver.
    EXPECT_EQ(host.match.CurrentScore(), (Score{1, 0}));
}

TEST_F(MatchTest, ChatLinesArriveAsTyped) {
    // The tags must come out exactly as they went in, neither escaped nor stripped. Chat is tried
    // before the first game and again between games, as it isn't tied to a game being played.
    wire.Put(Role::Host, host.match.Say("<b>Привет</b>, Ева!", wire.now));
    wire.Deliver();
    EXPECT_EQ(testing::Describe(*guest.Last<ChatReceived>()), "chat <b>Привет</b>, Ева!");
    HostWins();
    wire.Put(Role::Guest, guest.match.Say("Ещё партию?", wire.now));
    wire.Deliver();
    EXPECT_EQ(host.Last<ChatReceived>()->text, "Ещё партию?");
}

TEST_F(MatchTest, TheIntentsThatHaveNoPlaceAreRefused) {
    // No fleet is placed yet, so there is nothing to shoot at, and no game has ended that a next
    // one could follow.
    EXPECT_EQ(host.match.Shoot(44, wire.now).refusal, Refusal::NotNow);
    EXPECT_EQ(host.match.OfferNextGame(wire.now).refusal, Refusal::NotNow);
    EXPECT_EQ(host.match.Say("две\nстроки", wire.now).refusal, Refusal::TextNotPlain);
    // One letter more than the 200 a chat line may have.
    EXPECT_EQ(host.match.Say(std::string(201, 'a'), wire.now).refusal, Refusal::TextNotPlain);
    // Clearing 45 and setting 33 is enough to make the legal fleet illegal. The player's own match
    // refuses it, and the refusal leaves the match as it was: the game below still starts with the
    // proper fleet.
    FleetCells touching = FleetA();
    touching[45] = false;
    touching[33] = true;
    EXPECT_EQ(host.match.Ready(touching, wire.now).refusal, Refusal::IllegalFleet);
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    EXPECT_EQ(host.match.Ready(FleetA(), wire.now).refusal, Refusal::NotNow);
    MatchEnd& first = host.Last<GameStarted>()->yourMove ? host : guest;
    MatchEnd& second = &first == &host ? guest : host;
    EXPECT_EQ(second.match.Shoot(50, wire.now).refusal, Refusal::NotYourMove);
    EXPECT_EQ(first.match.Shoot(100, wire.now).refusal, Refusal::NotACell);
    // The Output is held back on purpose. The match counts the shot as made as soon as Shoot
    // returns, so a second one is refused for the missing answer even though the first hasn't
    // reached the wire yet.
    const Output shot = first.match.Shoot(50, wire.now);
    EXPECT_EQ(shot.refusal, Refusal::None);
    EXPECT_EQ(first.match.Shoot(51, wire.now).refusal, Refusal::AwaitingAnswer);
    wire.Put(first.match.OwnRole(), shot);
    wire.Deliver();
    // Whether cell 50 is a hit depends on whose fleet the draw made the target. The refusal of a
    // known cell can be expected only while the move is still the shooter's; after a miss it has
    // passed to the friend.
    if (first.match.YourMove()) {
        EXPECT_EQ(first.match.Shoot(50, wire.now).refusal, Refusal::CellKnown);
    }
    // Nothing refused went on the wire.
    EXPECT_EQ(first.match.Shows(Board::Friend, 51).shot, shtormal::Shot::None);
}

TEST_F(MatchTest, BytesArrivingOneAtATimePlayTheSameGame) {
    // Messages now reach the receiver in pieces and must be put together before they count. The
    // greetings of SetUp are already through by this time, so the setting covers the game from the
    // fleets onwards.
    wire.chunk = 1;
    HostWins();
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over won all-ships-sunk 1:0");
}

// Random fleets, random shots: every game ends with one winner, seen so
// on both sides; the bytes of each game on the wire are counted.
TEST_F(MatchTest, RandomGamesEndWithOneWinnerAndTheirBytesAreCounted) {
    // Starts at the largest value the type holds, so the first game replaces it whatever its size.
    std::uint64_t least = ~0ull, most = 0, total = 0;
    std::uint64_t lastHost = 0, lastGuest = 0;
    constexpr int GAMES = 20;
    for (int game = 0; game < GAMES; ++game) {
        // The seeds run from 100 to 119 and from 200 to 219, so no two fleets share one and a
        // failing game can be run again. The shots may still differ between platforms, since the
        // standard doesn't fix how std::shuffle uses its generator.
        const FleetCells a = testing::RandomFleet(100 + game), b = testing::RandomFleet(200 + game);
        std::vector<int> hostShots(CELL_COUNT), guestShots(CELL_COUNT);
        // Each side gets every cell once in random order, so whichever fleet it faces, its list is
        // long enough to sink it.
        for (int c = 0; c < CELL_COUNT; ++c) hostShots[c] = guestShots[c] = c;
        std::mt19937 random(game);
        std::shuffle(hostShots.begin(), hostShots.end(), random);
        std::shuffle(guestShots.begin(), guestShots.end(), random);
        testing::StartGame(wire, host, guest, a, b);
        testing::PlayOut(wire, host, guest, hostShots, guestShots);
        const auto* h = host.Last<GameOver>();
        const auto* g = guest.Last<GameOver>();
        ASSERT_TRUE(h && g) << game;
        ASSERT_EQ(h->ending.reason, EndReason::AllShipsSunk);
        EXPECT_NE(h->result, g->result);
        // The friend's score with its two halves swapped must be one's own.
        EXPECT_EQ(h->score, (Score{g->score.friends, g->score.yours}));
        // The wire keeps running totals, so a game's share is what was added since the last
        // reading. The first share also holds the greetings from SetUp. The offer and answer of
        // NextGame run after the reading and so fall into the share of the game that follows.
        const std::uint64_t bytes = wire.BytesSent(Role::Host) - lastHost + wire.BytesSent(Role::Guest) - lastGuest;
        lastHost = wire.BytesSent(Role::Host);
        lastGuest = wire.BytesSent(Role::Guest);
        least = std::min(least, bytes);
        most = std::max(most, bytes);
        total += bytes;
        NextGame();
    }
    // Each game adds one point to one side, so the two halves must sum to the number of games
    // played.
    EXPECT_EQ(host.match.CurrentScore().yours + host.match.CurrentScore().friends, GAMES);
    std::cout << "a whole game of random shots, both ways, the next game's offer and answer included: " << least
              << " to " << most << " bytes, " << total / GAMES << " on average\n";
}

// The first game of a match byte for byte: greeting, name, commitments,
// the draw, every shot and answer, both openings.
TEST_F(MatchTest, AWholeGamesBytesAreCounted) {
    HostWins();
    std::cout << "greeting to both openings, the host winning without a miss: host sent " << wire.BytesSent(Role::Host)
              << " bytes in " << wire.MessagesSent(Role::Host) << " messages, guest " << wire.BytesSent(Role::Guest)
              << " bytes in " << wire.MessagesSent(Role::Guest) << " messages\n";
    // Greeting 11, name, fleet 3235, first move 35 and 35, 20 shots of 4,
    // 20 answers, opening 1719: a game is a few kilobytes each way.
    EXPECT_LT(wire.BytesSent(Role::Host), 6000u);
    // The greeting, the fleet and the opening alone make 11 + 3235 + 1719 = 4965 bytes, so the
    // draw, the name and the answers carry the guest past 5000. The host's limit of 6000 leaves it
    // about a thousand for the rest.
    EXPECT_GT(wire.BytesSent(Role::Guest), 5000u);
}

TEST_F(MatchTest, KeepalivesKeepAThinkingFriendFromBeingReportedSilent) {
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    // Taken after the start of the game, so that only what is sent during the wait is counted.
    // Neither player acts in those five minutes, and 300 s at one keepalive each 15 s gives
    // exactly 20.
    const std::uint64_t before = wire.MessagesSent(Role::Host);
    wire.Wait(5 * 60'000);
    EXPECT_EQ(host.Count<FriendSilent>(), 0) << ::testing::PrintToString(host.Lines());
    EXPECT_EQ(guest.Count<FriendSilent>(), 0);
    EXPECT_EQ(wire.MessagesSent(Role::Host) - before, 20u);  // one each 15 s
}

TEST_F(MatchTest, ASilentLinkIsReportedEveryMinuteUntilThePlayerLeaves) {
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    wire.held[1] = true;  // nothing of the guest's arrives
    // Stops one second short of the minute, and the next wait completes it: the report must come
    // at 60 s and not sooner.
    wire.Wait(59'000);
    EXPECT_EQ(host.Count<FriendSilent>(), 0);
    wire.Wait(1'000);
    ASSERT_EQ(host.Count<FriendSilent>(), 1);
    EXPECT_GE(host.Last<FriendSilent>()->silentFor, SILENCE_LIMIT);
    // The player's choice to wait starts a new minute: another 59 s pass without a report, and the
    // second comes at 60 s.
    wire.Put(Role::Host, host.match.KeepWaiting(wire.now));
    wire.Wait(59'000);
    EXPECT_EQ(host.Count<FriendSilent>(), 1);
    wire.Wait(1'000);
    EXPECT_EQ(host.Count<FriendSilent>(), 2);
    // Nothing is delivered after this, as the result comes from the host's own match. Leaving a
    // running game normally loses it; the reported silence is what turns it into a win here.
    wire.Put(Role::Host, host.match.Leave(wire.now));
    // A friend gone silent in a game loses it.
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over won silent-friend-left 1:0");
    EXPECT_EQ(host.match.CurrentPhase(), Phase::Over);
}

TEST_F(MatchTest, AFriendHeardAgainIsBack) {
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    wire.held[1] = true;
    wire.Wait(61'000);
    ASSERT_EQ(host.Count<FriendSilent>(), 1);
    // What was held is kept and not lost: once released, the guest's late messages arrive with
    // this Deliver and end the silence, with the game still going on.
    wire.held[1] = false;
    wire.Deliver();
    EXPECT_EQ(host.Count<FriendBack>(), 1);
    EXPECT_EQ(host.match.CurrentPhase(), Phase::Playing);
}

TEST(Match, AFriendThatNeverGreetsIsDroppedAfterTheHandshakeTime) {
    MatchEnd host{Role::Host, "Пётр", 1};
    // Its match is never opened, so the host gets no byte from it. The fixture can't be used, as
    // its SetUp greets on both sides.
    MatchEnd nobody{Role::Guest, "Ева", 2};
    testing::Wire wire{host, nobody};
    wire.Put(Role::Host, host.match.Open(wire.now));
    // Goes to one second before the limit and then exactly onto it, so the test fails if the match
    // gives up early as well as if it gives up late.
    wire.Wait(HANDSHAKE_LIMIT - 1000);
    EXPECT_EQ(host.Count<MatchOver>(), 0);
    wire.Wait(1000);
    EXPECT_EQ(host.Lines(), std::vector<std::string>{"end handshake-timeout"});
}

TEST(Match, AnotherVersionIsToldWithItsNumber) {
    MatchEnd host{Role::Host, "Пётр", 1};
    MatchEnd other{Role::Guest, "Ева", 2};
    testing::Wire wire{host, other};
    wire.Put(Role::Host, host.match.Open(wire.now));
    // Written by hand because a Match can only greet with its own version. The bytes after the
    // line feed must not be judged: the host reports the version and raises no second complaint
    // about what follows it.
    Bytes bytes{'S', 'H', 'T', 'O', 'R', 'M', 'A', 'L', ' ', '2', '\n', 0x7F, 0x7F, 0x7F};
    wire.PutBytes(Role::Guest, bytes);
    wire.Deliver();
    EXPECT_EQ(host.Lines(), std::vector<std::string>{"end version-mismatch version 2"});
}

TEST_F(MatchTest, LeavingInAGameLosesItAndLeavingBetweenGamesLosesNothing) {
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    // The guest knows its loss as soon as it leaves, while the host learns of its win only from
    // the delivered message. Both matches are then over for good, unlike after a game played to
    // its end.
    wire.Put(Role::Guest, guest.match.Leave(wire.now));
    wire.Deliver();
    EXPECT_EQ(testing::Describe(*guest.Last<GameOver>()), "over lost you-left 0:1");
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over won friend-left says 0 1:0");
    EXPECT_EQ(host.match.CurrentPhase(), Phase::Over);
    EXPECT_EQ(guest.match.CurrentPhase(), Phase::Over);
}

TEST_F(MatchTest, AConnectionLostInAGameIsTheStayingSidesWin) {
    testing::StartGame(wire, host, guest, FleetA(), FleetB());
    // The connection ends without a word from the guest, so the host has no farewell to go by and
    // must decide from the closing alone. It is told twice: how the game ended, and that the match
    // did.
    wire.Drop(Role::Guest);
    wire.Deliver();
    EXPECT_EQ(testing::Describe(*host.Last<GameOver>()), "over won connection-lost 1:0");
    EXPECT_EQ(testing::Describe(*host.Last<MatchOver>()), "end connection-lost");
}

TEST_F(MatchTest, AConnectionLostBeforeBothAreReadyDecidesNothing) {
    // Only one side has placed its fleet, so no game has begun and there is none to award when the
    // link goes.
    wire.Put(Role::Host, host.match.Ready(FleetA(), wire.now));
    wire.Deliver();
    wire.Drop(Role::Guest);
    wire.Deliver();
    EXPECT_EQ(host.Count<GameOver>(), 0);
    EXPECT_EQ(testing::Describe(*host.Last<MatchOver>()), "end connection-lost");
}

TEST(Match, WithoutRandomBytesThePlayerIsToldAndTheFriendHearsWhy) {
    testing::FailingRandomBytes nothing;
    Match host(Role::Host, "Пётр", nothing);
    MatchEnd guest{Role::Guest, "Ева", 2};
    // Joins a bare Match to the wire, since MatchEnd takes no random source from outside. It
    // records no events, which is why the host's are read from the Output itself further down.
    struct HostEnd final : testing::Endpoint {
        explicit HostEnd(Match& m) : match(m) {}
        Output Receive(const Decoded& item, Millis now) override { return match.Receive(item, now); }
        Output Closed(Millis now) override { return match.ConnectionClosed(now); }
        Match& match;
    } hostEnd(host);
    testing::Wire wire{hostEnd, guest};
    wire.Put(Role::Host, host.Open(wire.now));
    wire.Put(Role::Guest, guest.match.Open(wire.now));
    wire.Deliver();
    // The greeting went through without random bytes; the first need for them comes with the
    // fleet, whose commitments are salted.
    const Output ready = host.Ready(FleetA(), wire.now);
    ASSERT_FALSE(ready.events.empty());
    EXPECT_EQ(testing::Describe(ready.events.back()), "end no-random-source");
    // The same Output that ends the match for the player also carries the message for the friend,
    // so it must still be sent although the match is over.
    wire.Put(Role::Host, ready);
    wire.Deliver();
    EXPECT_EQ(testing::Describe(*guest.Last<MatchOver>()), "end friend-left says 18");
}

}  // namespace
}  // namespace shtormal::network
