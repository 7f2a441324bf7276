#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/neighbours.h"
#include "engine/ship_odds.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

class ShipOddsTest : public ::testing::Test {
protected:
    GameState s{};

    void SetUp() override { SetStartupValues(s); }

    void Water(std::initializer_list<int> cells) {
        for (int c : cells) MarkAt(s.playerMarks, c) = MARK_MISS;
    }
    void Hit(std::initializer_list<int> cells) {
        for (int c : cells) MarkAt(s.playerMarks, c) = MARK_HIT;
    }
    // A ship sunk as the computer sinks one: its cells hit, the water around
    // it marked.
    void Sunk(std::vector<int> cells) {
        for (int c : cells) MarkAt(s.playerMarks, c) = MARK_HIT;
        for (int x : ShipSurroundings(cells.data(), static_cast<int>(cells.size())))
            MarkAt(s.playerMarks, x) = MARK_MISS;
    }
};

TEST_F(ShipOddsTest, OnAnEmptyBoardEveryPlacementOfTheWholeFleetCounts) {
    const CellCounts counts = PlacementCounts(SightingsOf(s));
    // The corner: 4 one-cell ships; 2 placements of each of 3 two-cell
    // ships, 2 of each of 2 three-cell ships, 2 of the four-cell one.
    EXPECT_EQ(counts[0], 4 + 3 * 2 + 2 * 2 + 2);
    // The middle: 4; 3 * 4; 2 * 6; 8.
    EXPECT_EQ(counts[44], 4 + 3 * 4 + 2 * 6 + 8);
    EXPECT_EQ(counts[99], counts[0]);
    EXPECT_EQ(counts[55], counts[44]);
}

TEST_F(ShipOddsTest, ReadsSunkAndWoundedShipsFromTheMarks) {
    Sunk({44, 45});
    Sunk({0});
    Hit({77});
    Water({76});
    const Sightings seen = SightingsOf(s);
    EXPECT_TRUE(seen.sunk[44] && seen.sunk[45] && seen.sunk[0]);
    EXPECT_TRUE(seen.wounded[77]);
    EXPECT_FALSE(seen.sunk[77]);
    EXPECT_TRUE(seen.water[76] && seen.tried[76] && seen.tried[77]);
    EXPECT_FALSE(seen.tried[78]);
    EXPECT_EQ(seen.afloat, (std::array<int, 5>{0, 3, 2, 2, 1}));
}

TEST_F(ShipOddsTest, AWoundedShipIsFinishedAlongItsLine) {
    Hit({44});
    Water({43, 45});  // not down its column
    const CellCounts counts = PlacementCounts(SightingsOf(s));
    for (int c = 0; c < CELL_COUNT; ++c)
        if (counts[c] > 0) {
            EXPECT_EQ(c % 10, 4) << c << " is off the ship's row";
        }
    EXPECT_GT(counts[34], 0);
    EXPECT_GT(counts[54], 0);
    EXPECT_EQ(counts[24], counts[64]);
    EXPECT_GT(counts[34], counts[24]) << "the cells beside the hit first";
    for (int corner : {33, 35, 53, 55}) EXPECT_EQ(counts[corner], 0) << corner;
}

TEST_F(ShipOddsTest, TwoHitsInALineAreFinishedAtTheirEnds) {
    Hit({44, 54});
    const CellCounts counts = PlacementCounts(SightingsOf(s));
    std::set<int> counted;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (counts[c] > 0) counted.insert(c);
    EXPECT_EQ(counted, (std::set<int>{24, 34, 64, 74}));
    EXPECT_EQ(counts[34], counts[64]);
}

// The end of a game: one two-cell ship afloat, and of the cells not tried
// three stand alone in the water and two side by side.  Only those two can
// hold the ship, and only they are fired at, whatever the draw.
TEST(ShipOdds, NeverACellWhereNoShipStillAfloatCanBe) {
    Sightings seen;
    seen.tried.fill(true);
    seen.water.fill(true);
    for (int c : {11, 33, 77, 58, 59}) seen.tried[c] = seen.water[c] = false;
    seen.afloat = {0, 0, 1, 0, 0};
    const CellCounts counts = PlacementCounts(seen);
    for (int c = 0; c < CELL_COUNT; ++c) EXPECT_EQ(counts[c], c == 58 || c == 59 ? 1 : 0) << c;
    CrtRandom random;
    random.Seed(5);
    std::set<int> fired;
    for (int i = 0; i < 200; ++i) fired.insert(LikeliestCell(seen, random));
    EXPECT_EQ(fired, (std::set<int>{58, 59}));
}

// Hits at 68, 88 and 98 with a two-cell and the four-cell ship afloat.
// Alone, 68 could be the two-cell ship going down to 69; but then no ship
// afloat could take in 88 and 98.  So all three are the four-cell ship,
// and the shot goes to 78, never to 69, though both count the same.
TEST(ShipOdds, TheWholeFleetAfloatHasToFit) {
    Sightings seen;
    seen.tried.fill(true);
    seen.water.fill(true);
    for (int c : {69, 78, 10, 11}) seen.tried[c] = seen.water[c] = false;
    for (int c : {68, 88, 98}) {
        seen.water[c] = false;
        seen.wounded[c] = true;
    }
    seen.afloat = {0, 0, 1, 0, 1};
    const CellCounts counts = PlacementCounts(seen);
    EXPECT_EQ(counts[69], 1);
    EXPECT_EQ(counts[78], 1);
    EXPECT_FALSE(FleetCanLieOver(seen, 69));
    EXPECT_TRUE(FleetCanLieOver(seen, 78));
    EXPECT_TRUE(FleetCanLieOver(seen, -1)) << "the fleet as a whole";
    CrtRandom random;
    random.Seed(9);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(LikeliestCell(seen, random), 78);
    seen.tried[10] = seen.water[10] = true;
    EXPECT_FALSE(FleetCanLieOver(seen, 78)) << "with 10 water, the two-cell ship has no place left";
}

TEST_F(ShipOddsTest, TiesAreBrokenByOneDraw) {
    const Sightings seen = SightingsOf(s);
    const CellCounts counts = PlacementCounts(seen);
    const int best = *std::max_element(counts.begin(), counts.end());
    testing::ScriptedRandom random;
    random.values = {0, 1, 32767};
    const int first = LikeliestCell(seen, random);
    const int second = LikeliestCell(seen, random);
    EXPECT_EQ(counts[first], best);
    EXPECT_EQ(counts[second], best);
    EXPECT_LT(first, second) << "the likeliest cells are drawn from in cell order";
    EXPECT_EQ(counts[LikeliestCell(seen, random)], best);
    EXPECT_EQ(random.draws, 3);
}

TEST_F(ShipOddsTest, TheEasyShotIsDrawnFromTheCellsNotTriedInCellOrder) {
    Water({0, 1, 2, 3});
    Hit({4});
    testing::ScriptedRandom random;
    random.values = {0, 94, 95 + 2};
    const Sightings seen = SightingsOf(s);
    EXPECT_EQ(RandomUntriedCell(seen, random), 5);
    EXPECT_EQ(RandomUntriedCell(seen, random), 99);
    EXPECT_EQ(RandomUntriedCell(seen, random), 7) << "95 cells left: the draw is taken modulo 95";
    for (int c = 0; c < CELL_COUNT; ++c) MarkAt(s.playerMarks, c) = MARK_MISS;
    EXPECT_EQ(RandomUntriedCell(SightingsOf(s), random), -1);
    EXPECT_EQ(random.draws, 3) << "no draw when every cell is tried";
}

}  // namespace
}  // namespace shtormal
