#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "trace_session.h"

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
