# The programs on the viewer core, each in the folder of its name (NAME/),
# its namespace that name too. Included once by the top-level build file.

# The programs, from their one list; every build file loops over VIEWER_PROGRAMS.
file(STRINGS ${CMAKE_SOURCE_DIR}/programs.txt VIEWER_PROGRAMS REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/programs.txt)

# The list as a C++ macro, for the code that takes every program's record
# (the facts tool, the tests' tables): VIEWER_PROGRAM_LIST(P) is P(NAME) for
# each NAME, in the list's order.
set(VIEWER_PROGRAM_LIST_DIR ${CMAKE_BINARY_DIR}/program_list)
set(program_list_macro "")
foreach(program ${VIEWER_PROGRAMS})
  string(APPEND program_list_macro " P(${program})")
endforeach()
file(CONFIGURE OUTPUT ${VIEWER_PROGRAM_LIST_DIR}/viewer_programs.h CONTENT
  "// Written by cmake/viewer_program.cmake from programs.txt: P(NAME) for each program, in order.\n\
#pragma once\n\n#define VIEWER_PROGRAM_LIST(P)${program_list_macro}\n")

# A program NAME from the sources in its folder (SOURCES: its record,
# program.cpp, and its scene; FLOOR: its benchmark floor). Makes
#   NAME_scene         the objects the program, its tests and benchmarks share
#   NAME               the program (WIN32: on Windows a window with no console)
#   NAME_floor         the floor, for the benchmark and the allocation test
#   NAME_bench         its benchmark on the no-op GL, with a short smoke run
#   NAME_stream_digest the digest of its whole call stream on the recorder
# the last three where the benchmarks or the tests are built.
function(add_viewer_program name)
  cmake_parse_arguments(PROGRAM "" "FLOOR" "SOURCES" ${ARGN})
  add_library(${name}_scene OBJECT ${PROGRAM_SOURCES})
  target_link_libraries(${name}_scene PUBLIC viewer_core)

  add_executable(${name} WIN32 main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_scene viewer_core)
  link_real_gl(${name})

  if(BUILD_TESTS OR BUILD_BENCHMARKS)
    add_library(${name}_floor OBJECT ${PROGRAM_FLOOR})
  endif()
  if(BUILD_BENCHMARKS)
    add_executable(${name}_bench ${CMAKE_SOURCE_DIR}/bench/bench_main.cpp)
    target_compile_definitions(${name}_bench PRIVATE VIEWER_PROGRAM=${name})
    target_link_libraries(${name}_bench PRIVATE
      ${name}_floor ${name}_scene viewer_core gl_noop benchmark::benchmark m)
    add_test(NAME ${name}_bench_smoke COMMAND ${name}_bench --benchmark_min_time=0.01)
    set_tests_properties(${name}_bench_smoke PROPERTIES LABELS bench TIMEOUT 60)
  endif()
  if(BUILD_TESTS)
    add_executable(${name}_stream_digest ${CMAKE_SOURCE_DIR}/tools/stream_digest_main.cpp)
    target_compile_definitions(${name}_stream_digest PRIVATE VIEWER_PROGRAM=${name})
    target_link_libraries(${name}_stream_digest PRIVATE stream_digest ${name}_scene viewer_core gl_recorder m)
  endif()
endfunction()
