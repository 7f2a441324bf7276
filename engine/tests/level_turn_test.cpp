#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/computer_turn.h"
#include "engine/fleet_rules.h"
#include "engine/game.h"
#include "engine/neighbours.h"
#include "engine/placement.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

// What the computer's turn shows on the player's grid, call by call.
struct Shown {
    bool cue = false;  // the ship-lost sound; otherwise a cell's mark
    int cell = -1;
    Shot shot = Shot::None;
};

class TurnWatcher final : public GameView {
public:
    std::vector<Shown> shown;

    void ShowEmptyGrids() override {}
    void CellChanged(Side grid, int cell, CellShows shows) override {
        if (grid == Side::Player && shows.shot != Shot::None) shown.push_back({false, cell, shows.shot});
    }
    void ShowMessage(const std::string&) override {}
    void EnableStart(bool) override {}
    void UpdateWindow() override {}
    bool AskToContinue() override { return false; }
    void PlaySound(Cue cue) override {
        if (cue == Cue::ShipLost) shown.push_back({true});
    }
    void GameWon(int) override {}
    void RunWelcome() override {}
    void ShowBoard() override {}
};

class FixedClock final : public Clock {
public:
    std::int64_t seconds = 0;
    std::int64_t Now() override { return seconds; }
};

// Where a ship may lie by the rules alone, worked out afresh from the
// referee's knowledge: the water the computer has seen, the ships it has
// sunk, and every hit it has made.  A cell can hold a ship when some ship
// still afloat fits over it without covering water or a sunk ship and
// without touching a hit it leaves out.
class Referee {
public:
    explicit Referee(const Fleet& fleet) : fleet_(fleet) {}

    std::array<int, CELL_COUNT> marks{};  // 0, MARK_HIT, MARK_MISS, as the turn showed them
    std::vector<int> hitOrder;

    bool Sunk(int ship) const {
        const ShipPosition& p = fleet_[static_cast<std::size_t>(ship)];
        for (int k = 0; k < p.length; ++k)
            if (marks[static_cast<std::size_t>(p.CellOf(k))] != MARK_HIT) return false;
        return true;
    }
    int SunkCount() const {
        int n = 0;
        for (int k = 0; k < FLEET_SHIPS; ++k) n += Sunk(k) ? 1 : 0;
        return n;
    }

    bool ShipCanBeAt(int cell) const {
        for (int k = 0; k < FLEET_SHIPS; ++k) {
            if (Sunk(k)) continue;
            for (const ShipPosition& q : PlacementsOver(cell, FLEET_LENGTHS[static_cast<std::size_t>(k)]))
                if (Fits(q)) return true;
        }
        return false;
    }

    // The hits next to each other, through sides or corners, that take in
    // the lowest hit of a ship not sunk yet: what the computer sees of the
    // first wounded ship.  Empty while no ship is wounded.
    std::vector<int> FirstWoundedHits() const {
        std::vector<int> hits;
        for (int c = 0; c < CELL_COUNT && hits.empty(); ++c)
            if (Wounded(c)) hits.push_back(c);
        for (std::size_t i = 0; i < hits.size(); ++i)
            for (int x : RingNeighbours(hits[i]))
                if (Wounded(x) && std::find(hits.begin(), hits.end(), x) == hits.end()) hits.push_back(x);
        return hits;
    }
    // Some straight placement over the cell takes in all these hits.
    static bool InLineWith(const std::vector<int>& hits, int cell) {
        for (int length = 2; length <= 4; ++length) {
            for (const ShipPosition& q : PlacementsOver(cell, length)) {
                if (std::all_of(hits.begin(), hits.end(), [&q](int h) { return q.Covers(h); })) return true;
            }
        }
        return false;
    }

private:
    // Every straight placement of this length on the board over the cell.
    static std::vector<ShipPosition> PlacementsOver(int cell, int length) {
        std::vector<ShipPosition> over;
        for (int k = 0; k < length; ++k) {
            for (const ShipPosition q : {ShipPosition{cell / 10, cell % 10 - k, Heading::Down, length},
                                         ShipPosition{cell / 10 - k, cell % 10, Heading::Across, length}})
                if (q.OnBoard()) over.push_back(q);
        }
        return over;
    }

    bool Wounded(int c) const {
        const int ship = ShipOnCell(fleet_, c);
        return ship >= 0 && marks[static_cast<std::size_t>(c)] == MARK_HIT && !Sunk(ship);
    }

    bool Fits(const ShipPosition& q) const {
        for (int k = 0; k < q.length; ++k) {
            const int c = q.CellOf(k);
            if (marks[static_cast<std::size_t>(c)] == MARK_MISS) return false;
            const int ship = ShipOnCell(fleet_, c);
            if (ship >= 0 && marks[static_cast<std::size_t>(c)] == MARK_HIT && Sunk(ship)) return false;
            for (int x : RingNeighbours(c))
                if (marks[static_cast<std::size_t>(x)] == MARK_HIT && !q.Covers(x)) return false;
        }
        return true;
    }

    Fleet fleet_;
};

struct LevelGames {
    Level level;
    int games;
};

void PrintTo(const LevelGames& c, std::ostream* os) { *os << LevelName(c.level); }

class LevelTurnTest : public ::testing::TestWithParam<LevelGames> {};

