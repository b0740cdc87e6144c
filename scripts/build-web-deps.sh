#!/usr/bin/env bash
# Builds the libraries of the browser build with emscripten from Debian's own source packages,
# once per machine, into a prefix under the cache folder:
#   ~/.cache/tidesprint/web/{src,build,prefix,stamps}
# Each library has a stamp holding its version and flags; a library whose stamp matches is kept.
# The sources are fetched as scripts/debian-sources.sh does.
# Usage: scripts/build-web-deps.sh [--jobs N]   (TIDESPRINT_WEB_CACHE moves the cache folder)
set -euo pipefail

jobs=$(nproc)
if [ "${1:-}" = "--jobs" ]; then jobs=$2; fi

: "${HOME:=$(getent passwd "$(id -u)" | cut -d: -f6)}"
cache=${TIDESPRINT_WEB_CACHE:-$HOME/.cache/tidesprint/web}
src=$cache/src
work=$cache/build
prefix=$cache/prefix
stamps=$cache/stamps
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib" "$stamps"

for tool in emcc emcmake emconfigure emmake emar dpkg-source; do
  command -v "$tool" >/dev/null || { echo "build-web-deps: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done
# emcc's optimising tools are node scripts that need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-$cache/emcache}
if [ ! -d "$EM_CACHE" ]; then
  # Debian's emscripten cache is read-only: a writable copy of it, made once.
  cp -r /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null || mkdir -p "$EM_CACHE"
fi

# Two configures on one machine take turns: the second finds the first one's libraries.
exec 9>"$cache/lock"
flock 9

common_cflags="-O2 -fexceptions"
log=$cache/build.log
: >"$log"
# The whole output is read before the first line is kept: cutting the pipe early (head) killed
# emcc with a broken pipe now and then.
if ! emcc_output=$(emcc --version 2>>"$log"); then
  echo "build-web-deps: emcc --version failed; the last lines of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
emcc_version=${emcc_output%%$'\n'*}  # a new emscripten builds everything again

tag=build-web-deps
apt_dir=$cache/apt
toolchain=$emcc_version
configure=(emcmake cmake)
cmake_flags=(-DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CXX_FLAGS="$common_cflags")
. "$(dirname "$0")/debian-sources.sh"

# --- the libraries -------------------------------------------------------------------------
sdl2() {
  local flags=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib sdl2 "$2" "${flags[@]}"
}
freetype() {
  local flags=(-DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON
               -DFT_DISABLE_ZLIB=ON)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib freetype "$2" "${flags[@]}"
}
sdl2_ttf() {
  local flags=(-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib sdl2_ttf "$2" "${flags[@]}"
}
sdl2_image() {
  # PNG through its own stb reader: no libpng or zlib to build.
  local flags=(-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
               -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
               -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib sdl2_image "$2" "${flags[@]}"
}
sdl2_mixer() {
  # The game's sounds are OGG Vorbis files: the reader compiled into SDL_mixer (stb_vorbis), no
  # decoder library; WAV through SDL's own.
  local flags=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
               -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
               -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib sdl2_mixer "$2" "${flags[@]}"
}
bullet() {
  local flags=(-DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF
               -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON
               -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF
               -DUSE_GRAPHICAL_BENCHMARK=OFF)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib bullet "$2" "${flags[@]}"
}
pugixml() {
  local flags=(-DPUGIXML_BUILD_TESTS=OFF)
  [ "$1" = key ] && { echo "${flags[*]} $common_cflags"; return; }
  cmake_lib pugixml "$2" "${flags[@]}"
}
sqlite3() {
  local defs="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION"
  [ "$1" = key ] && { echo "$defs $common_cflags"; return; }
  local dir=$2 out=$work/sqlite3
  rm -rf "$out" && mkdir -p "$out"
  # Debian's source has no amalgamation: make sqlite3.c with the machine's own compiler first.
  (cd "$out" && "$dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc $common_cflags $defs -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
}
openssl() {
  local opts="linux-generic32 no-asm no-threads no-shared no-dso no-afalgeng no-engine no-tests no-ui-console no-sock"
  [ "$1" = key ] && { echo "$opts $common_cflags"; return; }
  local dir=$2 out=$work/openssl
  rm -rf "$out" && cp -r "$dir" "$out"
  (cd "$out" && emconfigure ./Configure $opts --prefix="$prefix" --libdir=lib \
      CFLAGS="$common_cflags" && \
    sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile && \
    emmake make -j "$jobs" build_generated && emmake make -j "$jobs" libcrypto.a && \
    cp libcrypto.a "$prefix/lib/" && rm -rf "$prefix/include/openssl" && \
    cp -r include/openssl "$prefix/include/openssl")
}

total=$(date +%s)
step libsdl2 sdl2
step freetype freetype
step libsdl2-ttf sdl2_ttf
step libsdl2-image sdl2_image
step libsdl2-mixer sdl2_mixer
step bullet bullet
step pugixml pugixml
step sqlite3 sqlite3
step openssl openssl

# Header-only libraries come from the Debian packages the desktop build uses.
for h in nlohmann glm tweeny tl; do
  [ -e "/usr/include/$h" ] || { echo "build-web-deps: /usr/include/$h missing (scripts/install-deps.sh)" >&2; exit 1; }
  ln -sfn "/usr/include/$h" "$prefix/include/$h"
done
echo "build-web-deps: done in $(($(date +%s) - total)) s ($prefix)"
