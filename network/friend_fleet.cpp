#include "network/friend_fleet.h"

#include <algorithm>

#include "engine/neighbours.h"
#include "network/commitment.h"

namespace shtormal::network {
namespace {

Ending Cheat(EndReason reason, int cell) { return Ending{reason, cell}; }

Ending Illegal(FleetProblem problem, int cell) {
    Ending e{EndReason::IllegalFleet, cell};
    e.fleetProblem = problem;
    return e;
}

}  // namespace

std::optional<Ending> FriendFleet::MarkWater(int cell) {
    if (cells_[cell] == Cell::Water) return std::nullopt;
    cells_[cell] = Cell::Water;
    // More water than a fleet leaves: fewer than twenty ship cells.
    if (++waterCells_ > CELL_COUNT - FLEET_CELLS) return Illegal(FleetProblem::WrongLength, cell);
    return std::nullopt;
}

std::optional<Ending> FriendFleet::TakeAnswer(int shotCell, const Answer& answer) {
    if (answer.cell != shotCell) return Cheat(EndReason::UnexpectedMessage, answer.cell);
    const bool ship = answer.outcome != Outcome::Miss;
    switch (CheckCellOpening(commitment_.cells[shotCell], shotCell, ship, answer.salt)) {
        case CellOpens::AsClaimed: break;
        case CellOpens::Otherwise: return Cheat(ship ? EndReason::FalseHit : EndReason::FalseMiss, shotCell);
        case CellOpens::Nothing: return Cheat(EndReason::NoOpening, shotCell);
    }
    if (auto fault = ship ? TakeHit(shotCell, answer) : MarkWater(shotCell)) return fault;
    return CheckShipsAfloat();
}

std::optional<Ending> FriendFleet::TakeHit(int cell, const Answer& answer) {
    // Two ship cells at a corner of each other belong to ships that touch,
    // or to a ship that bends.
    for (int d : DiagonalNeighbours(cell))
        if (cells_[d] == Cell::Ship) return Illegal(FleetProblem::Touches, cell);
    cells_[cell] = Cell::Ship;
    ++shipCells_;
    const std::vector<int> line = ShipThrough(HitsAfloat(), cell);
    if (line.size() > static_cast<std::size_t>(LONGEST_SHIP)) return Illegal(FleetProblem::WrongLength, cell);
    if (answer.outcome == Outcome::Sunk) return TakeSinking(cell, line, answer);
    return std::nullopt;
}

FleetCells FriendFleet::HitsAfloat() const {
    FleetCells hits{};
    for (int c = 0; c < CELL_COUNT; ++c) hits[c] = cells_[c] == Cell::Ship && !sunk_[c];
    return hits;
}

std::optional<Ending> FriendFleet::CheckShipsAfloat() const {
    // Each line of hits not sunk was answered «ранен»: the ship goes on.  A
    // longer ship must still be afloat, a cell must be left that the line
    // could go on into, and not all twenty ship cells can have been hit.
    const FleetCells hits = HitsAfloat();
    std::array<bool, CELL_COUNT> seen{};
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (!hits[c] || seen[c]) continue;
        const std::vector<int> line = ShipThrough(hits, c);
        for (int s : line) seen[s] = true;
        bool longerAfloat = false;
        for (std::size_t length = line.size() + 1; length <= static_cast<std::size_t>(LONGEST_SHIP); ++length)
            longerAfloat = longerAfloat || sunkOfLength_[length] < SHIPS_OF_LENGTH[length];
        std::vector<int> beyond;
        if (line.size() == 1) {
            for (int d : {-1, 1, -10, 10}) beyond.push_back(CellAlong(c, d, 1));
        } else {
            const int step = line[1] - line[0];
            beyond = {CellAlong(line.front(), -step, 1), CellAlong(line.back(), step, 1)};
        }
        const bool room = std::any_of(beyond.begin(), beyond.end(), [&](int b) { return b >= 0 && !Known(b); });
        if (!longerAfloat || !room || shipCells_ >= FLEET_CELLS) return Cheat(EndReason::MissedSinking, line.back());
    }
    return std::nullopt;
}

std::optional<Ending> FriendFleet::TakeSinking(int cell, const std::vector<int>& line, const Answer& answer) {
    std::vector<int> named = answer.ship;
    std::sort(named.begin(), named.end());
    // The ship named is the line of hits through the cell, whole.
    if (named != line) return Cheat(EndReason::FalseSinking, cell);
    std::vector<int> around = ShipSurroundings(line.data(), static_cast<int>(line.size()));
    std::vector<int> opened;
    for (const CellOpening& o : answer.water) opened.push_back(o.cell);
    std::sort(around.begin(), around.end());
    std::sort(opened.begin(), opened.end());
    if (opened != around) return Cheat(EndReason::FalseSinking, cell);
    for (const CellOpening& o : answer.water) {
        switch (CheckCellOpening(commitment_.cells[o.cell], o.cell, false, o.salt)) {
            case CellOpens::AsClaimed: break;
            case CellOpens::Otherwise: return Cheat(EndReason::FalseSinking, cell);
            case CellOpens::Nothing: return Cheat(EndReason::NoOpening, o.cell);
        }
    }
    for (const CellOpening& o : answer.water)
        if (auto illegal = MarkWater(o.cell)) return illegal;
    for (int c : line) sunk_[c] = true;
    ++shipsSunk_;
    if (++sunkOfLength_[line.size()] > SHIPS_OF_LENGTH[line.size()]) return Illegal(FleetProblem::WrongLength, cell);
    return std::nullopt;
}

std::optional<Ending> FriendFleet::TakeOpening(const FleetOpening& opening) const {
    for (int c = 0; c < CELL_COUNT; ++c)
        if (CellCommitment(c, opening.fleet[c], opening.salts[c]) != commitment_.cells[c])
            return Cheat(EndReason::FleetMoved, c);
    if (FleetDigest(opening.fleet, opening.fleetSalt) != commitment_.fleet) return Cheat(EndReason::FleetMoved, -1);
    // The commitments held every answer to what this fleet opens; still,
    // the fleet agrees with them cell by cell.
    for (int c = 0; c < CELL_COUNT; ++c)
        if (Known(c) && (cells_[c] == Cell::Ship) != opening.fleet[c]) return Cheat(EndReason::FleetMoved, c);
    if (const FleetCellsCheck check = CheckFleetCells(opening.fleet); !check.Ok())
        return Illegal(check.problem, check.cell);
    // Every ship hit whole was told as sunk.
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (!opening.fleet[c] || sunk_[c]) continue;
        const std::vector<int> ship = ShipThrough(opening.fleet, c);
        if (std::all_of(ship.begin(), ship.end(), [&](int s) { return cells_[s] == Cell::Ship; }))
            return Cheat(EndReason::MissedSinking, ship.back());
    }
    return std::nullopt;
}

CellShows FriendFleet::Shows(int cell) const {
    CellShows shows;
    if (cells_[cell] == Cell::Ship) shows.shot = shtormal::Shot::Hit;
    if (cells_[cell] == Cell::Water) shows.shot = shtormal::Shot::Miss;
    return shows;
}

}  // namespace shtormal::network
