#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace shtormal::trace {

// Runs the trace tool: arguments, input lines, and the printed trace.
// Returns the exit status: 0; 2 for a bad argument or input line, checked
// before anything runs; 1 when the trace could not be written.
int RunTrace(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace shtormal::trace
