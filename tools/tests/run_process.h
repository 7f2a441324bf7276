#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace shtormal::testing {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit by itself
    bool timedOut = false;
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::string workingDirectory;
    // A program still running then is killed and the result says so, so a
    // hang fails its test instead of holding the test run.
    std::chrono::milliseconds timeout{60000};
};

// Runs a program with the given standard input and waits for it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::string& workingDirectory = "");
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const ProcessOptions& options);

std::string ReadFile(const std::string& path);

// The whitespace-separated words of a text, and its lines.
std::vector<std::string> SplitWords(const std::string& text);
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace shtormal::testing
