# Runs PROG with ARGS and passes only when it exits with code 2 and says something on stderr.
execute_process(COMMAND ${PROG} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got '${rc}' for: ${ARGS}\n${err}")
endif()
if(err STREQUAL "")
  message(FATAL_ERROR "no message on stderr for: ${ARGS}")
endif()
