# The browser build's libraries: built once per machine by scripts/build-web-deps.sh from
# Debian's source packages into a prefix under the cache folder, and named here by full path
# with the targets the desktop's find_package calls give, so the modules link them unchanged.
# (emcc would take -lSDL2_mixer for one of its own ports, which this emscripten does not have.)
if("$ENV{HOME}" STREQUAL "")
  set(web_cache_default "${CMAKE_BINARY_DIR}/web-cache")  # no home: the build folder keeps them
else()
  set(web_cache_default "$ENV{HOME}/.cache/tidesprint/web")
endif()
set(TIDESPRINT_WEB_CACHE "${web_cache_default}" CACHE PATH
  "Where scripts/build-web-deps.sh keeps its sources, builds and prefix")
set(TIDESPRINT_WEB_PREFIX "${TIDESPRINT_WEB_CACHE}/prefix")

# Builds (or finds current) every library before anything looks for them: a fresh clone needs
# nothing but `cmake --workflow --preset web`.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "TIDESPRINT_WEB_CACHE=${TIDESPRINT_WEB_CACHE}"
          "${CMAKE_SOURCE_DIR}/scripts/build-web-deps.sh"
  RESULT_VARIABLE deps_result)
if(NOT deps_result EQUAL 0)
  message(FATAL_ERROR "scripts/build-web-deps.sh failed (see ${TIDESPRINT_WEB_CACHE}/build.log)")
endif()

set(web_include "${TIDESPRINT_WEB_PREFIX}/include")
set(web_lib "${TIDESPRINT_WEB_PREFIX}/lib")

# web_library(<target> <include dirs> LIBS <archives...> [DEPENDS <targets...>])
function(web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBS;DEPENDS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(lib IN LISTS arg_LIBS)
    set(file "${web_lib}/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run scripts/build-web-deps.sh")
    endif()
    list(APPEND archives "${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${archives};${arg_DEPENDS}")
endfunction()

web_library(SDL2::SDL2 INCLUDES "${web_include}/SDL2" "${web_include}" LIBS SDL2)
web_library(freetype INCLUDES "${web_include}/freetype2" LIBS freetype)
web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf DEPENDS freetype SDL2::SDL2)
web_library(SDL2_image::SDL2_image LIBS SDL2_image DEPENDS SDL2::SDL2)
web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer DEPENDS SDL2::SDL2)
web_library(PkgConfig::BULLET INCLUDES "${web_include}/bullet"
  LIBS BulletDynamics BulletCollision LinearMath)
web_library(pugixml::pugixml INCLUDES "${web_include}" LIBS pugixml)
web_library(SQLite::SQLite3 INCLUDES "${web_include}" LIBS sqlite3)
web_library(OpenSSL::Crypto INCLUDES "${web_include}" LIBS crypto)
# Header-only: the Debian headers the desktop uses, linked into the prefix by the script.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json glm::glm PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
set(TL_EXPECTED_INCLUDE "${web_include}")
set(TWEENY_INCLUDE "${web_include}")
# No threads in the browser build; WebGL 2 in place of libepoxy.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::EPOXY PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/web/include")

# The engine throws and catches (scene loading, JSON): emscripten leaves exceptions off unless told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang warns of typeid(*component), the engine's way to name a component's type.
add_compile_options(-Wno-potentially-evaluated-expression)
# libc++ 14 has only the experimental coroutines (engine/core/coroutine.hpp), which clang 14
# calls deprecated; EM_ASM's JavaScript names its arguments $0, $1.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
