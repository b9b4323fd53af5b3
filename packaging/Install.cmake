# Installs the game like a Linux game: the programs in bin/, the data in
# share/sumweave/, a desktop entry and the icons from tools/make_icons.py;
# `cpack -G DEB` in a build folder makes the Debian package of the same tree.
include(GNUInstallDirs)
# Installing copies what is built; it does not first build every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS sumweave RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET sumweave-levels)
  install(TARGETS sumweave-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sumweave)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/sumweave.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/sumweave-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sumweave.png)
endforeach()

set(CPACK_PACKAGE_NAME sumweave)
set(CPACK_PACKAGE_VENDOR "The Sumweave developers")
set(CPACK_PACKAGE_CONTACT "The Sumweave developers <maintainers@users.noreply.c-seed-c0e2f59d.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cross-math puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "A board holds short equations that run across and down and cross like a crossword.\n"
    "Move the numbers from the pool into the blanks until every sum is right.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY sumweave)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the programs link (dpkg-shlibdeps); the font
# is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
