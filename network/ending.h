#pragma once

#include <cstdint>

#include "network/fleet.h"
#include "network/messages.h"

// Why a match, or a game of it, ended, in the game's own words: a reason and
// the cell it concerns, for the front end to put into a sentence («Противник
// солгал: Д5 — не промах»).
namespace shtormal::network {

enum class EndReason {
    AllShipsSunk,  // the game was played to its end

    // The friend's side ended the match.
    FriendLeft,        // the friend left
    ConnectionLost,    // the connection closed or failed
    SilentFriendLeft,  // the friend fell silent and the player chose to leave
    HandshakeTimeout,  // no greeting and name came in time

    // The other side is not a game this one can play with.
    NotAGame,         // its first line is not this game's greeting
    VersionMismatch,  // it speaks another version of the protocol (peerVersion)

    // The friend's messages broke the protocol.
    Malformed,          // a message without its layout, or a text that is not plain
    UnknownMessage,     // a message of a type this version does not know
    Oversized,          // a message longer than the limit
    Truncated,          // the connection closed inside a message
    UnexpectedMessage,  // a message that has no place at this point of the game
    ShotOutOfTurn,      // a shot while the move was not the friend's (cell)
    CellFiredTwice,     // a shot at a cell already fired at or opened (cell)
    Flood,              // more messages or chat lines than anyone types

    // The friend cheated, shown by its own commitments (cell).
    FalseMiss,          // «мимо» at a ship
    FalseHit,           // «ранен» or «убит» at water
    FalseSinking,       // «убит» at a ship that is not whole, or whose water is not water
    MissedSinking,      // «ранен» at the last cell of a ship
    NoOpening,          // an answer that opens nothing: a refusal to show the cell
    FleetMoved,         // the fleet opened at the end is not the one committed to
    IllegalFleet,       // the friend's fleet breaks the rules (fleetProblem)
    CopiedCommitment,   // the friend sent this side's own commitment back
    FirstMoveMismatch,  // the friend's value for the first move is not the one committed to

    // This side ended it.
    YouLeft,
    NoRandomSource,  // the system gave no random bytes for the secrets
};

struct Ending {
    EndReason reason = EndReason::AllShipsSunk;
    int cell = -1;                                   // the cell concerned, -1 for none
    std::uint32_t peerVersion = 0;                   // VersionMismatch: the friend's version
    FleetProblem fleetProblem = FleetProblem::None;  // IllegalFleet: what is wrong
    // FriendLeft: why the friend's game says it left (the cell above is the
    // one it named).
    LeaveReason friendSays = LeaveReason::PlayerLeft;
    friend bool operator==(const Ending&, const Ending&) = default;
};

// A cheat: the friend said something its own commitments prove untrue, or
// refused to prove it.
bool IsCheat(EndReason reason);

enum class Result { YouWon, FriendWon, Nobody };

// Games won in this match by each side.
struct Score {
    int yours = 0;
    int friends = 0;
    friend bool operator==(const Score&, const Score&) = default;
};

}  // namespace shtormal::network
