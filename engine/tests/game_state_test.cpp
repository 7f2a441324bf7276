#include <gtest/gtest.h>

#include "engine/game_state.h"

namespace shtormal {
namespace {

TEST(ResetGame, EmptiesListsButKeepsScoreGridsAndResult) {
    GameState s{};
    SetStartupValues(s);
    s.started = 1;
    s.playerWins = 4;
    s.gameResult = 22;
    s.gameOver = 1;
    s.recordResults[0] = 10;
    s.nextTarget = 55;
    s.huntMode = 45;
    s.targetHits[1] = 3;
    s.hitCells2b[0] = 8;
    s.computerFleetCells[19] = 90;
    FleetAt(s.playerFleet, 12) = 3;
    MarkAt(s.playerMarks, 12) = MARK_HIT;
    ResetGame(s);
    EXPECT_EQ(s.nextTarget, -1);
    EXPECT_EQ(s.huntMode, 0);
    EXPECT_EQ(s.targetHits[1], -1);
    EXPECT_EQ(s.hitCells2b[0], -1);
    EXPECT_EQ(s.computerFleetCells[19], -1);
    EXPECT_EQ(s.started, 1);
    EXPECT_EQ(s.playerWins, 4);
    EXPECT_EQ(s.gameResult, 22);
    EXPECT_EQ(s.gameOver, 1);
    EXPECT_EQ(s.recordResults[0], 10);
    EXPECT_EQ(FleetAt(s.playerFleet, 12), 3);
    EXPECT_EQ(MarkAt(s.playerMarks, 12), MARK_HIT);
}

}  // namespace
}  // namespace shtormal
