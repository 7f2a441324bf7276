/*
 * Runs one side of a match as a state machine without a socket or clock of its own: the caller
 * passes in messages, player actions and the time, and gets back an Output with messages to send,
 * events to show, a refusal or the order to close. The phases go from Greeting to Placing,
 * Playing, Opening and BetweenGames, then back to Placing for another game; Over is final. Both
 * fleets and both first-move digests are exchanged before either value is revealed. Faults of the
 * friend go through FriendFault, and every ending goes through End.
 */
#include "network/match.h"

#include <algorithm>

#include "network/commitment.h"
#include "network/plain_text.h"

namespace shtormal::network {
namespace {

// Budgets count thousandths of a message, so milliseconds times a rate per second add up without
// division: 250 ms at 2 a second add 500, half a message.
constexpr std::int64_t MILLI = 1000;

EndReason ReasonOf(DecodeError error) {
    switch (error) {
        case DecodeError::NotAGame: return EndReason::NotAGame;
        case DecodeError::Oversized: return EndReason::Oversized;
        case DecodeError::UnknownMessage: return EndReason::UnknownMessage;
        case DecodeError::Malformed: return EndReason::Malformed;
        case DecodeError::Truncated: return EndReason::Truncated;
    }
    // Reached only by a value outside the enum, since the switch returns for each named one.
    return EndReason::Malformed;
}

// What the friend is told of a fault found in what it sent; nothing for a
// friend that is gone or cannot read this side's messages.
std::optional<LeaveReason> ToldAs(EndReason reason) {
    switch (reason) {
        case EndReason::Malformed: return LeaveReason::Malformed;
        case EndReason::UnknownMessage: return LeaveReason::UnknownMessage;
        case EndReason::Oversized: return LeaveReason::Oversized;
        case EndReason::UnexpectedMessage: return LeaveReason::UnexpectedMessage;
        case EndReason::ShotOutOfTurn: return LeaveReason::ShotOutOfTurn;
        case EndReason::CellFiredTwice: return LeaveReason::CellFiredTwice;
        case EndReason::Flood: return LeaveReason::Flood;
        case EndReason::FalseMiss: return LeaveReason::FalseMiss;
        case EndReason::FalseHit: return LeaveReason::FalseHit;
        case EndReason::FalseSinking: return LeaveReason::FalseSinking;
        case EndReason::MissedSinking: return LeaveReason::MissedSinking;
        case EndReason::NoOpening: return LeaveReason::NoOpening;
        case EndReason::FleetMoved: return LeaveReason::FleetMoved;
        case EndReason::IllegalFleet: return LeaveReason::IllegalFleet;
        case EndReason::CopiedCommitment: return LeaveReason::CopiedCommitment;
        case EndReason::FirstMoveMismatch: return LeaveReason::FirstMoveMismatch;
        // NotAGame and Truncated land here, so FriendFault ends the match without sending a Leave.
        default: return std::nullopt;
    }
}

Ending Because(EndReason reason, int cell = -1) { return Ending{reason, cell}; }

// One message out of a budget of thousandths of a message.
bool Spend(std::int64_t& budget) {
    // A budget of 999 is refused and left as it is; 1000 pays for one message and leaves 0.
    if (budget < MILLI) return false;
    budget -= MILLI;
    return true;
}

}  // namespace

Match::Match(Role role, std::string playerName, RandomBytes& random)
    : role_(role), playerName_(std::move(playerName)), random_(random) {}

void Match::Send(Output& out, Message message, Millis now) {
    out.send.push_back(std::move(message));
    // Any message counts as a sign of life, so each one puts off the next keepalive.
    lastSent_ = now;
}

Output Match::Open(Millis now) {
    Output out;
    if (opened_) {
        out.refusal = Refusal::NotNow;
        return out;
    }
    // Checked before opened_ is set: a refused name sends nothing, and the match stays unopened.
    if (!CheckPlainText(playerName_, TextKind::Name).Ok()) {
        out.refusal = Refusal::TextNotPlain;
        return out;
    }
    opened_ = true;
    // All clocks start together, so neither the handshake limit nor the silence limit counts time
    // from before the opening.
    openedAt_ = quietSince_ = budgetTime_ = now;
    keepaliveBudget_ = KEEPALIVE_BURST * MILLI;
    chatBudget_ = CHAT_BURST * MILLI;
    // The greeting must go first: the receiving side takes nothing else as the first message, and
    // expects the name after it.
    Send(out, Greeting{}, now);
    Send(out, Hello{playerName_}, now);
    return out;
}

// Ends the match and, if a game is under way, that game too. The result reaches the score only
// while inGame_ holds, so leaving between games changes nothing, and a win already counted by
// OnFleetOpening is not counted twice. GameOver comes before MatchOver and carries the updated
// score.
void Match::End(Output& out, Ending ending, Result result) {
    if (inGame_) {
        if (result == Result::YouWon) ++score_.yours;
        if (result == Result::FriendWon) ++score_.friends;
        out.events.push_back(GameOver{result, ending, score_});
        inGame_ = false;
    }
    out.events.push_back(MatchOver{ending});
    phase_ = Phase::Over;
    out.close = true;
}

void Match::FriendFault(Output& out, Ending ending, Millis now) {
    // The Leave is queued before End asks for the close, so that the friend can still be told the
    // reason.
    if (const auto told = ToldAs(ending.reason)) Send(out, network::Leave{*told, ending.cell}, now);
    End(out, ending, Result::YouWon);
}

void Match::RefillBudgets(Millis now) {
    // If the clock steps back, nothing is added and budgetTime_ keeps its later value, so the same
    // stretch of time is not credited twice.
    const Millis elapsed = std::max<Millis>(0, now - budgetTime_);
    budgetTime_ = std::max(budgetTime_, now);
    // The cap keeps a long quiet spell from saving up more than one burst.
    keepaliveBudget_ =
        std::min<std::int64_t>(KEEPALIVE_BURST * MILLI, keepaliveBudget_ + elapsed * KEEPALIVES_PER_SECOND);
    chatBudget_ = std::min<std::int64_t>(CHAT_BURST * MILLI, chatBudget_ + elapsed * CHAT_LINES_PER_SECOND);
}

Output Match::Receive(const Decoded& item, Millis now) {
    if (const auto* message = std::get_if<Message>(&item)) return Receive(*message, now);
    Output out;
    if (phase_ == Phase::Over) return out;
    FriendFault(out, Because(ReasonOf(std::get<DecodeFault>(item).error)), now);
    return out;
}

Output Match::Receive(const Message& message, Millis now) {
    Output out;
    if (phase_ == Phase::Over || !opened_) return out;
    // While a reply is owed, other messages do not restart the silence clock; only ReplyCame does.
    // A friend that keeps chatting but holds back its answer is therefore still reported as
    // silent.
    if (!awaitingReply_) {
        quietSince_ = now;
        if (silenceReported_) {
            silenceReported_ = false;
            out.events.push_back(FriendBack{});
        }
    }
    // Refilling comes before the message is handled, so Spend sees the budget as of now.
    RefillBudgets(now);

    if (!greeted_) {
        const auto* greeting = std::get_if<Greeting>(&message);
        if (greeting == nullptr) {
            // The first message has to be the greeting, even if the other one would be valid
            // later.
            FriendFault(out, Because(EndReason::UnexpectedMessage), now);
        } else if (greeting->version != PROTOCOL_VERSION) {
            Ending e = Because(EndReason::VersionMismatch);
            e.peerVersion = greeting->version;
            // This goes straight to End and not through FriendFault: nobody wins, and no Leave is
            // sent.
            End(out, e, Result::Nobody);
        } else {
            greeted_ = true;
        }
        return out;
    }
    // Between the greeting and the name only a keepalive or a leave may come. A commitment or a
    // chat line here is a fault, so the handlers below can count on the name being known.
    if (phase_ == Phase::Greeting && !std::holds_alternative<Hello>(message) &&
        !std::holds_alternative<Keepalive>(message) && !std::holds_alternative<network::Leave>(message)) {
        FriendFault(out, Because(EndReason::UnexpectedMessage), now);
        return out;
    }

    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Greeting>) {
                // The first greeting was taken above, so one that gets here is a second.
                FriendFault(out, Because(EndReason::UnexpectedMessage), now);
            } else if constexpr (std::is_same_v<M, Hello>) {
                OnHello(out, m, now);
            } else if constexpr (std::is_same_v<M, FleetCommitment>) {
                OnFleetCommitment(out, m, now);
            } else if constexpr (std::is_same_v<M, FirstMoveCommitment>) {
                OnFirstMoveCommitment(out, m, now);
            } else if constexpr (std::is_same_v<M, FirstMoveReveal>) {
                OnFirstMoveReveal(out, m, now);
            } else if constexpr (std::is_same_v<M, Shot>) {
                OnShot(out, m, now);
            } else if constexpr (std::is_same_v<M, Answer>) {
                OnAnswer(out, m, now);
            } else if constexpr (std::is_same_v<M, FleetOpening>) {
                OnFleetOpening(out, m, now);
            } else if constexpr (std::is_same_v<M, NextGameOffer>) {
                OnNextGameOffer(out, now);
            } else if constexpr (std::is_same_v<M, NextGameAnswer>) {
                OnNextGameAnswer(out, m, now);
            } else if constexpr (std::is_same_v<M, Chat>) {
                OnChat(out, m, now);
            } else if constexpr (std::is_same_v<M, Keepalive>) {
                // Keepalives and chat are limited by budgets because they may repeat within a
                // phase; the game's other messages are limited by the phase and by flags.
                if (!Spend(keepaliveBudget_)) FriendFault(out, Because(EndReason::Flood), now);
            } else if constexpr (std::is_same_v<M, network::Leave>) {
                OnLeave(out, m);
            }
        },
        message);
    return out;
}

