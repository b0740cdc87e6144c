#!/usr/bin/env bash
# Fails, naming them, when the program or library given loads (directly or through another
# library) a codec the game does not use: its sounds are WAV and its pictures PNG, so no decoder
# library belongs there, nor Debian's shared SDL2_mixer and SDL2_image that link them all.
# What SDL2 itself loads is left out: its sound-server client reads FLAC, Vorbis, Opus and MP3
# for its own sake, in any SDL program alike.
set -euo pipefail
file=$1
names() { ldd "$1" | awk '{print $1}' | sort -u; }
libraries=$(names "$file")
sdl=$(ldd "$file" | awk '$1 ~ /^libSDL2-2\.0\.so/ {print $3}')
if [ -n "$sdl" ]; then
  libraries=$(comm -23 <(echo "$libraries") <(names "$sdl"))
fi
codecs='^lib(modplug|fluidsynth|FLAC|mpg123|opus|opusfile|vorbis|vorbisfile|ogg|sndfile|mp3lame|xmp|'
codecs+='jpeg|tiff|webp|avif|jxl|SDL2_mixer|SDL2_image)[-.]'
unused=$(grep -E "$codecs" <<<"$libraries" || true)
if [ -n "$unused" ]; then
  echo "$file loads codecs the game does not use:"
  echo "$unused"
  exit 1
fi
echo "$file loads no unused codec ($(ldd "$file" | wc -l) libraries)"
