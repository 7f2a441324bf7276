#pragma once

#include <array>
#include <optional>

#include "engine/game_view.h"
#include "network/ending.h"
#include "network/messages.h"

// The friend's fleet in one game, as this side learns it: its commitment,
// then every answer to this side's shots and, at the end, the whole fleet
// opened, each checked against the commitment and the rules of a fleet.
// A check that fails gives the cheat it shows.
namespace shtormal::network {

class FriendFleet {
public:
    explicit FriendFleet(const FleetCommitment& commitment) : commitment_(commitment) {}

    enum class Cell : std::uint8_t { Unknown, Water, Ship };
    Cell At(int cell) const { return cells_[cell]; }
    bool Known(int cell) const { return cells_[cell] != Cell::Unknown; }
    bool SunkAt(int cell) const { return sunk_[cell]; }

    // The friend's answer to this side's shot at shotCell.  Nothing when it
    // holds, and then it is recorded; otherwise what it shows.
    std::optional<Ending> TakeAnswer(int shotCell, const Answer& answer);
    // The friend's whole fleet at the end: it must open every commitment,
    // agree with every answer and be a fleet of the rules.
    std::optional<Ending> TakeOpening(const FleetOpening& opening) const;

    int ShipsSunk() const { return shipsSunk_; }
    bool AllSunk() const { return shipsSunk_ >= FLEET_SHIPS; }
    // The cell on the friend's grid: a hit, or water opened.
    CellShows Shows(int cell) const;

private:
    std::optional<Ending> TakeHit(int cell, const Answer& answer);
    std::optional<Ending> TakeSinking(int cell, const std::vector<int>& line, const Answer& answer);
    std::optional<Ending> MarkWater(int cell);
    std::optional<Ending> CheckShipsAfloat() const;
    // The ship cells hit and not yet sunk.
    FleetCells HitsAfloat() const;

    FleetCommitment commitment_;
    std::array<Cell, CELL_COUNT> cells_{};
    std::array<bool, CELL_COUNT> sunk_{};
    std::array<int, LONGEST_SHIP + 1> sunkOfLength_{};
    int shipsSunk_ = 0;
    int waterCells_ = 0;
    int shipCells_ = 0;
};

}  // namespace shtormal::network
