#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/game_view.h"
#include "network/codec.h"
#include "network/ending.h"
#include "network/friend_fleet.h"
#include "network/own_fleet.h"
#include "network/random_bytes.h"

// One side's view of a match against a friend over the network: its own
// fleet, the friend's grid as learnt, whose move it is, the score, the next
// game.  It knows no socket, thread or clock: it is fed the friend's
// decoded messages, the player's intents and the time, each with the time
// now, and gives back what to send and what happened, as values.
namespace shtormal::network {

// Milliseconds of a monotonic clock the caller reads.
using Millis = std::int64_t;

// A friend that has not greeted and named itself by then is dropped.
inline constexpr Millis HANDSHAKE_LIMIT = 30'000;
// After this long without sending, a side sends a keepalive.
inline constexpr Millis KEEPALIVE_AFTER = 15'000;
// A friend silent this long is reported: nothing at all came, not even a
// keepalive, or its game has not given the reply it owes (the answer to a
// shot, its value for the first move, its fleet at the end), which comes
// without its player.
inline constexpr Millis SILENCE_LIMIT = 60'000;
// Every message of a game has its place and comes once there; only
// keepalives and chat lines may come at any time, at most this many at
// once and this many a second on average.
inline constexpr int KEEPALIVE_BURST = 20;
inline constexpr int KEEPALIVES_PER_SECOND = 1;
inline constexpr int CHAT_BURST = 10;
inline constexpr int CHAT_LINES_PER_SECOND = 1;

enum class Board { Own, Friend };

// What the front end is told.
struct FriendArrived {  // the friend has greeted and named itself
    std::string name;
};
struct FriendReady {};  // the friend has placed its fleet and committed to it
struct GameStarted {    // both fleets are committed and the first move is drawn
    int game = 1;
    bool yourMove = false;
};
struct ShotLanded {  // a shot's outcome: the friend's on the own grid, this side's on the friend's
    Board board = Board::Own;
    int cell = 0;
    Outcome outcome = Outcome::Miss;
};
struct ShipSunk {  // a ship sunk on a board, and the water around it now marked
    Board board = Board::Own;
    std::vector<int> ship;
    std::vector<int> water;
};
struct TurnChanged {
    bool yourMove = false;
};
struct ChatReceived {
    std::string text;
};
struct NextGameOffered {};   // the friend offers the next game
struct NextGameDeclined {};  // the friend declined this side's offer
struct NextGameAgreed {      // the next game begins with its placement
    int game = 2;
};
struct FriendSilent {  // nothing has come from the friend for a while: wait, or leave
    Millis silentFor = 0;
};
struct FriendBack {};  // the friend spoke again after a report of silence
struct GameOver {      // a game of the match is decided
    Result result = Result::Nobody;
    Ending ending;
    Score score;
};
struct MatchOver {  // the match ends; nothing more comes
    Ending ending;
};
using Event =
    std::variant<FriendArrived, FriendReady, GameStarted, ShotLanded, ShipSunk, TurnChanged, ChatReceived,
                 NextGameOffered, NextGameDeclined, NextGameAgreed, FriendSilent, FriendBack, GameOver, MatchOver>;

// Why an intent of the player did nothing.
enum class Refusal {
    None,
    NotNow,  // the match is not at a point where it can be done
    NotYourMove,
    AwaitingAnswer,  // this side's shot has not been answered yet
    NotACell,
    CellKnown,     // the cell was fired at or opened already
    IllegalFleet,  // the fleet breaks the rules
    TextNotPlain,  // a name or chat line that is not plain text within its bounds
};

struct Output {
    std::vector<Message> send;  // in order
    std::vector<Event> events;  // in order
    Refusal refusal = Refusal::None;
    bool close = false;  // the match is over: close the connection once send is sent
};

enum class Phase {
    Greeting,      // waiting for the friend's greeting and name
    Placing,       // the fleets are being placed, committed and the first move drawn
    Playing,       // shots
    Opening,       // the game is decided; waiting for the friend's whole fleet
    BetweenGames,  // the next game may be offered
    Over,
};

class Match {
public:
    Match(Role role, std::string playerName, RandomBytes& random);

    // The connection is up: the greeting and the player's name go out.
    Output Open(Millis now);
    // What the decoder read: a message, or the fault that stopped it.
    Output Receive(const Decoded& item, Millis now);
    Output Receive(const Message& message, Millis now);
    // The connection closed or failed (after the decoder's Finish).
    Output ConnectionClosed(Millis now);
    // Time passes: keepalives, a silent friend, a handshake that never came.
    Output Tick(Millis now);

