# Writes the installed package's README from the programs' facts, run by the
# build: what the programs are, how to start them and their controls.
#   cmake -DFACTS=program_facts.json -DTEMPLATE=README.md.in -DOUTPUT=README.md
#     -DPROGRAMS=a;b;c -P readme.cmake
# PROGRAMS gives the programs and their order (CMake reads the facts' members
# sorted by name).
# The template may use @package@, @version@, @program_list@ ("a, b and c"),
# @start_lines@, @program_sections@ (a section with the controls table per
# program) and @manual_pages@.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/text.cmake)

# The window sentence of a program: size and title.
function(window_text facts name out)
  string(JSON width GET "${facts}" programs ${name} window width)
  string(JSON height GET "${facts}" programs ${name} window height)
  string(JSON title_type TYPE "${facts}" programs ${name} title)
  if(title_type STREQUAL "NULL")
    set(title "titled with the path it was started by")
  else()
    string(JSON title GET "${facts}" programs ${name} title)
    set(title "titled \"${title}\"")
  endif()
  set(${out} "Its window is ${width} × ${height} pixels, ${title}." PARENT_SCOPE)
endfunction()

# The controls of a program as a Markdown table.
function(controls_table facts name out)
  set(table "| input | action |\n|---|---|\n")
  string(JSON row_count LENGTH "${facts}" programs ${name} controls)
  math(EXPR last_row "${row_count} - 1")
  foreach(row RANGE ${last_row})
    string(JSON input GET "${facts}" programs ${name} controls ${row} 0)
    string(JSON action GET "${facts}" programs ${name} controls ${row} 1)
    if(input MATCHES "button|letters")
      string(APPEND table "| ${input} | ${action} |\n")
    else()
      string(REPLACE ", " "`, `" input "${input}")
      string(APPEND table "| `${input}` | ${action} |\n")
    endif()
  endforeach()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()

file(READ "${FACTS}" facts)
string(JSON package GET "${facts}" package)
string(JSON version GET "${facts}" version)
set(program_sections "")
set(pages "")
foreach(name ${PROGRAMS})
  string(JSON summary GET "${facts}" programs ${name} summary)
  list(APPEND pages "`man ${name}`")
  window_text("${facts}" ${name} window)
  controls_table("${facts}" ${name} table)
  string(APPEND program_sections "## ${name}\n\n${name} shows ${summary}.\n${window}\n\n${table}\n")
endforeach()

and_list("${PROGRAMS}" program_list)
list(JOIN PROGRAMS "\n" start_lines)
and_list("${pages}" manual_pages)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
