#pragma once

#include <string>
#include <utility>
#include <vector>

// The records file as it must be, built here byte by byte, apart from the
// program's own code: each record is the row digit, two spaces, the name
// filled up to 17, a space, the result and LF, all XORed with '&'.
namespace shtormal::testing {

inline std::string Scrambled(const std::vector<std::pair<std::string, int>>& rows) {
    std::string text;
    int n = 0;
    for (const auto& [cp1251Name, result] : rows) {
        std::string field = cp1251Name;
        field.resize(17, ' ');
        text += std::to_string(++n) + "  " + field + " " + std::to_string(result) + "\n";
    }
    for (char& c : text) c = static_cast<char>(c ^ '&');
    return text;
}

// Names in code page 1251.
inline const std::string UNNAMED = "\xC1\xE5\xE7\xFB\xEC\xFF\xED\xED\xFB\xE9";  // Безымянный
inline const std::string IVAN = "\xC8\xE2\xE0\xED";                             // Иван
inline const std::string PETR = "\xCF\xB8\xF2\xF0";                             // Пётр

}  // namespace shtormal::testing
