/*
 * Turns the tool's whole input into a list of commands, or into one error message. ParseTraceInput
 * pulls lines from ReadLine, which enforces the size bounds byte by byte, then matches each
 * against the fixed words and the cell form. The first bad line ends the parse and drops the
 * commands gathered so far. Quoted makes offending text fit for a one-line message.
 */
#include "tools/trace/trace_input.h"

#include <cstdio>

namespace shtormal::trace {
namespace {

// On failure column may already be set, as with "3", so the results count only when this returns
// true.
bool ParseCell(const std::string& line, int& column, int& row) {
    // Two digits with white space around and between them.
    std::size_t i = 0;
    // The view leaves out the literal's closing zero, so a zero byte in the line is not taken for
    // a blank.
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
    const std::size_t before = i;
    blanks();
    // At least one blank must part the digits: in "10 3" the 1 is taken, no blank follows, and the
    // line is refused.
    if (i == before || !digit(row)) return false;
    blanks();
    return i == line.size();
}

enum class LineRead { Line, End, TooLong, InputTooLong };

// One line without its LF, counting the bytes of the whole input in total.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t& total) {
    // Reading byte by byte from the buffer lets the bounds stop a line that never ends, where
    // std::getline would keep growing the string.
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    // A stream without a buffer has its bad bit set, so ParseTraceInput reports a read error after
    // this End.
    if (buffer == nullptr) return LineRead::End;
    for (;;) {
        // Kept as an int so that a 0xFF byte differs from the end marker.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line feed still counts; after a closing line feed nothing is
            // left, which is the end.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        // Line feeds count too, and an input of exactly MAX_INPUT_BYTES passes.
        if (++total > MAX_INPUT_BYTES) return LineRead::InputTooLong;
        if (c == '\n') return LineRead::Line;
        // Tested after the line feed, so a line of exactly 4096 bytes is accepted and the next
        // byte is refused.
        if (line.size() >= MAX_INPUT_LINE) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string q = "\"";
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters below.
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
            // Room for a backslash, an x, two hex digits and the closing zero: byte 0x1B becomes
            // \x1B.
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
    // Skipped lines advance the number as well, so messages match the line as an editor counts it.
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
        // Accepts CRLF input; one CR goes, and a line of just a CR becomes empty and is skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        TraceCommand command;
        if (line == "start") {
            command.kind = TraceCommand::Kind::Start;
        } else if (line == "new") {
            command.kind = TraceCommand::Kind::NewGame;
        } else if (line == "outside") {
            command.kind = TraceCommand::Kind::Outside;
        } else if (ParseCell(line, command.column, command.row)) {
            command.kind = TraceCommand::Kind::Cell;
        } else if (line == "records-view") {
            // Refused here, before any command runs, not when its turn comes in the session.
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
    if (in.bad()) {
        error = "cannot read the input";
        return std::nullopt;
    }
    // Input with only comments or empty lines gives an empty list, which is a success and distinct
    // from nullopt.
    return commands;
}

}  // namespace shtormal::trace
