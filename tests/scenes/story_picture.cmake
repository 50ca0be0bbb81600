# A picture of a story screen for people to look at: the records SETS set first (matgo-sim records
# --set), then the screen opened with --start and drawn offscreen at AT seconds, after the scripted
# TAPS and KEYS. Fails when the run fails or a resource is missing.
set(dir ${WORK}/picture-${NAME})
file(REMOVE_RECURSE ${dir})
if(SETS)
  execute_process(COMMAND ${SIM} records --data-dir ${dir} --set ${SETS} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "records --set failed: ${rc}")
  endif()
endif()
set(input)
foreach(t ${TAPS})
  list(APPEND input --tap ${t})
endforeach()
foreach(k ${KEYS})
  list(APPEND input --key ${k})
endforeach()
execute_process(COMMAND ${GAME} --start ${SCREEN} --data-dir ${dir} --screenshot ${SHOT} --at ${AT} ${input}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "screenshot: .*missing resources: 0\n")
  message(FATAL_ERROR "the game run failed (${rc}):\n${out}\n${err}")
endif()
