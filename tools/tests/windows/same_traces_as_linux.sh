#!/usr/bin/env bash
# Random trace sessions (won games, records tables, players' names, "Иван"
# among them) played by the Windows trace tool and by the Linux one: output,
# error output, exit status and the files left must be the same bytes.
# SHTORMAL_CHECK_SEED picks the sessions (printed; default: the clock).
#   same_traces_as_linux.sh SCRATCH WINE_RUN WINE_STATE WINDOWS_TRACE LINUX_TRACE
source "$(dirname "$0")/check_support.sh"
windows_trace=$1 linux_trace=$2
seed=${SHTORMAL_CHECK_SEED:-$(($(date +%s) % 100000))}
sessions=120

# The Windows trace tool as scripts/compare-traces.py runs a program.
cat >"$scratch/windows-trace" <<END
#!/bin/sh
exec "$wine_run" "$wine_state" "$windows_trace" "\$@"
END
chmod +x "$scratch/windows-trace"
TMPDIR=$scratch python3 "$(dirname "$0")/../../../scripts/compare-traces.py" "$linux_trace" "$scratch/windows-trace" \
  "$sessions" "$seed" >"$scratch/traces.log" 2>&1 || {
  tail -20 "$scratch/traces.log" >&2
  fail "the Windows trace tool differs from the Linux one (SHTORMAL_CHECK_SEED=$seed)"
}
summary=$(tail -1 "$scratch/traces.log")
[[ $summary == "$sessions sessions, 0 differ;"* ]] || fail "the comparison says: $summary (SHTORMAL_CHECK_SEED=$seed)"
echo "SHTORMAL_CHECK_SEED=$seed: $summary"
