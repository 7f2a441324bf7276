/*
 * Fills a buffer with random bytes from the Linux kernel, through getrandom or, where that call is
 * missing, the random device. Both paths loop because one call may give fewer bytes than asked.
 * After a false result the buffer may be partly filled and must not be used.
 */
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "network/random_bytes.h"

namespace shtormal::network {
namespace {

// A kernel without getrandom (before Linux 3.17) still has the device.
bool FillFromDevice(std::span<std::uint8_t> bytes) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == bytes.size();
}

}  // namespace

bool SystemRandomBytes::Fill(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (n < 0 && errno == EINTR) continue;
        // Only the part still empty goes to the device; bytes already given stay.
        if (n < 0 && errno == ENOSYS) return FillFromDevice(bytes.subspan(done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace shtormal::network
