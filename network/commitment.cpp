/*
 * Hashes cells, fleets and first-move values under separate tags, so a digest made for one use
 * does not pass for another. MakeFleetSecret draws the salts, CommitFleet turns them into the
 * digests sent first, and OpenFleet gives out the same salts and cells later, from which the other
 * side recomputes those digests.
 */
#include "network/commitment.h"

#include <string_view>

namespace shtormal::network {
namespace {

// The tag and its zero byte.
Sha256 Tagged(std::string_view tag) {
    Sha256 h;
    h.Add(tag.data(), tag.size());
    const std::uint8_t zero = 0;
    h.Add(&zero, 1);
    return h;
}

}  // namespace

Digest CellCommitment(int cell, bool ship, const Salt& salt) {
    // Cell codes 0 to 99 fit one byte: a ship at cell 37 is hashed as the bytes 37 and 1, then the
    // salt.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(ship ? 1 : 0)};
    return Tagged("shtormal cell").Add(bytes, 2).Add(salt).Finish();
}

Digest FleetDigest(const FleetCells& fleet, const Salt& salt) {
    std::array<std::uint8_t, CELL_COUNT> cells;
    for (int c = 0; c < CELL_COUNT; ++c) cells[c] = fleet[c] ? 1 : 0;
    return Tagged("shtormal fleet").Add(cells).Add(salt).Finish();
}

Digest FirstMoveDigest(const MoveValue& value) { return Tagged("shtormal first move").Add(value).Finish(); }

Role FirstMover(const MoveValue& host, const MoveValue& guest) {
    // Both sides must pass the host's value first; swapped arguments would give another digest and
    // perhaps another mover.
    const Digest d = Tagged("shtormal first mover").Add(host).Add(guest).Finish();
    return (d[0] & 1) == 0 ? Role::Host : Role::Guest;
}

CellOpens CheckCellOpening(const Digest& commitment, int cell, bool claimedShip, const Salt& salt) {
    if (CellCommitment(cell, claimedShip, salt) == commitment) return CellOpens::AsClaimed;
    if (CellCommitment(cell, !claimedShip, salt) == commitment) return CellOpens::Otherwise;
    return CellOpens::Nothing;
}

std::optional<FleetSecret> MakeFleetSecret(const FleetCells& fleet, RandomBytes& random) {
    FleetSecret secret;
    secret.fleet = fleet;
    // A failure at any salt drops the whole secret, so no fleet goes out with some salts unfilled.
    if (!random.Fill(secret.fleetSalt)) return std::nullopt;
    for (Salt& s : secret.salts)
        if (!random.Fill(s)) return std::nullopt;
    return secret;
}

FleetCommitment CommitFleet(const FleetSecret& secret) {
    FleetCommitment c;
    c.fleet = FleetDigest(secret.fleet, secret.fleetSalt);
    for (int i = 0; i < CELL_COUNT; ++i) c.cells[i] = CellCommitment(i, secret.fleet[i], secret.salts[i]);
    return c;
}

FleetOpening OpenFleet(const FleetSecret& secret) { return {secret.fleetSalt, secret.fleet, secret.salts}; }

}  // namespace shtormal::network
