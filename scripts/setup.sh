#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (apt-get as root; otherwise prints
# the exact command to run).
set -euo pipefail
PKGS=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libstb-dev
      fonts-wqy-microhei vorbis-tools default-jdk-headless libgtest-dev libgmock-dev
      libbenchmark-dev nlohmann-json3-dev zlib1g-dev clang clang-format libtinyxml2-dev python3)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
