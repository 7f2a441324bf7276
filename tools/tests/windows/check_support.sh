# Sourced by the checks of the Windows build against the Linux one.  Each is
#   CHECK.sh SCRATCH WINE_RUN WINE_STATE ARGUMENT...
# SCRATCH is made anew for the check; WINE_RUN WINE_STATE is the build's
# emulator (scripts/wine-run.sh and its state folder), which wine() runs a
# Windows program through.  fail() names what failed and ends the check.
set -euo pipefail
scratch=$1 wine_run=$2 wine_state=$3
shift 3
rm -rf "$scratch"
mkdir -p "$scratch"

check=$(basename "$0" .sh)
fail() {
  echo "$check: $*" >&2
  exit 1
}
wine() { "$wine_run" "$wine_state" "$@"; }
