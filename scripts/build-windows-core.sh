#!/usr/bin/env bash
# Cross-builds the game's core for 64-bit Windows (Release, warnings as
# errors, GoogleTest from Debian's sources) into BUILD_DIR, its tests
# compared with the Linux build in LINUX_BUILD:
#   scripts/build-windows-core.sh BUILD_DIR LINUX_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: build-windows-core.sh BUILD_DIR LINUX_BUILD}
linux=$(cd "${2:?usage: build-windows-core.sh BUILD_DIR LINUX_BUILD}" && pwd)
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DSHTORMAL_CORE_ONLY=ON \
  -DCMAKE_BUILD_TYPE=Release -DSHTORMAL_WERROR=ON -DSHTORMAL_LINUX_BUILD="$linux" >/dev/null
cmake --build "$build" --parallel "${SHTORMAL_JOBS:-$(nproc)}"
