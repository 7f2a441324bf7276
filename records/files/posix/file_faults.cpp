/*
 * Decides just before a system call whether it is to fail, setting errno and returning true; a
 * feature taken away fails at every matching call, a numbered fault at one.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "records/files/counted_call.h"
#include "records/files/posix/native.h"

namespace shtormal::posix {

bool Injected(Call call) {
    if (!file_faults::AnyPlan()) return false;
    const auto [plan, chosen] = file_faults::CountCall();
    int error = 0;
    if (plan.noUnnamedFiles && call == Call::OpenUnnamed) error = EOPNOTSUPP;
    if (plan.noHardLinks && call == Call::Link) error = EPERM;
    if (plan.noRenameWithoutReplace && call == Call::RenameNoReplace) error = EINVAL;
    if (chosen) {
        if (plan.kill) ::kill(::getpid(), SIGKILL);
        if (plan.pause) ::kill(::getpid(), SIGSTOP);
        // This replaces an error set above, so a pause with error 0 lets the call be made once the
        // process continues.
        error = plan.error;
    }
    if (error == 0) return false;
    errno = error;
    return true;
}

}  // namespace shtormal::posix
