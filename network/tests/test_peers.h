#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/match.h"
#include "network/testing/seeded_random_bytes.h"

// What the network tests share: fleets, the words of events, an in-process connection between two
// sides that carries their bytes through each side's own decoder, and a
// scripted peer written from the protocol alone, which commits to any
// fleet and may say anything.
namespace shtormal::network::testing {

// A system whose random source gives nothing.
class FailingRandomBytes final : public RandomBytes {
public:
    bool Fill(std::span<std::uint8_t>) override { return false; }
};

// A salt of sixteen equal bytes.
Salt SaltOf(std::uint8_t b);

// Two fleets of the rules, and a random one for a seed.
FleetCells FleetA();
FleetCells FleetB();
FleetCells RandomFleet(std::uint32_t seed);
std::vector<int> ShipCells(const FleetCells& fleet);
std::vector<int> WaterCells(const FleetCells& fleet);

// An event as one line of words: "shot friend 44 hit", "over won all-ships-sunk 1:0".
std::string Describe(const Event& event);
std::string Describe(const Ending& ending);

// One end of the connection.
class Endpoint {
public:
    virtual ~Endpoint() = default;
    virtual Output Receive(const Decoded& item, Millis now) = 0;
    virtual Output Closed(Millis now) = 0;
    virtual Output Tick(Millis) { return {}; }
    // The events of what this end did, kept.
    virtual void Keep(const std::vector<Event>&) {}
};

// A side played by the game's own Match.
class MatchEnd final : public Endpoint {
public:
    MatchEnd(Role role, std::string name, std::uint32_t seed) : random(seed), match(role, std::move(name), random) {}
    Output Receive(const Decoded& item, Millis now) override { return match.Receive(item, now); }
    Output Closed(Millis now) override { return match.ConnectionClosed(now); }
    Output Tick(Millis now) override { return match.Tick(now); }
    void Keep(const std::vector<Event>& e) override { events.insert(events.end(), e.begin(), e.end()); }

    // The last event of a kind, if any came.
    template <typename E>
    const E* Last() const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (const E* e = std::get_if<E>(&*it)) return e;
        return nullptr;
    }
    template <typename E>
    int Count() const {
        int n = 0;
        for (const Event& e : events) n += std::holds_alternative<E>(e) ? 1 : 0;
        return n;
    }
    std::vector<std::string> Lines() const;

    SeededRandomBytes random;
    Match match;
    std::vector<Event> events;
};

// The connection between the two ends: each side's messages as bytes, read
// by the other side's own decoder, with what is sent counted.
class Wire {
public:
    Wire(Endpoint& host, Endpoint& guest) : ends_{&host, &guest} {}

    // What a side's call gave: its messages go on the wire (through the
    // side's tamper), its events are kept, and a close closes its end.
    void Put(Role from, const Output& out);
    void PutMessage(Role from, const Message& message);
    // Bytes as they are: garbage, floods, cut messages.
    void PutBytes(Role from, const Bytes& bytes);
    // The side's end closes without a word.
    void Drop(Role side);
    // Delivers what is in flight both ways until nothing moves; with
    // chunk, bytes arrive that many at a time.
    void Deliver();
    // Time passes for both sides, second by second, ticking each.
    void Wait(Millis ms);

    std::uint64_t BytesSent(Role from) const { return sent_[Index(from)]; }
    std::uint64_t MessagesSent(Role from) const { return messages_[Index(from)]; }
    bool ClosedBy(Role side) const { return closed_[Index(side)]; }

    // Changes a side's messages before they go.
    std::function<void(Message&)> tamper[2];
    // A side whose bytes stop on the way: a link cut without a word.
    bool held[2] = {false, false};
    std::size_t chunk = 0;  // 0: as they come
    Millis now = 0;

private:
    static int Index(Role r) { return r == Role::Host ? 0 : 1; }
    bool DeliverTo(int side);

    std::array<Endpoint*, 2> ends_;
    std::array<std::deque<std::uint8_t>, 2> inbox_;  // bytes on their way to the side
    std::array<Decoder, 2> decoders_;
    std::array<bool, 2> closed_ = {false, false};
    std::array<bool, 2> endHeard_ = {false, false};
    std::array<std::uint64_t, 2> sent_ = {0, 0};
    std::array<std::uint64_t, 2> messages_ = {0, 0};
};

// Plays a match's game to its decision: each side, when the move is its,
// fires at the first cell of its list that it does not know, then at the
// first it does not know at all.
void PlayOut(Wire& wire, MatchEnd& host, MatchEnd& guest, const std::vector<int>& hostShots,
             const std::vector<int>& guestShots);
// Both say «Готов» with their fleets and the first move is drawn.
void StartGame(Wire& wire, MatchEnd& host, MatchEnd& guest, const FleetCells& hostFleet, const FleetCells& guestFleet);

// A peer written from the protocol alone: it greets, commits to any fleet
// (it keeps no rule), answers every shot from that fleet, fires its list
// of shots when it has the move, and opens its fleet when the game is
// decided.  The answers and the opening can be changed before they go.
class ScriptedPeer final : public Endpoint {
public:
    ScriptedPeer(Role role, const FleetCells& fleet, std::vector<int> shots, std::uint32_t seed);
    Output Start(Millis now);
    Output Receive(const Decoded& item, Millis now) override;
    Output Closed(Millis) override {
        closed = true;
        return {};
    }
    Output Tick(Millis now) override;
    // Its secrets: the fleet, the salts.
    FleetOpening Secrets() const { return own_.Opening(); }

    std::function<void(Answer&)> tamperAnswer;
    std::function<void(FleetOpening&)> tamperOpening;
    // Stops answering after this many answers (a peer that hangs).
    int answersBeforeStalling = 1000;
    // Sends its fleet at the end of the game.
    bool opensAtTheEnd = true;
    // Sends a keepalive every quarter of a minute, stalled or not.
    bool keepsAlive = false;

    std::optional<network::Leave> leaveHeard;
    bool closed = false;
    int answersSent = 0;
    int shotsFired = 0;

private:
    void Fire(Output& out);
    void Open(Output& out);

    Role role_;
    SeededRandomBytes random_;
    OwnFleet own_;
    MoveValue moveValue_{};
    std::optional<Digest> friendMove_;
    std::vector<int> shots_;
    std::size_t nextShot_ = 0;
    int sunkByMe_ = 0;
    int sunkOfMine_ = 0;
    bool opened_ = false;
    Millis lastKeepalive_ = 0;
};

}  // namespace shtormal::network::testing
