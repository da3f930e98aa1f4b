#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Ombrak needs.
# Safe to run again: when everything is present it returns at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev
  libfluidsynth-dev timgm6mb-soundfont
  libpulse-dev pulseaudio pulseaudio-utils
  libchafa-dev zlib1g-dev
  console-setup-linux
  xvfb imagemagick xdotool
  tmux xterm kitty libsixel-bin
  gnuplot-nox
  desktop-file-utils man-db dpkg-dev
  emscripten chromium
)
# Node for the page's packages; a machine that has its own Node keeps it.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page's synthesizer and the browser driver of its tests, as the lock file has them.
cd "$(dirname "$0")/.."
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