// Whole games of the computer alone against dealt fleets, every call of
// every turn checked against the rules: a shot goes to a cell never fired
// at nor marked; a hit that sinks a ship is followed by the ship-lost sound
// and the water around it, marked exactly as the normal hunt marks it; a
// turn ends with a miss or the tenth sinking.  The strong computer never
// fires where no ship can be, and while a ship is wounded fires only in
// line with its hits.
TEST_P(LevelTurnTest, EveryShotKeepsTheLevelsRules) {
    const LevelGames& c = GetParam();
    for (int game = 0; game < c.games; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        GameState state{};
        TurnWatcher view;
        CrtRandom random;
        FixedClock clock;
        clock.seconds = 1600000000 + game * 7919;
        Engine engine{state, view, random, clock, c.level, c.level};
        SetStartupValues(state);
        state.started = true;
        StartPlacement(engine);
        PlaceFleets(engine);
        const std::optional<Fleet> fleet = FleetOfGrid(state.playerFleet);
        ASSERT_TRUE(fleet);
        Referee referee(*fleet);

        for (int turn = 0; referee.SunkCount() < 10; ++turn) {
            ASSERT_LT(turn, 100);
            view.shown.clear();
            ComputerTurn(engine);
            std::size_t i = 0;
            bool missed = false;
            while (i < view.shown.size()) {
                ASSERT_FALSE(missed) << "the turn went on after a miss";
                const Shown shot = view.shown[i++];
                ASSERT_FALSE(shot.cue);
                ASSERT_EQ(referee.marks[static_cast<std::size_t>(shot.cell)], 0) << "a second shot at " << shot.cell;
                if (c.level == Level::Strong) {
                    EXPECT_TRUE(referee.ShipCanBeAt(shot.cell)) << "no ship can be at " << shot.cell;
                    if (const std::vector<int> hits = referee.FirstWoundedHits(); !hits.empty()) {
                        EXPECT_TRUE(Referee::InLineWith(hits, shot.cell))
                            << shot.cell << " is off the line of the wounded ship at " << hits[0];
                    }
                }
                const int ship = ShipOnCell(*fleet, shot.cell);
                ASSERT_EQ(shot.shot, ship >= 0 ? Shot::Hit : Shot::Miss) << shot.cell;
                referee.marks[static_cast<std::size_t>(shot.cell)] = ship >= 0 ? MARK_HIT : MARK_MISS;
                if (ship < 0) {
                    missed = true;
                    continue;
                }
                referee.hitOrder.push_back(shot.cell);
                if (!referee.Sunk(ship)) continue;
                ASSERT_LT(i, view.shown.size());
                EXPECT_TRUE(view.shown[i++].cue) << "the ship-lost sound after the sinking hit";
                std::vector<int> cells;  // in the order they were hit
                for (int h : referee.hitOrder)
                    if (ShipOnCell(*fleet, h) == ship) cells.push_back(h);
                std::vector<int> water;
                if (cells.size() == 1) {
                    const RingList ring = RingNeighbours(cells[0]);
                    water.assign(ring.begin(), ring.end());
                } else {
                    water = ShipSurroundings(cells.data(), static_cast<int>(cells.size()));
                }
                for (int x : water) {
                    ASSERT_LT(i, view.shown.size());
                    const Shown mark = view.shown[i++];
                    EXPECT_FALSE(mark.cue);
                    EXPECT_EQ(mark.cell, x);
                    EXPECT_EQ(mark.shot, Shot::Miss);
                    referee.marks[static_cast<std::size_t>(x)] = MARK_MISS;
                }
            }
            EXPECT_TRUE(missed || referee.SunkCount() == 10) << "a turn ends with a miss or the tenth sinking";
            EXPECT_EQ(state.computerSunk, referee.SunkCount());
        }
        EXPECT_EQ(state.nextTarget, -1) << "the normal hunt's fields are left alone";
        EXPECT_EQ(state.huntMode, HuntMode::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTurnTest,
                         ::testing::Values(LevelGames{Level::Easy, 40}, LevelGames{Level::Strong, 40}),
                         [](const auto& info) { return std::string(LevelName(info.param.level)); });

// The same seed gives the same game: every choice is drawn from the game's
// own generator.
TEST(LevelTurn, TheSameSeedPlaysTheSameGame) {
    for (Level level : {Level::Easy, Level::Strong}) {
        std::string traces[2];
        for (std::string& trace : traces) {
            std::ostringstream out;
            testing::TestWindow window(out, 1700000000);
            window.engine.chosenLevel = level;
            window.Open();
            window.PressStart();
            for (int c = 0; c < CELL_COUNT && !window.state.gameOver; ++c) window.ClickCell(c % 10, c / 10);
            trace = out.str();
        }
        EXPECT_EQ(traces[0], traces[1]) << LevelName(level);
        EXPECT_NE(traces[0].find("hit player"), std::string::npos);
    }
}

TEST(LevelTurn, TheChosenLevelPlaysFromTheNextDeal) {
    std::ostringstream out;
    testing::RecordingView view(out);
    CrtRandom random;
    SteppingClock clock(1700000000);
    Game game(view, random, clock);
    game.WindowOpened();
    game.PressStart();
    EXPECT_EQ(game.LevelInPlay(), Level::Normal);
    game.ShootAt(0);
    game.ChooseLevel(Level::Strong);
    EXPECT_EQ(game.ChosenLevel(), Level::Strong);
    EXPECT_EQ(game.LevelInPlay(), Level::Normal) << "the game under way keeps its level";
    game.NewGame();
    EXPECT_EQ(game.LevelInPlay(), Level::Strong);
    game.ChooseLevel(Level::Easy);
    game.PressStart();
    EXPECT_EQ(game.LevelInPlay(), Level::Easy);
}

}  // namespace
}  // namespace shtormal
