#!/usr/bin/env bash
# Writes the fuzz targets' seed inputs into fuzz/seeds/ from a built demo pack: for a target over
# several files, the file's index byte and then its bytes. Run it again when the pack's formats
# change. The save, records and frames seeds are written by hand and kept.
# Usage: fuzz_seeds.sh PACK_DIR
set -euo pipefail
pack="$1"
out="$(dirname "$0")/../fuzz/seeds"
for t in tables animations sheets uiforms levels scripts maps pictures plists fonts; do rm -rf "${out:?}/$t"; done
seed() {  # target index file
  mkdir -p "$out/$1"
  { printf "\\x$(printf %02x "$2")"; cat "$pack/$3"; } >"$out/$1/$(basename "$3")"
}
i=0; for f in 0.gameres 1.gameres 2.gameres 3.gameres 4.gameres; do seed tables $i GameRes/$f; i=$((i + 1)); done
i=0; for f in 1.gifac 1.xy 27.gifac 42.gifac 42.xy; do seed animations $i GameRes/$f; i=$((i + 1)); done
i=0; for f in 0.omd 27.omd 0.umd; do seed sheets $i GameRes/$f; i=$((i + 1)); done
i=0; for f in 5.gameres show.gameshowi show.xy; do seed uiforms $i GameRes/$f; i=$((i + 1)); done
seed levels 0 GameRes/0.gamepoints
seed scripts 0 GameRes/0.gametxt2
seed scripts 1 GameRes/0.gametxt1
i=0; for f in 0.gamemux mux.gamemuxi gi.gamegi 0.gamempic; do seed maps $i GameRes/$f; i=$((i + 1)); done
seed pictures 0 gui_pic/num5.gifppic
seed pictures 1 gui_pic/gold.gifppic
seed pictures 2 gui_pic/0_far.gifjpic
mkdir -p "$out/plists" "$out/fonts"
cp "$pack/gui_pic/LavaFlow1.plist" "$out/plists/"
# Numbers that are not finite, which mutation alone hardly ever spells.
sed -e 's|<key>angle</key><real>[^<]*|<key>angle</key><real>1e400|' \
    -e 's|<key>speed</key><real>[^<]*|<key>speed</key><real>inf|' \
    -e 's|<key>finishParticleSize</key><real>[^<]*|<key>finishParticleSize</key><real>-nan|' \
    -e 's|<key>startColorRed</key><real>[^<]*|<key>startColorRed</key><real>nan|' \
    "$pack/gui_pic/LavaFlow1.plist" >"$out/plists/NonFinite.plist"
cp "$pack/gui_pic/test.fnt" "$out/fonts/"
