# `cmake --install` and the .deb (cpack): the binary in bin/, the assets in share/spellstride/assets,
# where the binary looks first (src/engine/core/assets_root.cpp). Meant for the release preset: the
# game's libraries are static there, so the binary is the only file built.
# Installing (and cpack) takes what is built instead of building every test and benchmark first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS spellstride RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${SPELLSTRIDE_INSTALL_ASSETS_DIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spellstride)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Spellstride maintainers <maintainers@users.noreply.c-seed-0dbcd68b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger gesture-spell runner")
set(CPACK_PACKAGE_DESCRIPTION "The character runs forward by itself while the player draws a glyph on the
canvas, and when it is the counter-spell of the enemy ahead the spell is cast. Plays in a
window, or headless with its own bot (spellstride --headless --autoplay).")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The linked libraries come from dpkg-shlibdeps (dpkg-dev); what is only opened at run time is
# listed: the font the texts are drawn in, and Mesa's EGL and software rasteriser, without which
# no window or screenshot can be drawn.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/package")
include(CPack)
