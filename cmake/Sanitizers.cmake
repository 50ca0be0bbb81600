# AddressSanitizer + UBSan for the whole build; any report aborts the program, so a test fails instead
# of printing a warning nobody reads.
if(MATGO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
