#include <windows.h>

#include <cerrno>

#include "records/files/counted_call.h"
#include "records/files/win32/native.h"

namespace shtormal {
namespace win32 {
namespace {

// The code a failing call would give for the planned errno value, so that
// the library's own translation gives that value back.
DWORD WindowsErrorOf(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case EACCES: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOSPC: return ERROR_DISK_FULL;
        case EROFS: return ERROR_WRITE_PROTECT;
        default: return ERROR_GEN_FAILURE;
    }
}

}  // namespace

// Windows has neither files without a name nor the hard links the POSIX
// side uses, so the plan's feature switches change nothing here.
bool Injected(Call) {
    if (!file_faults::AnyPlan()) return false;
    const auto [now, chosen] = file_faults::CountCall();
    if (!chosen) return false;
    // As a kill would: no clean-up, no handle closed by the program.
    if (now.kill) ::TerminateProcess(::GetCurrentProcess(), 9);
    // Held up, the plan let go of so that others may read it, until another
    // thread or process resumes this one; then the call is made, unless an
    // error is planned with it.
    if (now.pause) ::SuspendThread(::GetCurrentThread());
    if (now.error == 0) return false;
    ::SetLastError(WindowsErrorOf(now.error));
    errno = now.error;
    return true;
}

}  // namespace win32
}  // namespace shtormal
