# Runs `matgo-sim run` on one thread and on four and passes only when both print the same summary,
# signature included, apart from the time taken. The match count spans four chunks of the run, the
# last one short, so every thread plays and the chunks finish out of order.
set(args run --matches 3100 --seed 5 --json)
foreach(threads 1 4)
  execute_process(COMMAND ${PROG} ${args} --threads ${threads} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run on ${threads} thread(s) failed (${rc}): ${err}")
  endif()
  if(NOT out MATCHES "\"signature\":\"[0-9a-f]+\"")
    message(FATAL_ERROR "no signature from ${threads} thread(s): ${out}")
  endif()
  string(REGEX REPLACE "\"seconds\":[0-9.]+,\"matchesPerSecond\":[0-9]+," "" summary${threads} "${out}")
endforeach()
if(NOT summary1 STREQUAL summary4)
  message(FATAL_ERROR "one thread and four threads disagree:\n${summary1}\n${summary4}")
endif()
message(STATUS "${summary1}")
