# Builds the Debian package of the build in BUILD, unpacks it with dpkg-deb into WORK/root (not
# installed: no root needed), checks what a desktop needs is there, and plays one headless match
# with the installed program, which must find every resource beside itself.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}/out
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Package Version Depends OUTPUT_VARIABLE fields RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT fields MATCHES "Package: matgo\n" OR NOT fields MATCHES "Version: ${VERSION}")
  message(FATAL_ERROR "the package's fields:\n${fields}")
endif()
foreach(lib libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libcurl4 libexpat1)
  if(NOT fields MATCHES "${lib}")
    message(FATAL_ERROR "the package does not depend on ${lib}:\n${fields}")
  endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND dpkg-deb -x ${debs} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
foreach(file bin/matgo bin/matgo-sim share/matgo/res/manifest.txt share/applications/matgo.desktop
             share/metainfo/matgo.metainfo.xml share/icons/hicolor/16x16/apps/matgo.png
             share/icons/hicolor/48x48/apps/matgo.png share/icons/hicolor/512x512/apps/matgo.png
             share/man/man6/matgo.6 share/man/man6/matgo-sim.6 share/man/man1/matgo-assets.1
             share/doc/matgo/COPYING share/doc/matgo/LICENSE-Roboto.txt share/doc/matgo/LICENSE-Nanum.txt)
  if(NOT EXISTS ${root}/usr/${file})
    message(FATAL_ERROR "the package lacks /usr/${file}")
  endif()
endforeach()
if(EXISTS ${root}/usr/share/matgo/res/gallery.html)
  message(FATAL_ERROR "the review pages are not for players")
endif()

find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${root}/usr/share/applications/matgo.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the menu entry is not valid:\n${out}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${root}/usr/share/metainfo/matgo.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the metainfo is not valid:\n${out}")
  endif()
endif()

execute_process(COMMAND ${root}/usr/bin/matgo --headless --auto --matches 1 --seed 7 --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "matches played: 1\n" OR NOT out MATCHES "missing resources: 0\n")
  message(FATAL_ERROR "the installed game (exit ${rc}):\n${out}\n${err}")
endif()
message(STATUS "installed and played:\n${out}")

# The resources it found were the installed ones, not the build tree's: without the installed
# sounds, they are missing, and the run fails.
file(REMOVE_RECURSE ${root}/usr/share/matgo/res/sounds)
execute_process(COMMAND ${root}/usr/bin/matgo --headless --auto --matches 1 --seed 7 --data-dir ${WORK}/data2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out MATCHES "missing resources: [1-9]" OR NOT err MATCHES "resources were missing")
  message(FATAL_ERROR "the installed game without its sounds (exit ${rc}):\n${out}\n${err}")
endif()
