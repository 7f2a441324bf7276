#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/fleet_rules.h"

// The player's own fleet, put by hand while the placement is offered: after
// a deal and before the first shot.  Only the player's fleet changes; the
// computer's fleet and every random draw stay as they were dealt.
namespace shtormal {

bool PlacementOffered(const GameState& s);

// The player's fleet as it lies now, in the fleet's order (see FleetOfGrid);
// nothing before the first deal.
std::optional<Fleet> PlayerFleet(const GameState& s);

// What became of a fleet the player put.
struct Placement {
    enum class Outcome {
        Placed,
        BreaksRules,  // check says what is wrong; nothing changed
        NotOffered,   // a shot has been fired, or no game is dealt; nothing changed
    };
    Outcome outcome = Outcome::NotOffered;
    FleetCheck check;
    bool Placed() const { return outcome == Outcome::Placed; }
};

// Puts the player's fleet.  The cells that change are told once the whole
// fleet is stored: first the cells that hold no ship any more, in cell
// order, then the new ships' cells, ship after ship.
Placement PutPlayerFleet(Engine& e, const Fleet& fleet);
// Moves or turns one ship, the others staying.  ship is its index in
// PlayerFleet's order, which a move may change (ships of one length go by
// their first cells); a problem is told as the moved ship's.
Placement MovePlayerShip(Engine& e, int ship, const ShipPosition& to);

}  // namespace shtormal
