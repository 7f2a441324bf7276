/*
 * Makes TCP connections and moves bytes over them, on top of the native calls that hide the
 * platform. Connect and Listen start the socket system first and return either a live object or a
 * SocketFailure. TcpStream and TcpListener each own their handles, close them when destroyed and
 * give them up when moved from. Incoming bytes pass through a stack buffer into the caller's
 * Decoder; outgoing messages are encoded into one buffer, which SendAll pushes out under a single
 * time limit.
 */
#include "network/socket.h"

// The address calls (getaddrinfo, bind, listen, getsockname) are the same
// on both platforms; only their headers differ.
#ifdef _WIN32
#include <winsock2.h>
// After <winsock2.h>, whose types it uses.
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <utility>

#include "network/native_socket.h"

namespace shtormal::network {
namespace {

using native::Handle;
using native::NONE;

#ifdef _WIN32
using SystemSocket = SOCKET;
#else
using SystemSocket = int;
#endif
SystemSocket AsSystem(Handle h) { return static_cast<SystemSocket>(h); }

// Reads the system's last error, so it has to come before native::Close or any other call that may
// overwrite it. The failure paths here save its result first and close afterwards.
SocketFailure LastFailure() {
    const int code = native::LastError();
    return {native::Classify(code), code};
}

// Milliseconds left of a limit that began at start.
int Left(std::chrono::steady_clock::time_point start, int timeoutMs) {
    // A steady clock is not moved by changes to the system's time, so a limit cannot stretch or
    // shrink with them.
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Held at zero: with a limit of 500 and 620 spent the result is 0, not -120, which poll would
    // take as a wait without end.
    return static_cast<int>(std::max<long long>(0, timeoutMs - spent));
}

// Tries a single address. On success the caller owns the handle; on failure it has been closed
// here.
std::variant<Handle, SocketFailure> ConnectOne(const addrinfo& address, int timeoutMs) {
    const Handle h = native::Open(address.ai_family);
    if (h == NONE) return LastFailure();
    const std::ptrdiff_t started = native::StartConnect(h, address.ai_addr, static_cast<int>(address.ai_addrlen));
    if (started == native::FAILED) {
        const SocketFailure failure = LastFailure();
        native::Close(h);
        return failure;
    }
    if (started == native::WOULD_BLOCK) {
        std::size_t ready = 0;
        const native::Wait wait = native::WaitFor(&h, 1, true, timeoutMs, ready);
        // A writable socket means only that the attempt is over, not that it succeeded, so its
        // result has to be asked for.
        const int error = wait == native::Wait::Ready ? native::ConnectError(h) : 0;
        if (wait != native::Wait::Ready || error != 0) {
            native::Close(h);
            // The limit ran out on this side, so there is no system code to keep and the code is
            // 0.
            if (wait == native::Wait::TimedOut) return SocketFailure{SocketError::TimedOut, 0};
            return SocketFailure{native::Classify(error), error};
        }
    }
    native::SetNoDelay(h);
    return h;
}

// A listening socket of the family on the port, on every address.
std::variant<Handle, SocketFailure> ListenOn(int family, std::uint16_t port) {
    const Handle h = native::Open(family);
    if (h == NONE) return LastFailure();
    // This takes effect only when set before bind.
    native::SetAddressOwned(h);
    // sockaddr_storage is large and aligned enough for either family's address, so one variable
    // serves both branches.
    sockaddr_storage address{};
    int length = 0;
    if (family == AF_INET6) {
        // An IPv6 socket that also took IPv4 traffic would hold the port for both families, and
        // the separate IPv4 socket could then fail to bind it.
        if (!native::SetIPv6Only(h)) {
            const SocketFailure failure = LastFailure();
            native::Close(h);
            return failure;
        }
        auto& a = reinterpret_cast<sockaddr_in6&>(address);
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_any;
        a.sin6_port = htons(port);
        length = sizeof a;
    } else {
        auto& a = reinterpret_cast<sockaddr_in&>(address);
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(port);
        length = sizeof a;
    }
    // listen runs only when bind succeeded, so the saved failure belongs to the call that failed.
    // The 4 is the backlog of connections waiting to be accepted.
    if (::bind(AsSystem(h), reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(AsSystem(h), 4) != 0) {
        const SocketFailure failure = LastFailure();
        native::Close(h);
        return failure;
    }
    return h;
}

// Asks the socket for its port in host byte order, which is how the number the system picked for
// port 0 becomes known. A failed query gives 0.
std::uint16_t LocalPort(Handle h) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(AsSystem(h), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

}  // namespace

std::optional<HostAndPort> ParseHostAndPort(std::string_view text) {
    std::string_view host;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        // The size is checked before the character after the bracket is read. In "[::1]:4747" the
        // bracket closes at 4, so the host is the 3 characters from 1 and the port starts at 6.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const std::size_t colon = text.rfind(':');
        // More than one colon without brackets is refused, because in "::1:4747" nothing tells
        // where the address ends and the port begins.
        if (colon == std::string_view::npos || text.find(':') != colon) return std::nullopt;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    unsigned value = 0;
    // from_chars stops at the first character that is no digit, so "47x" is caught by comparing
    // end with the end of the text. A value such as 70000 still fits in unsigned and is left to
    // the range check.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (host.empty() || port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 ||
        value > 65535)
        return std::nullopt;
    return HostAndPort{std::string(host), static_cast<std::uint16_t>(value)};
}

TcpStream::~TcpStream() { Close(); }

// The source is left INVALID, so its destructor does not close the handle that now belongs here.
TcpStream::TcpStream(TcpStream&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID)), sent_(other.sent_), received_(other.received_) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    // Without this check, moving a stream onto itself would close its own connection.
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, INVALID);
        sent_ = other.sent_;
        received_ = other.received_;
    }
    return *this;
}

