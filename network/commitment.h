#pragma once

#include <optional>

#include "network/fleet.h"
#include "network/messages.h"
#include "network/random_bytes.h"

// The commitments that keep both sides honest.  Each is SHA-256 of a tag
// naming what it commits to, a zero byte, and the committed bytes with
// their salt; docs/protocol.md gives the bytes exactly.
namespace shtormal::network {

// One cell: its code, 1 for a ship or 0 for water, its salt.
Digest CellCommitment(int cell, bool ship, const Salt& salt);
// The whole fleet: its hundred cells as 0 or 1 bytes, the fleet's salt.
Digest FleetDigest(const FleetCells& fleet, const Salt& salt);
// A side's value for the first move.
Digest FirstMoveDigest(const MoveValue& value);
// Who moves first, from both values: the lowest bit of the first byte of
// their digest, 0 for the host.
Role FirstMover(const MoveValue& host, const MoveValue& guest);

// What an opening of a cell's commitment shows.
enum class CellOpens {
    AsClaimed,  // the cell is what the answer says
    Otherwise,  // the salt opens the cell as the other thing: the answer lied
    Nothing,    // the salt opens neither: no opening at all
};
CellOpens CheckCellOpening(const Digest& commitment, int cell, bool claimedShip, const Salt& salt);

// A fleet with its secrets: a fresh salt for every cell and for the whole,
// from the system's random source, for one game only.
struct FleetSecret {
    FleetCells fleet{};
    Salt fleetSalt{};
    std::array<Salt, CELL_COUNT> salts{};
};

// Nothing when the random source fails.
std::optional<FleetSecret> MakeFleetSecret(const FleetCells& fleet, RandomBytes& random);
FleetCommitment CommitFleet(const FleetSecret& secret);
FleetOpening OpenFleet(const FleetSecret& secret);

}  // namespace shtormal::network
