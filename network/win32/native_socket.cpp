/*
 * Wraps Winsock TCP calls behind plain handles. Start has to succeed before any socket call here.
 * Sockets from Open and Accept are already non-blocking, so Receive, Send and StartConnect answer
 * WOULD_BLOCK instead of waiting, and WaitFor does the waiting. A connect runs through
 * StartConnect, WaitFor for writing, then ConnectError, whose code Classify sorts into a
 * SocketError.
 */
#include <winsock2.h>
// After <winsock2.h>, whose types it uses.
#include <ws2tcpip.h>

#include "network/native_socket.h"

namespace shtormal::network::native {
namespace {

SOCKET AsSocket(Handle h) { return static_cast<SOCKET>(h); }

// A new socket as a handle, non-blocking, or none.
Handle NonBlocking(SOCKET s) {
    if (s == INVALID_SOCKET) return NONE;
    const Handle h = static_cast<Handle>(s);
    // The socket is closed here because the caller gets only NONE and could not close it.
    if (!SetNonBlocking(h)) {
        Close(h);
        return NONE;
    }
    return h;
}

}  // namespace

// A failed start is remembered too: later calls return the same false without trying again.
bool Start() {
    // Once for the program; Winsock stays up until it ends.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

Handle Open(int family) {
    return NonBlocking(::WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT));
}

void Close(Handle h) {
    if (h != NONE) ::closesocket(AsSocket(h));
}

bool SetNonBlocking(Handle h) {
    u_long on = 1;
    return ::ioctlsocket(AsSocket(h), FIONBIO, &on) == 0;
}

void SetNoDelay(Handle h) {
    const BOOL on = TRUE;
    ::setsockopt(AsSocket(h), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
}

bool SetIPv6Only(Handle h) {
    const DWORD on = 1;
    return ::setsockopt(AsSocket(h), IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&on), sizeof on) == 0;
}

void SetAddressOwned(Handle h) {
    // Windows lets SO_REUSEADDR take a port another program listens on; the
    // exclusive flag keeps it the game's alone.
    const BOOL on = TRUE;
    ::setsockopt(AsSocket(h), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
}

std::ptrdiff_t Receive(Handle h, void* buffer, std::size_t size) {
    const int n = ::recv(AsSocket(h), static_cast<char*>(buffer), static_cast<int>(size), 0);
    // With a size above zero, 0 means the peer closed its side; no data yet is WOULD_BLOCK.
    if (n >= 0) return n;
    return ::WSAGetLastError() == WSAEWOULDBLOCK ? WOULD_BLOCK : FAILED;
}

std::ptrdiff_t Send(Handle h, const void* bytes, std::size_t size) {
    const int n = ::send(AsSocket(h), static_cast<const char*>(bytes), static_cast<int>(size), 0);
    // The count may be less than size; the rest is left to the caller.
    if (n >= 0) return n;
    return ::WSAGetLastError() == WSAEWOULDBLOCK ? WOULD_BLOCK : FAILED;
}

std::ptrdiff_t StartConnect(Handle h, const void* address, int addressLength) {
    if (::connect(AsSocket(h), static_cast<const sockaddr*>(address), addressLength) == 0) return 0;
    // WOULD_BLOCK is the usual answer here: the connect goes on in the background.
    return ::WSAGetLastError() == WSAEWOULDBLOCK ? WOULD_BLOCK : FAILED;
}

int ConnectError(Handle h) {
    int error = 0;
    int length = sizeof error;
    // A failed query returns its own Winsock code, so 0 always means that no error was pending.
    if (::getsockopt(AsSocket(h), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
        return ::WSAGetLastError();
    return error;
}

Handle Accept(Handle listener) { return NonBlocking(::accept(AsSocket(listener), nullptr, nullptr)); }

Wait WaitFor(const Handle* handles, std::size_t count, bool forWriting, int timeoutMs, std::size_t& ready) {
    // select, not WSAPoll: WSAPoll does not tell of a connect that failed.
    fd_set wanted;
    // Winsock reports a failed connect in this set, not in the write set.
    fd_set failed;
    FD_ZERO(&wanted);
    FD_ZERO(&failed);
    for (std::size_t i = 0; i < count; ++i) {
        FD_SET(AsSocket(handles[i]), &wanted);
        FD_SET(AsSocket(handles[i]), &failed);
    }
    // 1500 ms becomes 1 s and 500000 microseconds; a negative timeout passes no limit at all.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int n = ::select(0, forWriting ? nullptr : &wanted, forWriting ? &wanted : nullptr, &failed,
                           timeoutMs < 0 ? nullptr : &limit);
    if (n == SOCKET_ERROR) return Wait::Failed;
    if (n == 0) return Wait::TimedOut;
    for (std::size_t i = 0; i < count; ++i) {
        // select leaves only the ready sockets in the sets. The lowest index wins: with 0 and 2
        // ready, the answer is 0. Without Wait::Ready, ready stays untouched.
        if (FD_ISSET(AsSocket(handles[i]), &wanted) || FD_ISSET(AsSocket(handles[i]), &failed)) {
            ready = i;
            return Wait::Ready;
        }
    }
    return Wait::TimedOut;
}

int LastError() { return ::WSAGetLastError(); }

SocketError Classify(int code) {
    switch (code) {
        case 0: return SocketError::None;
        case WSAECONNREFUSED: return SocketError::Refused;
        case WSAETIMEDOUT: return SocketError::TimedOut;
        // Binding to a port that another socket holds exclusively can give WSAEACCES instead of
        // WSAEADDRINUSE.
        case WSAEADDRINUSE:
        case WSAEACCES: return SocketError::AddressInUse;
        case WSAENETUNREACH:
        case WSAEHOSTUNREACH:
        case WSAEADDRNOTAVAIL:
        case WSAEAFNOSUPPORT: return SocketError::Unreachable;
        default: return SocketError::Failed;
    }
}

}  // namespace shtormal::network::native
