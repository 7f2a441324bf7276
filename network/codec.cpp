/*
 * Turns network messages into bytes and back. The greeting is a line of text; every other message
 * is a two-byte length, high byte first, then a type byte and a body. Decoder gathers bytes in one
 * buffer, going from greeting to length to body, and holds each finished item until Next takes it;
 * until then it accepts no more bytes. Bodies are parsed through Reader, which remembers a failed
 * read so that one check at the end is enough. After any fault the decoder stays stopped.
 */
#include "network/codec.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <type_traits>

#include "network/plain_text.h"

namespace shtormal::network {
namespace {

// The space at the end belongs to the word, so the digits follow directly: version 12 is sent as
// "SHTORMAL 12" and a line feed.
constexpr std::string_view GREETING_WORD = "SHTORMAL ";
// The digits of a version: at most nine, so that any fits 32 bits.
constexpr std::size_t MAX_VERSION_DIGITS = 9;
// A Leave's cell byte when it names no cell.
constexpr int NO_CELL = 255;

// Appends to the caller's bytes through a reference, so they must outlive it. Byte keeps only the
// low eight bits, so values must lie in 0 to 255.
class Writer {
public:
    explicit Writer(Bytes& out) : out_(out) {}
    void Byte(int b) { out_.push_back(static_cast<std::uint8_t>(b)); }
    template <std::size_t N>
    void Array(const std::array<std::uint8_t, N>& a) {
        out_.insert(out_.end(), a.begin(), a.end());
    }
    void Text(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }

private:
    Bytes& out_;
};

// Writes the body alone, without length or type. The order of the writes is the wire format and
// must match the reads in DecodeBody and DecodeAnswer. The empty overloads are needed because
// std::visit wants one for every alternative; the greeting never gets here, as AppendEncoded
// returns before the visit.
struct BodyWriter {
    Writer w;
    void operator()(const Greeting&) {}
    void operator()(const Hello& m) { w.Text(m.name); }
    void operator()(const FleetCommitment& m) {
        w.Array(m.fleet);
        for (const Digest& d : m.cells) w.Array(d);
    }
    void operator()(const FirstMoveCommitment& m) { w.Array(m.digest); }
    void operator()(const FirstMoveReveal& m) { w.Array(m.value); }
    void operator()(const Shot& m) { w.Byte(m.cell); }
    void operator()(const Answer& m) {
        w.Byte(m.cell);
        w.Byte(static_cast<int>(m.outcome));
        w.Array(m.salt);
        // Only a sunk ship brings the two lists; any other answer ends after the salt. Each list
        // starts with its count in one byte, which tells the decoder where it ends.
        if (m.outcome != Outcome::Sunk) return;
        w.Byte(static_cast<int>(m.ship.size()));
        for (int c : m.ship) w.Byte(c);
        w.Byte(static_cast<int>(m.water.size()));
        for (const CellOpening& o : m.water) {
            w.Byte(o.cell);
            w.Array(o.salt);
        }
    }
    void operator()(const FleetOpening& m) {
        w.Array(m.fleetSalt);
        for (bool ship : m.fleet) w.Byte(ship ? 1 : 0);
        for (const Salt& s : m.salts) w.Array(s);
    }
    void operator()(const NextGameOffer&) {}
    void operator()(const NextGameAnswer& m) { w.Byte(m.accepted ? 1 : 0); }
    void operator()(const Chat& m) { w.Text(m.text); }
    void operator()(const Keepalive&) {}
    void operator()(const Leave& m) {
        w.Byte(static_cast<int>(m.reason));
        w.Byte(m.cell < 0 ? NO_CELL : m.cell);
    }
};

// Each message's type is its place in the variant, the greeting (which has
// no type) first.
static_assert(std::variant_size_v<Message> == static_cast<std::size_t>(MessageType::Leave) + 1);
// The size check above would miss alternatives that swapped places; this one pins Answer in the
// middle.
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(MessageType::Answer), Message>, Answer>);
MessageType TypeOf(const Message& m) { return static_cast<MessageType>(m.index()); }

// Reads a body from the front; every read past its end fails the body.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> body) : body_(body) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == body_.size(); }
    std::size_t Left() const { return body_.size() - at_; }
    // Past the end it gives 0 and marks the failure for good. That 0 can pass a caller's range
    // check, so the result counts only once Ok has been asked.
    int Byte() {
        if (at_ >= body_.size()) {
            ok_ = false;
            return 0;
        }
        return body_[at_++];
    }
    // A number off the board is still returned, but the whole body has failed.
    int Cell() {
        const int c = Byte();
        if (!IsCell(c)) ok_ = false;
        return c;
    }
    template <std::size_t N>
    void Array(std::array<std::uint8_t, N>& a) {
        // Too few bytes: the array is left as it was, and the position jumps to the end so that a
        // later Byte cannot pick up the remainder as another field.
        if (Left() < N) {
            ok_ = false;
            at_ = body_.size();
            return;
        }
        std::copy_n(body_.begin() + static_cast<std::ptrdiff_t>(at_), N, a.begin());
        at_ += N;
    }
    std::string Rest() {
        std::string s(body_.begin() + static_cast<std::ptrdiff_t>(at_), body_.end());
        at_ = body_.size();
        return s;
    }

private:
    std::span<const std::uint8_t> body_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

Decoded Malformed(MessageType type) { return DecodeFault{DecodeError::Malformed, static_cast<std::uint8_t>(type)}; }

// The message if the reader read it whole and well.
Decoded Checked(const Reader& r, MessageType type, Message m) {
    // Bytes left over fail the body too. Otherwise different bytes could give the same message,
    // and a message read would no longer encode to what it was read from.
    if (!r.Ok() || !r.AtEnd()) return Malformed(type);
    return m;
}

Decoded DecodeAnswer(Reader& r) {
    Answer a;
    a.cell = r.Cell();
    const int outcome = r.Byte();
    // Tested before the cast, so that the enum holds only a listed outcome. A missing byte reads
    // as 0, passes here and is refused in Checked.
    if (outcome > static_cast<int>(Outcome::Sunk)) return Malformed(MessageType::Answer);
    a.outcome = static_cast<Outcome>(outcome);
    r.Array(a.salt);
    if (a.outcome == Outcome::Sunk) {
        const int length = r.Byte();
        // Bounds the loop below before anything is stored; a missing length byte reads as 0 and is
        // refused here.
        if (length < 1 || length > LONGEST_SHIP) return Malformed(MessageType::Answer);
        for (int i = 0; i < length; ++i) a.ship.push_back(r.Cell());
        const int water = r.Byte();
        if (water > static_cast<int>(MAX_WATER_AROUND_SHIP)) return Malformed(MessageType::Answer);
        for (int i = 0; i < water && r.Ok(); ++i) {
            CellOpening o;
            o.cell = r.Cell();
            r.Array(o.salt);
            a.water.push_back(o);
        }
    }
    return Checked(r, MessageType::Answer, std::move(a));
}

Decoded DecodeText(Reader& r, MessageType type, TextKind kind) {
    // Takes all that is left, so there can be no leftover bytes and Checked is not needed; the
    // text check alone decides.
    std::string text = r.Rest();
    if (!CheckPlainText(text, kind).Ok()) return Malformed(type);
    if (type == MessageType::Hello) return Message(Hello{std::move(text)});
    return Message(Chat{std::move(text)});
}

}  // namespace

