# Nearly every file parses the same standard library, JSON, maths and test headers; with GCC
# the build parses them once into a precompiled header that the files load instead, which
# takes a good third off a clean build. A precompiled header serves only files built with the
# flags that change what it means (optimisation, position independence, predefined macros),
# so there is one for the code and one for the unoptimised test bodies. CMake passes
# -Winvalid-pch with them, so a file that cannot use its header says so rather than quietly
# taking longer.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  function(spellstride_precompiled_headers target)
  endfunction()
  return()
endif()

set(SPELLSTRIDE_PRECOMPILED
  <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <limits> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/common.hpp> <glm/geometric.hpp> <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
  <nlohmann/json.hpp>)

# Shared libraries are built position-independent, which their header must match.
add_library(precompiled_code OBJECT "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
target_link_libraries(precompiled_code PRIVATE nlohmann_json::nlohmann_json)
set_target_properties(precompiled_code PROPERTIES POSITION_INDEPENDENT_CODE "${BUILD_SHARED_LIBS}")
target_precompile_headers(precompiled_code PRIVATE ${SPELLSTRIDE_PRECOMPILED})

add_library(precompiled_tests OBJECT "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
target_link_libraries(precompiled_tests PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
target_compile_options(precompiled_tests PRIVATE -O0 -U_FORTIFY_SOURCE)
target_precompile_headers(precompiled_tests PRIVATE ${SPELLSTRIDE_PRECOMPILED} <gtest/gtest.h> <gmock/gmock.h>)

# spellstride_precompiled_headers(TARGET [FROM OTHER]): TARGET's files load OTHER's precompiled
# header when they are built as OTHER is; without FROM, TARGET has one of its own for its flags.
function(spellstride_precompiled_headers target)
  cmake_parse_arguments(P "" "FROM" "" ${ARGN})
  if(NOT P_FROM)
    target_precompile_headers(${target} PRIVATE ${SPELLSTRIDE_PRECOMPILED})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(P_FROM STREQUAL "precompiled_code" AND BUILD_SHARED_LIBS AND NOT type STREQUAL "SHARED_LIBRARY")
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${P_FROM})
endfunction()
