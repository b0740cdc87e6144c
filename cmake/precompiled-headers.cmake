# Headers almost every test file reads: the standard library, glm, nlohmann-json, tl::expected
# and GoogleTest. The test files are half of a build from nothing; parsed once for all of them
# instead of once per file, these headers take most of that time out. (The modules' files are
# few per library, so a header of their own would save little.)
option(TIDESPRINT_PCH "Precompile the headers most files include" ON)

set(TIDESPRINT_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <filesystem> <functional> <map>
  <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>)
set(TIDESPRINT_PCH_LIBS <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tl/expected.hpp>)

# tidesprint_pch(<target> [JSON] [TESTS]): JSON for targets that link nlohmann-json, TESTS
# for GoogleTest's.
function(tidesprint_pch target)
  if(NOT TIDESPRINT_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "JSON;TESTS" "" "")
  set(headers ${TIDESPRINT_PCH_STD} ${TIDESPRINT_PCH_LIBS})
  if(arg_JSON)
    list(APPEND headers <nlohmann/json.hpp>)
  endif()
  if(arg_TESTS)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Through a precompiled header GCC 12 no longer keeps its known false alarms about
    # std::string's inlined copies inside the library's own headers.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
  endif()
endfunction()
