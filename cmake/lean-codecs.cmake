# The desktop's SDL2_mixer and SDL2_image with only the codecs the game uses (WAV sounds, PNG
# pictures; OGG Vorbis clips through SDL_mixer's own reader, no library). Debian's shared ones
# link every decoder they know (fluidsynth and all it drags in, modplug, FLAC, mpg123, opus,
# vorbis, jpeg, tiff, webp), each loaded at start whatever Mix_Init/IMG_Init are told.
# scripts/build-native-deps.sh builds them once per machine from Debian's source packages as
# static libraries; they are named here with the targets Debian's packages give, so the modules
# link them unchanged. Where the script fails (no network, no apt) the system's packages serve,
# with a warning: the build never fails for this.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(lean_codecs_default ON)
else()
  set(lean_codecs_default OFF)
endif()
option(TIDESPRINT_LEAN_CODECS "Link SDL2_mixer and SDL2_image built with only the codecs the game uses"
  ${lean_codecs_default})
if("$ENV{HOME}" STREQUAL "")
  set(native_cache_default "${CMAKE_BINARY_DIR}/native-cache")  # no home: the build folder keeps them
else()
  set(native_cache_default "$ENV{HOME}/.cache/tidesprint/native")
endif()
set(TIDESPRINT_NATIVE_CACHE "${native_cache_default}" CACHE PATH
  "Where scripts/build-native-deps.sh keeps its sources, builds and prefix")

# lean_codec_library(<target> <archive name> <link dependencies>)
function(lean_codec_library target name dependencies)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${TIDESPRINT_NATIVE_CACHE}/prefix/lib/lib${name}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${TIDESPRINT_NATIVE_CACHE}/prefix/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${dependencies}")
endfunction()

set(TIDESPRINT_LEAN_CODECS_BUILT OFF)
if(TIDESPRINT_LEAN_CODECS)
  set(native_log "${TIDESPRINT_NATIVE_CACHE}/build.log")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "TIDESPRINT_NATIVE_CACHE=${TIDESPRINT_NATIVE_CACHE}"
            "${CMAKE_SOURCE_DIR}/scripts/build-native-deps.sh"
    RESULT_VARIABLE native_result OUTPUT_VARIABLE native_output ERROR_VARIABLE native_error)
  find_package(PNG QUIET)
  if(native_result EQUAL 0 AND PNG_FOUND
     AND EXISTS "${TIDESPRINT_NATIVE_CACHE}/prefix/lib/libSDL2_mixer.a"
     AND EXISTS "${TIDESPRINT_NATIVE_CACHE}/prefix/lib/libSDL2_image.a")
    lean_codec_library(SDL2_mixer::SDL2_mixer SDL2_mixer SDL2::SDL2)
    lean_codec_library(SDL2_image::SDL2_image SDL2_image "SDL2::SDL2;PNG::PNG")
    set(TIDESPRINT_LEAN_CODECS_BUILT ON)
    message(STATUS "SDL2_mixer (WAV, OGG Vorbis) and SDL2_image (PNG) from ${TIDESPRINT_NATIVE_CACHE}/prefix")
  else()
    # The script's first complaint says what went wrong; its log holds the rest.
    string(REGEX MATCH "[^\n]+" native_reason "${native_error}")
    if(NOT PNG_FOUND)
      set(native_reason "libpng's headers missing (scripts/install-deps.sh)")
    elseif(native_reason STREQUAL "")
      set(native_reason "exit ${native_result}")
    endif()
    message(WARNING "SDL2_mixer and SDL2_image with only the codecs the game uses could not be built "
      "(${native_reason}; see ${native_log}): linking the system's, which load every codec they know.")
  endif()
endif()
