#!/usr/bin/env bash
# Sets up, builds (the default preset: Release in build/) and runs the game: in a window when
# there is a display, otherwise headless for 400 frames with a screenshot in build/screenshot.png.
# Extra arguments go to the game (see build/host/vornhold --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
# Without arguments the game starts as a player's would: on the logo, then the main menu, with
# the daily sign-in on (switch 3).
[ $# -gt 0 ] || set -- --switches 10010000000
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/host/vornhold --data build/pack "$@"
else
  echo "No display: running headless, screenshot in build/screenshot.png"
  exec build/host/vornhold --data build/pack --headless --frames 400 --screenshot build/screenshot.png "$@"
fi
