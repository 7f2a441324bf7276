#!/usr/bin/env bash
# Runs a libFuzzer campaign on every fuzz target at once, SECONDS each
# (60 by default), under AddressSanitizer and UndefinedBehaviorSanitizer,
# starting from the committed corpora.  Prints each target's executions per
# second and any crash; exits non-zero when a target crashed.  New inputs go
# to build/fuzz/corpus/TARGET, crashes to build/fuzz/crashes/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }

# Debian's clang brings libFuzzer.
scripts/install-deps.sh clang

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHTORMAL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null

root=$PWD
targets=(records names settings wav cp1251 trace statistics protocol)
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  (
    cd "$build/crashes/$t"
    "$root/$build/fuzz/${t}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 "$root/$build/corpus/$t" "$root/fuzz/corpus/$t" >"../$t.log" 2>&1 || true
  ) &
done
wait

failed=0
printf '%-8s %12s %12s %8s %8s\n' target runs exec/s crashes corpus
for t in "${targets[@]}"; do
  log="$build/crashes/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  crashes=$(find "$build/crashes/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  corpus=$(find "$build/corpus/$t" -type f | wc -l)
  printf '%-8s %12s %12s %8s %8s\n' "$t" "${runs:-?}" "${rate:-?}" "$crashes" "$corpus"
  if [[ "$crashes" -gt 0 || -z "$runs" ]]; then
    failed=1
    find "$build/crashes/$t" -type f -name '*-*' -printf '  %p\n'
    grep -m1 -A3 'ERROR\|fuzz check failed' "$log" | sed 's/^/  /' || true
  fi
done
exit $failed
