#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/level.h"

namespace shtormal::trace {

struct TraceOptions {
    std::int64_t seed = 0;
    std::vector<bool> answers;  // true = yes
    // The folder of a real records table; without it no file is touched.
    std::optional<std::string> recordsDir;
    std::string playerName = "Безымянный";  // UTF-8
    Level level = Level::Normal;
};

// Parses the command line; on failure returns nothing and sets error to a
// one-line message.
std::optional<TraceOptions> ParseTraceOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace shtormal::trace
