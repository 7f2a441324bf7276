/*
 * Checks the neighbour lists of a cell, the water around a ship, and steps along a line on the ten
 * by ten board. A cell code is column * 10 + row, so codes that differ by 1 can still lie in
 * different columns. Fixed tables pin the order of the lists, while one test sweeps all hundred
 * cells against its own definition of adjacency.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/game_state.h"
#include "engine/neighbours.h"

namespace shtormal {
namespace {

struct NeighbourCase {
    int cell;
    std::vector<int> ring;
    std::vector<int> cross;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << "cell " << c.cell; }

// "Cells_0_1" for a list of cells 0 and 1.
std::string CellsName(const char* prefix, const std::vector<int>& cells) {
    std::string name = prefix;
    for (int c : cells) {
        name += '_';
        name += std::to_string(c);
    }
    return name;
}

class NeighboursTest : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighboursTest, ListsInFixedOrderWithRepeatsAtTheEdges) {
    const NeighbourCase& c = GetParam();
    const RingList ring = RingNeighbours(c.cell);
    const CrossList cross = CrossNeighbours(c.cell);
    EXPECT_EQ(std::vector<int>(ring.begin(), ring.end()), c.ring);
    EXPECT_EQ(std::vector<int>(cross.begin(), cross.end()), c.cross);
}

// The order is c - 1, c + 1, c - 10, c + 10, then the diagonals c - 11, c + 9, c - 9, c + 11.
// Cells off the board are skipped and the free places at the end take the first entry again: cell
// 5 has no column before it, so three entries drop out and 4 fills their places.
INSTANTIATE_TEST_SUITE_P(
    Cells, NeighboursTest,
    ::testing::Values(NeighbourCase{55, {54, 56, 45, 65, 44, 64, 46, 66}, {54, 56, 45, 65}},  // interior
                      NeighbourCase{5, {4, 6, 15, 14, 16, 4, 4, 4}, {4, 6, 15, 4}},           // column 0
                      NeighbourCase{95, {94, 96, 85, 84, 86, 94, 94, 94}, {94, 96, 85, 94}},  // column 9
                      NeighbourCase{30, {31, 20, 40, 21, 41, 31, 31, 31}, {31, 20, 40, 31}},  // row 0
                      NeighbourCase{39, {38, 29, 49, 28, 48, 38, 38, 38}, {38, 29, 49, 38}},  // row 9
                      NeighbourCase{0, {1, 10, 11, 1, 1, 1, 1, 1}, {1, 10, 1, 1}},
                      NeighbourCase{9, {8, 19, 18, 8, 8, 8, 8, 8}, {8, 19, 8, 8}},
                      NeighbourCase{90, {91, 80, 81, 91, 91, 91, 91, 91}, {91, 80, 91, 91}},
                      NeighbourCase{99, {98, 89, 88, 98, 98, 98, 98, 98}, {98, 89, 98, 98}}),
    [](const auto& info) { return CellsName("Cell", {info.param.cell}); });

// Columns and rows are compared apart, because 9 and 10 differ by 1 yet are not neighbours: column
// 0, row 9 against column 1, row 0.
bool Adjacent(int a, int b) { return a != b && std::abs(a / 10 - b / 10) <= 1 && std::abs(a % 10 - b % 10) <= 1; }

TEST(Neighbours, EveryEntryIsARealNeighbourOnTheBoard) {
    for (int c = 0; c < 100; ++c) {
        const RingList ringList = RingNeighbours(c);
        // The set drops the padding, leaving 3 cells in a corner, 5 on an edge and 8 inside.
        const std::set<int> ring(ringList.begin(), ringList.end());
        for (int x : ring) EXPECT_TRUE(IsCell(x) && Adjacent(c, x)) << c << " lists " << x;
        for (int x : CrossNeighbours(c))
            EXPECT_TRUE(IsCell(x) && Adjacent(c, x) && (x / 10 == c / 10 || x % 10 == c % 10)) << c << " lists " << x;
        // Every neighbour on the board is listed.
        int onBoard = 0;
        for (int x = 0; x < 100; ++x) onBoard += Adjacent(c, x);
        EXPECT_EQ(static_cast<int>(ring.size()), onBoard) << c;
    }
}

struct SurroundingsCase {
    std::vector<int> ship;
    std::vector<int> surroundings;
};

void PrintTo(const SurroundingsCase& c, std::ostream* os) { *os << CellsName("ship", c.ship); }

class ShipSurroundingsTest : public ::testing::TestWithParam<SurroundingsCase> {};

TEST_P(ShipSurroundingsTest, EachWaterCellOnceInOrderOfFirstAppearance) {
    const SurroundingsCase& c = GetParam();
    EXPECT_EQ(ShipSurroundings(c.ship.data(), static_cast<int>(c.ship.size())), c.surroundings);
}

// The rings of the ship's cells are joined in ship order, without the ship itself and cells
// already listed. For {1, 0}, cell 1 gives 2, 11, 10, 12 and cell 0 adds nothing; {0, 1} starts
// with 10, 11 instead.
INSTANTIATE_TEST_SUITE_P(
    Ships, ShipSurroundingsTest,
    ::testing::Values(SurroundingsCase{{0, 1}, {10, 11, 2, 12}}, SurroundingsCase{{1, 0}, {2, 11, 10, 12}},
                      SurroundingsCase{{55, 65}, {54, 56, 45, 44, 64, 46, 66, 75, 74, 76}},
                      SurroundingsCase{{65, 55}, {64, 66, 75, 54, 74, 56, 76, 45, 44, 46}},
                      SurroundingsCase{{44, 45, 46, 47}, {43, 34, 54, 33, 53, 35, 55, 36, 56, 37, 57, 48, 38, 58}},
                      SurroundingsCase{{90, 91, 92, 93}, {80, 81, 82, 83, 94, 84}},
                      SurroundingsCase{{9, 19, 29, 39}, {8, 18, 28, 38, 49, 48}}),
    [](const auto& info) { return CellsName("Ship", info.param.ship); });

struct AlongCase {
    int from, d, k, expected;
};

TEST(CellAlong, StaysInItsColumnOrRow) {
    const AlongCase cases[] = {
        {42, 1, 1, 43},  {42, -1, 2, 40}, {40, -1, 1, -1}, {49, 1, 1, -1},  // a column never wraps
        {12, 10, 3, 42}, {5, -10, 1, -1}, {95, 10, 1, -1}, {55, 7, 1, -1}, {-1, 1, 1, -1},
    };
    // A result of -1 means there is no such cell: 49 + 1 would be 50, the top of the next column,
    // and a step of 7 follows neither a column nor a row.
    for (const AlongCase& c : cases)
        EXPECT_EQ(CellAlong(c.from, c.d, c.k), c.expected) << c.from << " + " << c.k << " * " << c.d;
}

TEST(Cells, FleetAndMarkGridsUseOppositeIndexOrders) {
    GameState s{};
    FleetAt(s.playerFleet, 37) = 3;
    MarkAt(s.playerMarks, 37) = MARK_HIT;
    // The fleet grid is indexed [column][row] and the mark grid [row][column], so the flat mark
    // index is 7 * 10 + 3 = 73.
    EXPECT_EQ(s.playerFleet[3][7], 3);
    EXPECT_EQ(s.playerMarks[7][3], MARK_HIT);
    EXPECT_EQ(reinterpret_cast<const std::int32_t*>(s.playerMarks)[73], MARK_HIT);
}

}  // namespace
}  // namespace shtormal
