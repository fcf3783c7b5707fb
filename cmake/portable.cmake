# What the core needs to build the same way on every processor, and the
# core-only build (no Qt, no programs) used for cross builds and sanitizers.

# Every product and sum rounds on its own: no fused multiply-add, which
# arm64 compilers would otherwise form and x86-64 ones do not.
add_compile_options(-ffp-contract=off)

# GoogleTest, for the tests only: Debian's libgtest-dev on the build machine;
# for another processor, built here from Debian's source (package googletest)
# with the cross compiler.
if(NOT CHENGYAO_BUILD_TESTS)
  # nothing to find
elseif(CMAKE_CROSSCOMPILING)
  set(CHENGYAO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
  if(NOT EXISTS ${CHENGYAO_GTEST_SOURCE}/googletest/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${CHENGYAO_GTEST_SOURCE} "
                        "(apt-get install googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${CHENGYAO_GTEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  # GCC 12 warns wrongly of an overlapping copy inside GoogleTest's own source.
  target_compile_options(gtest PRIVATE -Wno-restrict)
  # Static libraries of the target, so that the emulator needs nothing
  # beyond the C and C++ runtimes of the cross compiler.
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
else()
  find_package(GTest REQUIRED)
endif()
