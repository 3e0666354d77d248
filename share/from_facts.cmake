# Fills a template with the programs' facts, run by the build:
#   cmake -DFACTS=program_facts.json -DTEMPLATE=in -DOUTPUT=out [-DNAME=value...] -P from_facts.cmake
# For each program NAME the template may use @NAME_summary@ (as the program
# prints it) and @NAME_Summary@ (with a capital first letter); @version@ is
# the package's version. Other @VARIABLES@ come from the command line.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/text.cmake)

file(READ "${FACTS}" facts)
string(JSON version GET "${facts}" version)
string(JSON program_count LENGTH "${facts}" programs)
math(EXPR last "${program_count} - 1")
foreach(index RANGE ${last})
  string(JSON name MEMBER "${facts}" programs ${index})
  string(JSON summary GET "${facts}" programs ${name} summary)
  set(${name}_summary "${summary}")
  capitalised("${summary}" ${name}_Summary)
endforeach()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