void Match::OnHello(Output& out, const Hello& m, Millis now) {
    // A second name is refused too, since the first one moved the phase on.
    if (phase_ != Phase::Greeting) return FriendFault(out, Because(EndReason::UnexpectedMessage), now);
    friendName_ = m.name;
    phase_ = Phase::Placing;
    out.events.push_back(FriendArrived{m.name});
}

// Shows whether the friend sent back any of this side's own digests. It can tell only once both
// fleets are committed, so it is asked whenever a further piece arrives: in OnFleetCommitment,
// OnFirstMoveCommitment and Ready. One equal cell at the same place is enough, because fresh
// random salts make a chance match practically impossible.
bool Match::Copied() const {
    if (!own_ || !friendCommitment_) return false;
    const FleetCommitment& mine = own_->Commitment();
    if (mine.fleet == friendCommitment_->fleet) return true;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (mine.cells[c] == friendCommitment_->cells[c]) return true;
    return friendMoveDigest_ && *friendMoveDigest_ == FirstMoveDigest(ownMoveValue_);
}

void Match::OnFleetCommitment(Output& out, const FleetCommitment& m, Millis now) {
    // One commitment per game: a second could replace the fleet after this side's was seen.
    if (phase_ != Phase::Placing || friendCommitment_)
        return FriendFault(out, Because(EndReason::UnexpectedMessage), now);
    friendCommitment_ = m;
    friend_.emplace(m);
    // With both fleets committed the game counts. This is set before the check for copying, so a
    // copied commitment costs the friend the game and not just the match.
    if (own_) inGame_ = true;
    if (Copied()) return FriendFault(out, Because(EndReason::CopiedCommitment), now);
    out.events.push_back(FriendReady{});
}

