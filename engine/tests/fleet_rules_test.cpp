#include <gtest/gtest.h>

#include <string>

#include "engine/fleet_rules.h"
#include "engine/placement.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

constexpr Heading ACROSS = Heading::Across;
constexpr Heading DOWN = Heading::Down;

// A fleet that keeps the rules: each ship down its own column, every other
// column; the one-cell ships at the foot of the first four.
//   column 0: 4 cells (rows 0-3)  column 2: 3 (0-2)  column 4: 3 (0-2)
//   column 6: 2 (0-1)  column 8: 2 (0-1)  column 6: 2 (4-5)
//   one-cell ships at (0,6), (2,8), (4,6), (8,8)
Fleet GoodFleet() {
    return {{{0, 0, DOWN, 4},
             {2, 0, DOWN, 3},
             {4, 0, DOWN, 3},
             {6, 0, DOWN, 2},
             {8, 0, DOWN, 2},
             {6, 4, DOWN, 2},
             {0, 6, DOWN, 1},
             {2, 8, DOWN, 1},
             {4, 6, DOWN, 1},
             {8, 8, DOWN, 1}}};
}

struct FleetCase {
    const char* name;
    int ship;  // the ship moved, or -1
    ShipPosition to;
    FleetCheck expected;
};

void PrintTo(const FleetCase& c, std::ostream* os) { *os << c.name; }

class CheckFleetTest : public ::testing::TestWithParam<FleetCase> {};

