# The browser build (emcmake cmake): the engine, the game and the web host, nothing native.
# Libraries come from build/web/deps, made by scripts/web-deps; the root CMakeLists.txt
# includes this file instead of its native part when the compiler is emscripten.
set(SPELLSTRIDE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps" CACHE PATH "Browser builds of the libraries (scripts/web-deps)")
if(NOT EXISTS "${SPELLSTRIDE_WEB_DEPS}/lib/libnettle.a")
  message(FATAL_ERROR "No nettle for the browser in ${SPELLSTRIDE_WEB_DEPS}: run scripts/web-deps first")
endif()

# The game throws and catches (storage errors, loaders), which emscripten turns off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(SYSTEM "${SPELLSTRIDE_WEB_DEPS}/include")
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(PkgConfig::NETTLE STATIC IMPORTED)
set_target_properties(PkgConfig::NETTLE PROPERTIES IMPORTED_LOCATION "${SPELLSTRIDE_WEB_DEPS}/lib/libnettle.a")

# What the native folders look up on the system, answered for the browser: stb is compiled
# into the web host (web_stb, src/web), GL ES 3 is WebGL 2 and GLFW is emscripten's own.
set(STB_INCLUDE_DIR "${SPELLSTRIDE_WEB_DEPS}/include/stb" CACHE PATH "" FORCE)
set(STB_LIBRARY web_stb CACHE STRING "" FORCE)
set(GLES_LIBRARY "-lGL" CACHE STRING "" FORCE)
set(GLFW_INCLUDE_DIR "${EMSCRIPTEN_SYSROOT}/include" CACHE PATH "" FORCE)
set(GLFW_LIBRARY "-sUSE_GLFW=3" CACHE STRING "" FORCE)

# Inside the page the assets are preloaded at /assets.
set(SPELLSTRIDE_ASSETS_DIR "/assets")
include(cmake/modules.cmake)
add_subdirectory(src/engine)
add_subdirectory(src/spellstride)
add_subdirectory(src/web)
