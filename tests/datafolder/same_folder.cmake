cmake_minimum_required(VERSION 3.25)
# For each environment, the game (one headless match) and the simulator (one ladder match) are run from
# a scratch working folder, and each must leave its player file in the expected folder and nowhere else.
# A relative $XDG_DATA_HOME is ignored, as the XDG rules say; --data-dir beats the environment.
# Each case: <name>|<XDG_DATA_HOME or -unset->|<--data-dir or ->|<expected folder under WORK>
set(cases
  "relative XDG_DATA_HOME|relative-share|-|home/.local/share/matgo"
  "empty XDG_DATA_HOME||-|home/.local/share/matgo"
  "unset XDG_DATA_HOME|-unset-|-|home/.local/share/matgo"
  "absolute XDG_DATA_HOME|<work>/xdg|-|xdg/matgo"
  "--data-dir over an absolute XDG_DATA_HOME|<work>/xdg|<work>/given|given")

function(run_in_fresh_folder program)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/home ${WORK}/cwd)
  execute_process(COMMAND ${program} ${ARGN} WORKING_DIRECTORY ${WORK}/cwd
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} ${ARGN} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

foreach(case IN LISTS cases)
  string(REPLACE "<work>" "${WORK}" case "${case}")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 xdg)
  list(GET fields 2 given)
  list(GET fields 3 expected)
  set(ENV{HOME} ${WORK}/home)
  if(xdg STREQUAL "-unset-")
    unset(ENV{XDG_DATA_HOME})
  else()
    set(ENV{XDG_DATA_HOME} "${xdg}")
  endif()
  set(dir_args)
  if(NOT given STREQUAL "-")
    set(dir_args --data-dir ${given})
  endif()

  foreach(program GAME SIM)
    if(program STREQUAL "GAME")
      run_in_fresh_folder(${GAME} --headless --auto --matches 1 --seed 3 ${dir_args})
    else()
      run_in_fresh_folder(${SIM} ladder --matches 1 --seed 3 ${dir_args})
    endif()
    file(GLOB_RECURSE players RELATIVE ${WORK} ${WORK}/*player)
    if(NOT players STREQUAL "${expected}/player")
      message(FATAL_ERROR "${name}: the ${program} wrote its player file to '${players}', not '${expected}/player'")
    endif()
  endforeach()
  message(STATUS "${name}: ${expected}/ for the game and the simulator")
endforeach()
file(REMOVE_RECURSE ${WORK})
