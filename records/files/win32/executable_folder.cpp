#include "records/files/executable_folder.h"

#include <windows.h>

#include <string>

namespace shtormal {

std::filesystem::path ExecutableFolder() {
    // The path may be longer than MAX_PATH: grow until it fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) break;
        if (n < buffer.size()) {
            buffer.resize(n);
            return std::filesystem::path(buffer).parent_path();
        }
        if (buffer.size() >= 32768) break;  // longer than any Windows path
        buffer.resize(buffer.size() * 2);
    }
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

}  // namespace shtormal
