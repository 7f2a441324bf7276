#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The trace tool's input lines, all read and checked before any of them
// runs, so that a refused input changes nothing.
namespace shtormal::trace {

struct TraceCommand {
    enum class Kind { Start, NewGame, Outside, Cell, RecordsView };
    Kind kind = Kind::Start;
    int column = 0, row = 0;  // Cell
};

// The commands of the whole input.  On a bad line (or a records-view line
// without a records table) gives nothing and sets error to a one-line
// message naming the line.
std::optional<std::vector<TraceCommand>> ParseTraceInput(std::istream& in, bool haveRecords, std::string& error);

// A text as a message shows it: in double quotes, on one line, with control
// characters, quotes and backslashes escaped.
std::string Quoted(std::string_view text);

}  // namespace shtormal::trace
