/*
 * Runs both sides of a match in one thread, with no sockets and no real clock. What an end returns
 * goes through Wire::Put, which keeps its events and encodes its messages into the other side's
 * inbox; Deliver feeds those bytes to that side's decoder and puts the replies back on the wire
 * until nothing moves. Time is the wire's own number, moved on by Wait. StartGame has to come
 * before PlayOut, and a ScriptedPeer can stand at either end once its Start output has been put on
 * the wire. Randomness comes from seeds, so a run can be repeated.
 */
#include "network/tests/test_peers.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "network/commitment.h"

namespace shtormal::network::testing {

Salt SaltOf(std::uint8_t b) {
    Salt s;
    s.fill(b);
    return s;
}

// Columns are letters А..К, rows 1..10; cell = column * 10 + row.
FleetCells FleetA() { return FleetCellsOf({0, 1, 2, 3, 20, 21, 22, 40, 41, 42, 60, 61, 80, 81, 5, 6, 25, 45, 65, 85}); }

// FleetA turned half round: each cell is 99 minus its cell there, so 25 becomes 74. The two fleets
// have no cell in common.
FleetCells FleetB() {
    return FleetCellsOf({99, 98, 97, 96, 79, 78, 77, 59, 58, 57, 39, 38, 19, 18, 94, 93, 74, 54, 34, 14});
}

// The same seed gives the same fleet everywhere, as the numbers of mt19937 are fixed by the
// standard and are reduced with % and not by a library distribution. If a ship finds no place in
// 200 attempts, the whole fleet is thrown away and begun again from an empty board, with the
// generator running on.
FleetCells RandomFleet(std::uint32_t seed) {
    std::mt19937 random(seed);
    for (;;) {
        FleetCells fleet{};
        bool placed = true;
        for (int length : {4, 3, 3, 2, 2, 2, 1, 1, 1, 1}) {
            bool fits = false;
            for (int attempt = 0; attempt < 200 && !fits; ++attempt) {
                const bool across = random() % 2 == 0;
                // The start is limited so that the ship ends on the board: a ship of 4 lying
                // across starts in columns 0 to 6 and reaches column 9 at most.
                const int column = static_cast<int>(random() % static_cast<unsigned>(across ? 11 - length : 10));
                const int row = static_cast<int>(random() % static_cast<unsigned>(across ? 10 : 11 - length));
                std::vector<int> cells;
                for (int i = 0; i < length; ++i)
                    cells.push_back(across ? (column + i) * 10 + row : column * 10 + row + i);
                // Ships may not touch, even at a corner, so each cell is checked with its eight
                // neighbours. The new ship is not in fleet yet and cannot collide with itself.
                fits = std::none_of(cells.begin(), cells.end(), [&](int c) {
                    for (int dc = -1; dc <= 1; ++dc)
                        for (int dr = -1; dr <= 1; ++dr) {
                            const int nc = c / 10 + dc, nr = c % 10 + dr;
                            // The row needs its own bounds: below cell 9 (column 0, row 9) comes
                            // row 10, which would otherwise index cell 10, the top of the next
                            // column.
                            if (nc >= 0 && nc < 10 && nr >= 0 && nr < 10 && fleet[nc * 10 + nr]) return true;
                        }
                    return false;
                });
                if (fits)
                    for (int c : cells) fleet[c] = true;
            }
            placed = placed && fits;
        }
        if (placed) return fleet;
    }
}

std::vector<int> ShipCells(const FleetCells& fleet) {
    std::vector<int> cells;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (fleet[c]) cells.push_back(c);
    return cells;
}

std::vector<int> WaterCells(const FleetCells& fleet) {
    std::vector<int> cells;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (!fleet[c]) cells.push_back(c);
    return cells;
}

namespace {

// With no default a compiler can warn when a reason is added and has no word here; "?" is left for
// values outside the enumeration.
const char* Name(EndReason r) {
    switch (r) {
        case EndReason::AllShipsSunk: return "all-ships-sunk";
        case EndReason::FriendLeft: return "friend-left";
        case EndReason::ConnectionLost: return "connection-lost";
        case EndReason::SilentFriendLeft: return "silent-friend-left";
        case EndReason::HandshakeTimeout: return "handshake-timeout";
        case EndReason::NotAGame: return "not-a-game";
        case EndReason::VersionMismatch: return "version-mismatch";
        case EndReason::Malformed: return "malformed";
        case EndReason::UnknownMessage: return "unknown-message";
        case EndReason::Oversized: return "oversized";
        case EndReason::Truncated: return "truncated";
        case EndReason::UnexpectedMessage: return "unexpected-message";
        case EndReason::ShotOutOfTurn: return "shot-out-of-turn";
        case EndReason::CellFiredTwice: return "cell-fired-twice";
        case EndReason::Flood: return "flood";
        case EndReason::FalseMiss: return "false-miss";
        case EndReason::FalseHit: return "false-hit";
        case EndReason::FalseSinking: return "false-sinking";
        case EndReason::MissedSinking: return "missed-sinking";
        case EndReason::NoOpening: return "no-opening";
        case EndReason::FleetMoved: return "fleet-moved";
        case EndReason::IllegalFleet: return "illegal-fleet";
        case EndReason::CopiedCommitment: return "copied-commitment";
        case EndReason::FirstMoveMismatch: return "first-move-mismatch";
        case EndReason::YouLeft: return "you-left";
        case EndReason::NoRandomSource: return "no-random-source";
    }
    return "?";
}

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Miss: return "miss";
        case Outcome::Hit: return "hit";
        case Outcome::Sunk: return "sunk";
    }
    return "?";
}

