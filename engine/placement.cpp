/*
 * Deals both fleets by drawing random ships and rejecting those that overlap or touch an earlier
 * one. StartPlacement seeds the generator and must run before PlaceFleets, which fills the
 * player's fleet and then the computer's from the same random sequence. Rejected ships use up
 * draws too, so changing the number or order of draws changes every later ship of the deal.
 */
#include "engine/placement.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/cell_list.h"
#include "engine/neighbours.h"
#include "engine/shown_cell.h"

namespace shtormal {
namespace {

// The lengths add up to FLEET_CELLS, and their order fixes the slots in computerFleetCells.
constexpr int SHIP_LENGTHS[10] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};

void PlaceOneFleet(Engine& e) {
    GameState& s = e.state;
    Grid& fleet = s.placementPass == 0 ? s.playerFleet : s.computerFleet;
    // The fleet's cells by slot, and the water around each placed ship; no
    // ship may touch a cell of either.
    std::int32_t fleetCells[FLEET_CELLS];
    Fill(fleetCells, -1);
    std::int32_t fleetCellCount = 0;
    std::int32_t buffer[CELL_COUNT];
    std::int32_t bufferCount = 0;
    // Side indexes of the two lists, so that membership costs one look-up.
    bool forbidden[CELL_COUNT] = {};
    bool buffered[CELL_COUNT] = {};

    for (int length : SHIP_LENGTHS) {
        for (;;) {
            const ShipCells ship = RandomShip(e, length - 1);
            // The ship's water is added before the ship is accepted; this mark lets a rejection
            // undo just this attempt's entries and keep those of earlier ships.
            const std::int32_t bufferBefore = bufferCount;
            for (int i = 0; i < length; ++i) {
                for (int x : RingNeighbours(ship[i])) {
                    if (buffered[x] || std::find(ship.begin(), ship.begin() + length, x) != ship.begin() + length)
                        continue;
                    Append(buffer, bufferCount, x);
                    buffered[x] = true;
                }
            }
            bool rejected = false;
            for (int i = 0; i < length && !rejected; ++i) rejected = forbidden[ship[i]];
            if (rejected) {
                for (std::int32_t i = bufferBefore; i < bufferCount; ++i) buffered[buffer[i]] = false;
                bufferCount = bufferBefore;
                continue;
            }
            for (int i = 0; i < length; ++i) {
                const int c = ship[i];
                forbidden[c] = true;
                Append(fleetCells, fleetCellCount, c);
                // The fleet stores the ship's length, which ComputerTurn reads back as its size; 0
                // is water.
                FleetAt(fleet, c) = length;
            }
            // Water becomes forbidden only once the ship is accepted, so later ships cannot touch
            // it.
            for (std::int32_t i = bufferBefore; i < bufferCount; ++i) forbidden[buffer[i]] = true;
            break;
        }
    }

    if (s.placementPass == 0) {
        for (int c : fleetCells) e.view.CellChanged(Side::Player, c, ShownAt(s, Side::Player, c));
    } else {
        std::copy(std::begin(fleetCells), std::end(fleetCells), s.computerFleetCells);
    }
}

}  // namespace

void StartPlacement(Engine& e) {
    e.random.Seed(static_cast<std::uint32_t>(e.clock.Now()));
    e.state.placementPass = 0;
    // PlaceFleets clears the computerShots entries but not this count.
    e.state.computerShotCount = 0;
    e.state.gameOver = false;
}

void PlaceFleets(Engine& e) {
    GameState& s = e.state;
    std::memset(s.playerFleet, 0, sizeof s.playerFleet);
    std::memset(s.computerFleet, 0, sizeof s.computerFleet);
    std::memset(s.playerMarks, 0, sizeof s.playerMarks);
    std::memset(s.computerMarks, 0, sizeof s.computerMarks);
    s.playerShotCount = 0;
    Fill(s.playerShots, -1);
    Fill(s.computerShots, -1);

    // placementPass is also what PlaceOneFleet reads to choose the fleet, and it is left at 2.
    for (s.placementPass = 0; s.placementPass < 2; ++s.placementPass) PlaceOneFleet(e);
}

// Returns last + 1 cells in order of growth, not sorted, with -1 in the unused entries. A vertical
// four-cell ship from 42 takes 42, 41, 40, meets row 0 and ends with 43. With at most four cells
// on a board of ten, the turn cannot run off the far side.
ShipCells RandomShip(Engine& e, int last) {
    ShipCells cells{-1, -1, -1, -1};
    const int start = e.random.Next() % 100;
    const int parity = e.random.Next() % 2;
    // Grow towards row 0 (vertical) or column 0 (horizontal); at the edge
    // continue on the far side of start.
    const int step = parity == 0 ? 1 : 10;
    int cell = start;
    bool turned = false;
    for (int i = 0; i <= last && i < 4; ++i) {
        cells[i] = cell;
        const bool atEdge = parity == 0 ? cell % 10 == 0 : cell - 10 < 0;
        if (turned) {
            cell += step;
        } else if (atEdge) {
            turned = true;
            cell = start + step;
        } else {
            cell -= step;
        }
    }
    return cells;
}

}  // namespace shtormal
