#pragma once

#include <cstdint>
#include <span>

#include "network/match.h"
#include "network/testing/seeded_random_bytes.h"

// The host side of a network match as the protocol's fuzz target plays it:
// it says «Готов» with a fixed fleet, fires at the first cell it does not
// know, offers and takes every next game, and draws its secrets from a
// fixed source, so that a stream recorded against it (the whole games of
// the seed corpus) plays the same again.  Every step is checked: the
// decoder holds at most a message, reads each exactly as it is encoded, and
// every message the match sends is one the decoder reads back unchanged.
namespace shtormal::fuzz {

class ProtocolHost {
public:
    ProtocolHost();
    // The friend's bytes, `chunk` at a time (0: all at once).
    void Feed(std::span<const std::uint8_t> bytes, std::size_t chunk);
    // The friend's end of the connection.
    void End();

    const network::Match& Match() const { return match_; }
    const network::Bytes& Sent() const { return sent_; }
    bool Over() const { return over_; }

private:
    void Apply(const network::Output& out);
    void Act();

    network::testing::SeededRandomBytes random_{1};
    network::Match match_;
    network::Decoder decoder_;
    network::Millis now_ = 0;
    network::Bytes sent_;
    network::Bytes item_;  // the bytes of the item being read
    bool over_ = false;
    bool offered_ = false;
    bool friendOffered_ = false;
};

}  // namespace shtormal::fuzz