const char* Name(Board b) { return b == Board::Own ? "own" : "friend"; }

const char* Name(Result r) {
    switch (r) {
        case Result::YouWon: return "won";
        case Result::FriendWon: return "lost";
        case Result::Nobody: return "nobody";
    }
    return "?";
}

// Each number brings its own space in front, so the list can follow a word directly and an empty
// list adds nothing.
std::string Cells(const std::vector<int>& cells) {
    std::ostringstream s;
    for (int c : cells) s << ' ' << c;
    return s.str();
}

}  // namespace

// A negative cell means that the ending has none. With a cell the line reads like
// "cell-fired-twice 44".
std::string Describe(const Ending& e) {
    std::ostringstream s;
    s << Name(e.reason);
    if (e.cell >= 0) s << ' ' << e.cell;
    if (e.reason == EndReason::VersionMismatch) s << " version " << e.peerVersion;
    if (e.reason == EndReason::FriendLeft) s << " says " << static_cast<int>(e.friendSays);
    return s.str();
}

std::string Describe(const Event& event) {
    std::ostringstream s;
    // The if constexpr tests are settled for each event type at compile time, so a branch may use
    // fields that other events lack. A type without a branch gives an empty line.
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, FriendArrived>) s << "friend " << e.name;
            if constexpr (std::is_same_v<E, FriendReady>) s << "friend-ready";
            if constexpr (std::is_same_v<E, GameStarted>) s << "start " << e.game << (e.yourMove ? " you" : " friend");
            if constexpr (std::is_same_v<E, ShotLanded>)
                s << "shot " << Name(e.board) << " " << e.cell << " " << Name(e.outcome);
            if constexpr (std::is_same_v<E, ShipSunk>)
                s << "sunk " << Name(e.board) << Cells(e.ship) << " water" << Cells(e.water);
            if constexpr (std::is_same_v<E, TurnChanged>) s << "turn " << (e.yourMove ? "you" : "friend");
            if constexpr (std::is_same_v<E, ChatReceived>) s << "chat " << e.text;
            if constexpr (std::is_same_v<E, NextGameOffered>) s << "next-offered";
            if constexpr (std::is_same_v<E, NextGameDeclined>) s << "next-declined";
            if constexpr (std::is_same_v<E, NextGameAgreed>) s << "next " << e.game;
            if constexpr (std::is_same_v<E, FriendSilent>) s << "silent " << e.silentFor;
            if constexpr (std::is_same_v<E, FriendBack>) s << "back";
            if constexpr (std::is_same_v<E, GameOver>)
                s << "over " << Name(e.result) << " " << Describe(e.ending) << " " << e.score.yours << ":"
                  << e.score.friends;
            if constexpr (std::is_same_v<E, MatchOver>) s << "end " << Describe(e.ending);
        },
        event);
    return s.str();
}

std::vector<std::string> MatchEnd::Lines() const {
    std::vector<std::string> lines;
    for (const Event& e : events) lines.push_back(Describe(e));
    return lines;
}

void Wire::Put(Role from, const Output& out) {
    const int i = Index(from);
    // Events are kept even when the side's end is already closed; only its messages are dropped.
    ends_[i]->Keep(out.events);
    if (closed_[i]) return;
    for (const Message& m : out.send) PutMessage(from, m);
    // The close comes after the messages, since PutMessage sends nothing for a closed side and the
    // last words would be lost.
    if (out.close) Drop(from);
}

