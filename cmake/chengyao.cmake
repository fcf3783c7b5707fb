# chengyao_core_library(NAME [DEPENDS lib...])
#   Builds the toolkit-free static library chengyao_NAME from every .cpp below
#   the calling folder except tests/, bench/, ui_bench/, cli/, testing/ and the Unt* window sources.
#   tests/*_test.cpp become the test program NAME_tests (label "core" unless
#   LABEL is given); bench/*.cpp join chengyao-bench (ui_bench/*.cpp too, with the
#   windows, when the GUI is built); Unt*.cpp join the
#   window library chengyao_ui; cli/*.cpp join chengyao-cli.
function(chengyao_core_library name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPENDS;TEST_DEPENDS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL core)
  endif()
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources "")
  set(ui_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
    get_filename_component(base ${src} NAME)
    if(rel MATCHES "^(tests|bench|ui_bench|cli|testing|gui|cli_tests|ui_tests|build_tools|qt)/")
      continue()
    elseif(base MATCHES "^Unt")
      list(APPEND ui_sources ${src})
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  if(lib_sources)
    add_library(chengyao_${name} STATIC ${lib_sources})
    target_include_directories(chengyao_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(chengyao_${name} PUBLIC ${ARG_DEPENDS})
  else()
    # A subsystem with headers only (so far).
    add_library(chengyao_${name} INTERFACE)
    target_include_directories(chengyao_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(chengyao_${name} INTERFACE ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY CHENGYAO_UI_SOURCES ${ui_sources})
  chengyao_place_sources(${lib_sources} ${ui_sources})

  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  set_property(GLOBAL APPEND PROPERTY CHENGYAO_BENCH_SOURCES ${bench_sources})
  file(GLOB ui_bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui_bench/*.cpp)
  set_property(GLOBAL APPEND PROPERTY CHENGYAO_UI_BENCH_SOURCES ${ui_bench_sources})
  file(GLOB cli_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cli/*.cpp)
  set_property(GLOBAL APPEND PROPERTY CHENGYAO_CLI_SOURCES ${cli_sources})
  set_property(GLOBAL APPEND PROPERTY CHENGYAO_CORE_LIBS chengyao_${name})

  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  chengyao_place_sources(${bench_sources} ${ui_bench_sources} ${cli_sources} ${test_sources})
  if(test_sources AND CHENGYAO_BUILD_TESTS)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE chengyao_${name} ${ARG_TEST_DEPENDS}
                          chengyao_testing GTest::gtest GTest::gtest_main)
    # Tests that cannot run under an emulator (death tests: a forked child
    # hangs in qemu-user) skip when CHENGYAO_UNDER_EMULATOR is defined.
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      target_compile_definitions(${name}_tests PRIVATE CHENGYAO_UNDER_EMULATOR=1)
    endif()
    gtest_discover_tests(${name}_tests
      PROPERTIES LABELS ${ARG_LABEL}
                 ENVIRONMENT "CHENGYAO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# chengyao_place_sources(file...)
#   Records that a rule has placed these sources (built or, with its option
#   off, deliberately left out).
function(chengyao_place_sources)
  set_property(GLOBAL APPEND PROPERTY CHENGYAO_PLACED_SOURCES ${ARGN})
endfunction()

# chengyao_check_every_source_placed()
#   Fails configure when a .cpp file of the source tree is neither in a
#   target nor placed by a rule. CHENGYAO_SOURCE_CHECK_EXTRA (paths relative
#   to the tree) counts further files as present, so the check itself can be
#   tested.
function(_chengyao_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _chengyao_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(chengyao_check_every_source_placed)
  _chengyao_targets_below(${PROJECT_SOURCE_DIR} targets)
  get_property(by_rule GLOBAL PROPERTY CHENGYAO_PLACED_SOURCES)
  set(placed "")
  foreach(abs IN LISTS by_rule)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    list(APPEND placed ${rel})
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    foreach(src IN LISTS sources)
      if(src MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
      list(APPEND placed ${rel})
    endforeach()
  endforeach()
  file(GLOB_RECURSE present RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*.cpp)
  list(FILTER present EXCLUDE REGEX "^(build[^/]*|scripts/\\.scratch|\\.git)/|/node_modules/")
  list(APPEND present ${CHENGYAO_SOURCE_CHECK_EXTRA})
  set(orphans "")
  foreach(file IN LISTS present)
    if(NOT file IN_LIST placed)
      list(APPEND orphans ${file})
    endif()
  endforeach()
  if(orphans)
    list(JOIN orphans "\n  " listed)
    message(FATAL_ERROR "No rule of cmake/chengyao.cmake places these sources in a target:\n  ${listed}\n"
                        "Move them where a rule takes them (lib, tests/, bench/, cli/, Unt*.cpp) "
                        "or give them a target.")
  endif()
endfunction()
