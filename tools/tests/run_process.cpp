/*
 * Runs a program to its end with its standard streams tied to temporary files, and splits texts
 * for the tests that compare them. RunProcess writes the input to one file, starts the child with
 * descriptors 0, 1 and 2 on the files, polls until it ends or its time is up, and only then reads
 * the output back and removes the files. Files, unlike pipes, let the child write any amount while
 * nobody reads.
 */
#include "tools/tests/run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace shtormal::testing {
namespace {

// Returns the path of a new file with these contents, or an empty path when none can be made. The
// child then fails to open it and exits with 127. The caller removes the file.
std::string TempFile(const std::string& contents) {
    char name[] = "/tmp/shtormal-process-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return {};
    std::size_t done = 0;
    // One write may take fewer bytes than asked, so the rest is offered again.
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return name;
}

}  // namespace

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Quotes mean nothing here, so a word cannot hold a space.
std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Empty lines are kept and a final line feed adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::string& workingDirectory) {
    ProcessOptions options;
    options.workingDirectory = workingDirectory;
    return RunProcess(program, args, input, options);
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const ProcessOptions& options) {
    const std::string& workingDirectory = options.workingDirectory;
    const std::string inPath = TempFile(input);
    const std::string outPath = TempFile("");
    const std::string errPath = TempFile("");
    ProcessResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        // _exit leaves the parent's exit handlers and its copied stream buffers alone, which a
        // plain exit in the forked child would run and flush.
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The folder changes before execv, so a relative program path is looked up from the new
        // folder.
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (pid > 0) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0) {
            // A child ended by a signal has no exit status, so exitCode stays -1.
            if (done == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
            break;
        }
        if (std::chrono::steady_clock::now() - start >= options.timeout) {
            // The loop goes on after the kill, so that waitpid collects the child and leaves no
            // zombie.
            kill(pid, SIGKILL);
            result.timedOut = true;
        }
        usleep(1000);
    }
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    for (const auto& path : {inPath, outPath, errPath}) std::remove(path.c_str());
    return result;
}

}  // namespace shtormal::testing
