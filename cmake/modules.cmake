# One library per source folder, so a subsystem builds and tests on its own. Static, except
# under the asan preset: shared there, as every test binary would otherwise carry its own
# instrumented copy of the game, gigabytes in all.
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/precompiled.cmake)

# spellstride_module(NAME DIR <dir> [DIRS <more dirs>] [DEPS ...] [OPTIONS ...]): every .cpp
# directly in the folders becomes library NAME, built with the compile OPTIONS. Several folders
# make one library when their classes call each other both ways.
function(spellstride_module name)
  cmake_parse_arguments(M "" "DIR" "DIRS;DEPS;OPTIONS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIR M_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${name} ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  if(M_OPTIONS)
    target_compile_options(${name} PRIVATE ${M_OPTIONS})
    spellstride_precompiled_headers(${name})
  else()
    spellstride_precompiled_headers(${name} FROM precompiled_code)
  endif()
endfunction()

# spellstride_tests(NAME DIR <dir> DEPS ...): every .cpp in DIR becomes one GoogleTest binary.
function(spellstride_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test bodies are glue around the code under test, which is built as shipped; unoptimised
  # they build in a fraction of the time and run as fast. Fortified calls need optimisation.
  target_compile_options(${name} PRIVATE -O0 -U_FORTIFY_SOURCE)
  spellstride_precompiled_headers(${name} FROM precompiled_tests)
  target_compile_definitions(${name} PRIVATE
    SPELLSTRIDE_ASSETS_DIR="${SPELLSTRIDE_ASSETS_DIR}"
    SPELLSTRIDE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
endfunction()
