#!/usr/bin/env bash
# Installs what is missing; builds the Release configuration with warnings as
# errors, checks an install of it and builds and checks the Debian package;
# cross-builds the game's core for Windows; then builds with warnings as
# errors and the address and undefined-behaviour sanitizers and runs every
# test in one test run, the Windows build's under Wine among them.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# Once everything is there, the script says nothing and succeeds, for root
# and for any other user alike.
deps_output=$(scripts/install-deps.sh 2>&1) || {
  echo "test.sh: scripts/install-deps.sh fails with everything installed: $deps_output" >&2
  exit 1
}
[[ -z "$deps_output" ]] || {
  echo "test.sh: scripts/install-deps.sh is not silent with everything installed: $deps_output" >&2
  exit 1
}

# Every C++ file keeps the project's .clang-format.
git ls-files -z '*.cpp' '*.h' 2>/dev/null | xargs -0 -r clang-format --dry-run --Werror
# ...and includes the project's headers by their paths from the source root.
scripts/check-includes.sh

# SHTORMAL_JOBS caps the build and test jobs (several builds sharing one machine).
jobs=${SHTORMAL_JOBS:-$(nproc)}
# Every build goes through ccache: a second run, or one in a fresh system
# that keeps ~/.cache, compiles only what changed.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

# The optimiser sees more than a Debug build does: tests and tools included,
# a Release build must be free of warnings too.
release=build/test-release
cmake -S . -B "$release" -DCMAKE_BUILD_TYPE=Release -DSHTORMAL_WERROR=ON >/dev/null
cmake --build "$release" --parallel "$jobs"
scripts/check-install.sh "$release"

# The game alone (no GoogleTest, no Google Benchmark) packaged for Debian;
# lintian must find no error in it.
deb=$(scripts/make-package.sh build/test-package)
contents=$(dpkg-deb --contents "$deb")
grep -q ' ./usr/games/shtormal$' <<<"$contents" || {
  echo "test.sh: $deb holds no /usr/games/shtormal" >&2
  exit 1
}
# No maintainer scripts and no conffiles: "apt remove" leaves nothing.
control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[[ "$control_files" == "control md5sums " ]] || {
  echo "test.sh: $deb has control files beyond control and md5sums: $control_files" >&2
  exit 1
}
[[ "$(dpkg-deb --field "$deb" Recommends)" == *qt6-wayland* ]] || {
  echo "test.sh: $deb does not recommend qt6-wayland" >&2
  exit 1
}
# The maintainer is the project's, from MAINTAINERS, unless one was given.
[[ -n "${SHTORMAL_MAINTAINER:-}" || "$(dpkg-deb --field "$deb" Maintainer)" == "$(grep -v '^#' MAINTAINERS)" ]] || {
  echo "test.sh: $deb names another maintainer than MAINTAINERS" >&2
  exit 1
}

# The game's core built for Windows; its tests run under Wine in the test
# run below: every golden and records trace byte for byte, the same bytes as
# the Linux build, the lock between two processes.
windows=$PWD/build/test-windows
scripts/build-windows-core.sh "$windows" "$release"

# Last, so that the test run's summary closes the output.
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSHTORMAL_SANITIZE=ON -DSHTORMAL_WERROR=ON \
  -DSHTORMAL_WINDOWS_BUILD="$windows" >/dev/null
cmake --build "$build" --parallel "$jobs"
# Each parameterised case is named by what it is, never by its bytes.
if dumps=$(ctest --test-dir "$build" -N | grep -E 'GetParam\(\) = [0-9]+-byte object'); then
  echo "test.sh: these tests are named by a memory dump; give their suite a name generator or a PrintTo:" >&2
  echo "$dumps" >&2
  exit 1
fi
# Standard input is closed: a test never waits for the terminal.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$jobs" </dev/null
