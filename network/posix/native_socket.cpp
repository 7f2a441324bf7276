/*
 * Gives the portable socket code one set of calls over POSIX sockets, turning system results into
 * the shared values NONE, WOULD_BLOCK, FAILED and Wait. Sockets leave Open and Accept already
 * non-blocking, so a caller tries an operation first and goes to WaitFor when it would block. The
 * reason for a failure stays in errno, so LastError has to be read before another system call
 * overwrites it.
 */
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "network/native_socket.h"

namespace shtormal::network::native {
namespace {

int AsFd(Handle h) { return static_cast<int>(h); }

}  // namespace

// POSIX sockets need no start-up for the process, as Winsock does.
bool Start() { return true; }

Handle Open(int family) {
    // Both flags are set as the socket is made, leaving no moment in which a program started
    // meanwhile could inherit it.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    return fd < 0 ? NONE : fd;
}

void Close(Handle h) {
    if (h != NONE) ::close(AsFd(h));
}

bool SetNonBlocking(Handle h) {
    // F_SETFL replaces the whole set of flags, so the present ones are read first and kept.
    const int flags = ::fcntl(AsFd(h), F_GETFL);
    return flags >= 0 && ::fcntl(AsFd(h), F_SETFL, flags | O_NONBLOCK) == 0;
}

void SetNoDelay(Handle h) {
    // Turns off Nagle's algorithm, so a small message does not wait for earlier ones to be
    // acknowledged. A failure costs only delay, so the result is ignored.
    const int on = 1;
    ::setsockopt(AsFd(h), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool SetIPv6Only(Handle h) {
    const int on = 1;
    return ::setsockopt(AsFd(h), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) == 0;
}

void SetAddressOwned(Handle h) {
    // A port in TIME_WAIT from the last game can be bound again; a port
    // another program listens on still cannot.
    const int on = 1;
    ::setsockopt(AsFd(h), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

std::ptrdiff_t Receive(Handle h, void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::recv(AsFd(h), buffer, size, 0);
        // Zero is passed on as it is: for a buffer that is not empty it means the other side has
        // ended its stream, not that nothing is waiting.
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? WOULD_BLOCK : FAILED;
    }
}

std::ptrdiff_t Send(Handle h, const void* bytes, std::size_t size) {
    for (;;) {
        // A peer gone is an error to return, not a signal that ends the game.
        const ssize_t n = ::send(AsFd(h), bytes, size, MSG_NOSIGNAL);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? WOULD_BLOCK : FAILED;
    }
}

std::ptrdiff_t StartConnect(Handle h, const void* address, int addressLength) {
    if (::connect(AsFd(h), static_cast<const sockaddr*>(address), static_cast<socklen_t>(addressLength)) == 0) return 0;
    // An interrupted connect goes on in the background just like one in progress, so both are
    // waited for and not started again.
    return errno == EINPROGRESS || errno == EINTR ? WOULD_BLOCK : FAILED;
}

int ConnectError(Handle h) {
    int error = 0;
    socklen_t length = sizeof error;
    // Zero here means the connection was made. Reading SO_ERROR also clears it, so a second call
    // would not repeat the error.
    if (::getsockopt(AsFd(h), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

Handle Accept(Handle listener) {
    for (;;) {
        const int fd = ::accept4(AsFd(listener), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno != EINTR) return NONE;
    }
}

Wait WaitFor(const Handle* handles, std::size_t count, bool forWriting, int timeoutMs, std::size_t& ready) {
    std::vector<pollfd> fds(count);
    for (std::size_t i = 0; i < count; ++i)
        fds[i] = {AsFd(handles[i]), static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
    int n;
    do {
        n = ::poll(fds.data(), fds.size(), timeoutMs);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Wait::Failed;
    if (n == 0) return Wait::TimedOut;
    for (std::size_t i = 0; i < count; ++i) {
        // Errors and hang-ups set revents even when not asked for, so a broken socket counts as
        // ready and the next call on it tells the error. With several ready, the lowest index
        // wins.
        if (fds[i].revents != 0) {
            ready = i;
            return Wait::Ready;
        }
    }
    return Wait::TimedOut;
}

int LastError() { return errno; }

SocketError Classify(int code) {
    switch (code) {
        case 0: return SocketError::None;
        case ECONNREFUSED: return SocketError::Refused;
        case ETIMEDOUT: return SocketError::TimedOut;
        case EADDRINUSE: return SocketError::AddressInUse;
        // A missing address family is put with the unreachable ones; the listener relies on this
        // to go on with the other family alone.
        case ENETUNREACH:
        case EHOSTUNREACH:
        case EADDRNOTAVAIL:
        case EAFNOSUPPORT: return SocketError::Unreachable;
        default: return SocketError::Failed;
    }
}

}  // namespace shtormal::network::native
