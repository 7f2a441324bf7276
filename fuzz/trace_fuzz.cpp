// The trace tool's arguments and input lines.  Before the first "\0\0" the
// arguments, each ended by "\0"; after it the input.  Runs that would touch
// a records folder are only parsed.
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "tools/trace/trace_input.h"
#include "tools/trace/trace_options.h"
#include "tools/trace/trace_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shtormal;
    using fuzz::Fail;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // The first zero of the pair also ends the last argument: "a\0b\0\0in" gives the arguments a
    // and b and the input "in". Without a pair, everything is arguments and the input is empty.
    const std::size_t cut = all.find(std::string_view("\0\0", 2));
    const std::string_view argText = all.substr(0, cut);
    const std::string input(cut == std::string_view::npos ? std::string_view() : all.substr(cut + 2));
    std::vector<std::string> args = fuzz::SplitInput(argText, std::string_view("\0", 1));
    // SplitInput turns empty text into one empty part, which here means no arguments at all.
    if (args.size() == 1 && args[0].empty()) args.clear();

    std::string error;
    const auto options = trace::ParseTraceOptions(args, error);
    if (!options) {
        if (error.empty() || error.find('\n') != std::string::npos) Fail("an argument message not on one line");
        return 0;
    }
    // Parsing uses up this stream, so RunTrace below gets a fresh one over the same input.
    std::istringstream lines(input);
    if (!trace::ParseTraceInput(lines, options->recordsDir.has_value(), error) &&
        (error.empty() || error.find('\n') != std::string::npos))
        Fail("an input message not on one line");
    if (options->recordsDir) return 0;

    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = trace::RunTrace(args, in, out, err);
    if (status == 2 && !out.str().empty()) Fail("a refused run printed a trace");
    // The leading newline in the search means the state dump cannot be the first line of the
    // output.
    if (status == 0 && out.str().find("\nstate ") == std::string::npos) Fail("a run without the state dump");
    if (status != 0 && status != 2) Fail("an unexpected exit status");
    const std::string e = err.str();
    // The first newline must be the last character, so a message lacking its final newline fails
    // too.
    if (!e.empty() && e.find('\n') != e.size() - 1) Fail("a message not on one line");
    return 0;
}
