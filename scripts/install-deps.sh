#!/usr/bin/env bash
# Installs every Debian package Tide Sprint needs to build, run and test.
# Safe to run again; works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libepoxy-dev libglm-dev libbullet-dev
  nlohmann-json3-dev libpugixml-dev libssl-dev libsqlite3-dev
  libtweeny-dev libexpected-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # The fuzz targets: clang with libFuzzer and the sanitizer runtimes; clang-format for the
  # format check (scripts/check-format.sh).
  clang-14 libclang-rt-14-dev clang-format
  # The checkers of the launcher entry and the software-centre listing (tests/CMakeLists.txt).
  desktop-file-utils appstream
  # Mesa's software renderer: the window, the screenshots and the rendering tests draw with it
  # where there is no GPU.
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libgles2
  # The browser build (scripts/build-web-deps.sh, the web preset): emscripten, dpkg-source for
  # Debian's source packages, tcl to make SQLite's single-file source, and chromium for the
  # browser test (which takes npm's puppeteer-core into ~/.cache/tidesprint/node).
  emscripten dpkg-dev tcl chromium
  # The desktop's SDL2_image built with PNG only (scripts/build-native-deps.sh) reads them with
  # libpng; dpkg-dev above fetches its sources too.
  libpng-dev
  # tools/make_sounds.py writes the sounds as OGG Vorbis with oggenc.
  vorbis-tools
)
# npm comes with the machine's node; where neither is there, Debian's.
command -v npm >/dev/null || packages+=(nodejs npm)

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
