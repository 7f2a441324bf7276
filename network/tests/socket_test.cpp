// The thin TCP layer on real loopback sockets: a listener on both families,
// connections by address and by name, the failures told by kind, and reads
// that never go past what the decoder takes, a flood included.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "network/socket.h"

namespace shtormal::network {
namespace {

// Port 0 lets the system pick a free port, so the tests need no fixed number. ASSERT macros work
// only in void functions, hence ADD_FAILURE; after it std::get throws on the failure and ends the
// test.
TcpListener ListenAnywhere() {
    auto listening = TcpListener::Listen(0);
    if (auto* failure = std::get_if<SocketFailure>(&listening))
        ADD_FAILURE() << "listen failed: " << static_cast<int>(failure->error) << " " << failure->code;
    return std::move(std::get<TcpListener>(listening));
}

struct Pair {
    TcpStream client;
    TcpStream server;
};

// One thread can connect first and accept afterwards, because the system completes a connection to
// a listening socket and queues it until it is accepted. If either half fails, the test is marked
// failed and that member stays a default-made stream.
Pair Connect(TcpListener& listener, const std::string& host) {
    auto connected = TcpStream::Connect(host, listener.Port(), 5000);
    EXPECT_TRUE(std::holds_alternative<TcpStream>(connected)) << host;
    Pair pair;
    if (auto* stream = std::get_if<TcpStream>(&connected)) pair.client = std::move(*stream);
    std::optional<TcpStream> accepted = listener.Accept(5000);
    EXPECT_TRUE(accepted) << host;
    if (accepted) pair.server = std::move(*accepted);
    return pair;
}

// Reads into the decoder until it has a whole item or the time runs out.
std::optional<Decoded> ReadOne(TcpStream& stream, Decoder& decoder) {
    // A hundred waits of up to 50 ms make about five seconds. Next is asked before each read, so
    // an item the decoder already holds comes out without touching the socket. A decode fault
    // counts as an item too.
    for (int i = 0; i < 100; ++i) {
        if (auto item = decoder.Next()) return item;
        stream.WaitReadable(50);
        if (stream.ReadInto(decoder) == TcpStream::Read::Closed) break;
    }
    return decoder.Next();
}

TEST(Sockets, AListenerTakesBothFamiliesOnOnePort) {
    TcpListener listener = ListenAnywhere();
    EXPECT_TRUE(listener.OnIPv4());
    EXPECT_TRUE(listener.OnIPv6());
    EXPECT_NE(listener.Port(), 0);
}

class ByAddress : public ::testing::TestWithParam<const char*> {};

TEST_P(ByAddress, AConnectionCarriesMessagesBothWays) {
    TcpListener listener = ListenAnywhere();
    Pair pair = Connect(listener, GetParam());
    const Message sent[] = {Greeting{}, Hello{"Пётр"}, Shot{44}};
    ASSERT_TRUE(pair.client.SendMessages(sent, 5000));
    // One decoder serves the whole direction, because its state carries over from one message to
    // the next; the way back gets a decoder of its own.
    Decoder decoder;
    for (const Message& m : sent) {
        const auto item = ReadOne(pair.server, decoder);
        ASSERT_TRUE(item);
        EXPECT_EQ(std::get<Message>(*item), m);
    }
    const Message back[] = {Greeting{}, Chat{"Здравствуй"}};
    ASSERT_TRUE(pair.server.SendMessages(back, 5000));
    Decoder other;
    EXPECT_EQ(std::get<Message>(*ReadOne(pair.client, other)), back[0]);
    EXPECT_EQ(std::get<Message>(*ReadOne(pair.client, other)), back[1]);
    EXPECT_EQ(pair.client.BytesSent(), pair.server.BytesReceived());
}

INSTANTIATE_TEST_SUITE_P(Loopback, ByAddress, ::testing::Values("127.0.0.1", "::1", "localhost"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not hold dots or colons, so the addresses become
                             // words. As a std::string, a is compared by its text and not by
                             // pointer.
                             const std::string a = info.param;
                             return a == "::1" ? std::string("IPv6") : a == "localhost" ? a : std::string("IPv4");
                         });

TEST(Sockets, ReadsStopAtTheEndOfTheMessageTheDecoderReads) {
    TcpListener listener = ListenAnywhere();
    Pair pair = Connect(listener, "127.0.0.1");
    Bytes bytes = Encode(Greeting{});
    AppendEncoded(bytes, Shot{1});
    AppendEncoded(bytes, Shot{2});
    ASSERT_TRUE(pair.client.SendAll(bytes, 5000));
    // Gives all 19 bytes, a greeting of 11 and two shots of 4, time to arrive. Without the wait a
    // count of 11 could mean only that the rest was still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Decoder decoder;
    ASSERT_TRUE(ReadOne(pair.server, decoder));
    EXPECT_EQ(pair.server.BytesReceived(), 11u);
    ASSERT_TRUE(ReadOne(pair.server, decoder));
    EXPECT_EQ(pair.server.BytesReceived(), 15u);
}

// The friend announces a message of 65535 bytes and sends a megabyte: the
// length is refused, and not a byte after it is read.
TEST(Sockets, AFloodIsNotReadPastTheLength) {
    TcpListener listener = ListenAnywhere();
    Pair pair = Connect(listener, "127.0.0.1");
    // The reader stops after 13 bytes, so the megabyte can fill the socket buffers and leave
    // SendAll waiting; on a thread of its own it does not hold up the reads. Its result is not
    // checked, since the 2000 ms may run out.
    std::thread flood([&] {
        Bytes bytes = Encode(Greeting{});
        bytes.insert(bytes.end(), {0xFF, 0xFF});
        bytes.resize(bytes.size() + (1 << 20), 0x41);
        pair.client.SendAll(bytes, 2000);
    });
    Decoder decoder;
    EXPECT_EQ(std::get<Message>(*ReadOne(pair.server, decoder)), Message(Greeting{}));
    const auto fault = ReadOne(pair.server, decoder);
    ASSERT_TRUE(fault);
    EXPECT_EQ(std::get<DecodeFault>(*fault).error, DecodeError::Oversized);
    // Reads after the fault must leave the count where it was: 11 bytes of greeting and 2 of
    // length.
    for (int i = 0; i < 10; ++i) pair.server.ReadInto(decoder);
    EXPECT_EQ(pair.server.BytesReceived(), 13u);
    // The thread uses pair by reference, so it has to end before pair is destroyed.
    flood.join();
}

TEST(Sockets, AConnectionClosedInsideAMessageIsTruncated) {
    TcpListener listener = ListenAnywhere();
    Pair pair = Connect(listener, "::1");
    Bytes bytes = Encode(Greeting{});
    const Bytes shot = Encode(Shot{5});
    // A shot takes four bytes, so this sends its length and nothing of what the length announces.
    bytes.insert(bytes.end(), shot.begin(), shot.begin() + 2);
    ASSERT_TRUE(pair.client.SendAll(bytes, 5000));
    pair.client.Close();
    Decoder decoder;
    EXPECT_TRUE(ReadOne(pair.server, decoder));
    TcpStream::Read r = TcpStream::Read::Nothing;
    for (int i = 0; i < 100 && r != TcpStream::Read::Closed; ++i) {
        pair.server.WaitReadable(50);
        r = pair.server.ReadInto(decoder);
    }
    EXPECT_EQ(r, TcpStream::Read::Closed);
    // Closed alone does not tell whether a message was cut; Finish does, from what the decoder was
    // in the middle of.
    EXPECT_EQ(decoder.Finish(), std::optional<DecodeFault>(DecodeFault{DecodeError::Truncated}));
}

TEST(Sockets, NothingListeningIsRefused) {
    std::uint16_t port;
    {
        // The inner scope destroys the listener, which leaves a port number that was just valid
        // and has nobody listening on it.
        TcpListener listener = ListenAnywhere();
        port = listener.Port();
    }
    auto connected = TcpStream::Connect("127.0.0.1", port, 5000);
    ASSERT_TRUE(std::holds_alternative<SocketFailure>(connected));
    EXPECT_EQ(std::get<SocketFailure>(connected).error, SocketError::Refused);
}

TEST(Sockets, ATakenPortIsInUse) {
    TcpListener first = ListenAnywhere();
    auto second = TcpListener::Listen(first.Port());
    ASSERT_TRUE(std::holds_alternative<SocketFailure>(second));
    EXPECT_EQ(std::get<SocketFailure>(second).error, SocketError::AddressInUse);
}

TEST(Sockets, ANameThatResolvesToNothingIsNotFound) {
    // The .invalid ending is reserved and never resolves, so the failure comes before the port
    // matters.
    auto connected = TcpStream::Connect("no-such-host.invalid", DEFAULT_PORT, 5000);
    ASSERT_TRUE(std::holds_alternative<SocketFailure>(connected));
    EXPECT_EQ(std::get<SocketFailure>(connected).error, SocketError::NameNotFound);
}

TEST(Sockets, NobodyComingIsAnAcceptThatTimesOut) {
    TcpListener listener = ListenAnywhere();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(listener.Accept(200));
    // The bound lies below the 200 ms asked for, which leaves room for coarse timers, yet an
    // Accept that returned at once would fail it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

struct Address {
    const char* name;
    const char* text;
    // Empty means that the text has to be refused, so one comparison of optionals covers both good
    // and bad addresses.
    std::optional<HostAndPort> parsed;
    friend void PrintTo(const Address& a, std::ostream* os) { *os << '"' << a.text << '"'; }
};

class Addresses : public ::testing::TestWithParam<Address> {};

TEST_P(Addresses, AreParsed) { EXPECT_EQ(ParseHostAndPort(GetParam().text), GetParam().parsed); }

// 65536 is one more than 16 bits hold and would wrap to 0. "47a" catches a parser that stops at
// the first letter and takes 47. "::1:4747" is itself a valid IPv6 address, so without brackets
// its port cannot be told apart.
INSTANTIATE_TEST_SUITE_P(Join, Addresses,
                         ::testing::Values(Address{"IPv4", "127.0.0.1:4747", HostAndPort{"127.0.0.1", 4747}},
                                           Address{"IPv6InBrackets", "[::1]:4747", HostAndPort{"::1", 4747}},
                                           Address{"Name", "petr.local:1", HostAndPort{"petr.local", 1}},
                                           Address{"HighestPort", "host:65535", HostAndPort{"host", 65535}},
                                           Address{"PortTooHigh", "host:65536", std::nullopt},
                                           Address{"PortZero", "host:0", std::nullopt},
                                           Address{"NoPort", "host", std::nullopt},
                                           Address{"NoHost", ":4747", std::nullopt},
                                           Address{"IPv6WithoutBrackets", "::1:4747", std::nullopt},
                                           Address{"NoColonAfterBrackets", "[::1]4747", std::nullopt},
                                           Address{"PortWithALetter", "host:47a", std::nullopt},
                                           Address{"EmptyPort", "host:", std::nullopt}),
                         [](const ::testing::TestParamInfo<Address>& info) { return info.param.name; });

}  // namespace
}  // namespace shtormal::network
