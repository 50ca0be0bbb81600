# matgo_warnings(<target>): the project's warning set, as errors unless MATGO_WERROR is off.
function(matgo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic)
  if(MATGO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
