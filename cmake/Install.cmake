# Installation of the two programs (the desktop files come from data/) and the
# Debian package that `make package` builds with CPack.
include(GNUInstallDirs)

install(TARGETS kestrova kestrova-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VENDOR "The Kestrova developers")
set(CPACK_PACKAGE_CONTACT "The Kestrova developers <dev@kestrova.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kestrova draws a top-down chart of the Sun and the bodies that orbit it, seen\n"
    "from the north of the ecliptic: the eight planets, five dwarf planets, eleven\n"
    "comets and twelve asteroids, with their orbits, the asteroid and Kuiper belts\n"
    "and a marker for each body on a chosen date, and a simulation that moves the\n"
    "date. kestrova-render writes the same chart to PNG files without a display.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from dpkg-shlibdeps; the labels' font is asked for by name.
# libnova (the sky model's VSOP87) and ERFA (its plan94) are named as well, so
# that the package says so even where dpkg-shlibdeps is not run.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libnova-0.16-0, liberfa1")
include(CPack)
