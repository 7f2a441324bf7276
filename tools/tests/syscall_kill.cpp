/*
 * Steps a program from one system call to the next with ptrace, counts the calls that change
 * files, and stops it at a chosen one or makes that call fail. Trace does the work for both public
 * functions: at each call's entry it reads the registers, decides whether the call counts, and
 * acts once the count reaches n. The helpers before it turn registers into paths through /proc,
 * which works while the program is stopped. On anything but x86-64 no program is run and ran stays
 * false.
 */
#include "tools/tests/syscall_kill.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shtormal::testing {
namespace {

#if defined(__x86_64__)
// Expects the registers as they are at a call's entry: orig_rax holds the call's number and rdi
// its first argument. An open counts whatever its flags, so opening a file just to read it is a
// change too.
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

// Empty when the link cannot be read. readlink adds no closing zero, so the length comes from its
// result.
std::string LinkTarget(const std::string& link) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// A text the program passed by address.
std::string TextAt(pid_t pid, unsigned long long address) {
    std::string text;
    const int mem = ::open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (mem < 0) return text;
    char c = 0;
    // Reading byte by byte stops right at the closing zero, so a text at the end of a mapped page
    // is still read whole.
    while (text.size() < PATH_MAX && ::pread(mem, &c, 1, static_cast<off_t>(address + text.size())) == 1 && c != 0)
        text.push_back(c);
    ::close(mem);
    return text;
}

// The full path of a name relative to the program's folder descriptor.
std::string PathAt(pid_t pid, long long folder, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    const std::string proc = "/proc/" + std::to_string(pid);
    // For descriptor 5 open on /tmp/a and the name "b" this gives /tmp/a/b. The parts are joined
    // as they are, with no ".." resolved.
    const std::string base = LinkTarget(folder == AT_FDCWD ? proc + "/cwd" : proc + "/fd/" + std::to_string(folder));
    return name.empty() ? base : base + "/" + name;
}

// The file or folder the change is made to.
std::string ChangedPath(pid_t pid, const user_regs_struct& regs) {
    const std::string proc = "/proc/" + std::to_string(pid);
    const auto fd = static_cast<long long>(regs.rdi);
    // Where the path sits depends on the call. Renames are placed by their old name, links by the
    // new one, and calls that take a descriptor by the file it is open on.
    switch (regs.orig_rax) {
        case SYS_open:
        case SYS_rename:
        case SYS_unlink: return PathAt(pid, AT_FDCWD, TextAt(pid, regs.rdi));
        case SYS_link: return PathAt(pid, AT_FDCWD, TextAt(pid, regs.rsi));
        case SYS_openat:
        case SYS_renameat:
        case SYS_renameat2:
        // The folder argument is an int, and the upper half of the register need not carry its
        // sign. The cast turns 4294967196 back into -100, which is AT_FDCWD.
        case SYS_unlinkat: return PathAt(pid, static_cast<int>(fd), TextAt(pid, regs.rsi));
        // The name made, not the file it is made for.
        case SYS_linkat: return PathAt(pid, static_cast<int>(regs.rdx), TextAt(pid, regs.r10));
        default: return LinkTarget(proc + "/fd/" + std::to_string(fd));
    }
}

bool IsIn(const std::string& path, const std::string& folder) {
    // The added slash keeps /tmp/ab from counting as inside /tmp/a.
    return path == folder || path.rfind(folder + "/", 0) == 0;
}
#endif

// What to do at the n-th change, and what the run gave.
struct Traced {
    bool ran = false;
    bool reached = false;
    // Includes the call at which the run was stopped or failed, as its last entry when the run was
    // stopped.
    std::vector<long> calls;
    int exitCode = -1;
};

// The traced program writes through a copy of this descriptor and both share one offset, which is
// left at the end of the output. Without the seek nothing would be read.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Runs the program with standard output and error in out and err (or
// /dev/null when -1); at the n-th change (in folder, when given) kills it
// (error 0) or fails the call with error.
Traced Trace(const std::string& program, const std::vector<std::string>& args, const std::string& inputFile,
             const std::string& folder, int n, int error, int out, int err) {
    Traced result;
#if defined(__x86_64__)
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(inputFile.c_str(), O_RDONLY);
        const int null = ::open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out >= 0 ? out : null, 1);
        ::dup2(err >= 0 ? err : null, 2);
        // The leak checker cannot work under a tracer and would fail the run.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The stop raised next gives the parent time to set its options before the program is
        // loaded. If tracing is refused, the child exits instead of stopping, and the parent
        // returns with ran false.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
        ::raise(SIGSTOP);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return result;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
    result.ran = true;
    // Entry and exit of a call are reported by the same kind of stop, so this flag alone tells
    // them apart. It must flip at each such stop and at no other.
    bool entering = true;
    bool failing = false;  // the call now being made is the one that fails
    int signal = 0;
    // The options set above do not follow forks or new threads, so changes made by those are
    // neither counted nor stopped.
    for (;;) {
        // Passing 0 drops the signal that caused the stop, which is how the first SIGSTOP is
        // swallowed.
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) break;
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid) break;
        if (WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
            return result;
        }
        if (WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        const int stop = WSTOPSIG(status);
        // PTRACE_O_TRACESYSGOOD sets the 0x80 bit for system call stops, which separates them from
        // a plain SIGTRAP.
        if (stop == (SIGTRAP | 0x80)) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
            if (entering && ChangesAFile(regs) && (folder.empty() || IsIn(ChangedPath(pid, regs), folder))) {
                result.calls.push_back(static_cast<long>(regs.orig_rax));
                // n counts from 0: with n = 0 the first change brings the size to 1 and matches.
                // With n = -1 the size would have to be 0, which it cannot be after the push.
                if (static_cast<int>(result.calls.size()) == n + 1) {
                    result.reached = true;
                    // The program is still at the call's entry, so the kill comes before the
                    // change is made.
                    if (error == 0) {
                        ::kill(pid, SIGKILL);
                        ::waitpid(pid, &status, 0);
                        return result;
                    }
                    // No such call: the system skips it, and its result is
                    // set on the way out.
                    regs.orig_rax = static_cast<unsigned long long>(-1);
                    ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
                    failing = true;
                }
            } else if (!entering && failing) {
                // The kernel reports an error as a negative result, which the C library turns into
                // errno: ENOSPC, 28, goes in as -28.
                regs.rax = static_cast<unsigned long long>(-static_cast<long long>(error));
                ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
                // Later changes are made as usual, so a retry by the program can succeed.
                failing = false;
            }
            entering = !entering;
        } else if (stop != SIGTRAP && (status >> 8) != (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
            // Handed over at the next PTRACE_SYSCALL. SIGTRAP is left out because the stop after
            // an exec shows as one too.
            signal = stop;  // the program's own signals go through
        }
    }
    ::waitpid(pid, &status, WNOHANG);
