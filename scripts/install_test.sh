#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and runs the installed game headless from another
# folder with no --data; then builds the Debian package, checks its file list and runs the game
# unpacked from it. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# Runs PROGRAM headless into level 0 and checks that the battle screen (4) was built.
reaches_battle() {
  local out
  out="$(cd "$tmp" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$1" --headless --frames 300 --level 0 \
         --trace --save-dir "$tmp/save-$2" 2>"$tmp/err-$2")" || fail "$1 exited with $? ($(tail -n 3 "$tmp/err-$2"))"
  grep -q '^frame [0-9]* screen 4$' <<<"$out" || fail "$1 did not reach the battle: $out"
}

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/vornhold share/applications/vornhold.desktop share/icons/hicolor/256x256/apps/vornhold.png \
         share/vornhold/GameRes/0.gameres; do
  [ -e "$tmp/prefix/$f" ] || fail "installed tree lacks $f"
done
ls "$tmp"/prefix/lib*/vornhold/libvornhold_game.so >/dev/null 2>&1 || fail "installed tree lacks the game library"
[ ! -e "$tmp/prefix/share/vornhold/icon" ] || fail "the icon folder was installed with the data"
reaches_battle "$tmp/prefix/bin/vornhold" prefix

# No pack anywhere it looks: one line that says where it looked.
mkdir -p "$tmp/bare/bin"
cp "$tmp/prefix/bin/vornhold" "$tmp/bare/bin/"
if msg="$(cd "$tmp" && LD_LIBRARY_PATH="$(dirname "$(ls "$tmp"/prefix/lib*/vornhold/libvornhold_game.so)")" \
          SDL_VIDEODRIVER=dummy "$tmp/bare/bin/vornhold" --headless --frames 1 2>&1)"; then
  fail "a host without data exited 0"
fi
grep -q "no game data found (looked in .*bare/bin/../pack, .*bare/bin/../share/vornhold" <<<"$msg" ||
  fail "unexpected message without data: $msg"

(cd "$build" && cpack -G DEB -B "$tmp/deb" >/dev/null) || fail "cpack failed"
deb="$(ls "$tmp"/deb/vornhold_*.deb)"
list="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/vornhold /libvornhold_game.so ./usr/share/vornhold/GameRes/5.gameres \
         ./usr/share/applications/vornhold.desktop ./usr/share/icons/hicolor/256x256/apps/vornhold.png; do
  grep -qF -- "$f" <<<"$list" || fail "package lacks $f"
done
deps="$(dpkg-deb -f "$deb" Depends)"
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 fonts-wqy-microhei; do
  grep -qF "$d" <<<"$deps" || fail "package does not depend on $d: $deps"
done
dpkg-deb -x "$deb" "$tmp/unpacked"
reaches_battle "$tmp/unpacked/usr/bin/vornhold" deb
echo "install test: installed tree and package run the game"
