# `cmake --install` and the .deb (cpack), laid out as Debian lays out a game: the binary in games/,
# the assets in share/spellstride/assets, where the binary looks first (src/engine/core/assets_root.cpp),
# with a menu entry, icons, an AppStream entry, a manual page, the copyright and the changelog.
# Meant for the release preset: the game's libraries are static there, so the binary is the only
# file built besides the compressed documents (target package_files).
# Installing (and cpack) takes what is built instead of building every test and benchmark first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(packaging "${CMAKE_SOURCE_DIR}/packaging")
set(appstream_id example.c_seed_0dbcd68b.spellstride)

# The changelog and the AppStream entry are histories; their newest entries must be this version.
# The package's Debian revision is the changelog's.
file(STRINGS "${packaging}/changelog" newest_change LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT newest_change MATCHES "^spellstride \\(${version_pattern}-([0-9]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not version ${PROJECT_VERSION}-N: ${newest_change}")
endif()
set(debian_revision "${CMAKE_MATCH_1}")
file(STRINGS "${packaging}/${appstream_id}.metainfo.xml" newest_release REGEX "<release " LIMIT_COUNT 1)
if(NOT newest_release MATCHES "version=\"${version_pattern}\"")
  message(FATAL_ERROR "packaging/${appstream_id}.metainfo.xml: the newest release is not ${PROJECT_VERSION}: ${newest_release}")
endif()

# Debian wants the manual page and the changelog compressed with gzip -9, without a name or time.
set(compressed)
foreach(document spellstride.6 changelog)
  set(out "${CMAKE_BINARY_DIR}/packaging/${document}")
  add_custom_command(OUTPUT "${out}.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${packaging}/${document}" "${out}"
    COMMAND gzip -9nf "${out}"
    DEPENDS "${packaging}/${document}")
  list(APPEND compressed "${out}.gz")
endforeach()
add_custom_target(package_files ALL DEPENDS ${compressed})

install(TARGETS spellstride RUNTIME DESTINATION "${SPELLSTRIDE_INSTALL_BINDIR}")
# The assets' notes (README.md) are for people, never opened by the game.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${SPELLSTRIDE_INSTALL_ASSETS_DIR}"
  PATTERN "*.md" EXCLUDE)
install(FILES "${packaging}/spellstride.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging}/${appstream_id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 32 48 64 128 256 512)
  install(FILES "${packaging}/icons/${size}.png" RENAME spellstride.png
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${CMAKE_BINARY_DIR}/packaging/spellstride.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${packaging}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" RENAME changelog.Debian.gz
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${packaging}/lintian-overrides" RENAME spellstride
  DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spellstride)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${debian_revision}")
set(CPACK_PACKAGE_CONTACT "Spellstride maintainers <maintainers@users.noreply.c-seed-0dbcd68b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger gesture-spell runner")
set(CPACK_PACKAGE_DESCRIPTION "The character runs forward by itself while the player draws a glyph on
the canvas, and when it is the counter-spell of the enemy ahead the spell is
cast. Plays in a window, or headless with its own bot
(spellstride --headless --autoplay).")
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
