/*
 * Forks, runs the body in the child and polls for its end until the deadline.
 */
#include "records/tests/child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace shtormal::test {

int RunInChild(const std::function<int()>& body, std::chrono::milliseconds timeout, long fileSizeLimit) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // With SIGXFSZ ignored, a write beyond this limit fails with EFBIG instead of killing
            // the child.
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
        }
        ::_exit(body());
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // After the kill the child is still waited for, so that no zombie remains.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return TIMED_OUT;
        }
        ::usleep(2000);
    }
    if (WIFSIGNALED(status)) return KILLED;
    // Only the low 8 bits of body's result arrive: 256 would read as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : KILLED;
}

}  // namespace shtormal::test
