# CHENGYAO_SANITIZE: every target built with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour stops the program, so a
# test that meets it fails.
option(CHENGYAO_SANITIZE "Build with -fsanitize=address,undefined" OFF)
if(CHENGYAO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer
                      # GCC warns wrongly of uninitialised library values under the sanitizers.
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()
