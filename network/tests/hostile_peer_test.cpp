// A hostile peer, scripted from the protocol: it lies about misses, hits
// and sinkings, refuses to open, moves a ship at the end, commits to a
// fleet against the rules, sends garbage, cut and oversized messages,
// floods, falls silent, fires out of turn and at cells already known.  The
// honest side catches each at the message that shows it, wins the game
// where one is in play, tells the peer why, and ends: it never hangs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/neighbours.h"
#include "network/tests/test_peers.h"

namespace shtormal::network {
namespace {

using testing::FleetA;
using testing::FleetB;
using testing::ShipCells;
using testing::WaterCells;

FleetCells With(FleetCells f, std::initializer_list<int> ships, std::initializer_list<int> water) {
    for (int c : ships) f[c] = true;
    for (int c : water) f[c] = false;
    return f;
}

class HostilePeer : public ::testing::Test {
protected:
    // The honest side plays FleetA as host; the peer plays its fleet, and
    // fires at the honest side's water unless told otherwise.
    // The peer's settings are made before the game starts: a peer that has
    // the first move may win it while both say «Готов».
    void Begin(const FleetCells& peerFleet, std::vector<int> peerShots = WaterCells(FleetA()), bool honestReady = true,
               const std::function<void(testing::ScriptedPeer&)>& settings = {}) {
        peer.emplace(Role::Guest, peerFleet, std::move(peerShots), 7);
        if (settings) settings(*peer);
        wire.emplace(honest, *peer);
        wire->Put(Role::Host, honest.match.Open(wire->now));
        wire->Put(Role::Guest, peer->Start(wire->now));
        wire->Deliver();
        if (honestReady) {
            wire->Put(Role::Host, honest.match.Ready(FleetA(), wire->now));
            wire->Deliver();
        }
    }
    // The honest side fires at each cell it does not know, in turn, while
    // the move is its.
    void Fire(const std::vector<int>& cells) {
        for (int c : cells) {
            if (!honest.match.YourMove()) return;
            if (honest.match.Shows(Board::Friend, c).shot != shtormal::Shot::None) continue;
            wire->Put(Role::Host, honest.match.Shoot(c, wire->now));
            wire->Deliver();
        }
    }
    // The honest side fires at water only while the peer sinks its fleet.
    void LoseOnTheBoard() {
        for (int i = 0; i < 200 && honest.match.CurrentPhase() == Phase::Playing; ++i)
            Fire(WaterCells(peer->Secrets().fleet));
    }
    Salt SaltOf(int cell) const { return peer->Secrets().salts[cell]; }
    std::vector<CellOpening> WaterAround(const std::vector<int>& ship) const {
        std::vector<CellOpening> water;
        for (int w : ShipSurroundings(ship.data(), static_cast<int>(ship.size()))) water.push_back({w, SaltOf(w)});
        return water;
    }
    // The honest side won the game for this reason, the match is over, and
    // the peer was told.
    void ExpectCaught(EndReason reason, int cell, std::optional<LeaveReason> told) {
        const GameOver* over = honest.Last<GameOver>();
        ASSERT_NE(over, nullptr) << ::testing::PrintToString(honest.Lines());
        EXPECT_EQ(over->result, Result::YouWon);
        EXPECT_EQ(testing::Describe(over->ending), testing::Describe(Ending{reason, cell}));
        EXPECT_EQ(over->score, (Score{1, 0}));
        ASSERT_NE(honest.Last<MatchOver>(), nullptr);
        EXPECT_EQ(honest.match.CurrentPhase(), Phase::Over);
        EXPECT_TRUE(wire->ClosedBy(Role::Host));
        if (told) {
            ASSERT_TRUE(peer->leaveHeard);
            EXPECT_EQ(peer->leaveHeard->reason, *told);
            EXPECT_EQ(peer->leaveHeard->cell, cell);
        } else {
            EXPECT_FALSE(peer->leaveHeard);
        }
    }

