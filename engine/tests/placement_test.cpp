/*
 * Checks how fleets are dealt, from the cells of one random ship up to whole boards. A ship takes
 * two draws, a start cell and a parity for its direction, and a candidate that clashes with a
 * placed ship is rejected. PlaceFleets deals the player's fleet first and the computer's in pass
 * 1; the tests read the former from the ship lines sent to the window and the latter from
 * computerFleetCells. Scripted or spliced random sources steer single draws, while the real
 * generator with fixed seeds covers many deals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/placement.h"
#include "engine/start.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

using testing::EngineFixture;

struct RandomShipCase {
    int start, parity, length;
    std::vector<int> cells;
};

// "Start42Vertical4": from cell 42, parity 0 (along its column), four cells.
std::string RandomShipName(const RandomShipCase& c) {
    return "Start" + std::to_string(c.start) + (c.parity == 0 ? "Vertical" : "Horizontal") + std::to_string(c.length);
}

void PrintTo(const RandomShipCase& c, std::ostream* os) { *os << RandomShipName(c); }

class RandomShipTest : public EngineFixture, public ::testing::WithParamInterface<RandomShipCase> {};

TEST_P(RandomShipTest, GrowsTowardsTheLowSideAndTurnsAtTheEdge) {
    const RandomShipCase& c = GetParam();
    // The draws are taken modulo 100 and 2, so larger raw values must work.
    Script({c.start + 300, c.parity + 1000});
    const ShipCells ship = RandomShip(engine, c.length - 1);
    EXPECT_EQ(std::vector<int>(ship.begin(), ship.begin() + c.length), c.cells);
    // A one-cell ship uses its parity draw as well, although both parities give the same cell;
    // skipping it would shift the draws that follow.
    EXPECT_EQ(random.draws, 2);
}

// The ship grows from the start towards lower codes, and at the edge it continues on the other
// side of the start. From 42 along the column: 41, 40, then 43, because 39 is in column 3. From 12
// along the row: 2, then 22 and 32.
INSTANTIATE_TEST_SUITE_P(Table, RandomShipTest,
                         ::testing::Values(RandomShipCase{42, 0, 4, {42, 41, 40, 43}},
                                           RandomShipCase{9, 0, 4, {9, 8, 7, 6}}, RandomShipCase{0, 0, 3, {0, 1, 2}},
                                           RandomShipCase{12, 1, 4, {12, 2, 22, 32}},
                                           RandomShipCase{30, 1, 3, {30, 20, 10}}, RandomShipCase{5, 1, 2, {5, 15}},
                                           RandomShipCase{70, 0, 1, {70}}, RandomShipCase{70, 1, 1, {70}},
                                           RandomShipCase{99, 1, 4, {99, 89, 79, 69}}),
                         [](const auto& info) { return RandomShipName(info.param); });

bool Adjacent(int a, int b) { return a != b && std::abs(a / 10 - b / 10) <= 1 && std::abs(a % 10 - b % 10) <= 1; }

// The cells of each ship of a fleet by its slots: 4; 3, 3; 2, 2, 2; 1, 1, 1, 1.
std::vector<std::vector<int>> ShipsBySlots(const std::int32_t* slots) {
    // The slots must hold at least 20 entries, ship after ship from the longest down, so the
    // three-cell ships start at slots 4 and 7 and the two-cell ones at 10, 12 and 14.
    std::vector<std::vector<int>> ships;
    int k = 0;
    for (int length : {4, 3, 3, 2, 2, 2, 1, 1, 1, 1}) {
        ships.emplace_back(slots + k, slots + k + length);
        k += length;
    }
    return ships;
}

void ExpectValidFleet(const Grid& fleet, const std::vector<std::vector<int>>& ships) {
    std::map<int, int> sizes;
    for (int c = 0; c < 100; ++c)
        if (FleetAt(fleet, c) != 0) ++sizes[FleetAt(fleet, c)];
    // A fleet cell stores its ship's length, so these are cell counts: three two-cell ships give 6
    // cells holding 2, and the total is 20.
    EXPECT_EQ(sizes, (std::map<int, int>{{1, 4}, {2, 6}, {3, 6}, {4, 4}}));
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const auto& ship = ships[i];
        // A one-cell ship counts as vertical, which also keeps ship[1] from being read where there
        // is none.
        const bool vertical = ship.size() == 1 || ship[0] / 10 == ship[1] / 10;
        int low = 100, high = -1;
        for (int c : ship) {
            EXPECT_EQ(FleetAt(fleet, c), static_cast<int>(ship.size())) << "cell " << c;
            EXPECT_EQ(vertical ? c / 10 : c % 10, vertical ? ship[0] / 10 : ship[0] % 10) << "ship is not straight";
            low = std::min(low, c);
            high = std::max(high, c);
        }
        // Ships keep their growth order, so the span is taken from the extremes: 42, 41, 40, 43
        // gives 43 - 40 = 3.
        EXPECT_EQ(high - low, static_cast<int>(ship.size() - 1) * (vertical ? 1 : 10)) << "ship has a gap";
        for (std::size_t j = i + 1; j < ships.size(); ++j)
            for (int a : ship)
                for (int b : ships[j]) EXPECT_FALSE(Adjacent(a, b) || a == b) << a << " touches " << b;
    }
}

class PlacementTest : public EngineFixture {
protected:
    // A press of Start with the real generator and a clock reading of seed.
    void Deal(std::uint32_t seed) {
        // A new generator and clock for the deal let the same seed repeat the same fleets, even
        // after earlier deals.
        SteppingClock clock(seed);
        CrtRandom crt;
        Engine real{s, window, crt, clock};
        StartPlacement(real);
        PlaceFleets(real);
    }

    // Reads the player's ship cells in the order they were drawn. Taking the lines also removes
    // them, so a deal left unread would add its cells to the next result.
    std::vector<int> Outlines() {
        std::vector<int> cells;
        for (const auto& line : TakeLines("ship ")) cells.push_back(std::stoi(line.substr(5)));
        return cells;
    }
};

TEST_F(PlacementTest, FleetsNeverTouchOverManySeeds) {
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Deal(1700000000u + seed * 7919u);
        const std::vector<int> outlines = Outlines();
        // ShipsBySlots reads 20 entries without checking, so a shorter list has to stop the test
        // here.
        ASSERT_EQ(outlines.size(), 20u);
        ExpectValidFleet(s.playerFleet, ShipsBySlots(outlines.data()));
        ExpectValidFleet(s.computerFleet, ShipsBySlots(s.computerFleetCells));
        EXPECT_EQ(s.placementPass, 2);
    }
}

TEST_F(PlacementTest, SameSeedDealsTheSameFleetsAndOutlines) {
    Deal(424242);
    const GameState first = s;
    const std::vector<int> firstOutlines = Outlines();
    Deal(424242);
    EXPECT_EQ(Outlines(), firstOutlines);
    EXPECT_EQ(0, std::memcmp(first.playerFleet, s.playerFleet, sizeof s.playerFleet));
    EXPECT_EQ(0, std::memcmp(first.computerFleet, s.computerFleet, sizeof s.computerFleet));
    EXPECT_EQ(0, std::memcmp(first.computerFleetCells, s.computerFleetCells, sizeof s.computerFleetCells));
}

TEST_F(PlacementTest, StartClearsTheOldGameButNotTheCounters) {
    Deal(1);
    MarkAt(s.playerMarks, 5) = MARK_HIT;
    MarkAt(s.computerMarks, 7) = MARK_MISS;
    s.playerShotCount = 12;
    s.computerShotCount = 30;
    s.computerShots[3] = 44;
    s.playerShots[0] = 7;
    s.gameOver = 1;
    s.playerWins = 2;
    s.hits3a = 1;  // not reset by the placement
    Deal(2);
    EXPECT_EQ(MarkAt(s.playerMarks, 5), 0);
    EXPECT_EQ(MarkAt(s.computerMarks, 7), 0);
    EXPECT_EQ(s.playerShotCount, 0);
    EXPECT_EQ(s.computerShotCount, 0);
    EXPECT_EQ(s.computerShots[3], -1);
    EXPECT_EQ(s.playerShots[0], -1);
    EXPECT_EQ(s.gameOver, 0);
    EXPECT_EQ(s.playerWins, 2);
    EXPECT_EQ(s.hits3a, 1);
}

// Hands out the generator's values, with extra values spliced in after a
// given number of draws.
class SplicedRandom final : public RandomSource {
public:
    SplicedRandom(std::uint32_t seed, int at, std::vector<int> extra) : at_(at), extra_(std::move(extra)) {
        crt_.Seed(seed);
    }
    // Ignores reseeding, so the sequence set up in the constructor runs on undisturbed.
    void Seed(std::uint32_t) override {}
    int Next() override {
        // Extra values don't advance drawn_, so they follow one another until used up; with at_ =
        // -1 the condition never holds.
        if (drawn_ == at_ && next_ < extra_.size()) return extra_[next_++];
        ++drawn_;
        return crt_.Next();
    }
    int Drawn() const { return drawn_ + static_cast<int>(next_); }

private:
    CrtRandom crt_;
    int at_;
    std::vector<int> extra_;
    int drawn_ = 0;
    std::size_t next_ = 0;
};

TEST_F(PlacementTest, RejectedCandidateLeavesNoTrace) {
    constexpr std::uint32_t SEED = 99;
    CrtRandom peek;
    peek.Seed(SEED);
    // This draw becomes the first cell of the player's four-cell ship. A separate generator reads
    // it, so the deals below still start at the beginning of the sequence.
    const int firstStart = peek.Next() % 100;

    const auto deal = [&](SplicedRandom& r) {
        // Both deals must start from the same state, or the second would meet the fleets of the
        // first.
        SetStartupValues(s);
        Engine e{s, window, r, window.clock};
        PlaceFleets(e);
        return Outlines();
    };
    SplicedRandom plain(SEED, -1, {});
    const std::vector<int> plainOutlines = deal(plain);
    const GameState expected = s;

    // After the four-cell ship, a three-cell candidate on its first cell:
    // it must be rejected and cost just its two draws.
    SplicedRandom spliced(SEED, 2, {firstStart, 0});
    EXPECT_EQ(deal(spliced), plainOutlines);
    EXPECT_EQ(spliced.Drawn(), plain.Drawn() + 2);
    EXPECT_EQ(0, std::memcmp(expected.playerFleet, s.playerFleet, sizeof s.playerFleet));
    EXPECT_EQ(0, std::memcmp(expected.computerFleet, s.computerFleet, sizeof s.computerFleet));
    EXPECT_EQ(0, std::memcmp(expected.computerFleetCells, s.computerFleetCells, sizeof s.computerFleetCells));
}

// The generator's values, except that the computer's pass opens with a
// four-cell ship from start 42, vertical.
class ForcedComputerShip final : public RandomSource {
public:
    explicit ForcedComputerShip(const GameState& s) : s_(s) { crt_.Seed(7); }
    void Seed(std::uint32_t) override {}
    int Next() override {
        // Watching the pass through the state reference shows when the computer's fleet begins.
        // The first two draws then are 42 as the start and 0 as the parity, after which the
        // generator takes over again.
        if (s_.placementPass == 1 && forced_ < 2) return forced_++ == 0 ? 42 : 0;
        return crt_.Next();
    }

private:
    const GameState& s_;
    CrtRandom crt_;
    int forced_ = 0;
};

TEST_F(PlacementTest, ComputerFleetCellsKeepRandomShipOrder) {
    ForcedComputerShip r(s);
    Engine e{s, window, r, window.clock};
    PlaceFleets(e);
    // The slots keep the order in which the ship grew, not ascending order.
    EXPECT_EQ(std::vector<int>(s.computerFleetCells, s.computerFleetCells + 4), (std::vector<int>{42, 41, 40, 43}));
    ExpectValidFleet(s.computerFleet, ShipsBySlots(s.computerFleetCells));
}

}  // namespace
}  // namespace shtormal
