#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "network/codec.h"

// A thin TCP layer for playing over the network without Qt: a listener on
// IPv6 and IPv4, a stream connected by host and port, reads that go into
// the one decoder and never further than it takes.  Sockets are
// non-blocking; every wait has its time limit.  One implementation for
// POSIX and one for Windows stand behind network/native_socket.h.
namespace shtormal::network {

// The game's own port, unless the player names another.
inline constexpr std::uint16_t DEFAULT_PORT = 4747;

enum class SocketError {
    None,
    NameNotFound,  // the host's name resolves to no address
    Refused,       // nothing listens there
    TimedOut,
    AddressInUse,  // the port is taken
    Unreachable,
    Failed,  // anything else (the system's code is kept)
};

struct SocketFailure {
    SocketError error = SocketError::Failed;
    int code = 0;  // errno or the Winsock error
};

struct HostAndPort {
    std::string host;
    std::uint16_t port = 0;
    friend bool operator==(const HostAndPort&, const HostAndPort&) = default;
};
// "host:port", "[v6 address]:port"; nothing when it is neither, or the port
// is not 1..65535.
std::optional<HostAndPort> ParseHostAndPort(std::string_view text);

class TcpStream {
public:
    TcpStream() = default;
    ~TcpStream();
    TcpStream(TcpStream&& other) noexcept;
    TcpStream& operator=(TcpStream&& other) noexcept;
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Connects to each address of the host in turn (as the system orders
    // them, IPv6 and IPv4), waiting at most timeoutMs for each.
    static std::variant<TcpStream, SocketFailure> Connect(const std::string& host, std::uint16_t port, int timeoutMs);

    bool Valid() const { return handle_ != INVALID; }

    enum class Read {
        Some,     // bytes went into the decoder
        Nothing,  // none are waiting, or the decoder takes none now
        Closed,   // the other side closed the connection
        Failed,
    };
    // Reads what the decoder takes now (never more), without waiting.
    Read ReadInto(Decoder& decoder);
    // Waits at most timeoutMs until bytes or the connection's end can be
    // read; false when the time ran out.
    bool WaitReadable(int timeoutMs);
    // Sends every byte, waiting at most timeoutMs in all for room; false
    // when the connection failed or the time ran out.
    bool SendAll(std::span<const std::uint8_t> bytes, int timeoutMs);
    // The bytes of these messages, encoded, sent.
    bool SendMessages(std::span<const Message> messages, int timeoutMs);
    void Close();

    std::uint64_t BytesSent() const { return sent_; }
    std::uint64_t BytesReceived() const { return received_; }

private:
    friend class TcpListener;
    static constexpr std::intptr_t INVALID = -1;
    explicit TcpStream(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = INVALID;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
};

class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(TcpListener&& other) noexcept;
    TcpListener& operator=(TcpListener&& other) noexcept;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on the port on every address of the machine, IPv6 and IPv4
    // (either alone where the other is missing); port 0 takes a free one,
    // the same for both.
    static std::variant<TcpListener, SocketFailure> Listen(std::uint16_t port);

    std::uint16_t Port() const { return port_; }
    bool OnIPv4() const { return v4_ != INVALID; }
    bool OnIPv6() const { return v6_ != INVALID; }
    // Waits at most timeoutMs for a connection from either family.
    std::optional<TcpStream> Accept(int timeoutMs);
    void Close();

private:
    static constexpr std::intptr_t INVALID = -1;
    std::intptr_t v6_ = INVALID;
    std::intptr_t v4_ = INVALID;
    std::uint16_t port_ = 0;
};

}  // namespace shtormal::network
