cmake_minimum_required(VERSION 3.25)
# Compiles a one-line source that includes HEADER with nothing but the include folders a library offers to
# whoever links it (INCLUDES, '|'-separated), and checks that it compiles (EXPECT=visible) or that the
# header cannot be found (EXPECT=hidden).
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(d IN LISTS dirs)
  list(APPEND flags -I${d})
endforeach()
file(MAKE_DIRECTORY ${WORK})
# One source per case: the cases run in parallel.
string(MAKE_C_IDENTIFIER "${NAME}_${HEADER}" stem)
set(source ${WORK}/${stem}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\nint main() { return 0; }\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${source}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "visible" AND NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: \"${HEADER}\" should be visible but does not compile:\n${err}")
elseif(EXPECT STREQUAL "hidden")
  if(rc EQUAL 0)
    message(FATAL_ERROR "${NAME}: \"${HEADER}\" should be out of sight but compiles with ${flags}")
  elseif(NOT err MATCHES "No such file or directory")
    message(FATAL_ERROR "${NAME}: \"${HEADER}\" failed for another reason than being out of sight:\n${err}")
  endif()
endif()
message(STATUS "${NAME}: \"${HEADER}\" ${EXPECT}")
