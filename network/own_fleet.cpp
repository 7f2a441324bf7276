/*
 * Answers shots at this side's grid from its secret fleet, opening cells with their salts, and
 * keeps the marks that Shows reads back.
 */
#include "network/own_fleet.h"

#include <algorithm>

#include "engine/neighbours.h"

namespace shtormal::network {

OwnFleet::OwnFleet(const FleetSecret& secret) : secret_(secret), commitment_(CommitFleet(secret)) {}

// The cell must be a valid index and come once: a repeat on a sunk ship would count it again.
Answer OwnFleet::AnswerShot(int cell) {
    Answer answer;
    answer.cell = cell;
    answer.salt = secret_.salts[cell];
    known_[cell] = true;
    if (!secret_.fleet[cell]) {
        answer.outcome = Outcome::Miss;
        return answer;
    }
    // Marked before the test below, which includes this cell: the third hit on a three-cell ship
    // sinks it.
    hit_[cell] = true;
    const std::vector<int> ship = ShipThrough(secret_.fleet, cell);
    if (!std::all_of(ship.begin(), ship.end(), [&](int c) { return hit_[c]; })) {
        answer.outcome = Outcome::Hit;
        return answer;
    }
    answer.outcome = Outcome::Sunk;
    answer.ship = ship;
    // This water becomes known without being fired at, so Shows gives it as a miss.
    for (int w : ShipSurroundings(ship.data(), static_cast<int>(ship.size()))) {
        answer.water.push_back({w, secret_.salts[w]});
        known_[w] = true;
    }
    ++shipsSunk_;
    return answer;
}

CellShows OwnFleet::Shows(int cell) const {
    CellShows shows;
    shows.ship = secret_.fleet[cell];
    if (known_[cell]) shows.shot = secret_.fleet[cell] ? shtormal::Shot::Hit : shtormal::Shot::Miss;
    return shows;
}

}  // namespace shtormal::network
