/*
 * Each File owns its handle alone: a move takes it and leaves INVALID behind, so it is closed
 * once, and reading gathers pieces from ReadSome until one is empty.
 */
#include "records/files/file.h"

#include <utility>

namespace shtormal {

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, INVALID)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Reset();
        handle_ = std::exchange(other.handle_, INVALID);
    }
    return *this;
}

// Reads through ReadSome, each platform's, so that the limit is kept alike.
ReadOutcome ReadAtMost(File& file, std::uint64_t limit, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const std::ptrdiff_t n = ReadSome(file, buffer, sizeof buffer);
        if (n < 0) {
            bytes.clear();
            return ReadOutcome::Failed;
        }
        if (n == 0) return ReadOutcome::Read;
        // Checked before the piece is appended: with a limit of 100000, 65536 bytes are kept, then
        // 40000 more would make 105536, which is TooLarge.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            bytes.clear();
            bytes.shrink_to_fit();
            return ReadOutcome::TooLarge;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace shtormal
