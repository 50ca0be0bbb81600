# Runs GAME with ARGS (';'-separated) on the data folder DATA, emptied first: every run starts from
# fresh records, a repeated run (ctest --repeat) too. A separate clean-up test would run once only,
# and the second run would go on from the first one's ladder. The game's output passes through, for
# the test's PASS_REGULAR_EXPRESSION; a failing exit fails the test as well.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} ${ARGS} --data-dir ${DATA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}")
endif()