#else
    (void)program;
    (void)args;
    (void)inputFile;
    (void)folder;
    (void)n;
    (void)error;
    (void)out;
    (void)err;
#endif
    return result;
}

}  // namespace

// With no folder given, changes anywhere count, the loader's opens among them, and the program's
// output is discarded.
SyscallKillResult RunKilledAtFileChange(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& inputFile, int n) {
    const Traced t = Trace(program, args, inputFile, "", n, 0, -1, -1);
    return {t.ran, t.reached, t.calls};
}

// error must not be 0, which Trace takes as the order to kill.
SyscallFailResult RunFailingFileChange(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& inputFile, const std::string& folder, int n, int error) {
    SyscallFailResult result;
    // These files live in memory, so collecting the output adds nothing to the folder under test.
    // dup2 clears the close-on-exec flag on the copies, so the program keeps descriptors 1 and 2
    // and loses the originals.
    const int out = ::memfd_create("out", MFD_CLOEXEC);
    const int err = ::memfd_create("err", MFD_CLOEXEC);
    if (out >= 0 && err >= 0) {
        const Traced t = Trace(program, args, inputFile, folder, n, error, out, err);
        result = {t.ran, t.reached, t.calls, t.exitCode, ReadAll(out), ReadAll(err)};
    }
    if (out >= 0) ::close(out);
    if (err >= 0) ::close(err);
    return result;
}

}  // namespace shtormal::testing
