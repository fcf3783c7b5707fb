# Configures SOURCE_DIR twice with GoogleTest made unfindable, checking what
# each build looked for:
#   without the windows, the tests and the benchmarks: no Qt Widgets, no GoogleTest;
#   the core alone (CHENGYAO_CORE_ONLY) without tests: no Qt at all.
function(configure_and_check name forbidden)
  set(dir ${BINARY_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} ${ARGN}
            -DCHENGYAO_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} configure failed:\n${output}")
  endif()
  file(STRINGS ${dir}/CMakeCache.txt looked_for REGEX "^(${forbidden}|GTest_DIR|GTEST_[A-Z_]+):")
  if(looked_for)
    message(FATAL_ERROR "the ${name} configure looked for what it does not need: ${looked_for}")
  endif()
  message(STATUS "the ${name} configure needs neither ${forbidden} nor GoogleTest")
endfunction()

configure_and_check(no-windows "Qt6Widgets_DIR" -DCHENGYAO_BUILD_GUI=OFF -DCHENGYAO_BUILD_BENCH=OFF)
configure_and_check(core-only "Qt6_DIR|Qt6Gui_DIR" -DCHENGYAO_CORE_ONLY=ON)