    testing::MatchEnd honest{Role::Host, "Пётр", 1};
    std::optional<testing::ScriptedPeer> peer;
    std::optional<testing::Wire> wire;
};

TEST_F(HostilePeer, AMissSaidOfAShipIsCaughtAtTheShot) {
    Begin(FleetB());
    peer->tamperAnswer = [](Answer& a) {
        if (a.cell == 99) a = Answer{99, Outcome::Miss, a.salt, {}, {}};
    };
    Fire({99});
    ExpectCaught(EndReason::FalseMiss, 99, LeaveReason::FalseMiss);
    // The lie never reached the board.
    EXPECT_EQ(honest.match.Shows(Board::Friend, 99).shot, shtormal::Shot::None);
}

TEST_F(HostilePeer, AHitSaidOfWaterIsCaughtAtTheShot) {
    Begin(FleetB());
    peer->tamperAnswer = [](Answer& a) {
        if (a.cell == 0) a.outcome = Outcome::Hit;
    };
    Fire({0});
    ExpectCaught(EndReason::FalseHit, 0, LeaveReason::FalseHit);
}

TEST_F(HostilePeer, ASinkingOfAShipNotWholeCannotOpenItsWater) {
    Begin(FleetB());
    peer->tamperAnswer = [&](Answer& a) {
        if (a.cell == 98) a = Answer{98, Outcome::Sunk, a.salt, {98, 99}, WaterAround({98, 99})};
    };
    Fire({99, 98});
    // 97, the ship's third cell, does not open as water.
    ExpectCaught(EndReason::FalseSinking, 98, LeaveReason::FalseSinking);
}

TEST_F(HostilePeer, ASinkingThatLeavesACellOfItsWaterUnopenedIsFalse) {
    Begin(FleetB());
    peer->tamperAnswer = [&](Answer& a) {
        if (a.cell != 98) return;
        a = Answer{98, Outcome::Sunk, a.salt, {98, 99}, WaterAround({98, 99})};
        std::erase_if(a.water, [](const CellOpening& o) { return o.cell == 97; });
    };
    Fire({99, 98});
    ExpectCaught(EndReason::FalseSinking, 98, LeaveReason::FalseSinking);
}

TEST_F(HostilePeer, ASinkingThatNamesCellsNotHitIsFalse) {
    Begin(FleetB());
    peer->tamperAnswer = [&](Answer& a) {
        if (a.cell == 99) a = Answer{99, Outcome::Sunk, a.salt, {96, 97, 98, 99}, WaterAround({96, 97, 98, 99})};
    };
    Fire({99});
    ExpectCaught(EndReason::FalseSinking, 99, LeaveReason::FalseSinking);
}

// «Ранен» at a one-cell ship: the lie shows once the four cells it could
// go on into are all water.
TEST_F(HostilePeer, AHitSaidOfASunkShipIsCaughtWhenItCanGrowNoMore) {
    Begin(FleetB());
    peer->tamperAnswer = [](Answer& a) {
        if (a.cell == 14) a = Answer{14, Outcome::Hit, a.salt, {}, {}};
    };
    Fire({14, 13, 15, 4});
    EXPECT_EQ(honest.Count<MatchOver>(), 0);
    Fire({24});
    ExpectCaught(EndReason::MissedSinking, 14, LeaveReason::MissedSinking);
}

TEST_F(HostilePeer, AHitSaidOfTheFourthCellOfAShipIsCaughtAtOnce) {
    Begin(FleetB());
    peer->tamperAnswer = [](Answer& a) {
        if (a.cell == 96) a = Answer{96, Outcome::Hit, a.salt, {}, {}};
    };
    Fire({99, 98, 97, 96});
    ExpectCaught(EndReason::MissedSinking, 99, LeaveReason::MissedSinking);
}

TEST_F(HostilePeer, AnAnswerThatOpensNothingIsARefusalToOpen) {
    Begin(FleetB());
    peer->tamperAnswer = [](Answer& a) {
        if (a.cell == 99) a.salt.fill(0x42);
    };
    Fire({99});
    ExpectCaught(EndReason::NoOpening, 99, LeaveReason::NoOpening);
}

TEST_F(HostilePeer, ASinkingWhoseWaterOpensNothingIsARefusalToOpen) {
    Begin(FleetB());
    peer->tamperAnswer = [](Answer& a) {
        if (a.cell == 14) a.water[2].salt.fill(0x42);
    };
    Fire({14});
    ExpectCaught(EndReason::NoOpening, 4, LeaveReason::NoOpening);
}

TEST_F(HostilePeer, AnAnswerForAnotherCellHasNoPlace) {
    Begin(FleetB());
    peer->tamperAnswer = [](Answer& a) { a.cell = 50; };
    Fire({99});
    ExpectCaught(EndReason::UnexpectedMessage, 50, LeaveReason::UnexpectedMessage);
}

// The loser moves a ship in its opening: its game is lost on the board,
// and the opening does not match what it committed to.
TEST_F(HostilePeer, AShipMovedInTheLosersOpeningIsCaught) {
    Begin(FleetB());
    peer->tamperOpening = [](FleetOpening& o) {
        o.fleet[14] = false;
        o.fleet[11] = true;
    };
    Fire(ShipCells(FleetB()));
    ASSERT_EQ(honest.Count<ShipSunk>(), 10);
    ExpectCaught(EndReason::FleetMoved, 11, LeaveReason::FleetMoved);
}

// The winner moves a ship it never showed: the honest side, beaten on the
// board, wins the game.
TEST_F(HostilePeer, AShipMovedInTheWinnersOpeningGivesTheGameToTheLoser) {
    Begin(FleetB(), ShipCells(FleetA()), true, [](testing::ScriptedPeer& p) {
        p.tamperOpening = [](FleetOpening& o) {
            o.fleet[14] = false;
            o.fleet[11] = true;
            o.salts[11].fill(1);
        };
    });
    LoseOnTheBoard();
    int ownSunk = 0;
    for (const Event& e : honest.events)
        if (const auto* s = std::get_if<ShipSunk>(&e)) ownSunk += s->board == Board::Own ? 1 : 0;
    EXPECT_EQ(ownSunk, 10);
    ExpectCaught(EndReason::FleetMoved, 11, LeaveReason::FleetMoved);
}

// Two ships meeting at a corner: the second hit beside the first shows it.
TEST_F(HostilePeer, ShipsTouchingAtACornerAreCaughtAtTheSecondHit) {
    Begin(With(FleetB(), {46}, {54}));
    Fire({57, 46});
    ExpectCaught(EndReason::IllegalFleet, 46, LeaveReason::IllegalFleet);
    EXPECT_EQ(honest.Last<GameOver>()->ending.fleetProblem, FleetProblem::Touches);
}

// A fleet of nine ships answers every shot truthfully; once more water is
// known than a fleet of twenty cells leaves, it is caught.
TEST_F(HostilePeer, AFleetOfNineShipsIsCaughtOnceItsWaterIsTooMuch) {
    Begin(With(FleetB(), {}, {14}));
    std::vector<int> everything(CELL_COUNT);
    for (int c = 0; c < CELL_COUNT; ++c) everything[c] = c;
    for (int i = 0; i < 200 && honest.match.CurrentPhase() == Phase::Playing; ++i) Fire(everything);
    const GameOver* over = honest.Last<GameOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->result, Result::YouWon);
    EXPECT_EQ(over->ending.reason, EndReason::IllegalFleet);
    EXPECT_EQ(over->ending.fleetProblem, FleetProblem::WrongLength);
    // Shot in cell order, the last ships are still unknown when all the
    // water is.
    EXPECT_LT(honest.Count<ShipSunk>(), 9);
}

// A ship of five never hit whole wins on the board; its opening shows it.
TEST_F(HostilePeer, AShipOfFiveIsCaughtInTheWinnersOpening) {
    Begin(With(FleetB(), {95}, {93, 94}), ShipCells(FleetA()));
    LoseOnTheBoard();
    ExpectCaught(EndReason::IllegalFleet, 95, LeaveReason::IllegalFleet);
    EXPECT_EQ(honest.Last<GameOver>()->ending.fleetProblem, FleetProblem::WrongLength);
}

TEST_F(HostilePeer, AShotWhileTheMoveIsTheHonestSidesIsOutOfTurn) {
    Begin(FleetB());
    // The peer fires its miss first if it has the move.
    ASSERT_TRUE(honest.match.YourMove());
    wire->PutMessage(Role::Guest, Shot{33});
    wire->Deliver();
    ExpectCaught(EndReason::ShotOutOfTurn, 33, LeaveReason::ShotOutOfTurn);
}

TEST_F(HostilePeer, AShotBeforeTheGameIsOutOfTurnAndDecidesNothing) {
    Begin(FleetB(), WaterCells(FleetA()), false);
    wire->PutMessage(Role::Guest, Shot{33});
    wire->Deliver();
    EXPECT_EQ(honest.Count<GameOver>(), 0);
    EXPECT_EQ(testing::Describe(*honest.Last<MatchOver>()), "end shot-out-of-turn 33");
    ASSERT_TRUE(peer->leaveHeard);
    EXPECT_EQ(peer->leaveHeard->reason, LeaveReason::ShotOutOfTurn);
}

TEST_F(HostilePeer, ACellFiredTwiceIsCaught) {
    Begin(FleetB(), {50, 50});
    Fire({0, 1, 2, 3});
    ExpectCaught(EndReason::CellFiredTwice, 50, LeaveReason::CellFiredTwice);
}

// The water opened around a sunk ship is known: a shot there is a second
// shot at it.
TEST_F(HostilePeer, AShotAtTheWaterAroundASunkShipIsACellFiredTwice) {
    Begin(FleetB(), {25, 24});
    Fire({0, 1, 2, 3});
    ExpectCaught(EndReason::CellFiredTwice, 24, LeaveReason::CellFiredTwice);
}

struct BadBytes {
    const char* name;
    Bytes bytes;
    EndReason reason;
    std::optional<LeaveReason> told;
    friend void PrintTo(const BadBytes& b, std::ostream* os) { *os << b.name; }
};

class HostileBytes : public HostilePeer, public ::testing::WithParamInterface<BadBytes> {};

TEST_P(HostileBytes, InAGameEndItForTheHonestSide) {
    Begin(FleetB());
    wire->PutBytes(Role::Guest, GetParam().bytes);
    wire->Deliver();
    ExpectCaught(GetParam().reason, -1, GetParam().told);
}

// A length of 65535, then letters.
Bytes Oversized() {
    Bytes b(100000, 0x41);
    b[0] = b[1] = 0xFF;
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Garbage, HostileBytes,
    ::testing::Values(
        BadBytes{"UnknownType", {0x00, 0x03, 0xEE, 0x01, 0x02}, EndReason::UnknownMessage, LeaveReason::UnknownMessage},
        BadBytes{"Oversized", Oversized(), EndReason::Oversized, LeaveReason::Oversized},
        BadBytes{"AShotOffTheBoard", {0x00, 0x02, 0x05, 0xC8}, EndReason::Malformed, LeaveReason::Malformed},
        BadBytes{"AChatLineThatTurnsTheTextAround",
                 {0x00, 0x04, 0x0A, 0xE2, 0x80, 0xAE},
                 EndReason::Malformed,
                 LeaveReason::Malformed},
        BadBytes{"ASecondGreeting", {'S', 'H', 'T', 'O'}, EndReason::Oversized, LeaveReason::Oversized},
        BadBytes{"ASecondName",
                 {0x00, 0x04, 0x01, 'E', 'v', 'a'},
                 EndReason::UnexpectedMessage,
                 LeaveReason::UnexpectedMessage}),
    [](const ::testing::TestParamInfo<BadBytes>& info) { return info.param.name; });

TEST_F(HostilePeer, AnOversizedMessageIsNotReadPastItsLength) {
    Begin(FleetB());
    const std::uint64_t before = wire->BytesSent(Role::Guest);
    wire->PutBytes(Role::Guest, Oversized());
    wire->Deliver();
    EXPECT_EQ(wire->BytesSent(Role::Guest) - before, 100000u);
    ExpectCaught(EndReason::Oversized, -1, LeaveReason::Oversized);
}

TEST_F(HostilePeer, AMessageCutByTheConnectionsEndIsTruncated) {
    Begin(FleetB());
    Bytes half = Encode(Answer{99, Outcome::Hit, {}, {}, {}});
    half.resize(half.size() / 2);
    wire->PutBytes(Role::Guest, half);
    wire->Drop(Role::Guest);
    wire->Deliver();
    ExpectCaught(EndReason::Truncated, -1, std::nullopt);
}

TEST_F(HostilePeer, AFloodOfChatLinesEndsTheMatchAfterTheBurst) {
    Begin(FleetB());
    for (int i = 0; i < 50; ++i) wire->PutMessage(Role::Guest, Chat{"спам"});
    wire->Deliver();
    EXPECT_EQ(honest.Count<ChatReceived>(), CHAT_BURST);
    ExpectCaught(EndReason::Flood, -1, LeaveReason::Flood);
}

TEST_F(HostilePeer, AFloodOfKeepalivesEndsTheMatchAfterTheBurst) {
    Begin(FleetB());
    for (int i = 0; i < 1000; ++i) wire->PutMessage(Role::Guest, Keepalive{});
    wire->Deliver();
    ExpectCaught(EndReason::Flood, -1, LeaveReason::Flood);
}

TEST_F(HostilePeer, ChatLinesAtTheirPaceAreNoFlood) {
    Begin(FleetB());
    for (int i = 0; i < 60; ++i) {
        wire->PutMessage(Role::Guest, Chat{"строка " + std::to_string(i)});
        wire->Wait(1000);
    }
    EXPECT_EQ(honest.Count<ChatReceived>(), 60);
    EXPECT_EQ(honest.match.CurrentPhase(), Phase::Playing);
}

TEST_F(HostilePeer, APeerThatFallsSilentIsReportedAndLeavingItWinsTheGame) {
    Begin(FleetB());
    peer->answersBeforeStalling = 2;
    Fire({99, 98, 97});
    ASSERT_EQ(honest.match.CurrentPhase(), Phase::Playing);
    wire->Wait(SILENCE_LIMIT);
    ASSERT_EQ(honest.Count<FriendSilent>(), 1);
    wire->Put(Role::Host, honest.match.Leave(wire->now));
    wire->Deliver();
    ExpectCaught(EndReason::SilentFriendLeft, -1, LeaveReason::FriendSilent);
}

// Keepalives do not cover for an answer the peer's game owes.
TEST_F(HostilePeer, APeerThatKeepsAliveButNeverAnswersIsReportedSilent) {
    Begin(FleetB());
    peer->answersBeforeStalling = 0;
    peer->keepsAlive = true;
    Fire({99});
    wire->Wait(SILENCE_LIMIT - 1000);
    EXPECT_EQ(honest.Count<FriendSilent>(), 0);
    wire->Wait(1000);
    EXPECT_EQ(honest.Count<FriendSilent>(), 1);
}

// The winner on the board drops the connection instead of opening its
// fleet: the game is the honest side's.
TEST_F(HostilePeer, AWinnerThatDropsBeforeItsOpeningLosesTheGame) {
    Begin(FleetB(), ShipCells(FleetA()), true, [](testing::ScriptedPeer& p) { p.opensAtTheEnd = false; });
    LoseOnTheBoard();
    ASSERT_EQ(honest.match.CurrentPhase(), Phase::Opening) << ::testing::PrintToString(honest.Lines());
    wire->Drop(Role::Guest);
    wire->Deliver();
    ExpectCaught(EndReason::ConnectionLost, -1, std::nullopt);
}

TEST_F(HostilePeer, AWinnerThatNeverOpensIsReportedSilent) {
    Begin(FleetB(), ShipCells(FleetA()), true, [](testing::ScriptedPeer& p) {
        p.opensAtTheEnd = false;
        p.keepsAlive = true;
    });
    LoseOnTheBoard();
    wire->Wait(SILENCE_LIMIT);
    EXPECT_EQ(honest.Count<FriendSilent>(), 1);
    EXPECT_EQ(honest.Count<GameOver>(), 0);
}

// Tampering with the game's own Match: what a modified game could send.
class TamperedMatch : public ::testing::Test {
protected:
    void SetUp() override {
        wire.Put(Role::Host, honest.match.Open(wire.now));
        wire.Put(Role::Guest, other.match.Open(wire.now));
        wire.Deliver();
    }
    testing::MatchEnd honest{Role::Host, "Пётр", 1};
    testing::MatchEnd other{Role::Guest, "Ева", 2};
    testing::Wire wire{honest, other};
};

TEST_F(TamperedMatch, AFirstMoveValueOtherThanTheOneCommittedToIsCaught) {
    wire.tamper[1] = [](Message& m) {
        if (auto* r = std::get_if<FirstMoveReveal>(&m)) r->value[0] ^= 1;
    };
    testing::StartGame(wire, honest, other, FleetA(), FleetB());
    EXPECT_EQ(testing::Describe(*honest.Last<GameOver>()), "over won first-move-mismatch 1:0");
    EXPECT_EQ(testing::Describe(*other.Last<MatchOver>()), "end friend-left says 17");
}

TEST_F(TamperedMatch, TheHonestSidesOwnCommitmentSentBackIsCaught) {
    const Output ready = honest.match.Ready(FleetA(), wire.now);
    const FleetCommitment mine = std::get<FleetCommitment>(ready.send[0]);
    wire.tamper[1] = [mine](Message& m) {
        if (std::holds_alternative<FleetCommitment>(m)) m = mine;
    };
    wire.Put(Role::Host, ready);
    wire.Put(Role::Guest, other.match.Ready(FleetB(), wire.now));
    wire.Deliver();
    EXPECT_EQ(testing::Describe(*honest.Last<GameOver>()), "over won copied-commitment 1:0");
}

TEST_F(TamperedMatch, ASecondFleetCommitmentHasNoPlace) {
    wire.tamper[1] = [](Message& m) {
        if (std::holds_alternative<FirstMoveCommitment>(m)) m = FleetCommitment{};
    };
    testing::StartGame(wire, honest, other, FleetA(), FleetB());
    EXPECT_EQ(testing::Describe(*honest.Last<GameOver>()), "over won unexpected-message 1:0");
}

}  // namespace
}  // namespace shtormal::network
