# Cross-building for 64-bit Windows with Debian's MinGW-w64 compiler
# (g++-mingw-w64-x86-64), in its POSIX-threads flavour, which std::thread and
# std::mutex need:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DSHTORMAL_CORE_ONLY=ON
# Its tests run under Wine, through a wrapper that keeps Wine's prefix in the
# build folder and makes a run again that Wine lost before it started.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SHTORMAL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SHTORMAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SHTORMAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SHTORMAL_MINGW_TRIPLET}-windres)

# Libraries and headers come from the Windows tree only; programs run at
# build time are the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${SHTORMAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The run-time libraries (libstdc++, libgcc, winpthread) are linked in, so a
# program is one .exe that runs without the compiler's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")


# "ctest" runs the Windows programs through it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
