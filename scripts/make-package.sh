#!/usr/bin/env bash
# Builds the Debian package shtormal_<version>_<arch>.deb from a Release build
# of the game alone (no tests, no tools: GoogleTest and Google Benchmark are
# kept out even when installed), with Debian's compiler and linker
# flags, and checks it with lintian.  Prints the package's path.  As Debian
# has it for games, the program goes to /usr/games.
#   scripts/make-package.sh [BUILD_DIR]      (build/package by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}

scripts/install-deps.sh

CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSHTORMAL_WERROR=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" --parallel "$(nproc)" >&2
rm -f "$build"/shtormal_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/shtormal_*.deb)
[[ -f "$deb" ]] || { echo "make-package: cpack made no package" >&2; exit 1; }
lintian --fail-on error "$deb" >&2
echo "$deb"