const char* MessageName(const Message& message) {
    // Indexed by place in the variant, so the order must be the same, and a new message needs its
    // name at the same place.
    static constexpr const char* NAMES[] = {
        "Greeting", "Hello",     "FleetCommitment", "FirstMoveCommitment", "FirstMoveReveal",
        "Shot",     "Answer",    "FleetOpening",    "NextGameOffer",       "NextGameAnswer",
        "Chat",     "Keepalive", "Leave",
    };
    return NAMES[message.index()];
}

void AppendEncoded(Bytes& out, const Message& message) {
    if (const auto* greeting = std::get_if<Greeting>(&message)) {
        const std::string line = std::string(GREETING_WORD) + std::to_string(greeting->version) + "\n";
        out.insert(out.end(), line.begin(), line.end());
        return;
    }
    // The output may already hold other messages, so the length is filled in relative to this
    // start, once the body's size is known.
    const std::size_t start = out.size();
    out.push_back(0);
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(TypeOf(message)));
    std::visit(BodyWriter{Writer(out)}, message);
    // Counts the type byte and the body but not the two length bytes: a Shot has one cell byte, so
    // its length is 2 and it takes 4 bytes in all.
    const std::size_t length = out.size() - start - 2;
    out[start] = static_cast<std::uint8_t>(length >> 8);
    out[start + 1] = static_cast<std::uint8_t>(length);
}

