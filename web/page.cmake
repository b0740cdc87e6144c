# The browser build's output: build/web/tidesprint.html (our own page, web/shell.html), the
# game's tidesprint.js and tidesprint.wasm, and tidesprint.data, the assets preloaded into the
# in-memory file system at /assets. build/web/site/ holds just what a web server publishes:
# those, the manifest, the icons and the service worker (web/site.cmake).
set_target_properties(tidesprint PROPERTIES SUFFIX ".js")
set(web_assets_excluded
  # The benchmark's extra-long level is in neither the scene registry nor the level table.
  "${TIDESPRINT_SOURCE_ASSETS}/scenes/bench_long_level.json"
  "${TIDESPRINT_SOURCE_ASSETS}/fonts/README.md")
set(web_preload "--preload-file=${TIDESPRINT_SOURCE_ASSETS}@/assets")
foreach(file IN LISTS web_assets_excluded)
  list(APPEND web_preload "--exclude-file=${file}")
endforeach()
target_link_options(tidesprint PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  # SDL's audio resumes its context on the first gesture with these (a file: the names begin
  # with '$', which no shell line keeps).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
  ${web_preload}
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--js-library=${CMAKE_SOURCE_DIR}/web/library_page.js")
# Every asset file, not only the folder: a changed file (a font cut down, a level written
# again) packs a new tidesprint.data, where the folder's own time changes only with its list.
file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS "${TIDESPRINT_SOURCE_ASSETS}/*")
set_property(TARGET tidesprint APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/library_page.js"
  ${TIDESPRINT_SOURCE_ASSETS} ${web_asset_files})
# emcc's optimising passes are node scripts that need Debian's node modules.
set_target_properties(tidesprint PROPERTIES
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

configure_file("${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_BINARY_DIR}/tidesprint.html" COPYONLY)
# The site, then what a phone downloads, raw and compressed: after every build (a copy and a
# hash of a few megabytes), so a change of the page, the manifest, the icons or the worker
# reaches it without a new link.
add_custom_target(tidesprint_site ALL
  COMMAND "${CMAKE_COMMAND}" -DFOLDER=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}/web
          -DICONS=${CMAKE_SOURCE_DIR}/desktop/icons -P "${CMAKE_SOURCE_DIR}/web/site.cmake"
  COMMAND "${CMAKE_COMMAND}" -DFOLDER=${CMAKE_BINARY_DIR}/site -P "${CMAKE_SOURCE_DIR}/web/download_size.cmake"
  VERBATIM)
add_dependencies(tidesprint_site tidesprint)

# The browser test (tests/web): the page in headless Chromium as a phone. The desktop game of
# the test preset, when built, verifies the save the browser wrote.
enable_testing()
set(TIDESPRINT_DESKTOP_GAME "${CMAKE_SOURCE_DIR}/build/test/tidesprint" CACHE FILEPATH
  "A desktop tidesprint that checks the browser's save file (skipped when missing)")
add_test(NAME Browser.PhoneFirstLaunch
  COMMAND "${CMAKE_SOURCE_DIR}/tests/web/run_browser_test.sh" "${CMAKE_BINARY_DIR}/site"
          "${CMAKE_BINARY_DIR}/browser-test" "${TIDESPRINT_DESKTOP_GAME}")
set_tests_properties(Browser.PhoneFirstLaunch PROPERTIES TIMEOUT 600)
