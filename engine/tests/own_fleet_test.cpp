#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/testing/recording_view.h"

namespace shtormal {
namespace {

constexpr Heading ACROSS = Heading::Across;
constexpr Heading DOWN = Heading::Down;

// A fleet that keeps the rules, in the order FleetOfGrid reads a grid back.
//   column 0: 4 cells (rows 0-3)  columns 2, 4: 3 (rows 0-2)
//   column 6: 2 (rows 0-1) and 2 (rows 4-5)  column 8: 2 (rows 0-1)
//   one-cell ships at (0,6), (2,8), (4,6), (8,8)
Fleet OwnFleet() {
    return {{{0, 0, DOWN, 4},
             {2, 0, DOWN, 3},
             {4, 0, DOWN, 3},
             {6, 0, DOWN, 2},
             {6, 4, DOWN, 2},
             {8, 0, DOWN, 2},
             {0, 6, DOWN, 1},
             {2, 8, DOWN, 1},
             {4, 6, DOWN, 1},
             {8, 8, DOWN, 1}}};
}

// The generator the game deals from, with a count of its draws.
class CountedRandom final : public RandomSource {
public:
    int draws = 0;
    void Seed(std::uint32_t seed) override { crt_.Seed(seed); }
    int Next() override {
        ++draws;
        return crt_.Next();
    }

private:
    CrtRandom crt_;
};

class OwnFleetTest : public ::testing::Test {
protected:
    std::ostringstream out;
    testing::RecordingView view{out};
    CountedRandom random;
    SteppingClock clock{1700000000};
    Game game{view, random, clock};

    void SetUp() override {
        game.WindowOpened();
        game.PressStart();
        out.str("");
    }

    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        out.str("");
        return lines;
    }

    std::set<int> ShipCells(const Grid& grid) const {
        std::set<int> cells;
        for (int c = 0; c < CELL_COUNT; ++c)
            if (FleetAt(grid, c) != 0) cells.insert(c);
        return cells;
    }
};

TEST_F(OwnFleetTest, PuttingAFleetChangesThePlayersFleetAndNothingElse) {
    const GameState dealt = game.State();
    const int drawsAtTheDeal = random.draws;
    const std::set<int> before = ShipCells(dealt.playerFleet);

    const Placement placed = game.PutFleet(OwnFleet());
    ASSERT_TRUE(placed.Placed());
    EXPECT_EQ(game.PlayerFleet(), OwnFleet());
    EXPECT_EQ(random.draws, drawsAtTheDeal) << "no draw";

    GameState expected = dealt;
    std::memcpy(expected.playerFleet, game.State().playerFleet, sizeof expected.playerFleet);
    EXPECT_TRUE(expected == game.State()) << "the computer's fleet, the shot lists and the rest stay as dealt";

    // The cells the ships left, in cell order, then the new ships' cells
    // that held no ship, ship after ship.
    const std::set<int> after = ShipCells(game.State().playerFleet);
    std::vector<std::string> expectedLines;
    for (int c : before)
        if (!after.count(c)) expectedLines.push_back("empty " + std::to_string(c));
    for (const ShipPosition& ship : OwnFleet())
        for (int k = 0; k < ship.length; ++k)
            if (!before.count(ship.CellOf(k))) expectedLines.push_back("ship " + std::to_string(ship.CellOf(k)));
    EXPECT_EQ(TakeLines(), expectedLines);
}

TEST_F(OwnFleetTest, AFleetThatBreaksTheRulesChangesNothing) {
    const GameState dealt = game.State();
    Fleet fleet = OwnFleet();
    fleet[9] = {7, 3, DOWN, 1};  // at a corner of the two-cell ship on rows 4-5 of column 6
    const Placement refused = game.PutFleet(fleet);
    EXPECT_EQ(refused.outcome, Placement::Outcome::BreaksRules);
    EXPECT_EQ(refused.check, (FleetCheck{FleetProblem::Touches, 9, 4, true}));
    EXPECT_TRUE(dealt == game.State());
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(OwnFleetTest, MovingOneShipTellsOnlyTheCellsThatChange) {
    ASSERT_TRUE(game.PutFleet(OwnFleet()).Placed());
    TakeLines();
    // The last one-cell ship from (8, 8) to (9, 9), beside its old place,
    // which it leaves.
    const Placement moved = game.MoveShip(9, {9, 9, DOWN, 1});
    ASSERT_TRUE(moved.Placed());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"empty 88", "ship 99"}));
    // The three-cell ship of column 4 turned across: (4, 0) to (6, 0) meets
    // the two-cell ship there.
    const Placement turned = game.MoveShip(2, game.PlayerFleet()->at(2).Turned());
    EXPECT_EQ(turned.outcome, Placement::Outcome::BreaksRules);
    EXPECT_EQ(turned.check, (FleetCheck{FleetProblem::Overlaps, 2, 3}));
    // At the bottom edge, turned down off the board.
    const Placement offBoard = game.MoveShip(0, {0, 7, DOWN, 4});
    EXPECT_EQ(offBoard.check, (FleetCheck{FleetProblem::OffBoard, 0}));
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(game.PlayerFleet()->at(9), (ShipPosition{9, 9, DOWN, 1}));
}

