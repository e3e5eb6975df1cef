#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a few seconds each, all at once, from copies of the
# committed seeds. Fails when a target finds a crash, a sanitizer report, a leak or a hang.
# Usage: fuzz.sh BUILD_DIR [SECONDS]
set -uo pipefail
build="$(cd "$1" && pwd)"
seconds="${2:-10}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
pids=() names=()
for bin in "$build"/fuzz/fuzz_*; do
  name="${bin##*/fuzz_}"
  mkdir -p "$work/$name/corpus"
  cp -r "$root/fuzz/seeds/$name/." "$work/$name/corpus/" 2>/dev/null || true
  (cd "$work/$name" && exec "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
     -max_len=262144 -print_final_stats=1 corpus >"$work/$name.log" 2>&1) &
  pids+=($!) names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/${names[$i]}.log" | grep -o '[0-9]*$')"
    echo "fuzz ${names[$i]}: ${runs:-?} inputs, no fault"
  else
    failed=$((failed + 1))
    echo "fuzz ${names[$i]}: FAULT"
    grep -m 20 -E 'ERROR|SUMMARY|runtime error|==[0-9]+==' "$work/${names[$i]}.log" || tail -n 30 "$work/${names[$i]}.log"
    mkdir -p "$build/fuzz-failures"
    cp "$work/${names[$i]}"/crash-* "$work/${names[$i]}"/timeout-* "$work/${names[$i]}"/leak-* \
       "$build/fuzz-failures/" 2>/dev/null || true
  fi
done
echo "$(( ${#pids[@]} - failed )) passed, $failed failed: fuzz targets"
[ "$failed" -eq 0 ]
