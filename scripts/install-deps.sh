#!/usr/bin/env bash
# Installs the Debian packages that building, testing, packaging and playing
# need, and those named on the command line (scripts/fuzz.sh asks for clang);
# with --play only those that building and playing the game need (./run.sh).
# Silent, quick and successful when everything is already there, so a user
# who is not root can run ./test.sh and ./run.sh once it is.
#   scripts/install-deps.sh [--play] [PACKAGE...]
set -euo pipefail

# Each name is a package of its own (dpkg-query knows no names that another
# package merely provides).
# Building the game and playing it, on X11 or as a Wayland client.
play_packages=(
  g++ cmake make
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-wayland
  # the English translation, made from translations/*.ts at build time
  qt6-tools-dev qt6-l10n-tools
  fonts-liberation
)
# The tests, the checks and the packaging besides.
test_packages=(
  pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the window tests reach into Qt's accessibility and platform layers
  qt6-base-private-dev
  # the format check lists the project's files with git
  clang-format git
  # every build of ./test.sh compiles through it, so a second run is quick
  ccache
  # checks of the desktop entry, the AppStream file and the Debian package
  desktop-file-utils appstream dpkg-dev file lintian
  # the Windows build of the game's core and its tests under Wine, compared
  # with the Linux build (scripts/wine-run.sh, tools/tests/windows)
  g++-mingw-w64-x86-64 wine wine64 python3
  # the window's class under an X server, the manual pages in the C and a
  # Russian locale (whose sources the Windows tests compile too)
  xvfb x11-utils man-db groff-base locales
  # the game as a Wayland client, under a headless compositor
  weston
  # the game played with the Orca screen reader on a private X server
  orca at-spi2-core dbus-daemon openbox xdotool
  # ...and played to its end with the sound on: a sound server of the
  # test's own with its recorder, and a frozen clock for a known deal
  pulseaudio pulseaudio-utils libfaketime
)
if [[ ${1:-} == --play ]]; then
  shift
  packages=("${play_packages[@]}" "$@")
else
  packages=("${play_packages[@]}" "${test_packages[@]}" "$@")
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "These Debian packages are missing and I cannot install them (not root, no sudo):" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
# Another install running at the same time is waited for, not failed on.
"${run[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >/dev/null
