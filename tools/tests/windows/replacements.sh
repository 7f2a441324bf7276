#!/usr/bin/env bash
# Timed replacements of a file by the Windows build: every byte value kept,
# nothing left beside the file.
#   replacements.sh SCRATCH WINE_RUN WINE_STATE WINDOWS_PROBE
source "$(dirname "$0")/check_support.sh"
probe=$1
mkdir "$scratch/replace"
wine "$probe" replace "$scratch/replace" 100 </dev/null >"$scratch/out" 2>&1 || fail "the replacements fail: $(cat "$scratch/out")"
tr -d '\r' <"$scratch/out"
