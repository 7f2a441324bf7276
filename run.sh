#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.  The game runs in
# its own folder, where the records table and the sound files live.
set -euo pipefail
cd "$(dirname "$0")"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi

# What building and playing need; the tests' tools are ./test.sh's.
scripts/install-deps.sh --play

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target shtormal

cd "$build/game"
exec ./shtormal "$@"
