#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/game_state.h"
#include "network/fleet.h"
#include "network/sha256.h"

// The messages two games exchange over the network, as values.  Their bytes
// are network/codec's; docs/protocol.md describes both for anyone writing a
// game that plays this one.
namespace shtormal::network {

inline constexpr std::uint32_t PROTOCOL_VERSION = 1;
// The greeting line, its end included, is at most this long.
inline constexpr std::size_t MAX_GREETING_BYTES = 32;
// A message after its two length bytes (type and body) is at most this long.
inline constexpr std::size_t MAX_MESSAGE_BYTES = 4096;
inline constexpr std::size_t SALT_BYTES = 16;
inline constexpr std::size_t MOVE_VALUE_BYTES = 32;
// The water around a sunk ship: at most 14 cells, around a ship of four.
inline constexpr std::size_t MAX_WATER_AROUND_SHIP = 14;

using Salt = std::array<std::uint8_t, SALT_BYTES>;
using MoveValue = std::array<std::uint8_t, MOVE_VALUE_BYTES>;

// The two sides of a connection: the one that listened, the one that
// connected.
enum class Role { Host, Guest };

enum class MessageType : std::uint8_t {
    Hello = 1,
    FleetCommitment = 2,
    FirstMoveCommitment = 3,
    FirstMoveReveal = 4,
    Shot = 5,
    Answer = 6,
    FleetOpening = 7,
    NextGameOffer = 8,
    NextGameAnswer = 9,
    Chat = 10,
    Keepalive = 11,
    Leave = 12,
};

// The first line each side sends, before any message: "SHTORMAL 1\n".
struct Greeting {
    std::uint32_t version = PROTOCOL_VERSION;
    friend bool operator==(const Greeting&, const Greeting&) = default;
};

struct Hello {
    std::string name;  // plain text (network/plain_text.h)
    friend bool operator==(const Hello&, const Hello&) = default;
};

// The fleet, committed to before the first shot: one digest over the whole
// fleet and one for each cell (network/commitment.h).
struct FleetCommitment {
    Digest fleet{};
    std::array<Digest, CELL_COUNT> cells{};
    friend bool operator==(const FleetCommitment&, const FleetCommitment&) = default;
};

// Who moves first: each side commits to a random value, then reveals it.
struct FirstMoveCommitment {
    Digest digest{};
    friend bool operator==(const FirstMoveCommitment&, const FirstMoveCommitment&) = default;
};
struct FirstMoveReveal {
    MoveValue value{};
    friend bool operator==(const FirstMoveReveal&, const FirstMoveReveal&) = default;
};

struct Shot {
    int cell = 0;
    friend bool operator==(const Shot&, const Shot&) = default;
};

enum class Outcome : std::uint8_t { Miss = 0, Hit = 1, Sunk = 2 };

// A cell's salt, which opens its commitment.
struct CellOpening {
    int cell = 0;
    Salt salt{};
    friend bool operator==(const CellOpening&, const CellOpening&) = default;
};

// The answer to a shot: its outcome, and the salt that opens the cell's
// commitment as water (a miss) or as a ship (a hit, a sinking).  A sinking
// names the ship's cells and opens every water cell around it.
struct Answer {
    int cell = 0;
    Outcome outcome = Outcome::Miss;
    Salt salt{};
    std::vector<int> ship;           // a sinking's ship, the shot's cell among them
    std::vector<CellOpening> water;  // a sinking's surroundings
    friend bool operator==(const Answer&, const Answer&) = default;
};

// The whole fleet opened at the end of a game.
struct FleetOpening {
    Salt fleetSalt{};
    FleetCells fleet{};
    std::array<Salt, CELL_COUNT> salts{};
    friend bool operator==(const FleetOpening&, const FleetOpening&) = default;
};

struct NextGameOffer {
    friend bool operator==(const NextGameOffer&, const NextGameOffer&) = default;
};
struct NextGameAnswer {
    bool accepted = false;
    friend bool operator==(const NextGameAnswer&, const NextGameAnswer&) = default;
};

struct Chat {
    std::string text;  // plain text (network/plain_text.h)
    friend bool operator==(const Chat&, const Chat&) = default;
};

// "Still here": sent after a quiet spell, so that a silent link is told
// from a friend who is thinking.
struct Keepalive {
    friend bool operator==(const Keepalive&, const Keepalive&) = default;
};

// Why a side leaves: its player left, or its game found the fault named
// (the friend's, as that game saw it).
enum class LeaveReason : std::uint8_t {
    PlayerLeft = 0,
    FriendSilent = 1,
    Malformed = 2,
    UnknownMessage = 3,
    Oversized = 4,
    UnexpectedMessage = 5,
    ShotOutOfTurn = 6,
    CellFiredTwice = 7,
    Flood = 8,
    FalseMiss = 9,
    FalseHit = 10,
    FalseSinking = 11,
    MissedSinking = 12,
    NoOpening = 13,
    FleetMoved = 14,
    IllegalFleet = 15,
    CopiedCommitment = 16,
    FirstMoveMismatch = 17,
    CannotGoOn = 18,  // the leaving side cannot go on (no random source)
};
inline constexpr std::uint8_t LAST_LEAVE_REASON = 18;

struct Leave {
    LeaveReason reason = LeaveReason::PlayerLeft;
    int cell = -1;  // the cell the fault concerns, -1 for none
    friend bool operator==(const Leave&, const Leave&) = default;
};

using Message = std::variant<Greeting, Hello, FleetCommitment, FirstMoveCommitment, FirstMoveReveal, Shot, Answer,
                             FleetOpening, NextGameOffer, NextGameAnswer, Chat, Keepalive, Leave>;

// The message's name as docs/protocol.md gives it, for logs and tests.
const char* MessageName(const Message& message);

}  // namespace shtormal::network
