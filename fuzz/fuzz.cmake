# Injected into the top-level project by scripts/fuzz (CMAKE_PROJECT_INCLUDE), so the normal
# build never sees the fuzz targets: they are defined once the whole tree is configured.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL include "${CMAKE_SOURCE_DIR}/fuzz/targets.cmake")
