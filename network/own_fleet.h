#pragma once

#include <array>

#include "engine/game_view.h"
#include "network/commitment.h"
#include "network/messages.h"

// This side's fleet in one game: committed to, answering the friend's shots
// with the openings that prove each answer, and opened whole at the end.
namespace shtormal::network {

class OwnFleet {
public:
    explicit OwnFleet(const FleetSecret& secret);

    const FleetCommitment& Commitment() const { return commitment_; }
    // The friend knows what this cell holds: it has fired at it, or it was
    // opened as water around a sunk ship.
    bool Known(int cell) const { return known_[cell]; }
    // The answer to the friend's shot at a cell the friend does not know;
    // the shot is recorded.  A ship whose last cell is hit is sunk: the
    // answer names its cells and opens the water around it.
    Answer AnswerShot(int cell);
    int ShipsSunk() const { return shipsSunk_; }
    bool AllSunk() const { return shipsSunk_ >= FLEET_SHIPS; }
    FleetOpening Opening() const { return OpenFleet(secret_); }
    // The cell on this side's grid: the ship, and the friend's shot or the
    // water opened around a sunk ship.
    CellShows Shows(int cell) const;

private:
    FleetSecret secret_;
    FleetCommitment commitment_;
    std::array<bool, CELL_COUNT> known_{};
    std::array<bool, CELL_COUNT> hit_{};
    int shipsSunk_ = 0;
};

}  // namespace shtormal::network