void Match::OnFirstMoveCommitment(Output& out, const FirstMoveCommitment& m, Millis now) {
    // The digest must follow the fleet commitment and come once, which is the order in which Ready
    // sends them.
    if (phase_ != Phase::Placing || !friendCommitment_ || friendMoveDigest_)
        return FriendFault(out, Because(EndReason::UnexpectedMessage), now);
    friendMoveDigest_ = m.digest;
    if (Copied()) return FriendFault(out, Because(EndReason::CopiedCommitment), now);
    RevealIfBothCommitted(out, now);
}

// Called when the friend's digest arrives and when this side is ready; whichever comes last sends
// the value. Revealing before the friend's digest is held would let the friend pick a value that
// gives it the first move. The revealed_ flag keeps the value from being sent twice.
void Match::RevealIfBothCommitted(Output& out, Millis now) {
    if (revealed_ || !own_ || !friendMoveDigest_) return;
    revealed_ = true;
    Send(out, FirstMoveReveal{ownMoveValue_}, now);
    AwaitReply(now);
}

void Match::AwaitReply(Millis now) {
    awaitingReply_ = true;
    // The silence limit runs from the request, not from the friend's last message, so a long think
    // before a shot is not held against the friend.
    quietSince_ = now;
}

// Callers use this only after the reply has passed its checks, so a false reply ends the match
// without first announcing that the friend is back.
void Match::ReplyCame(Output& out, Millis now) {
    awaitingReply_ = false;
    quietSince_ = now;
    if (silenceReported_) {
        silenceReported_ = false;
        out.events.push_back(FriendBack{});
    }
}

