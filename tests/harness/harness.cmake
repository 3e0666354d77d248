# The tests' Python and the one runner of an area, for the end-to-end, web
# and package tests' build files.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The interpreter to run the tests with: one that has numpy, Pillow and
# python-xlib (Debian's python3 where another comes first on PATH).
function(harness_python_has_modules result candidate)
  execute_process(COMMAND ${candidate} -c "import numpy, PIL, Xlib"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
if(NOT HARNESS_PYTHON)
  find_program(HARNESS_PYTHON NAMES python3 HINTS ${Python3_EXECUTABLE} /usr/bin
    VALIDATOR harness_python_has_modules)
  if(NOT HARNESS_PYTHON)
    # The tests then fail, naming the missing packages.
    message(WARNING "no python3 with numpy, PIL and Xlib: install python3-numpy, python3-pil and python3-xlib")
    set(HARNESS_PYTHON ${Python3_EXECUTABLE} CACHE FILEPATH "the tests' Python" FORCE)
  endif()
endif()

set(HARNESS_RUNNER ${CMAKE_SOURCE_DIR}/tests/run_area.py)
set(HARNESS_FACTS ${CMAKE_BINARY_DIR}/program_facts.json)

# A CTest test NAME running area AREA of KIND for PROGRAM (or for none),
# with the further runner options given after OPTIONS.
function(add_area_test name kind area)
  cmake_parse_arguments(AREA "" "PROGRAM" "OPTIONS" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${HARNESS_PYTHON} ${HARNESS_RUNNER} ${kind} ${area} ${AREA_PROGRAM}
      --facts ${HARNESS_FACTS} ${AREA_OPTIONS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endfunction()