void Wire::PutMessage(Role from, const Message& message) {
    const int i = Index(from);
    if (closed_[i]) return;
    // The change is made on a copy, so the sender goes on as if its own message had gone out.
    Message m = message;
    if (tamper[i]) tamper[i](m);
    ++messages_[i];
    PutBytes(from, Encode(m));
}

void Wire::PutBytes(Role from, const Bytes& bytes) {
    const int i = Index(from);
    if (closed_[i]) return;
    sent_[i] += bytes.size();
    inbox_[1 - i].insert(inbox_[1 - i].end(), bytes.begin(), bytes.end());
}

// Bytes already on their way still arrive; the other side hears of the close in DeliverTo, once
// its inbox is empty.
void Wire::Drop(Role side) { closed_[Index(side)] = true; }

bool Wire::DeliverTo(int side) {
    const int from = 1 - side;
    // Holding a sender stops its bytes and also the news of its close, so the other side sees only
    // silence.
    if (closed_[side] || held[from]) return false;
    Decoder& decoder = decoders_[side];
    std::deque<std::uint8_t>& inbox = inbox_[side];
    const Role role = side == 0 ? Role::Host : Role::Guest;
    bool moved = false;
    // Whether the side is closed is asked again each time, because a reply put on the wire in this
    // loop may close it.
    while (!inbox.empty() && !decoder.Stopped() && !closed_[side]) {
        std::size_t n = std::min(decoder.Room(), inbox.size());
        if (chunk > 0) n = std::min(n, chunk);
        const std::vector<std::uint8_t> bytes(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(n));
        // Only what Take says it took leaves the inbox; the rest is offered again. The bytes are
        // copied first because a deque is not one contiguous block.
        inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(decoder.Take(bytes)));
        moved = true;
        while (auto item = decoder.Next()) Put(role, ends_[side]->Receive(*item, now));
    }
    // A side whose decoder stopped reads no more: what is left is lost.
    if (decoder.Stopped()) inbox.clear();
    // The end is told once, and only after the bytes before it have been read. If they stop inside
    // a message, the side receives the decoder's fault in place of Closed.
    if (inbox.empty() && closed_[from] && !endHeard_[side] && !closed_[side]) {
        endHeard_[side] = true;
        moved = true;
        if (const auto fault = decoder.Finish())
            Put(role, ends_[side]->Receive(*fault, now));
        else
            Put(role, ends_[side]->Closed(now));
    }
    return moved;
}

void Wire::Deliver() {
    // While the host's side moves, the guest's is not called in that round; the loop ends when
    // both have nothing. The limit stops two ends that would answer each other for ever.
    for (int round = 0; round < 100000; ++round)
        if (!DeliverTo(0) && !DeliverTo(1)) return;
}

void Wire::Wait(Millis ms) {
    const Millis until = now + ms;
    while (now < until) {
        // The last step may be shorter: from 0, Wait(2500) ticks at 1000, 2000 and 2500. Messages
        // sent by a tick are delivered before the clock moves again.
        now = std::min(until, now + 1000);
        Put(Role::Host, ends_[0]->Tick(now));
        Put(Role::Guest, ends_[1]->Tick(now));
        Deliver();
    }
}

namespace {

// Cells that already show a shot are passed over, so a list may repeat itself. The result is -1
// when no cell is left. The enum is written shtormal::Shot because plain Shot is the message here.
int NextShot(const Match& match, const std::vector<int>& preferred) {
    for (int c : preferred)
        if (match.Shows(Board::Friend, c).shot == shtormal::Shot::None) return c;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (match.Shows(Board::Friend, c).shot == shtormal::Shot::None) return c;
    return -1;
}

}  // namespace

void StartGame(Wire& wire, MatchEnd& host, MatchEnd& guest, const FleetCells& hostFleet, const FleetCells& guestFleet) {
    wire.Put(Role::Host, host.match.Ready(hostFleet, wire.now));
    wire.Put(Role::Guest, guest.match.Ready(guestFleet, wire.now));
    wire.Deliver();
}

