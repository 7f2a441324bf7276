/*
 * Plays one side of a match against a byte stream and turns each broken expectation into a crash
 * through Fail. Feed passes the bytes to the decoder and each decoded item to the match; Apply
 * checks and records what the match gives back, and Act then makes the host's own moves. Time is a
 * counter that Feed moves by 10 per item, not a clock. End comes last and requires the match to be
 * over.
 */
#include "fuzz/protocol_host.h"

#include <algorithm>

#include "fuzz/fuzz_support.h"

namespace shtormal::fuzz {

using namespace network;

ProtocolHost::ProtocolHost() : match_(Role::Host, "Пётр", random_) { Apply(match_.Open(now_)); }

void ProtocolHost::Apply(const Output& out) {
    for (const Message& m : out.send) {
        const Bytes bytes = Encode(m);
        // A decoder starts by expecting a greeting, so any other message gets one put in front.
        // Only the last item decoded is compared, and only the message's own bytes go to sent_.
        Bytes framed = std::holds_alternative<Greeting>(m) ? Bytes{} : Encode(Greeting{});
        framed.insert(framed.end(), bytes.begin(), bytes.end());
        const std::vector<Decoded> back = DecodeAll(framed);
        if (back.empty() || back.back() != Decoded(m)) Fail("the match sent a message the decoder reads otherwise");
        sent_.insert(sent_.end(), bytes.begin(), bytes.end());
    }
    for (const Event& e : out.events) {
        if (std::holds_alternative<MatchOver>(e)) over_ = true;
        if (std::holds_alternative<NextGameOffered>(e)) friendOffered_ = true;
        if (std::holds_alternative<NextGameAgreed>(e)) offered_ = friendOffered_ = false;
        if (const auto* over = std::get_if<GameOver>(&e)) {
            if (over->score.yours + over->score.friends > match_.GameNumber()) Fail("more games won than played");
        }
    }
    // Checked after the events, so a MatchOver in the same output as the close counts as the end.
    if (out.close && !over_) Fail("the connection closes but the match goes on");
}

void ProtocolHost::Act() {
    // A continue looks at the phase again, since the action just applied may have changed it:
    // Ready can lead straight to a first shot. The bound of four steps ends the loop whatever the
    // match answers.
    for (int step = 0; step < 4 && !over_; ++step) {
        const Millis now = now_;
        switch (match_.CurrentPhase()) {
            case Phase::Placing:
                if (!match_.YouAreReady()) {
                    FleetCells fleet{};
                    for (int c : {0, 1, 2, 3, 20, 21, 22, 40, 41, 42, 60, 61, 80, 81, 5, 6, 25, 45, 65, 85})
                        fleet[c] = true;
                    Apply(match_.Ready(fleet, now));
                    continue;
                }
                break;
            case Phase::Playing:
                if (match_.YourMove()) {
                    for (int c = 0; c < CELL_COUNT; ++c) {
                        if (match_.Shows(Board::Friend, c).shot == shtormal::Shot::None) {
                            Apply(match_.Shoot(c, now));
                            break;
                        }
                    }
                }
                break;
            case Phase::BetweenGames:
                if (friendOffered_) {
                    // Cleared before Apply, which may set it again from the events of this very
                    // answer.
                    friendOffered_ = false;
                    Apply(match_.AnswerNextGame(true, now));
                    continue;
                }
                if (!offered_) {
                    // Set before Apply, which clears it on NextGameAgreed. Set afterwards, it
                    // would stay true and hold back the offer after the next game.
                    offered_ = true;
                    Apply(match_.OfferNextGame(now));
                }
                break;
            default: break;
        }
        return;
    }
}

void ProtocolHost::Feed(std::span<const std::uint8_t> bytes, std::size_t chunk) {
    while (!bytes.empty() && !decoder_.Stopped()) {
        const std::size_t room = decoder_.Room();
        std::size_t n = std::min(room, bytes.size());
        if (chunk > 0) n = std::min(n, chunk);
        const std::size_t taken = decoder_.Take(bytes.first(n));
        if (taken > room) Fail("the decoder took more than it had room for");
        if (decoder_.Held() > MAX_MESSAGE_BYTES) Fail("the decoder holds more than a message");
        // An item may arrive over several pieces, so its bytes pile up here, length prefix
        // included, until the decoder yields it and they can be compared with Encode.
        item_.insert(item_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
        bytes = bytes.subspan(taken);
        while (auto item = decoder_.Next()) {
            if (const auto* m = std::get_if<Message>(&*item); m && Encode(*m) != item_)
                Fail("a message read is not the bytes it was read from");
            item_.clear();
            now_ += 10;
            // Taken before Receive and Apply, because the output that ends the match may itself
            // carry messages and events.
            const bool wasOver = over_;
            const Output out = match_.Receive(*item, now_);
            if (wasOver && (!out.send.empty() || !out.events.empty())) Fail("the match spoke after its end");
            Apply(out);
            Apply(match_.Tick(now_));
            Act();
        }
        // With nothing taken, the next round would see the same bytes again and never end.
        if (taken == 0) break;
    }
}

void ProtocolHost::End() {
    // A stream cut inside an item reaches the match as a fault, any other end as a closed
    // connection; both must finish the match.
    const auto fault = decoder_.Finish();
    const bool wasOver = over_;
    const Output out = fault ? match_.Receive(*fault, now_) : match_.ConnectionClosed(now_);
    if (wasOver && (!out.send.empty() || !out.events.empty())) Fail("the match spoke after its end");
    Apply(out);
    if (!over_) Fail("the match goes on after the connection's end");
}

}  // namespace shtormal::fuzz