void Match::OnFirstMoveReveal(Output& out, const FirstMoveReveal& m, Millis now) {
    // The friend reveals only once it has this side's commitment.
    if (phase_ != Phase::Placing || !friendMoveDigest_ || !revealed_)
        return FriendFault(out, Because(EndReason::UnexpectedMessage), now);
    if (FirstMoveDigest(m.value) != *friendMoveDigest_)
        return FriendFault(out, Because(EndReason::FirstMoveMismatch), now);
    ReplyCame(out, now);
    // The host's value goes first on both sides, so both get the same role from the same digest
    // and their yourMove_ values are opposite.
    const Role first = role_ == Role::Host ? FirstMover(ownMoveValue_, m.value) : FirstMover(m.value, ownMoveValue_);
    yourMove_ = first == role_;
    phase_ = Phase::Playing;
    out.events.push_back(GameStarted{game_, yourMove_});
}

void Match::OnShot(Output& out, const Shot& m, Millis now) {
    // The phase is tested first because own_ is sure to exist only once the game is playing.
    if (phase_ != Phase::Playing || yourMove_) return FriendFault(out, Because(EndReason::ShotOutOfTurn, m.cell), now);
    if (own_->Known(m.cell)) return FriendFault(out, Because(EndReason::CellFiredTwice, m.cell), now);
    Answer answer = own_->AnswerShot(m.cell);
    out.events.push_back(ShotLanded{Board::Own, m.cell, answer.outcome});
    if (answer.outcome == Outcome::Sunk) {
        ShipSunk sunk{Board::Own, answer.ship, {}};
        for (const CellOpening& o : answer.water) sunk.water.push_back(o.cell);
        out.events.push_back(std::move(sunk));
    }
    // Kept aside because the answer is moved into the message on the next line.
    const Outcome outcome = answer.outcome;
    Send(out, std::move(answer), now);
    // The end is tested before the turn. After a hit or a sinking that does not finish the fleet,
    // yourMove_ stays false and the friend shoots again.
    if (own_->AllSunk()) return Decide(out, Result::FriendWon, now);
    if (outcome == Outcome::Miss) {
        yourMove_ = true;
        out.events.push_back(TurnChanged{true});
    }
}

void Match::OnAnswer(Output& out, const Answer& m, Millis now) {
    if (phase_ != Phase::Playing || pendingShot_ < 0)
        return FriendFault(out, Because(EndReason::UnexpectedMessage, m.cell), now);
    // The answer is checked against the cell this side fired at, not the one the message names; a
    // different cell is a fault.
    if (auto fault = friend_->TakeAnswer(pendingShot_, m)) return FriendFault(out, *fault, now);
    pendingShot_ = -1;
    ReplyCame(out, now);
    out.events.push_back(ShotLanded{Board::Friend, m.cell, m.outcome});
    if (m.outcome == Outcome::Sunk) {
        ShipSunk sunk{Board::Friend, m.ship, {}};
        // The friend may name the cells in any order; the event gives them in increasing order.
        std::sort(sunk.ship.begin(), sunk.ship.end());
        for (const CellOpening& o : m.water) sunk.water.push_back(o.cell);
        out.events.push_back(std::move(sunk));
    }
    if (friend_->AllSunk()) return Decide(out, Result::YouWon, now);
    if (m.outcome == Outcome::Miss) {
        // Only a miss passes the move; a hit or a sinking lets this side shoot again.
        yourMove_ = false;
        out.events.push_back(TurnChanged{false});
    }
}

// The last ship is sunk, but the score waits until the friend's fleet is opened and checked. If
// that opening proves false, FriendFault gives this side the game even where decided_ says
// FriendWon. Each side gets here by itself: the shooter on the answer, the other on the shot.
void Match::Decide(Output& out, Result winner, Millis now) {
    decided_ = winner;
    phase_ = Phase::Opening;
    Send(out, own_->Opening(), now);
    AwaitReply(now);
}

void Match::OnFleetOpening(Output& out, const FleetOpening& m, Millis now) {
    if (phase_ != Phase::Opening) return FriendFault(out, Because(EndReason::UnexpectedMessage), now);
    if (auto fault = friend_->TakeOpening(m)) return FriendFault(out, *fault, now);
    ReplyCame(out, now);
    friendOpened_ = m.fleet;
    if (decided_ == Result::YouWon) ++score_.yours;
    if (decided_ == Result::FriendWon) ++score_.friends;
    // Cleared once the score is counted, so a later End does not report or count this game again.
    inGame_ = false;
    phase_ = Phase::BetweenGames;
    out.events.push_back(GameOver{decided_, Because(EndReason::AllShipsSunk), score_});
}

