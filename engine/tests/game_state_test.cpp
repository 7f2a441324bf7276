/*
 * Changes fields of a freshly initialised game state, resets it, and checks which ones return to
 * empty and which survive. A second test pins the integers behind the hunt modes, since the state
 * dump prints them as numbers.
 */
#include <gtest/gtest.h>

#include "engine/game_state.h"

namespace shtormal {
namespace {

TEST(ResetGame, EmptiesListsButKeepsScoreGridsAndResult) {
    GameState s{};
    SetStartupValues(s);
    s.started = true;
    s.playerWins = 4;
    s.gameResult = 22;
    s.gameOver = true;
    s.nextTarget = 55;
    s.huntMode = HuntMode::FourCellThreeHits;
    s.targetHits[1] = 3;
    s.hitCells2b[0] = 8;
    // Slot 19 is the last of the twenty fleet cells, so a reset that stops one short would leave
    // 90 here.
    s.computerFleetCells[19] = 90;
    FleetAt(s.playerFleet, 12) = 3;
    MarkAt(s.playerMarks, 12) = MARK_HIT;
    ResetGame(s);
    EXPECT_EQ(s.nextTarget, -1);
    EXPECT_EQ(s.huntMode, HuntMode::None);
    EXPECT_EQ(s.targetHits[1], -1);
    EXPECT_EQ(s.hitCells2b[0], -1);
    EXPECT_EQ(s.computerFleetCells[19], -1);
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.playerWins, 4);
    EXPECT_EQ(s.gameResult, 22);
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(FleetAt(s.playerFleet, 12), 3);
    EXPECT_EQ(MarkAt(s.playerMarks, 12), MARK_HIT);
}

TEST(HuntMode, KeepsTheNumbersTheStateDumpPrints) {
    EXPECT_EQ(static_cast<int>(HuntMode::None), 0);
    EXPECT_EQ(static_cast<int>(HuntMode::ThreeCellTwoHits), 33);
    EXPECT_EQ(static_cast<int>(HuntMode::FourCellTwoHits), 44);
    EXPECT_EQ(static_cast<int>(HuntMode::FourCellThreeHits), 45);
}

}  // namespace
}  // namespace shtormal
