#!/usr/bin/env bash
# The Windows trace tool with its standard input closed: one line on
# standard error and status 2, nothing else, as the Linux one answers.
#   closed_standard_input.sh SCRATCH WINE_RUN WINE_STATE WINDOWS_TRACE
source "$(dirname "$0")/check_support.sh"
trace=$1
status=0
# Run with --exec: the emulator's own retry would give the program a file.
"$wine_run" "$wine_state" --exec "$trace" --seed 1 <&- >"$scratch/out" 2>"$scratch/err" || status=$?
[[ $status == 2 ]] || fail "the trace tool exits with $status: $(cat "$scratch/err")"
[[ ! -s $scratch/out ]] || fail "the trace tool writes a trace: $(head -3 "$scratch/out")"
[[ $(wc -l <"$scratch/err") == 1 ]] || fail "the trace tool says more than one line: $(cat "$scratch/err")"
cat "$scratch/err"
