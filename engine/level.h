#pragma once

#include <array>
#include <optional>
#include <string_view>

// How strong the computer plays.  Normal is the hunt the game has always
// played; Easy fires at random at cells it has not tried; Strong fires where
// a ship of those still afloat most likely lies.
namespace shtormal {

enum class Level { Easy, Normal, Strong };

inline constexpr std::array<Level, 3> LEVELS = {Level::Easy, Level::Normal, Level::Strong};

// The level's name in files and on the command line.
constexpr const char* LevelName(Level level) {
    switch (level) {
        case Level::Easy: return "easy";
        case Level::Normal: return "normal";
        case Level::Strong: return "strong";
    }
    return "normal";
}

constexpr std::optional<Level> LevelNamed(std::string_view name) {
    for (Level level : LEVELS)
        if (name == LevelName(level)) return level;
    return std::nullopt;
}

}  // namespace shtormal
