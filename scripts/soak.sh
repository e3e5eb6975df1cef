#!/usr/bin/env bash
# An hour of simulated play (144,000 frames of 25 ms) headless from the logo with random touches:
# taps, drags and holds all over the view, so the run wanders through the front end and into the
# battles. Checks that the game neither faults nor keeps growing in memory, and prints its figures.
# Usage: soak.sh [FRAMES] [SEED]   (build first: scripts/play.sh or cmake --build build)
# SOAK_KEEP=1 keeps the run's folder (input, trace, log) and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-144000}"
seed="${2:-3}"
host=build/host/vornhold
[ -x "$host" ] || { echo "soak: build the game first ($host is missing)" >&2; exit 1; }
work="$(mktemp -d)"
if [ -n "${SOAK_KEEP:-}" ]; then echo "soak: run folder $work"; else trap 'rm -rf "$work"' EXIT; fi

# The input script: view pixels of a 960 x 540 view. Most buttons of the screens sit along the
# bottom and top edges, so a third of the touches land in the bottom band and a fifth in the top
# one; the rest anywhere. No touch goes near the main menu's exit button (x 365-595, y 448-500),
# which would end the run within minutes; a drag keeps its whole path off it.
awk -v n="$frames" -v seed="$seed" '
function nearExit(x0, x1, y) { return y >= 440 && y <= 508 && x1 >= 357 && x0 <= 603; }
function pick(  b) {
  do {
    x = int(rand() * 960); b = rand();
    y = b < 0.35 ? 425 + int(rand() * 110) : b < 0.55 ? 5 + int(rand() * 90) : int(rand() * 540);
  } while (nearExit(x - 60, x + 80, y));
}
BEGIN {
  srand(seed); f = 130;
  while (f < n - 500) {
    pick(); r = rand();
    if (r < 0.75) { printf "%d down %d %d\n%d up %d %d\n", f, x, y, f + 3, x, y; f += 8 + int(rand() * 32); }
    else if (r < 0.87) {  # a drag
      printf "%d down %d %d\n", f, x, y;
      for (k = 1; k <= 8; ++k) printf "%d move %d %d\n", f + k * 2, x + k * 20 - 80, y;
      printf "%d up %d %d\n", f + 18, x + 80, y; f += 25 + int(rand() * 35);
    } else {  # a hold, as on the aim pad or a move button
      h = 40 + int(rand() * 360);
      printf "%d down %d %d\n%d up %d %d\n", f, x, y, f + h, x, y; f += h + 10 + int(rand() * 30);
    }
  }
}' >"$work/input.txt"

start=$(date +%s.%N)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$host" --headless --switches 10000000000 --frames "$frames" \
  --input "$work/input.txt" --save-dir "$work/save" --trace >"$work/trace.txt" 2>"$work/log.txt" &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && samples+=("$rss")
  sleep 0.02
done
status=0
wait "$pid" || status=$?
end=$(date +%s.%N)
[ "$status" -eq 0 ] || { echo "soak: the game ended with status $status" >&2; tail -n 20 "$work/log.txt" >&2; exit 1; }
n=${#samples[@]}
[ "$n" -ge 2 ] || { echo "soak: too short to measure memory"; exit 0; }
first=${samples[$(( n / 5 ))]}   # after start-up
last=${samples[$(( n - 1 ))]}
max=$(printf '%s\n' "${samples[@]}" | sort -n | tail -n 1)
screens=$(awk '{print $4}' "$work/trace.txt" | sort -n | uniq | tr '\n' ' ')
changes=$(wc -l <"$work/trace.txt")
printf 'soak: %d frames in %.1f s; memory %d KB after start-up, %d KB at the end, %d KB at most\n' \
  "$frames" "$(awk -v a="$start" -v b="$end" "BEGIN {print b - a}")" "$first" "$last" "$max"
battles=$(awk '$4 == 4' "$work/trace.txt" | wc -l)
echo "soak: $changes screen changes, $battles into a battle; screens seen: $screens"
# Growth beyond a quarter of the start-up size (and 16 MB) is a leak, not a cache filling up.
if [ "$last" -gt $(( first + first / 4 + 16384 )) ]; then
  echo "soak: memory kept growing" >&2
  exit 1
fi
