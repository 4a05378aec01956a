# The Debian package, built with CPack (scripts/package.sh runs it): section
# games, the run-time dependencies found by dpkg-shlibdeps, and the copyright
# file and changelog every Debian package carries in /usr/share/doc.

# The Debian revision of this version: counts packagings of the same release.
set(UZU15_DEB_RELEASE 1)
set(UZU15_DEB_VERSION ${PROJECT_VERSION}-${UZU15_DEB_RELEASE})

# The changelog is kept by hand; a version bump that forgets it stops here
# rather than shipping a package whose changelog names another version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
string(REPLACE "." "\\." deb_version_pattern ${UZU15_DEB_VERSION})
if(NOT changelog_top MATCHES "^uzu15 \\(${deb_version_pattern}\\) ")
  message(FATAL_ERROR "packaging/changelog begins \"${changelog_top}\"; its newest entry "
                      "must be version ${UZU15_DEB_VERSION}")
endif()

# The licences of everything compiled in (the program and its Kanji ROM) go
# with every installation; the Debian changelog only into the package.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_command(
  OUTPUT changelog.Debian.gz
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > changelog.Debian.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
# What lintian should not hold against this package, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME uzu15
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME uzu15)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "the uzu15 project <uzu15@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "15 puzzle on an imaginary early-1980s Japanese microcomputer")
# Debian shows the description as it is written: lines of at most 79.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "The 15 puzzle as it would have run on the UZU-1100, an 8-bit microcomputer"
  "with a Kanji ROM and a BASIC in ROM that never existed. The whole window is"
  "the machine's monitor: coloured 16-dot text on black, a blinking block"
  "cursor and the OK prompt of Uzu-BASIC."
  ""
  "Switch the machine on, type RUN, and slide fifteen numbered tiles back into"
  "order by typing the number of the tile to move. Everything is typed; the"
  "mouse is used only in the help window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Everything a plain install puts in place, and the Debian changelog.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${UZU15_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
