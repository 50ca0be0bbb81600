# Sets fields of a fresh folder's records, reads them back, and checks that a refused change
# leaves every field as it was.
set(dir ${WORK}/records-set-show)
file(REMOVE_RECURSE ${dir})
execute_process(COMMAND ${PROG} records --data-dir ${dir} --set Player::ruby=550 Player::pansu=20
                        Player::passedCnt=7 Player::name=Tester AIPlayer::money=123456789012 Prefs::sound=0
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "records --set failed: ${rc}")
endif()
execute_process(COMMAND ${PROG} records --data-dir ${dir} --show RESULT_VARIABLE rc OUTPUT_VARIABLE shown)
foreach(line "Player::ruby=550" "Player::pansu=20" "Player::passedCnt=7" "Player::boy.passedCnt=7"
             "Player::name=Tester" "AIPlayer::money=123456789012" "Prefs::sound=0" "AIPlayer::id=0")
  if(NOT shown MATCHES "(^|\n)${line}\n")
    message(FATAL_ERROR "missing '${line}' in:\n${shown}")
  endif()
endforeach()
foreach(bad "Player::ruby=551;Player::bogus=1" "Player::ruby=551;Player::version=9"
            "Player::ruby=551;Player::useCharac=2" "Player::ruby=99999999999")
  execute_process(COMMAND ${PROG} records --data-dir ${dir} --set ${bad} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR err STREQUAL "")
    message(FATAL_ERROR "'${bad}' was not refused (${rc})")
  endif()
endforeach()
execute_process(COMMAND ${PROG} records --data-dir ${dir} --show OUTPUT_VARIABLE after)
if(NOT after STREQUAL shown)
  message(FATAL_ERROR "a refused change changed the records:\n${after}")
endif()
