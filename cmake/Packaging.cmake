# Installing and packaging. `cmake --install build/release [--prefix P]` lays the game out as a desktop
# expects it; CPack (`scripts/package`) turns the same tree into a Debian package.
#
#   <prefix>/bin/cinema (and cinema-services once it is built)
#   <prefix>/share/cinema/...                 the shipped data, found beside the executable's folder
#   <prefix>/share/applications/cinema.desktop
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/cinema.png
#   <prefix>/share/doc/cinema/                the read-me and the licence of the shipped font
#
# The shipped data is staged in the build tree in the same place relative to the executables
# (<build>/share/cinema beside <build>/app), so a build runs the same way as an installed copy.

# ---- shipped data ----

# The interface font: a copy ships with the game, so it runs where fonts-dejavu-core is not installed.
set(CINEMA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/cinema)
configure_file(${CINEMA_FONT_FILE} ${PROJECT_BINARY_DIR}/${CINEMA_DATA_DIR}/fonts/DejaVuSans.ttf COPYONLY)

# The package's copyright file: ours, then the font's licence, which asks to travel with the font.
file(READ ${CINEMA_FONT_COPYRIGHT} font_copyright)
file(WRITE ${PROJECT_BINARY_DIR}/doc/copyright
  "Cinema, a movie theatre game.\n\n"
  "The game ships a copy of the DejaVu Sans font (share/cinema/fonts/DejaVuSans.ttf), under the\n"
  "licence below.\n\n"
  "${font_copyright}")

# ---- install rules ----

install(TARGETS cinema RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET cinema-services)
  install(TARGETS cinema-services RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_BINARY_DIR}/${CINEMA_DATA_DIR}/ DESTINATION ${CINEMA_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/cinema/cinema.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(CINEMA_ICON_DIR)
  install(DIRECTORY ${CINEMA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- the Debian package ----

set(CINEMA_PACKAGE_MAINTAINER "Cinema developers <cinema@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cinema)
set(CPACK_PACKAGE_VENDOR "Cinema developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "movie theatre game: serve snacks, start the show, catch thieves")
set(CPACK_PACKAGE_DESCRIPTION
  "Run a movie theatre in 3D: customers queue, buy tickets and snacks, watch the show and leave\n"
  "litter; carry popcorn and drinks between machines and counters, collect the cash and catch the\n"
  "thieves. Played with the mouse, a touch screen or the keyboard.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The executables keep their symbol tables, so crash reports name functions without a debug package.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CINEMA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the executables link are found by dpkg-shlibdeps; these are loaded at run time
# instead: the GL and EGL libraries (by libepoxy and SDL), Mesa's drivers (software rendering where
# there is no GPU driver, and SDL's offscreen driver for screenshots) and addr2line, which names the
# functions in crash reports.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, libegl-mesa0, binutils")
# The version is the build's own (from git, at build time), read when the package is made.
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackVersion.cmake.in ${PROJECT_BINARY_DIR}/CPackVersion.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackVersion.cmake)
include(CPack)