    // The player's intents.
    Output Ready(const FleetCells& fleet, Millis now);
    Output Shoot(int cell, Millis now);
    Output Say(std::string_view text, Millis now);
    Output OfferNextGame(Millis now);
    Output AnswerNextGame(bool accept, Millis now);
    // After a report of silence: wait another while.
    Output KeepWaiting(Millis now);
    Output Leave(Millis now);

    Phase CurrentPhase() const { return phase_; }
    Role OwnRole() const { return role_; }
    const std::string& FriendName() const { return friendName_; }
    int GameNumber() const { return game_; }
    Score CurrentScore() const { return score_; }
    // The move is this side's and its last shot has been answered.
    bool YourMove() const { return phase_ == Phase::Playing && yourMove_ && pendingShot_ < 0; }
    bool YouAreReady() const { return own_.has_value(); }
    bool FriendIsReady() const { return friendCommitment_.has_value(); }
    // What a cell of either grid shows now; the finished game's marks stay
    // until the next game's placement.
    CellShows Shows(Board board, int cell) const;
    // The friend's whole fleet, once opened and checked at a game's end.
    const std::optional<FleetCells>& FriendFleetOpened() const { return friendOpened_; }
    // When Tick must be called next at the latest.
    Millis NextDeadline() const;

private:
    void Send(Output& out, Message message, Millis now);
    // Ends the match: a game in play is decided for `result`.
    void End(Output& out, Ending ending, Result result);
    // The friend broke the protocol, cheated or left: a game in play is this
    // side's, and the friend is told why.
    void FriendFault(Output& out, Ending ending, Millis now);
    void RefillBudgets(Millis now);

    void OnHello(Output& out, const Hello& m, Millis now);
    void OnFleetCommitment(Output& out, const FleetCommitment& m, Millis now);
    void OnFirstMoveCommitment(Output& out, const FirstMoveCommitment& m, Millis now);
    void OnFirstMoveReveal(Output& out, const FirstMoveReveal& m, Millis now);
    void OnShot(Output& out, const Shot& m, Millis now);
    void OnAnswer(Output& out, const Answer& m, Millis now);
    void OnFleetOpening(Output& out, const FleetOpening& m, Millis now);
    void OnNextGameOffer(Output& out, Millis now);
    void OnNextGameAnswer(Output& out, const NextGameAnswer& m, Millis now);
    void OnChat(Output& out, const Chat& m, Millis now);
    void OnLeave(Output& out, const network::Leave& m);

    void RevealIfBothCommitted(Output& out, Millis now);
    void AwaitReply(Millis now);
    void ReplyCame(Output& out, Millis now);
    bool Copied() const;
    void Decide(Output& out, Result winner, Millis now);
    void StartNextGame(Output& out);

    Role role_;
    std::string playerName_;
    RandomBytes& random_;
    Phase phase_ = Phase::Greeting;
    bool opened_ = false;
    bool greeted_ = false;  // the friend's greeting came
    std::string friendName_;
    int game_ = 1;
    Score score_;

    // This game.
    std::optional<OwnFleet> own_;
    std::optional<FriendFleet> friend_;
    std::optional<FleetCommitment> friendCommitment_;
    MoveValue ownMoveValue_{};
    std::optional<Digest> friendMoveDigest_;
    bool revealed_ = false;
    bool yourMove_ = false;
    int pendingShot_ = -1;
    // From both fleets' commitments to the friend's opening checked: a side
    // that fails or leaves loses the game.
    bool inGame_ = false;
    Result decided_ = Result::Nobody;
    std::optional<FleetCells> friendOpened_;
    bool offered_ = false;        // this side's offer of the next game waits for an answer
    bool friendOffered_ = false;  // the friend's offer waits for the player's

    // Time.
    Millis openedAt_ = 0;
    Millis lastSent_ = 0;
    // Since when the friend has been quiet: since its last message, or,
    // while its game owes a reply, since the reply was due.
    Millis quietSince_ = 0;
    bool awaitingReply_ = false;
    bool silenceReported_ = false;
    Millis budgetTime_ = 0;
    std::int64_t keepaliveBudget_ = 0;  // thousandths of a message
    std::int64_t chatBudget_ = 0;
};

}  // namespace shtormal::network
