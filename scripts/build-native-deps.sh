#!/usr/bin/env bash
# Builds SDL2_mixer and SDL2_image for the desktop build with only the codecs the game uses (WAV
# sounds, PNG pictures), as static libraries from Debian's own source packages, once per machine,
# into a prefix under the cache folder:
#   ~/.cache/tidesprint/native/{src,build,prefix,stamps}
# Debian's shared ones pull in every decoder they know (fluidsynth, modplug, FLAC, mpg123, jpeg,
# tiff, webp ...), all loaded at start. Each library has a stamp holding its version, flags and
# compiler; a library whose stamp matches is kept. Two configures at once take turns (a lock).
# Usage: scripts/build-native-deps.sh [--jobs N]   (TIDESPRINT_NATIVE_CACHE moves the cache folder)
set -euo pipefail

jobs=$(nproc)
if [ "${1:-}" = "--jobs" ]; then jobs=$2; fi

if [ -z "${TIDESPRINT_NATIVE_CACHE:-}" ]; then
  [ -n "${HOME:-}" ] || { echo "build-native-deps: no HOME: set TIDESPRINT_NATIVE_CACHE" >&2; exit 1; }
  TIDESPRINT_NATIVE_CACHE=$HOME/.cache/tidesprint/native
fi
cache=$TIDESPRINT_NATIVE_CACHE
src=$cache/src
work=$cache/build
prefix=$cache/prefix
stamps=$cache/stamps
mkdir -p "$src" "$work" "$prefix" "$stamps"

for tool in cc cmake ninja apt-get dpkg-source flock; do
  command -v "$tool" >/dev/null || { echo "build-native-deps: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done

exec 9>"$cache/lock"
flock 9

common_cflags="-O2"
log=$cache/build.log
: >"$log"

tag=build-native-deps
apt_dir=$cache/apt
toolchain=$(cc --version | sed -n 1p)
configure=(cmake)
cmake_flags=(-DCMAKE_C_COMPILER=cc -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
. "$(dirname "$0")/debian-sources.sh"

# --- the libraries -------------------------------------------------------------------------
sdl2_image() {
  # PNG only, through the system's libpng (freetype loads it anyway): loading and IMG_SavePNG.
  local flags=(-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF
               -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_PNG_SHARED=OFF
               -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF
               -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
               -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF
               -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
               -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib sdl2_image "$2" "${flags[@]}"
}
sdl2_mixer() {
  # The game's sounds and music are WAV files: SDL's own reader; no decoder libraries, no MIDI, no
  # player. The engine also takes OGG Vorbis clips: the reader compiled into SDL_mixer (stb_vorbis)
  # serves them, no library either.
  local flags=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
               -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
               -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib sdl2_mixer "$2" "${flags[@]}"
}

total=$(date +%s)
step libsdl2-image sdl2_image
step libsdl2-mixer sdl2_mixer
echo "build-native-deps: done in $(($(date +%s) - total)) s ($prefix)"