Bytes Encode(const Message& message) {
    Bytes out;
    AppendEncoded(out, message);
    return out;
}

Decoded DecodeBody(std::uint8_t typeByte, std::span<const std::uint8_t> body) {
    Reader r(body);
    const auto type = static_cast<MessageType>(typeByte);
    switch (type) {
        case MessageType::Hello: return DecodeText(r, type, TextKind::Name);
        case MessageType::FleetCommitment: {
            FleetCommitment m;
            r.Array(m.fleet);
            for (Digest& d : m.cells) r.Array(d);
            return Checked(r, type, m);
        }
        case MessageType::FirstMoveCommitment: {
            FirstMoveCommitment m;
            r.Array(m.digest);
            return Checked(r, type, m);
        }
        case MessageType::FirstMoveReveal: {
            FirstMoveReveal m;
            r.Array(m.value);
            return Checked(r, type, m);
        }
        case MessageType::Shot: {
            Shot m;
            m.cell = r.Cell();
            return Checked(r, type, m);
        }
        case MessageType::Answer: return DecodeAnswer(r);
        case MessageType::FleetOpening: {
            FleetOpening m;
            r.Array(m.fleetSalt);
            for (bool& ship : m.fleet) {
                const int b = r.Byte();
                // Any other value would also mean true and then encode as 1, so it is refused to
                // keep one spelling for each fleet.
                if (b > 1) return Malformed(type);
                ship = b == 1;
            }
            for (Salt& s : m.salts) r.Array(s);
            return Checked(r, type, m);
        }
        case MessageType::NextGameOffer: return Checked(r, type, NextGameOffer{});
        case MessageType::NextGameAnswer: {
            const int b = r.Byte();
            if (b > 1) return Malformed(type);
            return Checked(r, type, NextGameAnswer{b == 1});
        }
        case MessageType::Chat: return DecodeText(r, type, TextKind::Chat);
        case MessageType::Keepalive: return Checked(r, type, Keepalive{});
        case MessageType::Leave: {
            Leave m;
            const int reason = r.Byte();
            if (reason > LAST_LEAVE_REASON) return Malformed(type);
            m.reason = static_cast<LeaveReason>(reason);
            const int cell = r.Byte();
            if (cell != NO_CELL && !IsCell(cell)) return Malformed(type);
            // In memory no cell is -1, on the wire it is 255; BodyWriter makes the opposite
            // change.
            m.cell = cell == NO_CELL ? -1 : cell;
            return Checked(r, type, m);
        }
    }
    // Reached by type bytes without a case, including 0, the greeting's place in the variant: a
    // greeting cannot come as a framed message.
    return DecodeFault{DecodeError::UnknownMessage, typeByte};
}

std::size_t Decoder::Room() const {
    switch (state_) {
        // The greeting is read a byte at a time: whatever follows its line
        // stays unread.
        case State::Greeting: return 1;
        case State::Length: return 2 - held_;
        case State::Body: return length_ - held_;
        case State::Ready:
        case State::Stopped: return 0;
    }
    return 0;
}

// Takes no more than Room, so at most one item is completed per call. The caller passes the rest
// again, after emptying Next.
std::size_t Decoder::Take(std::span<const std::uint8_t> bytes) {
    const std::size_t n = std::min(bytes.size(), Room());
    if (n == 0) return 0;
    std::copy_n(bytes.begin(), n, buffer_.begin() + static_cast<std::ptrdiff_t>(held_));
    held_ += n;
    switch (state_) {
        case State::Greeting: FinishGreeting(); break;
        case State::Length:
            if (held_ == 2) {
                // High byte first: the bytes 1 and 44 give 256 + 44 = 300.
                length_ = std::size_t{buffer_[0]} << 8 | buffer_[1];
                // The body is gathered from the front of the same buffer, over the two length
                // bytes.
                held_ = 0;
                // The length includes the type byte, so 0 cannot be a message. Refusing it here
                // lets FinishBody read buffer_[0] and subtract 1 from the length.
                if (length_ == 0)
                    Stop({DecodeError::Malformed, 0});
                else if (length_ > MAX_MESSAGE_BYTES)
                    Stop({DecodeError::Oversized, 0});
                else
                    state_ = State::Body;
            }
            break;
        case State::Body:
            if (held_ == length_) FinishBody();
            break;
        case State::Ready:
        case State::Stopped: break;
    }
    return n;
}

