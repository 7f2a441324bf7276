/*
 * Checks how changes of single cells become reports of shots, and which misses count as filled in
 * around a sunk ship and not as shots. Board stands in for the game's board: it applies a turn's
 * changes to its cells, tells ShotReports of those that alter a cell, then takes the reports. One
 * Board lasts through the turns of a case, so a ship wounded in one turn can sink in a later one.
 * The marks of a sinking come from a helper, and both grids are compared with the expected list at
 * the end.
 */
#include "ui/window/shot_reports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace shtormal::ui {

// Found by GoogleTest through the namespace of ShotReport, so it must stay in that namespace. The
// table of words is indexed by the result's value and has to follow the order of ShotResult.
void PrintTo(const ShotReport& r, std::ostream* os) {
    static const char* results[] = {"miss", "wounded", "sunk"};
    *os << (r.grid == Side::Player ? "player " : "computer ") << r.cell << " " << results[static_cast<int>(r.result)];
}

}  // namespace shtormal::ui

namespace shtormal::testing {
namespace {

using ui::ShotReport;
using ui::ShotReports;
using ui::ShotResult;

constexpr Side P = Side::Player;
constexpr Side C = Side::Computer;

struct Change {
    Side grid;
    int cell;
    Shot shot;
};

// The cells around a ship of these cells, as the game marks them when it
// sinks: every neighbour that is on the grid and not the ship's own.
std::vector<Change> surroundings(Side grid, std::initializer_list<int> ship) {
    std::vector<Change> marks;
    for (int c = 0; c < 100; ++c) {
        bool near = false, own = false;
        for (int s : ship) {
            own = own || c == s;
            // Tens and units are compared apart, so cells do not touch across an edge: 9 and 10
            // differ by one, but their units by nine. For the ship {0} this leaves 1, 10 and 11.
            near = near || (std::abs(c / 10 - s / 10) <= 1 && std::abs(c % 10 - s % 10) <= 1);
        }
        if (near && !own) marks.push_back({grid, c, Shot::Miss});
    }
    return marks;
}

// Keeps the order, so hits written on the left are told before the marks around the ship. The left
// operand must be spelled as a vector, since a bare braced list cannot stand beside an operator.
std::vector<Change> operator+(std::vector<Change> a, const std::vector<Change>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Turn {
    // In the order in which the board tells them.
    std::vector<Change> changes;
    std::vector<ShotReport> spoken;
};

struct ReportCase {
    const char* what;
    std::vector<Turn> turns;
    // The state after the last turn, not after each one.
    std::vector<std::pair<Side, int>> filledIn;
};

class Board {
public:
    std::vector<ShotReport> play(const Turn& turn) {
        // As the board does, only what changes is told.
        for (const Change& c : turn.changes) {
            // This is what keeps a real miss real. With 45 shot earlier, the sinking of 44 marks
            // 45 as a miss again; nothing changes, nothing is told, and 45 stays out of the
            // filled-in list.
            if (cells.at(c.grid, c.cell).shot == c.shot) continue;
            cells.at(c.grid, c.cell).shot = c.shot;
            reports.cellChanged(c.grid, c.cell, cells.at(c.grid, c.cell));
        }
        // Taken only when the whole turn is on the cells. A hit at 11 is told before the eight
        // marks around it, yet has to come out as sunk.
        return reports.take(cells);
    }
    ui::board::ShownCells cells;
    ShotReports reports;
};

TEST(ShotReportsTest, EachShotIsToldWithWhatItDidAndTheSquaresAroundASunkShipAreFilledIn) {
    // Where both hits of a ship fall in one turn, 44 is still reported as wounded and only 45, the
    // last, as sunk. The corner ship at 0 sinks without a single new mark, its three neighbours
    // having been shot before. A hit wiped to None before the reports are taken gives no report.
    const ReportCase cases[] = {
        {"a miss", {{{{C, 0, Shot::Miss}}, {{C, 0, ShotResult::Miss}}}}, {}},
        {"a hit on a longer ship", {{{{C, 11, Shot::Hit}}, {{C, 11, ShotResult::Wounded}}}}, {}},
        {"a one-cell ship sunk",
         {{std::vector<Change>{{C, 11, Shot::Hit}} + surroundings(C, {11}), {{C, 11, ShotResult::Sunk}}}},
         {{C, 0}, {C, 1}, {C, 2}, {C, 10}, {C, 12}, {C, 20}, {C, 21}, {C, 22}}},
        {"a ship in the corner",
         {{std::vector<Change>{{P, 99, Shot::Hit}} + surroundings(P, {99}), {{P, 99, ShotResult::Sunk}}}},
         {{P, 88}, {P, 89}, {P, 98}}},
        {"the computer sinks a ship in two hits, then misses",
         {{std::vector<Change>{{P, 44, Shot::Hit}, {P, 45, Shot::Hit}} + surroundings(P, {44, 45}) +
               std::vector<Change>{{P, 80, Shot::Miss}},
           {{P, 44, ShotResult::Wounded}, {P, 45, ShotResult::Sunk}, {P, 80, ShotResult::Miss}}}},
         {{P, 33}, {P, 34}, {P, 35}, {P, 36}, {P, 43}, {P, 46}, {P, 53}, {P, 54}, {P, 55}, {P, 56}}},
        {"a ship sunk over two turns",
         {{{{C, 44, Shot::Hit}}, {{C, 44, ShotResult::Wounded}}},
          {std::vector<Change>{{C, 54, Shot::Hit}} + surroundings(C, {44, 54}), {{C, 54, ShotResult::Sunk}}}},
         {{C, 33}, {C, 34}, {C, 35}, {C, 43}, {C, 45}, {C, 53}, {C, 55}, {C, 63}, {C, 64}, {C, 65}}},
        {"a miss beside a wounded ship is a shot",
         {{{{C, 44, Shot::Hit}}, {{C, 44, ShotResult::Wounded}}}, {{{C, 45, Shot::Miss}}, {{C, 45, ShotResult::Miss}}}},
         {}},
        {"a ship whose surroundings were all shot before sinks with its only hit",
         {{surroundings(C, {0}), {{C, 1, ShotResult::Miss}, {C, 10, ShotResult::Miss}, {C, 11, ShotResult::Miss}}},
          {{{C, 0, Shot::Hit}}, {{C, 0, ShotResult::Sunk}}}},
         {}},
        {"a real miss stays one when the ship beside it sinks later",
         {{{{C, 45, Shot::Miss}}, {{C, 45, ShotResult::Miss}}},
          {std::vector<Change>{{C, 44, Shot::Hit}} + surroundings(C, {44}), {{C, 44, ShotResult::Sunk}}}},
         {{C, 33}, {C, 34}, {C, 35}, {C, 43}, {C, 53}, {C, 54}, {C, 55}}},
        {"a new deal drops what was not told", {{{{C, 44, Shot::Hit}, {C, 44, Shot::None}}, {}}}, {}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        for (std::size_t t = 0; t < c.turns.size(); ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(board.play(c.turns[t]), c.turns[t].spoken);
        }
        // Goes over both grids entirely, so a cell filled in by mistake, or on the wrong side,
        // fails as well as a missing one.
        for (Side grid : {P, C})
            for (int cell = 0; cell < 100; ++cell) {
                bool expected = false;
                for (const auto& [g, x] : c.filledIn) expected = expected || (g == grid && x == cell);
                EXPECT_EQ(board.reports.filledIn(grid, cell), expected)
                    << (grid == P ? "player " : "computer ") << cell;
            }
    }
}

TEST(ShotReportsTest, ANewMarkOnAFilledInCellIsNoLongerFilledIn) {
    Board board;
    board.play({std::vector<Change>{{C, 11, Shot::Hit}} + surroundings(C, {11}), {}});
    ASSERT_TRUE(board.reports.filledIn(C, 0));
    // Clearing the cell, as a new deal does, must also clear its filled-in state.
    board.play({{{C, 0, Shot::None}}, {}});
    EXPECT_FALSE(board.reports.filledIn(C, 0));
}

TEST(ShotReportsTest, CoordinatesAreColumnLettersAndRowNumbers) {
    // The tens digit picks the letter and the units digit plus one is the number: 36 gives the
    // fourth letter and 7, so Г7. Ё is passed over too, which makes 64 Ж5.
    const std::pair<int, const char*> cases[] = {{0, "А1"},  {9, "А10"}, {14, "Б5"}, {36, "Г7"},
                                                 {64, "Ж5"}, {81, "И2"}, {90, "К1"}, {99, "К10"}};
    for (const auto& [cell, name] : cases) EXPECT_EQ(ui::cellCoordinate(cell), QString::fromUtf8(name)) << cell;
    // Й is not a column: after И comes К.
    EXPECT_EQ(ui::columnLetter(8), QString::fromUtf8("И"));
    EXPECT_EQ(ui::columnLetter(9), QString::fromUtf8("К"));
}

}  // namespace
}  // namespace shtormal::testing
