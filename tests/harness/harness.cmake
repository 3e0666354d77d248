# The tests' Python and the one runner of an area, for the end-to-end, web
# and package tests' build files (tests/CMakeLists.txt includes this once).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Where to look for the interpreter before PATH.
set(HARNESS_PYTHON_HINTS /usr/bin CACHE STRING "folders searched for the tests' Python before PATH")

# Whether the interpreter has what the harness imports: numpy, Pillow and
# python-xlib. Usable as find_program's VALIDATOR.
function(harness_python_has_modules result candidate)
  execute_process(COMMAND ${candidate} -c "import numpy, PIL, Xlib"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The interpreter to run the tests with: one that has the libraries (Debian's
# python3 where another comes first on PATH). It is checked at every
# configure: one that has lost them, or was given without them, is dropped
# and looked for again, and only an interpreter that has them is kept.
if(HARNESS_PYTHON)
  harness_python_has_modules(harness_python_usable "${HARNESS_PYTHON}")
  if(NOT harness_python_usable)
    unset(HARNESS_PYTHON CACHE)
    unset(HARNESS_PYTHON)
  endif()
endif()
find_program(HARNESS_PYTHON NAMES python3 HINTS ${HARNESS_PYTHON_HINTS} NO_CMAKE_SYSTEM_PATH
  VALIDATOR harness_python_has_modules DOC "the tests' Python, one that has numpy, Pillow and python-xlib")
if(HARNESS_PYTHON)
  set(harness_python ${HARNESS_PYTHON})
else()
  # For this configure only: the tests then fail, naming the missing packages.
  message(WARNING "no python3 with numpy, PIL and Xlib: install python3-numpy, python3-pil and python3-xlib")
  set(harness_python ${Python3_EXECUTABLE})
endif()

set(HARNESS_RUNNER ${CMAKE_SOURCE_DIR}/tests/run_area.py)
set(HARNESS_FACTS ${CMAKE_BINARY_DIR}/facts.json)  # as the writer gives them (share/CMakeLists.txt)

# A CTest test NAME running area AREA of KIND for PROGRAM (or for none),
# with the further runner options given after OPTIONS.
function(add_area_test name kind area)
  cmake_parse_arguments(AREA "" "PROGRAM" "OPTIONS" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${harness_python} ${HARNESS_RUNNER} ${kind} ${area} ${AREA_PROGRAM}
      --facts ${HARNESS_FACTS} ${AREA_OPTIONS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endfunction()
