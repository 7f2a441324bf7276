#pragma once

#include <cstddef>
#include <cstdint>

#include "network/socket.h"

// What network/socket.cpp asks of the system, one implementation for each
// platform (network/posix, network/win32).  Handles are plain integers;
// every socket is non-blocking.
namespace shtormal::network::native {

using Handle = std::intptr_t;
inline constexpr Handle NONE = -1;

// The socket library is ready (Winsock's start, once); false when not.
bool Start();

// A non-blocking TCP socket of the family (AF_INET, AF_INET6).
Handle Open(int family);
void Close(Handle h);
bool SetNonBlocking(Handle h);
// Sends without delay: a shot goes out at once.
void SetNoDelay(Handle h);
// An IPv6 socket that takes no IPv4 (the listener has its own for that).
bool SetIPv6Only(Handle h);
// The port can be taken again at once after the game closes it, and by no
// one else while it is open.
void SetAddressOwned(Handle h);

// Negative when not done: WOULD_BLOCK, or FAILED with the error in LastError().
inline constexpr std::ptrdiff_t WOULD_BLOCK = -1;
inline constexpr std::ptrdiff_t FAILED = -2;
std::ptrdiff_t Receive(Handle h, void* buffer, std::size_t size);
std::ptrdiff_t Send(Handle h, const void* bytes, std::size_t size);

// A connect started: 0 done, WOULD_BLOCK under way, FAILED.
std::ptrdiff_t StartConnect(Handle h, const void* address, int addressLength);
// The error a connect under way ended with, 0 for none.
int ConnectError(Handle h);
Handle Accept(Handle listener);

enum class Wait { Ready, TimedOut, Failed };
// Waits at most timeoutMs until one of the handles can be read (or, with
// forWriting, written); ready is set to its index.
Wait WaitFor(const Handle* handles, std::size_t count, bool forWriting, int timeoutMs, std::size_t& ready);

int LastError();
SocketError Classify(int code);

}  // namespace shtormal::network::native
