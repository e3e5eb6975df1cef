#!/bin/sh
# The committed replays of tests/e2e (expectations in tests/e2e/expected/), run from the test
# preset's build (build-test/), which is configured and brought up to date first.
#   scripts/replays.sh            run them and compare with the expectations
#   scripts/replays.sh --update   write the expectations again and show what changed
#   scripts/replays.sh --sheet R  a contact sheet of replay R's screenshots (ImageMagick montage)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-test
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
built() {
    echo "bringing $build/tests/e2e_tests up to date" >&2
    (cd "$root" && cmake --preset test >/dev/null && cmake --build --preset test -j"$(nproc)" --target e2e_tests >/dev/null)
}
case "$1" in
--sheet)
    shots="$build/e2e-shots/$2"
    [ -n "$2" ] && [ -d "$shots" ] || { echo "no screenshots for \"$2\" in $build/e2e-shots (run the replays first)"; exit 1; }
    command -v montage >/dev/null || { echo "montage (ImageMagick) is needed: apt-get install imagemagick"; exit 1; }
    out="$build/e2e-shots/$2-sheet.png"
    files=$(ls "$shots"/*.png | sort -t/ -k1 -V)
    montage -label '%t' -pointsize 18 -geometry 480x270+6+6 -tile 3x -background '#0b1430' -fill white $files "$out"
    echo "$out"
    ;;
--update)
    built
    VORNHOLD_UPDATE_EXPECTED=1 "$build/tests/e2e_tests" --gtest_filter='Replays/*' >/dev/null
    git -C "$root" --no-pager diff --stat -- tests/e2e/expected
    git -C "$root" --no-pager diff -- tests/e2e/expected
    ;;
*)
    built
    "$build/tests/e2e_tests" --gtest_filter='Replays/*'
    ;;
esac
