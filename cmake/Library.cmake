# matgo_include_root(<target> <prefix> <folder> [SUBDIRS <dirs...>]): gives <target> an include
# root of its own in the build tree, <build>/include/<target>/, whose <prefix>/ folder holds a link to each
# header of <folder> and to each named sub-folder, nothing else. So `#include "<prefix>/X.h"` resolves for
# <target> and for the targets that link it, and for no other target: a folder that uses a library it does
# not link fails to compile instead of silently growing a dependency. Sub-folders not named (the engine's
# private backends, platform's util/, which is a library of its own) stay out of sight.
function(matgo_include_root target prefix folder)
  cmake_parse_arguments(R "" "" "SUBDIRS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(links ${root}/${prefix})
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  set(wanted)
  foreach(entry IN LISTS headers)
    get_filename_component(name ${entry} NAME)
    list(APPEND wanted ${name})
  endforeach()
  foreach(sub IN LISTS R_SUBDIRS)
    list(APPEND wanted ${sub})
  endforeach()

  # Links are made once and kept, so a new configure run does not touch the headers' paths; a link
  # whose header went away goes with it.
  file(MAKE_DIRECTORY ${links})
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${links} ${links}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST wanted)
      file(REMOVE ${links}/${name})
    endif()
  endforeach()
  foreach(name IN LISTS wanted)
    if(NOT IS_SYMLINK ${links}/${name})
      file(CREATE_LINK ${folder}/${name} ${links}/${name} SYMBOLIC)
    endif()
  endforeach()

  target_include_directories(${target} PUBLIC ${root})
endfunction()

# matgo_library(<name> [SUBDIRS <dirs...>] [PUBLIC <targets...>] [PRIVATE <targets...>]): a library of
# every .cpp in the calling folder (and the named sub-folders). Its headers are included as
# "<folder under src/>/X.h". PUBLIC: the libraries its headers include (whoever links it sees them too);
# PRIVATE: the libraries only its sources use. DEPS is the older spelling of PUBLIC. A folder without
# sources yet makes no target.
function(matgo_library name)
  cmake_parse_arguments(L "" "" "SUBDIRS;PUBLIC;PRIVATE;DEPS" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "matgo_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  list(APPEND L_PUBLIC ${L_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS L_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  file(RELATIVE_PATH prefix ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  matgo_include_root(${name} ${prefix} ${CMAKE_CURRENT_SOURCE_DIR} SUBDIRS ${L_SUBDIRS})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  matgo_warnings(${name})
endfunction()
