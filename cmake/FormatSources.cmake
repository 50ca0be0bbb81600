# matgo_format_sources(<out-var> <root>): every C++ source and header the project formats, shared by
# the `format` target and the suite's format check so the two never disagree on what is covered.
function(matgo_format_sources out root)
  set(patterns "")
  foreach(folder IN ITEMS src engine assets apps tests server bench examples)
    list(APPEND patterns ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
  endforeach()
  file(GLOB_RECURSE found ${patterns})
  set(${out} ${found} PARENT_SCOPE)
endfunction()
