#include "engine/level_turn.h"

#include <vector>

#include "engine/computer_shots.h"
#include "engine/neighbours.h"
#include "engine/ship_odds.h"

namespace shtormal {
namespace {

// The cells of the player's ship on c, found through its cells' sides
// (ships never touch), in the order the computer hit them; empty while a
// cell of it is not hit.
std::vector<int> SunkShipAt(const GameState& s, int c) {
    std::vector<int> ship{c};
    for (std::size_t i = 0; i < ship.size(); ++i) {
        for (int x : CrossNeighbours(ship[i])) {
            if (FleetAt(s.playerFleet, x) == 0) continue;
            bool listed = false;
            for (int y : ship) listed = listed || y == x;
            if (!listed) ship.push_back(x);
        }
    }
    for (int x : ship)
        if (MarkAt(s.playerMarks, x) != MARK_HIT) return {};
    // Each hit stands in the shot list, in the order the shots came.
    std::vector<int> inHitOrder;
    for (std::int32_t i = 0; i < s.computerShotCount; ++i) {
        const int x = s.computerShots[i];
        bool onShip = false, listed = false;
        for (int y : ship) onShip = onShip || y == x;
        for (int y : inHitOrder) listed = listed || y == x;
        if (onShip && !listed) inHitOrder.push_back(x);
    }
    return inHitOrder.size() == ship.size() ? inHitOrder : ship;
}

// As the normal hunt sinks a ship: the sound, the count, and the water
// around it, a one-cell ship's ring with its repeats at the edges.
void SinkShip(Engine& e, const std::vector<int>& ship) {
    e.view.PlaySound(Cue::ShipLost);
    ++e.state.computerSunk;
    if (ship.size() == 1) {
        for (int x : RingNeighbours(ship[0])) RecordComputerMiss(e, x);
        return;
    }
    for (int x : ShipSurroundings(ship.data(), static_cast<int>(ship.size()))) RecordComputerMiss(e, x);
}

}  // namespace

void LevelTurn(Engine& e) {
    GameState& s = e.state;
    for (;;) {
        const Sightings seen = SightingsOf(s);
        const int c = e.level == Level::Easy ? RandomUntriedCell(seen, e.random) : LikeliestCell(seen, e.random);
        if (c < 0) return;  // every cell tried
        s.computerTarget = c;
        const int size = FleetAt(s.playerFleet, c);
        if (size == 0) {
            RecordComputerMiss(e, c);
            return;
        }
        if (size < 1 || size > 4) return;  // not a ship size: nothing sensible to fire at
        RecordComputerHit(e, c);
        if (const std::vector<int> ship = SunkShipAt(s, c); !ship.empty()) SinkShip(e, ship);
        if (s.computerSunk >= 10) return;
    }
}

}  // namespace shtormal
