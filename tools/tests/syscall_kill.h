#pragma once

#include <string>
#include <vector>

// Runs a program under ptrace and kills it with SIGKILL as it enters its
// n-th call that changes a file (an open, a write to a file, a sync, a
// rename, a link, an unlink, a truncation, a change of mode), so that a test
// can stop it at every step of a file's replacement in turn.  With n = -1 it
// runs to its end and the result lists its changes.
namespace shtormal::testing {

struct SyscallKillResult {
    bool ran = false;         // the program could be started and traced
    bool killed = false;      // it reached the n-th change and was killed there
    std::vector<long> calls;  // the system call numbers of its changes, in order (all of them when not killed)
};

SyscallKillResult RunKilledAtFileChange(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& inputFile, int n);

// The same run, but the n-th change of a file in folder (or of the folder
// itself) is not made and fails with error (an errno value) as the system
// would fail it, and the program goes on.  Changes elsewhere (the loader's,
// the sanitizers') are made and not counted.
struct SyscallFailResult {
    bool ran = false;
    bool failed = false;  // it reached the n-th change, which failed
    std::vector<long> calls;
    int exitCode = -1;  // -1 when it did not exit by itself
    std::string out, err;
};

SyscallFailResult RunFailingFileChange(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& inputFile, const std::string& folder, int n, int error);

}  // namespace shtormal::testing
