#include "syscall_kill.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shtormal::testing {
namespace {

#if defined(__x86_64__)
bool ChangesAFile(const user_regs_struct& regs) {
    switch (regs.orig_rax) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev: return regs.rdi > 2;  // not the trace on standard output and error
        case SYS_open:
        case SYS_openat:
        case SYS_ftruncate:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_rename:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_link:
        case SYS_linkat:
        case SYS_unlink:
        case SYS_unlinkat:
        case SYS_fchmod: return true;
        default: return false;
    }
}
#endif

}  // namespace

SyscallKillResult RunKilledAtFileChange(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& inputFile, int n) {
    SyscallKillResult result;
#if defined(__x86_64__)
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(inputFile.c_str(), O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
        ::raise(SIGSTOP);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return result;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
    result.ran = true;
    bool entering = true;
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) break;
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        const int stop = WSTOPSIG(status);
        if (stop == (SIGTRAP | 0x80)) {
            if (entering) {
                user_regs_struct regs{};
                ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
                if (ChangesAFile(regs)) {
                    result.calls.push_back(static_cast<long>(regs.orig_rax));
                    if (static_cast<int>(result.calls.size()) == n + 1) {
                        ::kill(pid, SIGKILL);
                        ::waitpid(pid, &status, 0);
                        result.killed = true;
                        return result;
                    }
                }
            }
            entering = !entering;
        } else if (stop != SIGTRAP && (status >> 8) != (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
            signal = stop;  // the program's own signals go through
        }
    }
    ::waitpid(pid, &status, WNOHANG);
#else
    (void)program;
    (void)args;
    (void)inputFile;
    (void)n;
#endif
    return result;
}

}  // namespace shtormal::testing
