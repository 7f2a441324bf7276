#include <gtest/gtest.h>

#include <algorithm>

#include "engine/computer_shots.h"
#include "engine/computer_turn.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

using testing::EngineFixture;

class ComputerTurnTest : public EngineFixture {};

TEST_F(ComputerTurnTest, RandomShotIntoWaterEndsTheTurn) {
    Script({12345});  // cell 45
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"miss player 45"});
    EXPECT_EQ(s.nextTarget, -1);
    EXPECT_EQ(MarkAt(s.playerMarks, 45), MARK_MISS);
    EXPECT_EQ(ShotList(), std::vector<int>{45});
}

TEST_F(ComputerTurnTest, DrawIsRepeatedInFullEvenWhenNextTargetIsSet) {
    PlaceShip(s.playerFleet, {20, 21});
    AppendComputerShot(s, 5);
    AppendComputerShot(s, 7);
    s.nextTarget = 20;
    s.anchor = 20;
    // 5 and 105 are fired at already, 7 too; 8 ends the draw and is thrown
    // away; the shot goes to the anchor.  Then the pick: 21 (entry 0 of 21,
    // 10, 30, 21) sinks the ship, and a fresh draw (99) misses.
    Script({5, 105, 7, 8, 0, 99});
    ComputerTurn(engine);
    EXPECT_EQ(random.draws, 6);
    EXPECT_EQ(TakeLines("hit player"), (std::vector<std::string>{"hit player 20", "hit player 21"}));
    EXPECT_EQ(MarkAt(s.playerMarks, 8), 0);
    EXPECT_FALSE(random.values.size());
}

TEST_F(ComputerTurnTest, OneCellShipInTheCornerAddsNineEntriesAndTheTurnGoesOn) {
    PlaceShip(s.playerFleet, {0});
    Script({0, 50});
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{"hit player 0", "wave 157", "miss player 1", "miss player 10", "miss player 11",
                                        "miss player 1", "miss player 1", "miss player 1", "miss player 1",
                                        "miss player 1", "miss player 50"}));
    EXPECT_EQ(s.computerSunk, 1);
    EXPECT_EQ(s.computerShotCount, 10);
    EXPECT_EQ(s.nextTarget, -1);
}

TEST_F(ComputerTurnTest, TwoCellShipFoundByThePickSinksInTheSameTurn) {
    PlaceShip(s.playerFleet, {65, 55});
    // First hit 65; its cross is 64, 66, 55, 75: entry 2 is 55.
    Script({65, 2, 0});
    ComputerTurn(engine);
    const auto lines = TakeLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"hit player 65", "hit player 55", "wave 157"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end() - 1),
              (std::vector<std::string>{"miss player 64", "miss player 66", "miss player 75", "miss player 54",
                                        "miss player 74", "miss player 56", "miss player 76", "miss player 45",
                                        "miss player 44", "miss player 46"}));
    EXPECT_EQ(lines.back(), "miss player 0");
    EXPECT_EQ(s.computerSunk, 1);
    EXPECT_EQ(std::vector<int>(s.targetHits, s.targetHits + 2), (std::vector<int>{65, 55}));
    EXPECT_EQ(s.computerShotCount, 2 + 10 + 1);
}

TEST_F(ComputerTurnTest, MissedPickResumesAtTheAnchorAndAvoidsTriedNeighbours) {
    PlaceShip(s.playerFleet, {65, 55});
    Script({65, 0});  // pick 64: water
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"hit player 65", "miss player 64"}));
    EXPECT_EQ(s.nextTarget, 65);

    // The next turn: the draw (3) is thrown away, the anchor is hit again
    // without a sound, and the pick skips 64 (entry 0) before landing on 55.
    Script({3, 0, 0, 2, 1});
    ComputerTurn(engine);
    const auto lines = TakeLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"hit player 65", "hit player 55", "wave 157"}));
    EXPECT_EQ(std::count(s.computerShots, s.computerShots + s.computerShotCount, 65), 2);
    EXPECT_EQ(s.nextTarget, -1);
}

TEST_F(ComputerTurnTest, CornerPickFollowsTheRepeatsOfTheCrossList) {
    // The cross of cell 0 is 1, 10, 1, 1: only entry 1 gives 10.
    for (const auto& [draw, target] : {std::pair{0, 1}, {1, 10}, {2, 1}, {3, 1}}) {
        SetUp();
        PlaceShip(s.playerFleet, {0});
        FleetAt(s.playerFleet, 0) = 2;  // the first hit of a larger ship
        Script({0, draw});
        ComputerTurn(engine);
        EXPECT_EQ(TakeLines().back(), "miss player " + std::to_string(target)) << "draw " << draw;
    }
}

TEST_F(ComputerTurnTest, PickRedrawsUntilTheOnlyFreeNeighbour) {
    PlaceShip(s.playerFleet, {55, 56});
    for (int c : {54, 45, 65}) AppendComputerShot(s, c);
    Script({55, 0, 2, 3, 0, 2, 1, 0});
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines("hit player"), (std::vector<std::string>{"hit player 55", "hit player 56"}));
    EXPECT_EQ(random.draws, 8);
}

TEST_F(ComputerTurnTest, TenthSinkingEndsTheTurnBeforeAnyFurtherDraw) {
    PlaceShip(s.playerFleet, {0});
    s.computerSunk = 9;
    Script({0});  // nothing more is scripted: a further draw fails the test
    ComputerTurn(engine);
    EXPECT_EQ(s.computerSunk, 10);
    EXPECT_EQ(random.draws, 1);
}

// Fleets that the placement never deals must not hang the turn or aim off
// the board.
TEST_F(ComputerTurnTest, HandMadeFleetWithNoFreeNeighbourEndsTheTurn) {
    FleetAt(s.playerFleet, 0) = 2;  // a two-cell ship of one cell
    AppendComputerShot(s, 1);
    AppendComputerShot(s, 10);
    Script({0});
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"hit player 0"});
    EXPECT_EQ(s.nextTarget, 0);
}

TEST_F(ComputerTurnTest, FullyFiredGridEndsTheTurnWithoutDrawing) {
    for (int c = 0; c < 100; ++c) AppendComputerShot(s, c);
    ComputerTurn(engine);
    EXPECT_EQ(random.draws, 0);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ComputerTurnTest, NextTargetOffTheBoardIsNeverUsed) {
    s.nextTarget = 130;
    Script({44});
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"miss player 44"});
    EXPECT_EQ(s.nextTarget, -1);
}

}  // namespace
}  // namespace shtormal
