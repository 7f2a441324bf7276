#include "records/files/file_faults.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "native.h"

namespace shtormal {
namespace {

std::atomic<bool> planned{false};
std::mutex planLock;
file_faults::Plan plan;
std::int64_t counted = 0;

}  // namespace

namespace file_faults {

void Set(const Plan& p) {
    const std::lock_guard<std::mutex> hold(planLock);
    plan = p;
    counted = 0;
    planned = true;
}

void Clear() {
    const std::lock_guard<std::mutex> hold(planLock);
    plan = Plan{};
    counted = 0;
    planned = false;
}

std::int64_t CallsCounted() {
    const std::lock_guard<std::mutex> hold(planLock);
    return counted;
}

}  // namespace file_faults

namespace posix {

bool Injected(Call call) {
    if (!planned) return false;
    const std::lock_guard<std::mutex> hold(planLock);
    ++counted;
    int error = 0;
    if (plan.noUnnamedFiles && call == Call::OpenUnnamed) error = EOPNOTSUPP;
    if (plan.noHardLinks && call == Call::Link) error = EPERM;
    if (plan.noRenameWithoutReplace && call == Call::RenameNoReplace) error = EINVAL;
    if (counted == plan.failAt) {
        if (plan.kill) ::kill(::getpid(), SIGKILL);
        if (plan.pause) ::kill(::getpid(), SIGSTOP);
        error = plan.error;
    }
    if (error == 0) return false;
    errno = error;
    return true;
}

}  // namespace posix
}  // namespace shtormal
