# libFuzzer targets, one per fuzz_<name>.cpp; the libraries they link are built with
# -fsanitize=fuzzer-no-link by scripts/fuzz so coverage reaches into the game's code.
file(GLOB fuzz_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp")
foreach(source IN LISTS fuzz_sources)
  get_filename_component(target ${source} NAME_WE)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE app)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${target} PRIVATE SPELLSTRIDE_ASSETS_DIR="${SPELLSTRIDE_ASSETS_DIR}")
endforeach()
target_sources(fuzz_png PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/stb_image_instrumented.cpp")
# stb copies zero bytes to a null buffer for a PNG whose first IDAT chunk is empty: undefined
# to the letter, harmless in fact, and not ours to change.
set_source_files_properties("${CMAKE_SOURCE_DIR}/fuzz/stb_image_instrumented.cpp" PROPERTIES
  COMPILE_OPTIONS "-fno-sanitize=nonnull-attribute")
target_include_directories(fuzz_png PRIVATE ${STB_INCLUDE_DIR})
