#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fleet_rules.h"

// The trace tool's input lines, all read and checked before any of them
// runs, so that a refused input changes nothing.
namespace shtormal::trace {

struct TraceCommand {
    enum class Kind { Start, NewGame, Outside, Cell, RecordsView, Place };
    Kind kind = Kind::Start;
    int column = 0, row = 0;  // Cell
    Fleet fleet{};            // Place: the player's own fleet, which keeps the rules
};

// Far beyond any input line and any session: a longer line or input is a
// mistake (say, standard input from /dev/zero), refused before it fills
// the memory.
inline constexpr std::size_t MAX_INPUT_LINE = 4096;
inline constexpr std::size_t MAX_INPUT_BYTES = 16u << 20;

// The commands of the whole input.  On a bad line (a records-view line
// without a records table, a place line before any start or new, or whose
// fleet breaks the rules), a line longer than MAX_INPUT_LINE bytes or an
// input longer than MAX_INPUT_BYTES gives nothing and sets error to a
// one-line message naming the line.
std::optional<std::vector<TraceCommand>> ParseTraceInput(std::istream& in, bool haveRecords, std::string& error);

// A text as a message shows it: in double quotes, on one line, with control
// characters, quotes and backslashes escaped.
std::string Quoted(std::string_view text);

}  // namespace shtormal::trace