TEST_P(CheckFleetTest, NamesTheFirstProblemAndTheShipsAtFault) {
    const FleetCase& c = GetParam();
    Fleet fleet = GoodFleet();
    if (c.ship >= 0) fleet[static_cast<std::size_t>(c.ship)] = c.to;
    EXPECT_EQ(CheckFleet(fleet), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFleetTest,
    ::testing::Values(FleetCase{"AsItIs", -1, {}, {}},
                      FleetCase{"AOneCellShipMovedToTheCornerFits", 9, {9, 9, DOWN, 1}, {}},
                      FleetCase{"ATwoCellShipTurnedAcrossFits", 5, {5, 4, ACROSS, 2}, {}},
                      // (7, 3) is diagonal to (6, 4), the top of the third two-cell ship.
                      FleetCase{"TouchingAtACorner", 9, {7, 3, DOWN, 1}, {FleetProblem::Touches, 9, 5, true}},
                      FleetCase{"TouchingAtASide", 9, {7, 4, DOWN, 1}, {FleetProblem::Touches, 9, 5, false}},
                      FleetCase{"Overlapping", 9, {6, 5, DOWN, 1}, {FleetProblem::Overlaps, 9, 5}},
                      FleetCase{"OffTheBoardAtTheRight", 3, {9, 5, ACROSS, 2}, {FleetProblem::OffBoard, 3}},
                      FleetCase{"OffTheBoardAtTheFoot", 0, {0, 7, DOWN, 4}, {FleetProblem::OffBoard, 0}},
                      FleetCase{"OffTheBoardAboveIt", 6, {0, -1, DOWN, 1}, {FleetProblem::OffBoard, 6}},
                      FleetCase{"WrongLengthForItsPlace", 1, {2, 0, DOWN, 2}, {FleetProblem::WrongLength, 1}},
                      // The four-cell ship moved, but the first three-cell ship, later in
                      // the fleet's order, is named, against it.
                      FleetCase{"TheLaterShipIsTheOneNamed", 0, {1, 3, DOWN, 4}, {FleetProblem::Touches, 1, 0, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckShip, TellsTheHeldShipsProblemWhicheverShipItMeets) {
    Fleet fleet = GoodFleet();
    // The four-cell ship held beside the first three-cell one.
    fleet[0] = {1, 2, DOWN, 4};
    EXPECT_EQ(CheckShip(fleet, 0), (FleetCheck{FleetProblem::Touches, 0, 1, false}));
    EXPECT_EQ(CheckFleet(fleet).ship, 1) << "the whole fleet's check names the later ship";
    fleet[0] = {0, 0, DOWN, 4};
    EXPECT_TRUE(CheckShip(fleet, 0).Fits());
}

// Turning keeps the ship's first cell: at the right edge a ship down its
// column turns off the board; moved left it fits unless it meets a ship.
TEST(CheckShip, TurningAtTheEdge) {
    Fleet fleet = GoodFleet();
    fleet[9] = {2, 5, DOWN, 1};  // out of the way of column 9
    fleet[0] = {9, 3, DOWN, 4};  // rows 3-6 of column 9
    ASSERT_TRUE(CheckFleet(fleet).Fits());
    fleet[0] = fleet[0].Turned();
    EXPECT_EQ(fleet[0], (ShipPosition{9, 3, ACROSS, 4}));
    EXPECT_EQ(CheckShip(fleet, 0), (FleetCheck{FleetProblem::OffBoard, 0}));
    fleet[0].column = 6;  // columns 6-9 of row 3, above the two-cell ship on rows 4-5 of column 6
    EXPECT_EQ(CheckShip(fleet, 0), (FleetCheck{FleetProblem::Touches, 0, 5, false}));
    fleet[0].row = 7;
    EXPECT_TRUE(CheckShip(fleet, 0).Fits());
    EXPECT_TRUE(CheckFleet(fleet).Fits());
}

TEST(ShipBetween, TakesTheEndsInEitherOrderAlongAColumnOrARow) {
    EXPECT_EQ(ShipBetween(40, 43), (ShipPosition{4, 0, DOWN, 4}));
    EXPECT_EQ(ShipBetween(43, 40), (ShipPosition{4, 0, DOWN, 4}));
    EXPECT_EQ(ShipBetween(85, 55), (ShipPosition{5, 5, ACROSS, 4}));
    EXPECT_EQ(ShipBetween(7, 7), (ShipPosition{0, 7, DOWN, 1}));
    EXPECT_EQ(ShipBetween(9, 10), std::nullopt) << "the foot of column 0 and the top of column 1 are no line";
    EXPECT_EQ(ShipBetween(11, 22), std::nullopt);
    EXPECT_EQ(ShipBetween(-1, 0), std::nullopt);
    EXPECT_EQ(ShipBetween(95, 100), std::nullopt);
}

using FleetOfGridTest = testing::EngineFixture;

TEST_F(FleetOfGridTest, ReadsADealtFleetBackInTheFleetsOrder) {
    for (std::uint32_t seed : {1u, 1700000000u, 424242u}) {
        testing::TestWindow dealt{out, seed};
        dealt.Open();
        dealt.PressStart();
        const std::optional<Fleet> fleet = FleetOfGrid(dealt.state.playerFleet);
        ASSERT_TRUE(fleet) << seed;
        EXPECT_TRUE(CheckFleet(*fleet).Fits());
        Grid again{};
        for (const ShipPosition& ship : *fleet)
            for (int k = 0; k < ship.length; ++k) FleetAt(again, ship.CellOf(k)) = ship.length;
        EXPECT_EQ(std::memcmp(again, dealt.state.playerFleet, sizeof again), 0) << seed;
        // Ships of one length in the order of their first cells.
        for (int k = 1; k < FLEET_SHIPS; ++k)
            if ((*fleet)[k].length == (*fleet)[k - 1].length) {
                EXPECT_LT((*fleet)[k - 1].CellOf(0), (*fleet)[k].CellOf(0));
            }
    }
}

TEST_F(FleetOfGridTest, GivesNothingForAGridThatHoldsNoFleet) {
    EXPECT_EQ(FleetOfGrid(s.playerFleet), std::nullopt) << "an empty grid";
    Grid bent{};
    for (const ShipPosition& ship : GoodFleet())
        for (int k = 0; k < ship.length; ++k) FleetAt(bent, ship.CellOf(k)) = ship.length;
    ASSERT_TRUE(FleetOfGrid(bent));
    // The four-cell ship's foot bent to the side: four cells, no line.
    FleetAt(bent, 3) = 0;
    FleetAt(bent, 12) = 4;
    EXPECT_EQ(FleetOfGrid(bent), std::nullopt);
}

TEST(ShipOnCell, FindsTheShipThatCoversACell) {
    const Fleet fleet = GoodFleet();
    EXPECT_EQ(ShipOnCell(fleet, 3), 0);
    EXPECT_EQ(ShipOnCell(fleet, 65), 5);
    EXPECT_EQ(ShipOnCell(fleet, 88), 9);
    EXPECT_EQ(ShipOnCell(fleet, 99), -1);
}

}  // namespace
}  // namespace shtormal
