# Installing the game and making its Debian package.
#
#   cmake --install build/release --prefix /usr/local     the programs, resources, menu entry, icons,
#                                                          metainfo, man pages and licences
#   cmake --build build/release --target package          build/release/matgo_<version>_<arch>.deb
#
# The installed game finds its resources beside itself: <prefix>/bin/matgo reads
# <prefix>/share/matgo/res (see apps/matgo/ResourceRoot.cpp).
include(GNUInstallDirs)

set(MATGO_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

foreach(program matgo matgo-sim matgo-assets matgo-server matgo-net)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The generated resources, without the review pages made for people (contact sheet, gallery).
install(DIRECTORY ${CMAKE_BINARY_DIR}/res/ DESTINATION ${CMAKE_INSTALL_DATADIR}/matgo/res
  PATTERN contact-sheet.png EXCLUDE
  PATTERN gallery.html EXCLUDE)

install(FILES ${MATGO_PACKAGING_DIR}/matgo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${MATGO_PACKAGING_DIR}/matgo.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/matgo.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/matgo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/res/images/icons/${size}x${size}/matgo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

foreach(page matgo.6 matgo-sim.6 matgo-assets.1 matgo-server.1 matgo-net.1)
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${page})
  string(REGEX REPLACE "\\.[0-9]$" "" program ${page})
  if(TARGET ${program})
    configure_file(${MATGO_PACKAGING_DIR}/man/${page} ${CMAKE_BINARY_DIR}/packaging/man/${page} @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endif()
endforeach()

install(FILES ${MATGO_PACKAGING_DIR}/COPYING
              ${CMAKE_BINARY_DIR}/res/fonts/LICENSE-Roboto.txt
              ${CMAKE_BINARY_DIR}/res/fonts/LICENSE-Nanum.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its library dependencies are read off the programs (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME matgo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Matgo developers <matgo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player Go-Stop with hwatu cards against the computer")
set(CPACK_PACKAGE_DESCRIPTION "Matgo is Go-Stop for two: you against a ladder of computer opponents,
with the 48 hwatu cards. The interface is in Korean; it is played with the mouse or the keyboard.
Also: matgo-sim (matches without a window), matgo-server (the online screens' server).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debug information stays in the build tree; the resources are pictures and Ogg sounds, which
# compress no further, so the quickest compression does.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)

# The package built, unpacked into a folder of its own and the installed game run from there.
if(MATGO_BUILD_TESTS AND TARGET matgo)
  add_test(NAME packaging.deb_installs_and_runs
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/package-test
                   -DVERSION=${PROJECT_VERSION} -P ${MATGO_PACKAGING_DIR}/PackageTest.cmake)
  set_tests_properties(packaging.deb_installs_and_runs PROPERTIES TIMEOUT 900)
endif()