// Clears what belonged to the finished game and keeps the names, score and message budgets. A
// commitment or digest left behind would make the friend's next one look like a repeat, and a
// leftover own_ would make Ready refuse the new fleet.
void Match::StartNextGame(Output& out) {
    ++game_;
    own_.reset();
    friend_.reset();
    friendCommitment_.reset();
    friendMoveDigest_.reset();
    ownMoveValue_ = {};
    revealed_ = false;
    yourMove_ = false;
    pendingShot_ = -1;
    awaitingReply_ = false;
    inGame_ = false;
    decided_ = Result::Nobody;
    friendOpened_.reset();
    offered_ = false;
    friendOffered_ = false;
    phase_ = Phase::Placing;
    out.events.push_back(NextGameAgreed{game_});
}

void Match::OnNextGameOffer(Output& out, Millis now) {
    if (phase_ != Phase::BetweenGames || friendOffered_)
        return FriendFault(out, Because(EndReason::UnexpectedMessage), now);
    // Offers that cross are both sides agreeing.
    if (offered_) return StartNextGame(out);
    friendOffered_ = true;
    out.events.push_back(NextGameOffered{});
}

// An answer is valid only while this side's offer stands. A refusal withdraws the offer and stays
// between games, so either side may offer again.
void Match::OnNextGameAnswer(Output& out, const NextGameAnswer& m, Millis now) {
    if (phase_ != Phase::BetweenGames || !offered_) return FriendFault(out, Because(EndReason::UnexpectedMessage), now);
    offered_ = false;
    if (m.accepted) return StartNextGame(out);
    out.events.push_back(NextGameDeclined{});
}

void Match::OnChat(Output& out, const Chat& m, Millis now) {
    // Chat is taken in any phase once the name has come, so it needs no place in the order of the
    // game.
    if (!Spend(chatBudget_)) return FriendFault(out, Because(EndReason::Flood), now);
    out.events.push_back(ChatReceived{m.text});
}

void Match::OnLeave(Output& out, const network::Leave& m) {
    // The named cell and reason are the friend's own account and are passed on as such. The win
    // counts only if a game was under way.
    Ending e = Because(EndReason::FriendLeft, m.cell);
    e.friendSays = m.reason;
    End(out, e, Result::YouWon);
}

Output Match::ConnectionClosed(Millis) {
    Output out;
    // A close after the match is over is expected, since End itself asks for it, and adds no
    // second ending.
    if (phase_ != Phase::Over) End(out, Because(EndReason::ConnectionLost), Result::YouWon);
    return out;
}

Output Match::Tick(Millis now) {
    Output out;
    if (phase_ == Phase::Over || !opened_) return out;
    // The limit covers the greeting and the name together: a friend that greets but sends no name
    // runs out of time as well.
    if (phase_ == Phase::Greeting && now - openedAt_ >= HANDSHAKE_LIMIT) {
        End(out, Because(EndReason::HandshakeTimeout), Result::Nobody);
        return out;
    }
    // Silence is reported once and not at every tick; the flag stays set until the friend is back
    // or the player chooses to wait.
    if (phase_ != Phase::Greeting && !silenceReported_ && now - quietSince_ >= SILENCE_LIMIT) {
        silenceReported_ = true;
        out.events.push_back(FriendSilent{now - quietSince_});
    }
    // Keepalives go on during the friend's silence too, so this side does not fall silent in turn.
    if (now - lastSent_ >= KEEPALIVE_AFTER) Send(out, Keepalive{}, now);
    return out;
}

// The earliest time at which Tick has something to do. Once silence is reported its limit is left
// out; being already past, it would have the caller wake again and again for nothing.
Millis Match::NextDeadline() const {
    Millis next = lastSent_ + KEEPALIVE_AFTER;
    if (phase_ == Phase::Greeting)
        next = std::min(next, openedAt_ + HANDSHAKE_LIMIT);
    else if (!silenceReported_)
        next = std::min(next, quietSince_ + SILENCE_LIMIT);
    return next;
}

