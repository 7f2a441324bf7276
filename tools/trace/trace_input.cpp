/*
 * Turns the input text into a list of commands or one error message, without running anything.
 * ParseTraceInput pulls lines through ReadLine, which caps their size, and matches each against
 * the fixed words. Place lines go on to ParseFleet and digit pairs to ParseCell. The first bad
 * line ends the parse and drops the commands gathered before it, so a caller gets either the whole
 * input or nothing.
 */
#include "tools/trace/trace_input.h"

#include <cstdio>

namespace shtormal::trace {
namespace {

// The digits go straight into column and row, so a false return may leave column changed.
// ParseTraceInput refuses any line that got that far, so a half-filled command is never kept.
bool ParseCell(const std::string& line, int& column, int& row) {
    // Two digits with white space around and between them.
    std::size_t i = 0;
    auto blanks = [&] {
        while (i < line.size() && std::string_view(" \t\n\v\f\r").find(line[i]) != std::string_view::npos) ++i;
    };
    auto digit = [&](int& value) {
        if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
        value = line[i++] - '0';
        return true;
    };
    blanks();
    if (!digit(column)) return false;
    // At least one blank must part the digits: "3 7" gives column 3 and row 7, while "37" stops
    // here because i has not moved.
    const std::size_t before = i;
    blanks();
    if (i == before || !digit(row)) return false;
    blanks();
    // Anything left over refuses the line: "3 10" reads row 1 and stops at the 0.
    return i == line.size();
}

// "place" and twenty cell codes, blanks between: the first and last cell of
// each ship in the fleet's order.  Nothing, and a message after "place: ",
// when they are not that or the fleet breaks the rules.
std::optional<Fleet> ParseFleet(const std::string& line, std::string& problem) {
    std::vector<int> codes;
    // The caller has already matched the word, so it is skipped unread. A bare "place" yields no
    // codes and fails at the count below.
    std::size_t i = std::string_view("place").size();
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        const std::size_t token = i;
        std::size_t digits = 0;
        int code = 0;
        // Stopping at the third digit keeps code below 1000 however long the token is, and three
        // digits are already enough to refuse it. "07" passes as 7.
        while (i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 3) {
            code = code * 10 + (line[i++] - '0');
            ++digits;
        }
        const bool ends = i == line.size() || line[i] == ' ' || line[i] == '\t';
        if (digits == 0 || digits > 2 || !ends) {
            // Quotes the token up to the next blank, so "12x4 7" reports "12x4". At the end of the
            // line find_first_of gives npos, and substr cuts the oversized count to what is left.
            problem = "not a cell code: " + Quoted(line.substr(token, line.find_first_of(" \t", token) - token));
            return std::nullopt;
        }
        codes.push_back(code);
    }
    // This must come before the loop below, which reads codes in pairs without checking bounds.
    if (codes.size() != 2 * FLEET_SHIPS) {
        problem = "needs 20 cell codes, the first and last cell of each of the ten ships; it has " +
                  std::to_string(codes.size());
        return std::nullopt;
    }
    Fleet fleet;
    for (int k = 0; k < FLEET_SHIPS; ++k) {
        const int first = codes[static_cast<std::size_t>(2 * k)], last = codes[static_cast<std::size_t>(2 * k + 1)];
        const std::optional<ShipPosition> ship = ShipBetween(first, last);
        if (!ship) {
            problem = "ship " + std::to_string(k + 1) + ", " + std::to_string(first) + " to " + std::to_string(last) +
                      ", lies in neither one column nor one row";
            return std::nullopt;
        }
        fleet[static_cast<std::size_t>(k)] = *ship;
    }
    const FleetCheck check = CheckFleet(fleet);
    // CheckFleet's ship indexes count from 0, the messages from 1.
    const std::string ship = "ship " + std::to_string(check.ship + 1);
    const std::string other = "ship " + std::to_string(check.other + 1);
    switch (check.problem) {
        case FleetProblem::None: return fleet;
        case FleetProblem::WrongLength:
            problem = ship + " has " + std::to_string(fleet[static_cast<std::size_t>(check.ship)].length) +
                      " cells where the fleet's order (4, 3, 3, 2, 2, 2, 1, 1, 1, 1) wants " +
                      std::to_string(FLEET_LENGTHS[static_cast<std::size_t>(check.ship)]);
            break;
        case FleetProblem::OffBoard: problem = ship + " lies off the board"; break;
        case FleetProblem::Overlaps: problem = ship + " shares a cell with " + other; break;
        case FleetProblem::Touches:
            problem = ship + " touches " + other + (check.atCorner ? " at a corner" : " at a side");
            break;
    }
    // Every refused case breaks out to here with problem set; only a fleet that passes returns
    // from inside the switch.
    return std::nullopt;
}

enum class LineRead { Line, End, TooLong, InputTooLong };

// One line without its LF, counting the bytes of the whole input in total.
// An input that cannot be read ends, bad.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t& total) {
    // Reads the stream buffer directly, which leaves the stream's own state flags alone, so the
    // end and a failed read are recorded by hand. ParseTraceInput relies on the bad flag to tell
    // the two apart.
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return LineRead::End;
    for (;;) {
        int c = 0;
        try {
            c = buffer->sbumpc();
        } catch (const std::ios_base::failure&) {
            // The standard library's file buffer reports a failed read so.
            in.setstate(std::ios::badbit);
            return LineRead::End;
        }
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without an LF still counts as a line.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        // LF bytes count too. Exactly MAX_INPUT_BYTES pass, and the next byte is refused.
        if (++total > MAX_INPUT_BYTES) return LineRead::InputTooLong;
        if (c == '\n') return LineRead::Line;
        // Tested after the LF, so a line of exactly 4096 bytes is accepted. A CR before the LF
        // uses up one of them, since it is only stripped later.
        if (line.size() >= MAX_INPUT_LINE) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string q = "\"";
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, cannot be negative and fall
        // under the control character test; they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += ch;
        } else if (c == '\n') {
            q += "\\n";
        } else if (c == '\r') {
            q += "\\r";
        } else if (c == '\t') {
            q += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            // Room for the backslash, the x, two digits and the terminating zero: byte 0x1B
            // becomes \x1B.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            q += hex;
        } else {
            q += ch;
        }
    }
    return q + "\"";
}

