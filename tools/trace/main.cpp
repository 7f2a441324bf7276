#include <cwchar>
#include <iostream>
#include <string>
#include <vector>

#include "tools/trace/trace_session.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// On Windows the arguments arrive as UTF-16, whatever the code page, and
// become the UTF-8 the rest of the tool speaks; the three standard streams
// are binary, so a line ends in LF there too and the trace is the same bytes
// as on Linux.
int wmain(int argc, wchar_t** argv) {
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

#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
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
