#!/usr/bin/env bash
# Builds the Debian package shtormal_<version>_<arch>.deb from a Release build
# of the game alone (no tests, no tools: GoogleTest and Google Benchmark are
# never looked for), with Debian's compiler and linker flags and every
# hardening option (full RELRO with bindnow), and checks it with lintian,
# pedantic tags included: any tag at all fails.  Prints the package's path.
# As Debian has it for games, the program goes to /usr/games.
#   scripts/make-package.sh [BUILD_DIR]      (build/package by default)
#   SHTORMAL_MAINTAINER="Name <address>" scripts/make-package.sh
#                                            names another maintainer than
#                                            the project's (MAINTAINERS)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}

scripts/install-deps.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Given at every run, so that a build folder made with another keeps none:
# empty names the project's maintainer (MAINTAINERS).
maintainer=("-DSHTORMAL_MAINTAINER=${SHTORMAL_MAINTAINER:-}")
# CMake's warnings (an unused variable, say) fail the package too.
# The flags are given on every run, so that a build folder made earlier
# takes them too.
ldflags=$(dpkg-buildflags --get LDFLAGS)
configure_log=$(cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSHTORMAL_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games "-DCMAKE_STRIP=$PWD/packaging/strip-for-debian" \
  "${maintainer[@]}" 2>&1) || { echo "$configure_log" >&2; exit 1; }
if grep -q 'CMake Warning' <<<"$configure_log"; then
  echo "make-package: CMake warns:" >&2
  echo "$configure_log" >&2
  exit 1
fi
cmake --build "$build" --parallel "${SHTORMAL_JOBS:-$(nproc)}" >&2
rm -f "$build"/shtormal_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/shtormal_*.deb)
[[ -f "$deb" ]] || { echo "make-package: cpack made no package" >&2; exit 1; }
# CPack adds ldconfig calls as maintainer scripts for any shared object under
# /usr/lib, the game's own audio module included.  The module is opened by its
# path and needs no ldconfig, and a package without maintainer scripts leaves
# nothing behind at "apt remove"; so the package is rebuilt without them.
tree=$build/deb-tree
rm -rf "$tree"
dpkg-deb --raw-extract "$deb" "$tree"
rm -f "$tree/DEBIAN/postinst" "$tree/DEBIAN/postrm"
dpkg-deb --root-owner-group --build "$tree" "$deb" >/dev/null
rm -rf "$tree"
lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" >&2
echo "$deb"