Output Match::Ready(const FleetCells& fleet, Millis now) {
    Output out;
    // A fleet already committed cannot be changed until StartNextGame clears own_.
    if (phase_ != Phase::Placing || own_) {
        out.refusal = Refusal::NotNow;
        return out;
    }
    if (!CheckFleetCells(fleet).Ok()) {
        out.refusal = Refusal::IllegalFleet;
        return out;
    }
    const std::optional<FleetSecret> secret = MakeFleetSecret(fleet, random_);
    // All the random bytes are drawn before own_ is set, because the rest of the class takes own_
    // to mean that the first-move value is ready as well.
    if (!secret || !random_.Fill(ownMoveValue_)) {
        Send(out, network::Leave{LeaveReason::CannotGoOn, -1}, now);
        End(out, Because(EndReason::NoRandomSource), Result::Nobody);
        return out;
    }
    own_.emplace(*secret);
    Send(out, own_->Commitment(), now);
    Send(out, FirstMoveCommitment{FirstMoveDigest(ownMoveValue_)}, now);
    // The friend was ready first. Copied could not compare anything when its messages came, so the
    // check is made now that own_ exists.
    if (friendCommitment_) {
        inGame_ = true;
        if (Copied()) {
            FriendFault(out, Because(EndReason::CopiedCommitment), now);
            return out;
        }
    }
    RevealIfBothCommitted(out, now);
    return out;
}

Output Match::Shoot(int cell, Millis now) {
    Output out;
    // The order matters: the range is checked before the cell is used as an index, and friend_ is
    // read only in the playing phase, where it is set.
    if (!IsCell(cell))
        out.refusal = Refusal::NotACell;
    else if (phase_ != Phase::Playing)
        out.refusal = Refusal::NotNow;
    else if (!yourMove_)
        out.refusal = Refusal::NotYourMove;
    else if (pendingShot_ >= 0)
        out.refusal = Refusal::AwaitingAnswer;
    else if (friend_->Known(cell))
        out.refusal = Refusal::CellKnown;
    if (out.refusal != Refusal::None) return out;
    pendingShot_ = cell;
    Send(out, Shot{cell}, now);
    AwaitReply(now);
    return out;
}

Output Match::Say(std::string_view text, Millis now) {
    Output out;
    // Open has already sent the greeting and the name, so a line said before the friend's name
    // arrives still follows them.
    if (!opened_ || phase_ == Phase::Over)
        out.refusal = Refusal::NotNow;
    else if (!CheckPlainText(text, TextKind::Chat).Ok())
        out.refusal = Refusal::TextNotPlain;
    else
        Send(out, Chat{std::string(text)}, now);
    return out;
}

Output Match::OfferNextGame(Millis now) {
    Output out;
    if (phase_ != Phase::BetweenGames || offered_) {
        out.refusal = Refusal::NotNow;
        return out;
    }
    // An offer while the friend's waits is a yes to it.
    if (friendOffered_) return AnswerNextGame(true, now);
    offered_ = true;
    Send(out, NextGameOffer{}, now);
    return out;
}

Output Match::AnswerNextGame(bool accept, Millis now) {
    Output out;
    if (phase_ != Phase::BetweenGames || !friendOffered_) {
        out.refusal = Refusal::NotNow;
        return out;
    }
    // The offer is used up by either answer; after a no, the friend may offer again.
    friendOffered_ = false;
    Send(out, NextGameAnswer{accept}, now);
    if (accept) StartNextGame(out);
    return out;
}

Output Match::KeepWaiting(Millis now) {
    Output out;
    // Waiting gives the friend a full new silence limit. A reply still owed stays owed, so chat
    // alone does not restart the clock.
    if (!silenceReported_) {
        out.refusal = Refusal::NotNow;
        return out;
    }
    silenceReported_ = false;
    quietSince_ = now;
    return out;
}

Output Match::Leave(Millis now) {
    Output out;
    if (!opened_ || phase_ == Phase::Over) {
        out.refusal = Refusal::NotNow;
        return out;
    }
    // Leaving a friend reported as silent counts as this side's win; leaving a friend that still
    // responds gives up the game under way.
    if (silenceReported_) {
        Send(out, network::Leave{LeaveReason::FriendSilent, -1}, now);
        End(out, Because(EndReason::SilentFriendLeft), Result::YouWon);
    } else {
        Send(out, network::Leave{LeaveReason::PlayerLeft, -1}, now);
        // Once the game is decided by its shots, leaving before the friend's
        // fleet is opened keeps that decision.
        End(out, Because(EndReason::YouLeft), phase_ == Phase::Opening ? decided_ : Result::FriendWon);
    }
    return out;
}

CellShows Match::Shows(Board board, int cell) const {
    if (!IsCell(cell)) return {};
    // Before a fleet is committed there is nothing to show, so the cell comes back in its default
    // state.
    if (board == Board::Own) return own_ ? own_->Shows(cell) : CellShows{};
    return friend_ ? friend_->Shows(cell) : CellShows{};
}

}  // namespace shtormal::network
