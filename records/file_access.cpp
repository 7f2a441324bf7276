/*
 * Opens only regular files and moves bytes through plain descriptors, reporting failures as
 * outcomes or false. OpenRegularFile checks the type twice, by name and then on the descriptor,
 * and hands over mode and size from the second look. ReadAtMost and WriteAll work from the
 * descriptor's current position and carry on after interrupted or partial calls.
 */
#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace shtormal {

OpenedFile OpenRegularFile(const std::filesystem::path& path, int accessFlags) {
    OpenedFile opened;
    // Look before opening: opening some devices already does something.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        opened.outcome = errno == ENOENT ? OpenOutcome::Missing : OpenOutcome::Failed;
        return opened;
    }
    if (!S_ISREG(st.st_mode)) {
        opened.outcome = OpenOutcome::NotRegular;
        return opened;
    }
    // The name may have changed hands since: open without waiting, look again.
    UniqueFd fd(::open(path.c_str(), accessFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        opened.outcome = errno == ENOENT ? OpenOutcome::Missing : OpenOutcome::Failed;
        return opened;
    }
    // This asks about the file actually opened, whatever the name points to by now.
    if (::fstat(fd.Get(), &st) != 0) return opened;
    if (!S_ISREG(st.st_mode)) {
        opened.outcome = OpenOutcome::NotRegular;
        return opened;
    }
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    // O_NONBLOCK was wanted for the open alone; later reads and writes get the usual blocking mode
    // back.
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return opened;
    opened.outcome = OpenOutcome::Opened;
    opened.fd = std::move(fd);
    opened.mode = st.st_mode & 07777;
    opened.size = static_cast<std::uint64_t>(st.st_size);
    return opened;
}

ReadOutcome ReadAtMost(int fd, std::uint64_t limit, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return ReadOutcome::Failed;
        }
        if (n == 0) return ReadOutcome::Read;
        // Checked before appending, so bytes never exceeds the limit; a file of exactly limit
        // bytes still passes. Counting what is read also catches a file that grew after its size
        // was taken.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            bytes.clear();
            bytes.shrink_to_fit();
            return ReadOutcome::TooLarge;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A write of 0 bytes sets no errno and could repeat forever, so it is reported as a
            // full disk.
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A path that is not a link comes back untouched, not even made absolute; so does one whose target
// cannot be worked out.
std::filesystem::path LinkTarget(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target;
}

}  // namespace shtormal
