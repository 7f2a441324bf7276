// The commitments: an opening holds only with its own cell, value and
// salt; the fleet's rules; the first mover from both values; salts from
// the system's source, never the same twice.
#include <gtest/gtest.h>

#include <set>

#include "network/commitment.h"
#include "network/tests/test_peers.h"

namespace shtormal::network {
namespace {

using testing::SaltOf;

TEST(Commitment, OfACellIsTheDigestOfItsTagCellValueAndSalt) {
    // "shtormal cell", a zero byte, cell 44, ship 1, sixteen bytes 0x01.
    Bytes input{'s', 'h', 't', 'o', 'r', 'm', 'a', 'l', ' ', 'c', 'e', 'l', 'l', 0, 44, 1};
    input.resize(input.size() + SALT_BYTES, 0x01);
    EXPECT_EQ(CellCommitment(44, true, SaltOf(1)), Sha256Of(input));
}

TEST(Commitment, OpensOnlyWithItsOwnCellValueAndSalt) {
    const Salt salt = SaltOf(9);
    const Digest water = CellCommitment(37, false, salt);
    EXPECT_EQ(CheckCellOpening(water, 37, false, salt), CellOpens::AsClaimed);
    // The same salt shows the cell is water: «ранен» there is a lie.
    EXPECT_EQ(CheckCellOpening(water, 37, true, salt), CellOpens::Otherwise);
    Salt changed = salt;
    changed[15] ^= 1;
    EXPECT_EQ(CheckCellOpening(water, 37, false, changed), CellOpens::Nothing);
    EXPECT_EQ(CheckCellOpening(water, 38, false, salt), CellOpens::Nothing);
    EXPECT_EQ(CheckCellOpening(water, 73, false, salt), CellOpens::Nothing);
}

TEST(Commitment, OfTheFleetChangesWithAnyCellOrItsSalt) {
    const FleetCells fleet = testing::FleetA();
    const Digest digest = FleetDigest(fleet, SaltOf(3));
    EXPECT_NE(FleetDigest(fleet, SaltOf(4)), digest);
    for (int c = 0; c < CELL_COUNT; ++c) {
        FleetCells moved = fleet;
        moved[c] = !moved[c];
        ASSERT_NE(FleetDigest(moved, SaltOf(3)), digest) << c;
    }
}

TEST(Commitment, OfAFleetOpensCellByCellAndWhole) {
    testing::SeededRandomBytes random(1);
    const auto secret = MakeFleetSecret(testing::FleetB(), random);
    ASSERT_TRUE(secret);
    const FleetCommitment c = CommitFleet(*secret);
    const FleetOpening o = OpenFleet(*secret);
    EXPECT_EQ(FleetDigest(o.fleet, o.fleetSalt), c.fleet);
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        EXPECT_EQ(CheckCellOpening(c.cells[cell], cell, o.fleet[cell], o.salts[cell]), CellOpens::AsClaimed);
}

TEST(Commitment, WithoutRandomBytesThereIsNoSecret) {
    testing::FailingRandomBytes random;
    EXPECT_FALSE(MakeFleetSecret(testing::FleetA(), random));
}

// Two fleets' secrets from the system's source: 202 salts, none twice and
// none all zero.
TEST(Commitment, SaltsFromTheSystemAreNeverTheSame) {
    SystemRandomBytes random;
    std::set<Salt> salts;
    for (int game = 0; game < 2; ++game) {
        const auto secret = MakeFleetSecret(testing::FleetA(), random);
        ASSERT_TRUE(secret);
        salts.insert(secret->fleetSalt);
        salts.insert(secret->salts.begin(), secret->salts.end());
    }
    EXPECT_EQ(salts.size(), 202u);
    EXPECT_EQ(salts.count(Salt{}), 0u);
}

TEST(FirstMover, ComesFromBothValuesAndTheirOrder) {
    MoveValue a{}, b{};
    int hostFirst = 0;
    for (int i = 0; i < 64; ++i) {
        a[0] = static_cast<std::uint8_t>(i);
        b[31] = static_cast<std::uint8_t>(i * 7);
        hostFirst += FirstMover(a, b) == Role::Host ? 1 : 0;
        // Either side can change the draw: neither value alone decides it.
        b[5] ^= 0xFF;
    }
    EXPECT_GT(hostFirst, 16);
    EXPECT_LT(hostFirst, 48);
    // The digest's first byte ends in 0 for the host.
    a.fill(0);
    b.fill(0);
    Bytes input{'s', 'h', 't', 'o', 'r', 'm', 'a', 'l', ' ', 'f', 'i', 'r', 's', 't', ' ', 'm', 'o', 'v', 'e', 'r', 0};
    input.resize(input.size() + 64, 0);
    EXPECT_EQ(FirstMover(a, b), (Sha256Of(input)[0] & 1) == 0 ? Role::Host : Role::Guest);
}

struct FleetCase {
    const char* name;
    std::vector<int> cells;
    FleetProblem problem;
    int cell;
    friend void PrintTo(const FleetCase& f, std::ostream* os) { *os << f.name; }
};

class FleetRules : public ::testing::TestWithParam<FleetCase> {};

TEST_P(FleetRules, AreChecked) {
    const FleetCellsCheck check = CheckFleetCells(FleetCellsOf(GetParam().cells));
    EXPECT_EQ(check.problem, GetParam().problem);
    EXPECT_EQ(check.cell, GetParam().cell);
}

const std::vector<int> A = testing::ShipCells(testing::FleetA());

std::vector<int> Without(std::vector<int> cells, std::initializer_list<int> gone) {
    for (int g : gone) std::erase(cells, g);
    return cells;
}
std::vector<int> With(std::vector<int> cells, std::initializer_list<int> added) {
    cells.insert(cells.end(), added);
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Fleets, FleetRules,
    ::testing::Values(FleetCase{"Legal", A, FleetProblem::None, -1},
                      FleetCase{"LegalB", testing::ShipCells(testing::FleetB()), FleetProblem::None, -1},
                      // The one-cell ship at 45 moved to 33, at the corner of 22.
                      FleetCase{"TouchingAtACorner", With(Without(A, {45}), {33}), FleetProblem::Touches, 22},
                      // A one-cell ship put between the four and a two: a ship of seven.
                      FleetCase{"ShipOfSeven", With(Without(A, {85}), {4}), FleetProblem::WrongLength, 0},
                      // A two-cell ship bent into an L with a one-cell ship.
                      FleetCase{"BentShip", With(Without(A, {85}), {70}), FleetProblem::Touches, 61},
                      FleetCase{"NineShips", Without(A, {85}), FleetProblem::WrongLength, 0},
                      FleetCase{"ElevenShips", With(A, {88}), FleetProblem::WrongLength, 88},
                      FleetCase{"TwoShipsOfFour", With(Without(A, {5, 6, 85}), {6, 7, 8, 9}), FleetProblem::WrongLength,
                                6},
                      FleetCase{"NoShips", {}, FleetProblem::WrongLength, -1}),
    [](const ::testing::TestParamInfo<FleetCase>& info) { return info.param.name; });

TEST(FleetRules, RandomFleetsOfTheTestsAreLegal) {
    for (std::uint32_t seed = 0; seed < 200; ++seed)
        ASSERT_TRUE(CheckFleetCells(testing::RandomFleet(seed)).Ok()) << seed;
}

// The engine's fleet, as a grid of ship lengths and as ship positions, is
// the same cells.
TEST(FleetRules, TheEnginesFleetsAreTheSameCells) {
    Grid grid{};
    for (int c : A) FleetAt(grid, c) = static_cast<std::int32_t>(ShipThrough(testing::FleetA(), c).size());
    EXPECT_EQ(FleetCellsOfGrid(grid), testing::FleetA());
    const std::optional<Fleet> ships = shtormal::FleetOfGrid(grid);
    ASSERT_TRUE(ships);
    EXPECT_EQ(FleetCellsOf(*ships), testing::FleetA());
}

}  // namespace
}  // namespace shtormal::network
