#pragma once

#include <cstdint>

// Everything the game knows between two of the player's actions, as plain
// integers, flags and fixed arrays.
//
// A cell travels as its cell code: column * 10 + row.  The fleets are indexed
// [column][row] (so their flat position is the cell code), the mark grids
// [row][column].  A list is a fixed array with a separate count of used
// entries; -1 marks a free entry.
namespace shtormal {

constexpr std::int32_t MARK_HIT = 10;
constexpr std::int32_t MARK_MISS = 11;

// How the computer goes on after two or three hits on one ship; the values
// are the ones the state dump has always printed.
enum class HuntMode : std::int32_t {
    None = 0,
    ThreeCellTwoHits = 33,  // a three-cell ship, two cells hit, direction known
    FourCellTwoHits = 44,   // a four-cell ship, two cells hit
    FourCellThreeHits = 45  // a four-cell ship, three cells hit
};

constexpr int GRID_SIZE = 10;
constexpr int CELL_COUNT = 100;
constexpr int FLEET_CELLS = 20;
constexpr int SHOT_LIST_SIZE = 200;

using Grid = std::int32_t[GRID_SIZE][GRID_SIZE];

struct GameState {
    std::int32_t playerSunk;
    std::int32_t playerShotCount;
    std::int32_t hits2a, hits2b, hits2c;
    std::int32_t hits3a, hits3b;
    bool started;
    std::int32_t playerWins;
    std::int32_t computerWins;
    std::int32_t hits4;
    std::int32_t computerSunk;
    std::int32_t computerTarget;
    std::int32_t missCount;
    std::int32_t gameResult;
    std::int32_t placementPass;
    std::int32_t anchor;
    bool gameOver;
    std::int32_t computerShotCount;
    std::int32_t nextTarget;
    HuntMode huntMode;
    std::int32_t hitCells2a[5], hitCells2b[5], hitCells2c[5];
    std::int32_t hitCells3a[5], hitCells3b[5];
    std::int32_t hitCells4[5];
    // The computer's fleet cells by slot: 4; 3, 3; 2, 2, 2; 1, 1, 1, 1.
    std::int32_t computerFleetCells[FLEET_CELLS];
    std::int32_t computerShots[SHOT_LIST_SIZE];
    std::int32_t playerShots[SHOT_LIST_SIZE];
    std::int32_t targetHits[5];
    Grid computerFleet;  // [column][row]
    Grid playerFleet;    // [column][row]
    Grid playerMarks;    // [row][column]
    Grid computerMarks;  // [row][column]

    friend bool operator==(const GameState&, const GameState&) = default;
};

// The values set once, when the window opens.
void SetStartupValues(GameState& s);

// Between two games: the sunk counts, hit records, lists and the hunt start
// again; the score, the grids and the last result stay.
void ResetGame(GameState& s);

// Fleet entry of a cell code ([column][row]).
inline std::int32_t& FleetAt(Grid& fleet, int c) { return fleet[c / 10][c % 10]; }
inline std::int32_t FleetAt(const Grid& fleet, int c) { return fleet[c / 10][c % 10]; }
// Mark entry of a cell code ([row][column]).
inline std::int32_t& MarkAt(Grid& marks, int c) { return marks[c % 10][c / 10]; }
inline std::int32_t MarkAt(const Grid& marks, int c) { return marks[c % 10][c / 10]; }

inline bool IsCell(int c) { return c >= 0 && c < CELL_COUNT; }

}  // namespace shtormal
