#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what .clang-format makes of it, naming the lines,
# or when a JSON file of data/ is not laid out one row per line.
# To apply the layouts: git ls-files '*.cpp' '*.h' | xargs clang-format -i; scripts/format_json.py
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -P"$(nproc)" -n 16 clang-format --dry-run --Werror; then
  echo "not laid out as .clang-format says: run clang-format -i on the files named above" >&2
  exit 1
fi
echo "layout: $(git ls-files '*.cpp' '*.h' | wc -l) sources as .clang-format says"
python3 scripts/format_json.py --check
