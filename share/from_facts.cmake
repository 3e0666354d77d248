# Fills a template with the programs' facts, run by the build:
#   cmake -DFACTS=program_facts.json -DTEMPLATE=in -DOUTPUT=out -DPROGRAMS=a;b;c
#         [-DPROGRAM=NAME] [-DNAME=value...] -P from_facts.cmake
# Any template may use @version@ (the package's), and these lines made from
# the programs in the order of PROGRAMS: @summary_items@ (an AppStream list
# item "NAME: summary" each), @launchables@ (an AppStream launchable of each
# desktop entry) and @binaries@ (an AppStream binary each). With PROGRAM, the
# template is that program's and may also use @name@, @summary@, @Summary@
# (with a capital first letter) and its desktop listing, @desktop_name@,
# @desktop_generic_name@, @desktop_categories@ and @desktop_keywords@. Other
# @VARIABLES@ come from the command line.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/text.cmake)

file(READ "${FACTS}" facts)
string(JSON version GET "${facts}" version)

# The lines of one made block, each but the first indented as the template's
# first: `lines` joined by a line end and `indent`.
function(joined_lines out indent)
  list(JOIN ARGN "\n${indent}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(items "")
set(launch "")
set(bins "")
foreach(name ${PROGRAMS})
  string(JSON summary GET "${facts}" programs ${name} summary)
  list(APPEND items "<li>${name}: ${summary}</li>")
  list(APPEND launch "<launchable type=\"desktop-id\">${name}.desktop</launchable>")
  list(APPEND bins "<binary>${name}</binary>")
endforeach()
joined_lines(summary_items "      " ${items})
joined_lines(launchables "  " ${launch})
joined_lines(binaries "    " ${bins})

if(PROGRAM)
  set(name ${PROGRAM})
  string(JSON summary GET "${facts}" programs ${name} summary)
  capitalised("${summary}" Summary)
  foreach(field name generic_name categories keywords)
    string(JSON desktop_${field} GET "${facts}" programs ${name} desktop ${field})
  endforeach()
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
