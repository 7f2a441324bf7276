// The network protocol's one parser and the match behind it, fed what a
// friend's side could send.  The first byte picks how many bytes arrive at
// a time (1 to 255, or 0 for all at once); the rest is the stream.  The
// seed corpus has whole matches recorded against this host
// (fuzz/protocol_host.h) beside damaged and hostile streams.
#include "fuzz/fuzz_support.h"
#include "fuzz/protocol_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    shtormal::fuzz::ProtocolHost host;
    host.Feed(std::span<const std::uint8_t>(data + 1, size - 1), data[0]);
    host.End();
    return 0;
}
