#include "profile_file.h"

namespace shtormal {

std::string GetPrivateProfileString(std::string_view, std::string_view, std::string_view defaultValue,
                                    const std::filesystem::path&) {
    return std::string(defaultValue);
}

bool WritePrivateProfileString(std::string_view, std::string_view, std::string_view,
                               const std::filesystem::path&) {
    return false;
}

}  // namespace shtormal
