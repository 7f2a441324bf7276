#!/usr/bin/env bash
# Builds the game's core (engine, records layer, trace tool, without Qt) for
# 64-bit Windows with MinGW-w64 and runs its tests under Wine, with a Russian
# locale so that Windows' ANSI code page is 1251 (scripts/wine-run.sh):
#   - windows.engine_tests, windows.shtormal_records_tests and
#     windows.shtormal_files_tests: the engine tests, the records tests that
#     need no POSIX processes and the file library's tests of what holds on
#     every platform;
#   - windows.GoldenTrace.* and windows.RecordsTrace.*: every golden trace
#     and records trace, byte for byte, as the Linux build plays them;
#   - windows.* checks against a Linux build (tools/tests/windows): random
#     trace sessions and Names.ini files give the same bytes, two processes
#     share the lock, a kill's temporaries are cleaned up, replacements keep
#     every byte.
# Everything it makes stays in the build folder (default build/windows).
# LINUX_BUILD is a Linux build of the project; without it a Linux build of
# the core is made in BUILD_DIR/linux.  SHTORMAL_CHECK_SEED picks the random
# sessions (default: the clock).  ./test.sh runs the same tests within its
# one test run instead.
#   scripts/check-windows.sh [BUILD_DIR [LINUX_BUILD]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build/windows}" && cd "${1:-$root/build/windows}" && pwd)
jobs=${SHTORMAL_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh"
if [[ -n ${2:-} ]]; then
  linux=$(cd "$2" && pwd)
else
  linux=$build/linux
  cmake -S "$root" -B "$linux" -DSHTORMAL_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$linux" --parallel "$jobs"
fi
"$root/scripts/build-windows-core.sh" "$build" "$linux"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" </dev/null
