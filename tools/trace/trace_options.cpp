/*
 * Turns the command line into TraceOptions in one pass from left to right, stopping at the first
 * argument it cannot accept. Each option takes the argument after it as its value, whatever that
 * looks like, and values with their own format go through a helper or a check from the engine or
 * records code. Only the seed is required, and that is tested after the loop, so a bad argument is
 * reported before a missing seed.
 */
#include "tools/trace/trace_options.h"

#include <charconv>
#include <limits>
#include <sstream>

#include "records/player_name_check.h"
#include "tools/trace/trace_input.h"

namespace shtormal::trace {
namespace {

bool ParseSeed(const std::string& text, std::int64_t& seed) {
    // Ten characters are the length of 4294967295, and any ten digits fit in 64 bits, so the range
    // can be tested after parsing.
    if (text.empty() || text.size() > 10) return false;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first odd character, so "12x" is caught by comparing end. It
    // accepts a minus sign, hence the test for negative values.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    // time(NULL) seeds a 32-bit generator state.
    if (value > std::numeric_limits<std::uint32_t>::max()) return false;
    seed = value;
    return true;
}

// Words are appended as they are read, so a repeated --answers extends the list, and a refused one
// may leave part of it behind; the caller then discards the options.
bool ParseAnswers(const std::string& text, std::vector<bool>& answers) {
    std::istringstream in(text);
    std::string word;
    while (std::getline(in, word, ',')) {
        if (word == "yes")
            answers.push_back(true);
        else if (word == "no")
            answers.push_back(false);
        else
            return false;
    }
    // getline yields no empty word after a final comma, so "yes," would pass the loop; "yes,,no"
    // is already refused inside it.
    return !text.empty() && text.back() != ',';
}

}  // namespace

std::optional<TraceOptions> ParseTraceOptions(const std::vector<std::string>& args, std::string& error) {
    TraceOptions options;
    bool haveSeed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--seed") {
            // hasValue is tested first, so ++i never steps past the last argument.
            if (!hasValue || !ParseSeed(args[++i], options.seed)) {
                error = "--seed needs a whole number of seconds from 0 to 4294967295";
                return std::nullopt;
            }
            haveSeed = true;
        } else if (arg == "--answers") {
            if (!hasValue || !ParseAnswers(args[++i], options.answers)) {
                error = "--answers needs a comma-separated list of yes and no";
                return std::nullopt;
            }
        } else if (arg == "--records-dir") {
            if (!hasValue || args[i + 1].empty()) {
                error = "--records-dir needs a folder";
                return std::nullopt;
            }
            options.recordsDir = args[++i];
        } else if (arg == "--level") {
            const std::optional<Level> level = hasValue ? LevelNamed(args[++i]) : std::nullopt;
            if (!level) {
                error = "--level needs easy, normal or strong";
                return std::nullopt;
            }
            options.level = *level;
        } else if (arg == "--name") {
            if (!hasValue) {
                error = "--name needs the player's name";
                return std::nullopt;
            }
            // This moves i on to the name, which args[i] means from here on.
            const NameCheck check = CheckPlayerName(args[++i]);
            if (check.problem == NameProblem::TooLong) {
                error = "--name takes at most 16 characters";
                return std::nullopt;
            }
            if (check.problem == NameProblem::NotInCodePage) {
                error = "--name holds a character that code page 1251 cannot hold";
                return std::nullopt;
            }
            // A line break would split the trace's lines.
            if (check.problem == NameProblem::ControlCharacter) {
                error = "--name holds a control character: " + Quoted(args[i]);
                return std::nullopt;
            }
            options.playerName = args[i];
        } else {
            error = "unknown argument: " + Quoted(arg);
            return std::nullopt;
        }
    }
    if (!haveSeed) {
        error =
            "usage: shtormal-trace --seed S [--answers LIST] [--level easy|normal|strong] [--records-dir DIR] "
            "[--name NAME] < INPUT";
        return std::nullopt;
    }
    return options;
}

}  // namespace shtormal::trace
