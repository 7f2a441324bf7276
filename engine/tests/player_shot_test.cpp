/*
 * Drives the player's clicks against a hand-made computer fleet and checks marks, counters and the
 * lines sent to the window. A click on a new cell either hits, sinking the ship on its last hit,
 * or misses and lets the computer take its turn within the same call. Sinking marks the
 * surrounding water and appends those cells to the shot list, so they count as fired at from then
 * on.
 */
#include <gtest/gtest.h>

#include "engine/player_shot.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

using testing::EngineFixture;

class PlayerShotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The first argument is the ship's starting slot in the fleet: 0 for the four-cell ship, 4
        // for a three-cell one, 10 and 12 for two-cell ones, 16 for a one-cell ship.
        ComputerShip(16, {0});       // one-cell ship in the corner
        ComputerShip(10, {55, 65});  // first two-cell ship
        ComputerShip(12, {80, 81});  // second two-cell ship
        ComputerShip(4, {33, 34, 35});
        ComputerShip(0, {97, 87, 77, 67});
    }

    void ClickCell(int c) { OnLButtonDown(engine, c); }
};

TEST_F(PlayerShotTest, ClickIsIgnoredBeforeTheFirstStartAndAfterTheGame) {
    for (int started : {0, 1}) {
        s.started = started;
        s.gameOver = started;  // before the first Start, or the game is over
        window.ShowMessage("unchanged");
        TakeLines();
        ClickCell(55);
        EXPECT_TRUE(TakeLines().empty());
        EXPECT_EQ(window.MessageText(), "unchanged");
        EXPECT_TRUE(window.StartEnabled());
        EXPECT_EQ(s.playerShotCount, 0);
    }
}

TEST_F(PlayerShotTest, FirstClickInTheGridDisablesStartEvenOnAMiss) {
    // A click without a cell, and the codes just outside 0 to 99, must leave Start enabled.
    for (std::optional<int> outside : {std::optional<int>(), std::optional<int>(-1), std::optional<int>(100)}) {
        OnLButtonDown(engine, outside);
        EXPECT_TRUE(window.StartEnabled());
        EXPECT_TRUE(TakeLines().empty());
    }

    Script({0});  // the computer's answer: a random shot into water
    ClickCell(22);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"start-button off", "message  ЖЕЛАЕМ  УДАЧИ ! ",
                                                     "miss computer 22", "miss player 0"}));
    EXPECT_FALSE(window.StartEnabled());
    EXPECT_EQ(s.missCount, 1);
    EXPECT_EQ(MarkAt(s.computerMarks, 22), MARK_MISS);
}

TEST_F(PlayerShotTest, OneCellShipInTheCornerMarksItsRingWithRepeats) {
    ClickCell(0);
    EXPECT_EQ(TakeLines("hit computer"), std::vector<std::string>{"hit computer 0"});
    ClickCell(0);  // nothing new
    EXPECT_TRUE(TakeLines("hit").empty());
    // One hit plus the full ring of eight entries: 1, 10, 11, and then 1 five more times as
    // padding.
    EXPECT_EQ(s.playerShotCount, 9);
    EXPECT_EQ(std::vector<int>(s.playerShots, s.playerShots + 9), (std::vector<int>{0, 1, 10, 11, 1, 1, 1, 1, 1}));
    EXPECT_EQ(s.playerSunk, 1);
    for (int c : {1, 10, 11}) EXPECT_EQ(MarkAt(s.computerMarks, c), MARK_MISS) << c;
    EXPECT_EQ(random.draws, 0) << "a hit gives the computer no turn";
}

TEST_F(PlayerShotTest, TwoCellShipSinksOnItsSecondHitWithDotsInOrder) {
    ClickCell(65);
    EXPECT_EQ(s.playerSunk, 0);
    EXPECT_EQ(s.playerShotCount, 1);
    TakeLines();
    ClickCell(55);
    // The ring of 65 comes first because 65 was hit first: 64, 66, 75, 54, 74, 56, 76. The ring of
    // 55 then adds only 45, 44 and 46.
    std::vector<std::string> dots = TakeLines("miss computer");
    EXPECT_EQ(dots,
              (std::vector<std::string>{"miss computer 64", "miss computer 66", "miss computer 75", "miss computer 54",
                                        "miss computer 74", "miss computer 56", "miss computer 76", "miss computer 45",
                                        "miss computer 44", "miss computer 46"}));
    // Two hits and ten dots; unlike the one-cell ship, this one adds no repeats.
    EXPECT_EQ(s.playerShotCount, 12);
    EXPECT_EQ(s.playerSunk, 1);
    EXPECT_EQ(s.hits2a, 0);
    EXPECT_EQ(std::vector<int>(s.hitCells2a, s.hitCells2a + 2), (std::vector<int>{65, 55}));
}

TEST_F(PlayerShotTest, OneHitOnTheSecondTwoCellShipAfterTheFirstSankSinksNothing) {
    ClickCell(55);
    ClickCell(65);
    ASSERT_EQ(s.playerSunk, 1);
    ClickCell(80);
    // The two-cell ships have separate counters, so the two hits on the first must not count
    // towards this one.
    EXPECT_EQ(s.playerSunk, 1);
    EXPECT_EQ(s.hits2b, 1);
    ClickCell(81);
    EXPECT_EQ(s.playerSunk, 2);
}

TEST_F(PlayerShotTest, ThreeAndFourCellShipsSinkOnTheirLastHit) {
    for (int c : {34, 33}) ClickCell(c);
    EXPECT_EQ(s.playerSunk, 0);
    ClickCell(35);
    EXPECT_EQ(s.playerSunk, 1);
    EXPECT_EQ(s.hits3a, 0);
    for (int c : {77, 97, 67}) ClickCell(c);
    EXPECT_EQ(s.playerSunk, 1);
    TakeLines();
    ClickCell(87);
    EXPECT_EQ(s.playerSunk, 2);
    // hits4 stays at 4 after the sinking, while hits3a went back to 0.
    EXPECT_EQ(s.hits4, 4);
    // A four-cell ship in open water has 14 cells around it; column 9 cuts off the three that
    // would lie beyond 97.
    EXPECT_EQ(TakeLines("miss computer").size(), 14u - 3u) << "the ship ends at the right edge";
}

TEST_F(PlayerShotTest, RepeatedClicksChangeNoCounterAndGiveNoTurn) {
    Script({0});
    ClickCell(22);  // a miss: the computer answers once
    ClickCell(55);
    ClickCell(65);  // sunk: dots around it
    const GameState before = s;
    const int draws = random.draws;
    // 54 and 44 were marked by the sinking, not clicked, and must be refused too.
    for (int c : {22, 55, 65, 54, 44}) ClickCell(c);
    EXPECT_EQ(s.playerShotCount, before.playerShotCount);
    // The ten dots are marked as misses but don't count here.
    EXPECT_EQ(s.missCount, 1);
    EXPECT_EQ(s.playerSunk, 1);
    EXPECT_EQ(s.hits2a, 0);
    EXPECT_EQ(random.draws, draws);
    EXPECT_EQ(TakeLines("miss").size(), 10u + 2u) << "only the first miss, the computer's answer and the dots";
}

TEST_F(PlayerShotTest, CellCodeAndMarkIndexUseTheirOwnOrders) {
    Script({0});
    ClickCell(37);  // column 3, row 7: mark entry 73
    EXPECT_EQ(reinterpret_cast<const std::int32_t*>(s.computerMarks)[73], MARK_MISS);
    EXPECT_EQ(s.playerShots[0], 37);
}

}  // namespace
}  // namespace shtormal
