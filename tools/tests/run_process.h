#pragma once

#include <string>
#include <vector>

namespace shtormal::testing {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the given standard input and waits for it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::string& workingDirectory = "");

std::string ReadFile(const std::string& path);

// The whitespace-separated words of a text, and its lines.
std::vector<std::string> SplitWords(const std::string& text);
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace shtormal::testing
