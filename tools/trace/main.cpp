#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>
#include <vector>

#include "tools/trace/trace_session.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

bool IsClosed(DWORD stream) {
    const HANDLE handle = ::GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

}  // namespace

// On Windows the arguments arrive as UTF-16, whatever the code page, and
// become the UTF-8 the rest of the tool speaks; the three standard streams
// are binary, so a line ends in LF there too and the trace is the same bytes
// as on Linux.
int wmain(int argc, wchar_t** argv) {
    if (IsClosed(STD_INPUT_HANDLE) || IsClosed(STD_OUTPUT_HANDLE)) {
        std::fputs(IsClosed(STD_INPUT_HANDLE) ? "shtormal-trace: standard input is closed\n"
                                              : "shtormal-trace: standard output is closed\n",
                   stderr);
        return 2;
    }
    for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const int wide = static_cast<int>(std::wcslen(argv[i]));
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, argv[i], wide, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, argv[i], wide, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    return shtormal::trace::RunTrace(args, std::cin, std::cout, std::cerr);
}

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool IsClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

int main(int argc, char** argv) {
    // A closed standard stream gets /dev/null, so that no file the tool
    // opens takes its number (a table would then receive the trace); a run
    // without its input or its output is refused.
    const bool closedIn = IsClosed(STDIN_FILENO), closedOut = IsClosed(STDOUT_FILENO);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (IsClosed(fd) && ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return 2;
    if (closedIn || closedOut) {
        std::cerr << (closedIn ? "shtormal-trace: standard input is closed\n"
                               : "shtormal-trace: standard output is closed\n");
        return 2;
    }
    std::ios::sync_with_stdio(false);
    // A folder reads as an empty input; it is a mistake, not a run.
    struct stat in {};
    if (::fstat(STDIN_FILENO, &in) == 0 && S_ISDIR(in.st_mode)) {
        std::cerr << "shtormal-trace: standard input is a folder, not input lines\n";
        return 2;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    return shtormal::trace::RunTrace(args, std::cin, std::cout, std::cerr);
}

#endif
