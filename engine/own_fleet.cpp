/*
 * Replaces the player's dealt fleet while placement is still offered. A single-ship move becomes a
 * complete candidate fleet and goes through the same routine as a full one, so the grid is
 * rewritten in one place. Checks come before the first write, so a refusal leaves state and view
 * untouched.
 */
#include "engine/own_fleet.h"

#include <cstring>

#include "engine/shown_cell.h"

namespace shtormal {

bool PlacementOffered(const GameState& s) {
    // A deal leaves both shot lists empty and placementPass at 2; the end of
    // a game resets placementPass, and the first shot fills a shot list.
    return s.started && !s.gameOver && s.placementPass == 2 && s.playerShotCount == 0 && s.computerShotCount == 0;
}

std::optional<Fleet> PlayerFleet(const GameState& s) { return FleetOfGrid(s.playerFleet); }

Placement PutPlayerFleet(Engine& e, const Fleet& fleet) {
    GameState& s = e.state;
    if (!PlacementOffered(s)) return {Placement::Outcome::NotOffered, {}};
    if (const FleetCheck check = CheckFleet(fleet); !check.Fits()) return {Placement::Outcome::BreaksRules, check};

    // The rewrite clears the grid, so the old one is kept to find what changed. Sliding a two-cell
    // ship from 34, 35 to 35, 36 tells 34, then 36, but not 35.
    Grid before;
    std::memcpy(before, s.playerFleet, sizeof before);
    std::memset(s.playerFleet, 0, sizeof s.playerFleet);
    // Each cell stores its ship's length, which the computer's turn reads as ship size.
    for (const ShipPosition& ship : fleet)
        for (int k = 0; k < ship.length; ++k) FleetAt(s.playerFleet, ship.CellOf(k)) = ship.length;

    for (int c = 0; c < CELL_COUNT; ++c)
        if (FleetAt(before, c) != 0 && FleetAt(s.playerFleet, c) == 0)
            e.view.CellChanged(Side::Player, c, ShownAt(s, Side::Player, c));
    for (const ShipPosition& ship : fleet) {
        for (int k = 0; k < ship.length; ++k) {
            const int c = ship.CellOf(k);
            if (FleetAt(before, c) == 0) e.view.CellChanged(Side::Player, c, ShownAt(s, Side::Player, c));
        }
    }
    return {Placement::Outcome::Placed, {}};
}

Placement MovePlayerShip(Engine& e, int ship, const ShipPosition& to) {
    if (!PlacementOffered(e.state)) return {Placement::Outcome::NotOffered, {}};
    std::optional<Fleet> fleet = PlayerFleet(e.state);
    if (!fleet) return {Placement::Outcome::NotOffered, {}};
    // The trial position goes into a copy, so a failed check needs no undoing.
    if (ship >= 0 && ship < FLEET_SHIPS) (*fleet)[static_cast<std::size_t>(ship)] = to;
    // Told as the moved ship's problem, whichever ship it meets.
    if (const FleetCheck check = CheckShip(*fleet, ship); !check.Fits())
        return {Placement::Outcome::BreaksRules, check};
    return PutPlayerFleet(e, *fleet);
}

}  // namespace shtormal
