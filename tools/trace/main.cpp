#include <iostream>

#include "trace_session.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return shtormal::trace::RunTrace(args, std::cin, std::cout, std::cerr);
}