std::optional<std::vector<TraceCommand>> ParseTraceInput(std::istream& in, bool haveRecords, std::string& error) {
    std::vector<TraceCommand> commands;
    std::string line;
    std::size_t total = 0;
    bool dealt = false;  // a start or new line came before
    // Blank and comment lines are skipped but still counted, so the number in a message matches
    // the line in the input.
    for (int number = 1;; ++number) {
        const LineRead got = ReadLine(in, line, total);
        if (got == LineRead::End) break;
        if (got == LineRead::TooLong) {
            error = "line " + std::to_string(number) + ": longer than " + std::to_string(MAX_INPUT_LINE) + " bytes";
            return std::nullopt;
        }
        if (got == LineRead::InputTooLong) {
            error = "the input is longer than " + std::to_string(MAX_INPUT_BYTES >> 20) + " MB";
            return std::nullopt;
        }
        // Lets input with CRLF line ends through; a line holding only a CR becomes empty and is
        // skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        TraceCommand command;
        const std::string at = "line " + std::to_string(number) + ": ";
        if (line == "start") {
            command.kind = TraceCommand::Kind::Start;
            dealt = true;
        } else if (line == "new") {
            command.kind = TraceCommand::Kind::NewGame;
            dealt = true;
        } else if (line == "place" || line.rfind("place ", 0) == 0 || line.rfind("place\t", 0) == 0) {
            std::string problem;
            // The fleet is checked before the order of lines, so a place line wrong in both ways
            // reports its fleet.
            const std::optional<Fleet> fleet = ParseFleet(line, problem);
            if (!fleet) {
                error = at + "place: " + problem;
                return std::nullopt;
            }
            if (!dealt) {
                error = at + "place needs a start or new line before it";
                return std::nullopt;
            }
            command.kind = TraceCommand::Kind::Place;
            command.fleet = *fleet;
        } else if (line == "outside") {
            command.kind = TraceCommand::Kind::Outside;
        } else if (ParseCell(line, command.column, command.row)) {
            command.kind = TraceCommand::Kind::Cell;
        } else if (line == "records-view") {
            if (!haveRecords) {
                error = "line " + std::to_string(number) + ": records-view needs --records-dir";
                return std::nullopt;
            }
            command.kind = TraceCommand::Kind::RecordsView;
        } else {
            error = "line " + std::to_string(number) + ": not an input line: " + Quoted(line);
            return std::nullopt;
        }
        commands.push_back(command);
    }
    // A failed read also ends the loop as End. Without this test a cut-off input would pass for a
    // complete, shorter one.
    if (in.bad()) {
        error = "cannot read the input";
        return std::nullopt;
    }
    return commands;
}

}  // namespace shtormal::trace
