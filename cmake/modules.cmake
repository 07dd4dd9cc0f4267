# One static library per source folder, so a subsystem builds and tests on its own.
include(GoogleTest)

# spellstride_module(NAME DIR <dir> [DEPS ...]): every .cpp below DIR (not in subfolders
# that are modules of their own) becomes library NAME.
function(spellstride_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  if(name MATCHES "^(game|platform)_")
    set_property(GLOBAL APPEND PROPERTY SPELLSTRIDE_GAME_MODULES ${name})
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
  target_compile_definitions(${name} PRIVATE
    SPELLSTRIDE_ASSETS_DIR="${SPELLSTRIDE_ASSETS_DIR}"
    SPELLSTRIDE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
endfunction()
