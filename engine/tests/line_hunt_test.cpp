#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/computer_shots.h"
#include "engine/computer_turn.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

using testing::EngineFixture;

// One turn of the computer: the values it draws, the cells it hits in order,
// the miss that ends it, and the hunt it leaves behind.
struct Turn {
    std::vector<int> draws;
    std::vector<int> hits;
    int lastMiss;
    int nextTarget;
    int huntMode;
};

struct LineHuntCase {
    const char* name;
    std::vector<int> ship;
    int huntModeBefore;
    std::vector<int> missedBefore;
    std::vector<Turn> turns;
};

void PrintTo(const LineHuntCase& c, std::ostream* os) { *os << c.name; }

class LineHuntTest : public EngineFixture, public ::testing::WithParamInterface<LineHuntCase> {};

TEST_P(LineHuntTest, FollowsTheShipAlongItsLine) {
    const LineHuntCase& c = GetParam();
    for (int x : c.ship) FleetAt(s.playerFleet, x) = static_cast<int>(c.ship.size());
    s.huntMode = static_cast<HuntMode>(c.huntModeBefore);
    for (int x : c.missedBefore) AppendComputerShot(s, x);
    for (std::size_t t = 0; t < c.turns.size(); ++t) {
        SCOPED_TRACE("turn " + std::to_string(t + 1));
        const Turn& turn = c.turns[t];
        random.values.assign(turn.draws.begin(), turn.draws.end());
        ComputerTurn(engine);
        EXPECT_TRUE(random.values.empty()) << "fewer draws than scripted";
        const auto lines = TakeLines();
        std::vector<int> hits;
        for (const auto& line : lines)
            if (line.rfind("hit player ", 0) == 0) hits.push_back(std::stoi(line.substr(11)));
        EXPECT_EQ(hits, turn.hits);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "miss player " + std::to_string(turn.lastMiss));
        EXPECT_EQ(s.nextTarget, turn.nextTarget);
        EXPECT_EQ(static_cast<int>(s.huntMode), turn.huntMode) << "as the state dump prints it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ships, LineHuntTest,
    ::testing::Values(
        // First hit 42, the pick finds 43 (entry 1 of 41, 43, 32, 52): 44 sinks it.
        LineHuntCase{"ThreeBeyondTheSecondHit", {42, 43, 44}, 0, {}, {{{42, 1, 0}, {42, 43, 44}, 0, -1, 0}}},
        // First hit 43, pick 44; 45 misses, and the next turn sinks it at 42.
        LineHuntCase{"ThreeResumedAtTheAnchorsOtherSide",
                     {42, 43, 44},
                     0,
                     {},
                     {{{43, 1}, {43, 44}, 45, 42, 33}, {{0, 0}, {42}, 0, -1, 0}}},
        // 49 lies in the bottom row: 50 is not on the line, 47 is next.
        LineHuntCase{"ThreeAtTheBottomEdge", {47, 48, 49}, 0, {}, {{{48, 1, 0}, {48, 49, 47}, 0, -1, 0}}},
        // Along a row: 25, then 35 (entry 3 of 24, 26, 15, 35), 45 and 55.
        LineHuntCase{"FourInOneTurn", {25, 35, 45, 55}, 0, {}, {{{25, 3, 0}, {25, 35, 45, 55}, 0, -1, 45}}},
        // 37, 38, 39; 40 is off the line, so anchor - 2 = 35, water.
        LineHuntCase{"FourThirdHitAtTheEdge",
                     {36, 37, 38, 39},
                     0,
                     {},
                     {{{37, 1}, {37, 38, 39}, 35, 36, 45}, {{0, 0}, {36}, 0, -1, 45}}},
        // 38, 37 (d = -1), 36; the third hit is not on the anchor's side.
        LineHuntCase{"FourThirdHitAwayFromTheAnchor",
                     {36, 37, 38, 39},
                     0,
                     {},
                     {{{38, 0}, {38, 37, 36}, 35, 39, 45}, {{0, 0}, {39}, 0, -1, 45}}},
        // 37, 36 (d = -1), 35 misses; next turn 38, then anchor + 2 = 39.
        LineHuntCase{"FourThirdHitOnTheAnchorsSide",
                     {36, 37, 38, 39},
                     0,
                     {},
                     {{{37, 0}, {37, 36}, 35, 38, 44}, {{0, 0}, {38, 39}, 0, -1, 45}}},
        // After the four-cell ship: mode 45 carries over and changes nothing.
        LineHuntCase{"ThreeAfterTheFourCellShip",
                     {42, 43, 44},
                     45,
                     {},
                     {{{43, 1}, {43, 44}, 45, 42, 33}, {{0, 0}, {42}, 0, -1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, LineStepFiresAgainAtWaterMissedBefore) {
    for (int x : {42, 43, 44}) FleetAt(s.playerFleet, x) = 3;
    AppendComputerShot(s, 45);
    Script({43, 1});
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines().back(), "miss player 45");
    EXPECT_EQ(std::count(s.computerShots, s.computerShots + s.computerShotCount, 45), 2);
    EXPECT_EQ(MarkAt(s.playerMarks, 45), MARK_MISS);
}

TEST_F(EngineFixture, SinkingSetsTheHuntModeBySize) {
    struct Case {
        std::vector<int> ship;
        std::vector<int> draws;
        int before, after;
    };
    const Case cases[] = {
        {{42, 43, 44}, {42, 1, 0}, 0, 0},       // three-cell: back to none
        {{25, 35, 45, 55}, {25, 3, 0}, 0, 45},  // four-cell: stays at 45
        {{65, 55}, {65, 2, 0}, 45, 45},         // two-cell: as it was
    };
    for (const Case& c : cases) {
        SetUp();
        for (int x : c.ship) FleetAt(s.playerFleet, x) = static_cast<int>(c.ship.size());
        s.huntMode = static_cast<HuntMode>(c.before);
        random.values.assign(c.draws.begin(), c.draws.end());
        ComputerTurn(engine);
        EXPECT_EQ(s.computerSunk, 1);
        EXPECT_EQ(static_cast<int>(s.huntMode), c.after) << c.ship.size() << "-cell ship";
    }
}

// A hand-made fleet can send a line step off the board: the turn ends
// rather than aim there.
TEST_F(EngineFixture, LineStepOffTheBoardIsNeverFired) {
    // Three cells labelled as the four-cell ship at the top of column 0.
    for (int x : {0, 1, 2}) FleetAt(s.playerFleet, x) = 4;
    Script({1, 1});  // first hit 1, pick 2 (entry 1 of 0, 2, 11, 0); 3 misses
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines().back(), "miss player 3");
    ASSERT_EQ(s.nextTarget, 0);
    // Third hit at 0; the anchor's side would be 1 - 2 = -1.
    Script({50});
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines("hit player"), std::vector<std::string>{"hit player 0"});
    EXPECT_EQ(s.nextTarget, -1);
}

TEST_F(EngineFixture, NextTargetNeverWrapsIntoTheNextColumn) {
    // Two cells labelled three-cell at the bottom of column 0: first hit 9,
    // pick 8; 7 is water and the anchor's other side would be cell 10.
    for (int x : {8, 9}) FleetAt(s.playerFleet, x) = 3;
    Script({9, 0});
    ComputerTurn(engine);
    EXPECT_EQ(TakeLines().back(), "miss player 7");
    EXPECT_EQ(s.nextTarget, -1);
}

}  // namespace
}  // namespace shtormal