TEST_F(OwnFleetTest, OfferedFromADealUntilTheFirstShot) {
    EXPECT_TRUE(game.PlacementOffered());
    game.ShootAt(0);
    EXPECT_FALSE(game.PlacementOffered());
    const GameState shot = game.State();
    EXPECT_EQ(game.PutFleet(OwnFleet()).outcome, Placement::Outcome::NotOffered);
    EXPECT_EQ(game.MoveShip(9, {9, 9, DOWN, 1}).outcome, Placement::Outcome::NotOffered);
    EXPECT_TRUE(shot == game.State());
    game.NewGame();
    EXPECT_TRUE(game.PlacementOffered()) << "every deal offers it again";
}

TEST(OwnFleet, NotOfferedBeforeTheFirstDealNorAfterTheLastGame) {
    std::ostringstream out;
    testing::RecordingView view{out};
    CrtRandom random;
    SteppingClock clock{1700000000};
    Game game{view, random, clock};
    game.WindowOpened();
    EXPECT_FALSE(game.PlacementOffered());
    EXPECT_EQ(game.PutFleet(OwnFleet()).outcome, Placement::Outcome::NotOffered);
    EXPECT_EQ(game.PlayerFleet(), std::nullopt);
    game.PressStart();
    // A whole game, then "no" to the question.
    for (int c = 0; c < CELL_COUNT && !game.Over(); ++c) game.ShootAt(c);
    ASSERT_TRUE(game.Over());
    EXPECT_FALSE(game.PlacementOffered());
    EXPECT_EQ(game.PutFleet(OwnFleet()).outcome, Placement::Outcome::NotOffered);
}

// The computer's hunt and the end of the game work on the fleet put by hand
// as on a dealt one: every ship the computer hits is one of the new ones.
TEST_F(OwnFleetTest, TheComputerHuntsTheFleetPutByHand) {
    ASSERT_TRUE(game.PutFleet(OwnFleet()).Placed());
    std::set<int> own;
    for (const ShipPosition& ship : OwnFleet())
        for (int k = 0; k < ship.length; ++k) own.insert(ship.CellOf(k));
    TakeLines();
    for (int c = CELL_COUNT - 1; c >= 0 && !game.Over(); --c) game.ShootAt(c);
    ASSERT_TRUE(game.Over());
    for (const std::string& line : TakeLines())
        if (line.rfind("hit player ", 0) == 0) {
            EXPECT_TRUE(own.count(std::stoi(line.substr(11)))) << line;
        }
}

}  // namespace
}  // namespace shtormal
