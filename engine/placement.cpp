#include "placement.h"

#include <cstring>

#include "cell_list.h"
#include "neighbours.h"

namespace shtormal {
namespace {

constexpr int SHIP_LENGTHS[10] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};

void PlaceOneFleet(Engine& e) {
    GameState& s = e.state;
    Grid& fleet = s.placementPass == 0 ? s.playerFleet : s.computerFleet;
    std::int32_t forbiddenCount = 0;
    std::int32_t bufferCount = 0;
    std::int32_t fleetCellCount = 0;
    // Side indexes of the two lists, so that membership costs one look-up.
    bool forbidden[CELL_COUNT] = {};
    bool buffered[CELL_COUNT] = {};

    for (int length : SHIP_LENGTHS) {
        for (;;) {
            RandomShip(e, length - 1);
            const std::int32_t bufferBefore = bufferCount;
            for (int i = 0; i < length; ++i) {
                RingNeighbours(s, s.shipCells[i]);
                for (int x : s.neighbourRing) {
                    if (buffered[x] || InList(s.shipCells, length, x)) continue;
                    Append(s.surroundings, bufferCount, x);
                    buffered[x] = true;
                }
            }
            bool rejected = false;
            for (int i = 0; i < length && !rejected; ++i) rejected = forbidden[s.shipCells[i]];
            if (rejected) {
                for (std::int32_t i = bufferBefore; i < bufferCount; ++i) buffered[s.surroundings[i]] = false;
                bufferCount = bufferBefore;
                continue;
            }
            for (int i = 0; i < length; ++i) {
                const int c = s.shipCells[i];
                Append(s.forbiddenCells, forbiddenCount, c);
                forbidden[c] = true;
                Append(s.computerFleetCells, fleetCellCount, c);
                FleetAt(fleet, c) = length;
            }
            for (std::int32_t i = bufferBefore; i < bufferCount; ++i) {
                const int x = s.surroundings[i];
                if (forbidden[x]) continue;
                Append(s.forbiddenCells, forbiddenCount, x);
                forbidden[x] = true;
            }
            break;
        }
    }

    if (s.placementPass == 0)
        for (int c : s.computerFleetCells) e.view.CellChanged(Side::Player, c, CellMark::Ship);
}

}  // namespace

void StartPlacement(Engine& e) {
    e.random.Seed(static_cast<std::uint32_t>(e.clock.Now()));
    e.state.placementPass = 0;
    e.state.computerShotCount = 0;
    e.state.gameOver = 0;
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

    for (s.placementPass = 0; s.placementPass < 2; ++s.placementPass) PlaceOneFleet(e);
}

void RandomShip(Engine& e, int last) {
    GameState& s = e.state;
    const int start = e.random.Next() % 100;
    const int parity = e.random.Next() % 2;
    // Grow towards row 0 (vertical) or column 0 (horizontal); at the edge
    // continue on the far side of start.
    const int step = parity == 0 ? 1 : 10;
    int cell = start;
    bool turned = false;
    for (int i = 0; i <= last; ++i) {
        s.shipCells[i] = cell;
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
}

}  // namespace shtormal
