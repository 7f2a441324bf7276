#pragma once

#include <cstdint>

// Everything the game knows, as plain 32-bit integers and fixed arrays.
//
// A cell travels as its cell code: column * 10 + row.  The fleets are indexed
// [column][row] (so their flat position is the cell code), the mark grids
// [row][column].  A list is a fixed array with a separate count of used
// entries; -1 marks a free entry.
namespace shtormal {

constexpr std::int32_t MARK_HIT = 10;
constexpr std::int32_t MARK_MISS = 11;

constexpr std::int32_t HUNT_NONE = 0;
constexpr std::int32_t HUNT_THREE_2HITS = 33;
constexpr std::int32_t HUNT_FOUR_2HITS = 44;
constexpr std::int32_t HUNT_FOUR_3HITS = 45;

constexpr int GRID_SIZE = 10;
constexpr int CELL_COUNT = 100;
constexpr int FLEET_CELLS = 20;
constexpr int SHOT_LIST_SIZE = 200;
constexpr int RECORD_COUNT_IN_STATE = 9;

using Grid = std::int32_t[GRID_SIZE][GRID_SIZE];

struct GameState {
    std::int32_t playerSunk;
    std::int32_t playerShotCount;
    std::int32_t hits2a, hits2b, hits2c;
    std::int32_t hits3a, hits3b;
    std::int32_t started;
    std::int32_t playerWins;
    std::int32_t computerWins;
    std::int32_t hits4;
    std::int32_t computerSunk;
    std::int32_t computerTarget;
    std::int32_t surroundingsCount;
    std::int32_t missCount;
    std::int32_t gameResult;
    std::int32_t placementPass;
    std::int32_t anchor;
    std::int32_t gameOver;
    std::int32_t computerShotCount;
    std::int32_t nextTarget;
    std::int32_t huntMode;
    std::int32_t shipCells[FLEET_CELLS];
    std::int32_t hitCells2a[5], hitCells2b[5], hitCells2c[5];
    std::int32_t hitCells3a[5], hitCells3b[5];
    std::int32_t hitCells4[5];
    std::int32_t neighbourRing[8];
    std::int32_t neighbourCross[4];
    std::int32_t forbiddenCells[CELL_COUNT];
    std::int32_t computerFleetCells[FLEET_CELLS];
    std::int32_t surroundings[CELL_COUNT];
    std::int32_t computerShots[SHOT_LIST_SIZE];
    std::int32_t playerShots[SHOT_LIST_SIZE];
    std::int32_t targetHits[5];
    std::int32_t recordResults[RECORD_COUNT_IN_STATE];
    Grid computerFleet;  // [column][row]
    Grid playerFleet;    // [column][row]
    Grid playerMarks;    // [row][column]
    Grid computerMarks;  // [row][column]
};

// The values the window sets once, when it opens.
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
