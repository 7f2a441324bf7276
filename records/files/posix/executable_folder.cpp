/*
 * Finds the executable through the /proc/self/exe link and returns its parent folder.
 */
#include "records/files/executable_folder.h"

#include <limits.h>
#include <unistd.h>

#include <string>

namespace shtormal {

std::filesystem::path ExecutableFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::error_code ec;
    if (n <= 0) return std::filesystem::current_path(ec);
    // readlink writes no terminating zero, so the string's length has to come from n.
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

}  // namespace shtormal