// The handle is set to INVALID before it is closed, so a second Close cannot hit a descriptor
// number the system has since given to something else.
void TcpStream::Close() { native::Close(std::exchange(handle_, INVALID)); }

std::variant<TcpStream, SocketFailure> TcpStream::Connect(const std::string& host, std::uint16_t port, int timeoutMs) {
    if (!native::Start()) return SocketFailure{SocketError::Failed, native::LastError()};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    // getaddrinfo takes the port as text and writes it into each address it finds, so ConnectOne
    // needs no port of its own.
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
        return SocketFailure{SocketError::NameNotFound, 0};
    SocketFailure last{SocketError::NameNotFound, 0};
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        // Each address gets the full limit: a host with two silent addresses and a limit of 3000
        // can take 6000 ms.
        auto attempt = ConnectOne(*a, timeoutMs);
        if (const auto* h = std::get_if<Handle>(&attempt)) {
            ::freeaddrinfo(found);
            return TcpStream(*h);
        }
        // When no address answers, the caller learns the failure of the last one tried.
        last = std::get<SocketFailure>(attempt);
    }
    ::freeaddrinfo(found);
    return last;
}

TcpStream::Read TcpStream::ReadInto(Decoder& decoder) {
    std::uint8_t buffer[MAX_MESSAGE_BYTES];
    bool some = false;
    // Room is asked again on each turn because it changes with what was taken. Asking the socket
    // for no more than that leaves later bytes in the system's buffer until the decoder wants
    // them.
    while (Valid() && decoder.Room() > 0) {
        const std::size_t want = std::min(decoder.Room(), sizeof buffer);
        const std::ptrdiff_t n = native::Receive(handle_, buffer, want);
        if (n == native::WOULD_BLOCK) break;
        if (n == native::FAILED) return some ? Read::Some : Read::Failed;
        // Bytes taken in this call are told first. The end of the stream stays, so the next call
        // meets it again and returns Closed if the decoder still has room.
        if (n == 0) return some ? Read::Some : Read::Closed;
        received_ += static_cast<std::uint64_t>(n);
        decoder.Take(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
        some = true;
    }
    return some ? Read::Some : Read::Nothing;
}

bool TcpStream::WaitReadable(int timeoutMs) {
    if (!Valid()) return false;
    std::size_t ready = 0;
    return native::WaitFor(&handle_, 1, false, timeoutMs, ready) == native::Wait::Ready;
}

bool TcpStream::SendAll(std::span<const std::uint8_t> bytes, int timeoutMs) {
    const auto start = std::chrono::steady_clock::now();
    while (Valid() && !bytes.empty()) {
        // Sending is tried before any wait, so even a limit of 0 sends what fits at once.
        const std::ptrdiff_t n = native::Send(handle_, bytes.data(), bytes.size());
        if (n == native::FAILED) return false;
        if (n == native::WOULD_BLOCK) {
            std::size_t ready = 0;
            // Every wait gets only what is left of the limit, so many small sends cannot add up to
            // more than timeoutMs of waiting.
            if (native::WaitFor(&handle_, 1, true, Left(start, timeoutMs), ready) != native::Wait::Ready) return false;
            continue;
        }
        sent_ += static_cast<std::uint64_t>(n);
        // The system may take only part of the bytes; the span shrinks to the rest, and the loop
        // ends when it is empty.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return Valid();
}

bool TcpStream::SendMessages(std::span<const Message> messages, int timeoutMs) {
    Bytes bytes;
    // Encoding everything first lets the messages leave together, which matters because the
    // sockets send small writes without delay.
    for (const Message& m : messages) AppendEncoded(bytes, m);
    return SendAll(bytes, timeoutMs);
}

TcpListener::~TcpListener() { Close(); }

TcpListener::TcpListener(TcpListener&& other) noexcept
    : v6_(std::exchange(other.v6_, INVALID)), v4_(std::exchange(other.v4_, INVALID)), port_(other.port_) {}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
    if (this != &other) {
        Close();
        v6_ = std::exchange(other.v6_, INVALID);
        v4_ = std::exchange(other.v4_, INVALID);
        port_ = other.port_;
    }
    return *this;
}

void TcpListener::Close() {
    native::Close(std::exchange(v6_, INVALID));
    native::Close(std::exchange(v4_, INVALID));
}

std::variant<TcpListener, SocketFailure> TcpListener::Listen(std::uint16_t port) {
    if (!native::Start()) return SocketFailure{SocketError::Failed, native::LastError()};
    // A free port taken for IPv6 may be in use for IPv4: try a few.
    constexpr int TRIES = 8;
    SocketFailure failure{SocketError::Failed, 0};
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        // A new listener for each try: when the try fails, its destructor closes whichever socket
        // was opened, and the next try starts with no port held.
        TcpListener listener;
        auto v6 = ListenOn(AF_INET6, port);
        if (const auto* h = std::get_if<Handle>(&v6)) listener.v6_ = *h;
        // With port 0 the IPv6 socket takes a free port, say 50123, and IPv4 then asks for that
        // same number. Without IPv6 the requested port is passed on unchanged.
        const std::uint16_t chosen = listener.OnIPv6() ? LocalPort(listener.v6_) : port;
        auto v4 = ListenOn(AF_INET, chosen);
        if (const auto* h = std::get_if<Handle>(&v4)) listener.v4_ = *h;
        if (listener.OnIPv4() && listener.OnIPv6()) {
            listener.port_ = chosen;
            return listener;
        }
        // The family that did open is given None, so the checks below see a failure only where
        // there was one.
        const SocketFailure v4Failure = std::holds_alternative<SocketFailure>(v4) ? std::get<SocketFailure>(v4)
                                                                                  : SocketFailure{SocketError::None, 0};
        const SocketFailure v6Failure = std::holds_alternative<SocketFailure>(v6) ? std::get<SocketFailure>(v6)
                                                                                  : SocketFailure{SocketError::None, 0};
        // A machine without one of the families listens on the other alone.
        if (listener.OnIPv6() && v4Failure.error == SocketError::Unreachable) {
            listener.port_ = chosen;
            return listener;
        }
        if (listener.OnIPv4() && v6Failure.error == SocketError::Unreachable) {
            // Here chosen may still be 0, as no IPv6 socket could supply a number, so the port is
            // read from the IPv4 socket.
            listener.port_ = LocalPort(listener.v4_);
            return listener;
        }
        // If IPv6 opened, IPv4 is what failed; otherwise the IPv6 failure is the one told, even
        // when both failed.
        failure = listener.OnIPv6() ? v4Failure : v6Failure;
        // A port the player named is taken: another try gives the same.
        if (port != 0) break;
    }
    return failure;
}

std::optional<TcpStream> TcpListener::Accept(int timeoutMs) {
    Handle handles[2];
    std::size_t count = 0;
    // The open handles are packed from index 0, so the index WaitFor gives back fits this array
    // with either family missing.
    if (OnIPv6()) handles[count++] = v6_;
    if (OnIPv4()) handles[count++] = v4_;
    if (count == 0) return std::nullopt;
    std::size_t ready = 0;
    if (native::WaitFor(handles, count, false, timeoutMs, ready) != native::Wait::Ready) return std::nullopt;
    const Handle h = native::Accept(handles[ready]);
    // The connection may be gone between the wait and the accept; the caller then gets nothing, as
    // after a time-out.
    if (h == NONE) return std::nullopt;
    native::SetNoDelay(h);
    return TcpStream(h);
}

}  // namespace shtormal::network
