#!/usr/bin/env bash
# Installs the Debian packages Lantern builds and tests with; does nothing when all are there.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libgmock-dev googletest
          libbenchmark-dev libpng-dev libsdl2-dev zlib1g-dev console-data hershey-fonts-data xvfb xterm xfonts-base xdotool x11-xkb-utils tmux procps imagemagick python3
          libcli11-dev nlohmann-json3-dev libtomlplusplus-dev libgif-dev libhpdf-dev poppler-utils dpkg-dev desktop-file-utils man-db neovim xclip
          emscripten esbuild chromium nodejs
          libleptonica-dev libpixman-1-dev libcairo2-dev libsdl2-gfx-dev)  # the last four: peers in the benchmark
# The browser tests' puppeteer-core comes with npm; Debian's npm package conflicts with an
# npm installed otherwise, so it is only asked for when there is none.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