// Runs after every byte of the line, so a wrong byte stops the decoder at once instead of at the
// line's end.
void Decoder::FinishGreeting() {
    const std::string_view line(reinterpret_cast<const char*>(buffer_.data()), held_);
    // Compares only as much as has come: after "SHT", three letters. As the word has no line feed,
    // a line that ends and passes this test holds the whole word, which the cut below relies on.
    const std::size_t word = std::min(line.size(), GREETING_WORD.size());
    if (line.substr(0, word) != GREETING_WORD.substr(0, word)) return Stop({DecodeError::NotAGame});
    if (line.back() != '\n') {
        if (held_ >= MAX_GREETING_BYTES) Stop({DecodeError::NotAGame});
        return;
    }
    // Drops the word's 9 bytes and the line feed: "SHTORMAL 12" with its line feed is 12 bytes and
    // leaves 2 digits.
    const std::string_view digits = line.substr(GREETING_WORD.size(), line.size() - GREETING_WORD.size() - 1);
    std::uint32_t version = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
    // No leading zero, so each version has one spelling and version 0 is refused. The comparison
    // with end catches digits followed by something else, such as "1x", where from_chars stops
    // early without an error.
    if (digits.empty() || digits.size() > MAX_VERSION_DIGITS || digits[0] == '0' || ec != std::errc() ||
        end != digits.data() + digits.size())
        return Stop({DecodeError::NotAGame});
    held_ = 0;
    ready_ = Message(Greeting{version});
    state_ = State::Ready;
    // A greeting with another version is still handed out, so the caller can see which it was;
    // Next then stops the decoder.
    stopAfterReady_ = version != PROTOCOL_VERSION;
}

void Decoder::FinishBody() {
    Decoded d = DecodeBody(buffer_[0], std::span<const std::uint8_t>(buffer_.data() + 1, length_ - 1));
    held_ = 0;
    if (const auto* fault = std::get_if<DecodeFault>(&d)) return Stop(*fault);
    ready_ = std::move(d);
    state_ = State::Ready;
}

// The fault waits in ready_ like any item, so Next must still be called once after the decoder has
// stopped.
void Decoder::Stop(DecodeFault fault) {
    ready_ = fault;
    held_ = 0;
    state_ = State::Stopped;
}

std::optional<Decoded> Decoder::Next() {
    std::optional<Decoded> out = std::move(ready_);
    // A moved-from optional still counts as full; without the reset, Next would go on returning
    // items.
    ready_.reset();
    // Taking the item is what makes room again: after a greeting or a body, the next thing
    // expected is a length.
    if (state_ == State::Ready) state_ = stopAfterReady_ ? State::Stopped : State::Length;
    return out;
}

std::optional<DecodeFault> Decoder::Finish() {
    // Ended between two items, or before a byte came: nothing was cut.
    const bool cut = state_ == State::Body || ((state_ == State::Greeting || state_ == State::Length) && held_ > 0);
    if (state_ != State::Stopped) state_ = State::Stopped;
    held_ = 0;
    if (cut) return DecodeFault{DecodeError::Truncated};
    return std::nullopt;
}

std::vector<Decoded> DecodeAll(std::span<const std::uint8_t> bytes, bool ended) {
    std::vector<Decoded> out;
    Decoder decoder;
    while (!decoder.Stopped()) {
        const std::size_t taken = decoder.Take(bytes);
        bytes = bytes.subspan(taken);
        while (auto item = decoder.Next()) out.push_back(std::move(*item));
        // Next has been emptied, so room with nothing taken means that the bytes have run out.
        if (taken == 0 && decoder.Room() > 0) break;
    }
    // Without ended, an unfinished item at the tail is dropped silently; with it, a Truncated
    // fault closes the list.
    if (ended && !decoder.Stopped())
        if (auto fault = decoder.Finish()) out.push_back(*fault);
    return out;
}

}  // namespace shtormal::network
