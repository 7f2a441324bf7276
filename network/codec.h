#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "network/messages.h"

// The bytes of the messages on the wire, and the one parser that reads
// them.  The parser holds at most one message: it takes bytes only up to
// the end of the item it is reading (the greeting line, a message's length,
// its type and body), so whatever reads a socket into it never reads more
// than one message ahead, and stops reading for good at the first fault.
namespace shtormal::network {

using Bytes = std::vector<std::uint8_t>;

// The greeting as a line; every other message as its length, type and body.
Bytes Encode(const Message& message);
void AppendEncoded(Bytes& out, const Message& message);

enum class DecodeError : std::uint8_t {
    NotAGame,        // the first line is not a greeting of this game
    Oversized,       // a message longer than MAX_MESSAGE_BYTES
    UnknownMessage,  // a type this version does not know
    Malformed,       // a known type whose body does not have its layout; a length of 0
    Truncated,       // the stream ended inside a message or the greeting
};

struct DecodeFault {
    DecodeError error = DecodeError::Malformed;
    std::uint8_t type = 0;  // the message's type byte, where it was read
    friend bool operator==(const DecodeFault&, const DecodeFault&) = default;
};

// One item read from the stream: a message, or the fault that stopped it.
using Decoded = std::variant<Message, DecodeFault>;

class Decoder {
public:
    // How many bytes the decoder takes now: up to the end of the item it is
    // reading; 0 while a finished item waits to be taken by Next(), and for
    // good once it has stopped.
    std::size_t Room() const;
    // Takes bytes from the front, at most Room(); returns how many it took.
    std::size_t Take(std::span<const std::uint8_t> bytes);
    // The item the bytes taken have finished, if any.
    std::optional<Decoded> Next();
    // The stream has ended: a fault when it ended inside an item.  The
    // decoder stops.
    std::optional<DecodeFault> Finish();
    // After a fault, or a greeting of another version (whose messages this
    // version cannot read), the decoder takes nothing more.
    bool Stopped() const { return state_ == State::Stopped; }
    // The bytes held for the item being read.
    std::size_t Held() const { return held_; }

private:
    enum class State { Greeting, Length, Body, Ready, Stopped };
    void Stop(DecodeFault fault);
    void FinishGreeting();
    void FinishBody();

    State state_ = State::Greeting;
    std::array<std::uint8_t, MAX_MESSAGE_BYTES> buffer_{};
    std::size_t held_ = 0;
    std::size_t length_ = 0;
    std::optional<Decoded> ready_;
    bool stopAfterReady_ = false;
};

// Every item of a byte string, up to its end or the first fault; with
// ended, a string that stops inside an item ends with Truncated.
std::vector<Decoded> DecodeAll(std::span<const std::uint8_t> bytes, bool ended = true);

// A message's body alone (the type byte's part), or the fault it has.
Decoded DecodeBody(std::uint8_t type, std::span<const std::uint8_t> body);

}  // namespace shtormal::network