void PlayOut(Wire& wire, MatchEnd& host, MatchEnd& guest, const std::vector<int>& hostShots,
             const std::vector<int>& guestShots) {
    // Each round that goes on has fired at least one shot, and two boards of 100 cells take 200 at
    // most, so a game ends well inside the limit. A round without a shot, after a decision or a
    // stall, returns.
    for (int i = 0; i < 400; ++i) {
        bool fired = false;
        for (MatchEnd* side : {&host, &guest}) {
            if (!side->match.YourMove()) continue;
            const int cell = NextShot(side->match, side == &host ? hostShots : guestShots);
            if (cell < 0) continue;
            wire.Put(side->match.OwnRole(), side->match.Shoot(cell, wire.now));
            fired = true;
        }
        wire.Deliver();
        if (!fired) return;
    }
}

// random_ is declared before own_ and so is ready when the fleet's secret draws from it. The move
// value is drawn after that; another order would give other secrets for the same seed.
ScriptedPeer::ScriptedPeer(Role role, const FleetCells& fleet, std::vector<int> shots, std::uint32_t seed)
    : role_(role), random_(seed), own_(*MakeFleetSecret(fleet, random_)), shots_(std::move(shots)) {
    random_.Fill(moveValue_);
}

// Sends its whole opening at once without waiting for the friend. The digest has to be of the same
// moveValue_ that Receive reveals later.
Output ScriptedPeer::Start(Millis) {
    Output out;
    out.send = {Greeting{}, Hello{"Злодей"}, own_.Commitment(), FirstMoveCommitment{FirstMoveDigest(moveValue_)}};
    return out;
}

// Shots go out as listed, repeats and wrong cells included. When the list is used up nothing is
// sent, and the game waits on this peer.
void ScriptedPeer::Fire(Output& out) {
    if (nextShot_ >= shots_.size()) return;
    ++shotsFired;
    out.send.push_back(Shot{shots_[nextShot_++]});
}

Output ScriptedPeer::Tick(Millis now) {
    Output out;
    // Counted from the last keepalive and not from the last message; as the count starts at 0, the
    // first one is due at KEEPALIVE_AFTER.
    if (keepsAlive && now - lastKeepalive_ >= KEEPALIVE_AFTER) {
        lastKeepalive_ = now;
        out.send.push_back(Keepalive{});
    }
    return out;
}

void ScriptedPeer::Open(Output& out) {
    // Sinking can reach its last ship on either board, so opened_ keeps a second opening from
    // going out.
    if (opened_ || !opensAtTheEnd) return;
    opened_ = true;
    FleetOpening opening = own_.Opening();
    if (tamperOpening) tamperOpening(opening);
    out.send.push_back(opening);
}

Output ScriptedPeer::Receive(const Decoded& item, Millis) {
    Output out;
    const Message* m = std::get_if<Message>(&item);
    // Decoder faults get no reply, and neither do messages without a branch below, such as a
    // greeting.
    if (m == nullptr) return out;
    if (const auto* c = std::get_if<FirstMoveCommitment>(m)) {
        friendMove_ = c->digest;
        out.send.push_back(FirstMoveReveal{moveValue_});
    } else if (const auto* r = std::get_if<FirstMoveReveal>(m)) {
        // FirstMover takes the host's value first, so the order is swapped for a guest; both sides
        // must pass the same order to agree on who begins.
        const Role first = role_ == Role::Host ? FirstMover(moveValue_, r->value) : FirstMover(r->value, moveValue_);
        if (first == role_) Fire(out);
    } else if (const auto* shot = std::get_if<Shot>(m)) {
        if (answersSent >= answersBeforeStalling) return out;
        Answer a = own_.AnswerShot(shot->cell);
        if (tamperAnswer) tamperAnswer(a);
        ++answersSent;
        // Read after the tampering and before the move, so the peer acts on what it told and not
        // on the truth: a hit told as a miss makes it fire next.
        const Outcome told = a.outcome;
        out.send.push_back(std::move(a));
        if (told == Outcome::Sunk && ++sunkOfMine_ == FLEET_SHIPS) Open(out);
        if (told == Outcome::Miss) Fire(out);
    } else if (const auto* answer = std::get_if<Answer>(m)) {
        // Each sinking is counted here, and one that is not the last falls through to the next
        // branch and fires again, as a hit does. After a miss the move is the friend's and nothing
        // is sent.
        if (answer->outcome == Outcome::Sunk && ++sunkByMe_ == FLEET_SHIPS)
            Open(out);
        else if (answer->outcome != Outcome::Miss)
            Fire(out);
    } else if (const auto* leave = std::get_if<network::Leave>(m)) {
        leaveHeard = *leave;
    }
    return out;
}

}  // namespace shtormal::network::testing
