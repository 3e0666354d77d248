# Writes a README's account of the programs from their facts: what each is,
# its window and its controls table.
#   cmake -DFACTS=program_facts.json -DTEMPLATE=README.md.in -DOUTPUT=README.md
#     -DPROGRAMS=a;b;c -P readme.cmake
# writes the installed package's README, whose template may use @package@,
# @version@, @program_list@ ("a, b and c"), @start_lines@, @program_sections@
# (a section with the controls table per program) and @manual_pages@.
#   cmake -DFACTS=... -DREADME=README.md -DOUTPUT=file -DPROGRAMS=a;b;c -P readme.cmake
# writes the project's README with the part between its two PROGRAMS_MARK
# lines made anew, each program under a heading of its own with its picture.
# PROGRAMS gives the programs and their order (CMake reads the facts' members
# sorted by name).
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/text.cmake)

set(PROGRAMS_MARK "<!-- The programs, written from their facts by share/readme.cmake: cmake --build build --target readme -->")
set(PICTURES docs/screenshots)  # the project's pictures of the programs, from its root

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

# The controls of a program as a Markdown table, each key in code.
function(controls_table facts name out)
  set(table "| input | action |\n|---|---|\n")
  string(JSON row_count LENGTH "${facts}" programs ${name} controls)
  math(EXPR last_row "${row_count} - 1")
  foreach(row RANGE ${last_row})
    string(JSON kind GET "${facts}" programs ${name} controls ${row} kind)
    string(JSON input GET "${facts}" programs ${name} controls ${row} input)
    string(JSON action GET "${facts}" programs ${name} controls ${row} action)
    if(kind STREQUAL "keys")
      key_list("${facts}" ${name} ${row} input)
    endif()
    string(APPEND table "| ${input} | ${action} |\n")
  endforeach()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()

# A program's section: its heading (at `level`), a picture where `picture`
# names one, what it shows, its window and its controls.
function(program_section facts name level picture out)
  string(JSON summary GET "${facts}" programs ${name} summary)
  string(JSON description GET "${facts}" programs ${name} description)
  string(JSON moving GET "${facts}" programs ${name} motion_at_start)
  window_text("${facts}" ${name} window)
  controls_table("${facts}" ${name} table)
  set(text "${level} ${name}\n\n")
  if(picture)
    string(APPEND text "![${name}](${picture})\n\n")
  endif()
  set(starts "")
  if(NOT moving)
    set(starts " It starts still.")
  endif()
  wrapped("${name} shows ${summary}: ${description}. ${window}${starts}" 78 shows)
  set(${out} "${text}${shows}\n\n${table}" PARENT_SCOPE)
endfunction()

file(READ "${FACTS}" facts)
string(JSON package GET "${facts}" package)
string(JSON version GET "${facts}" version)

if(README)
  file(READ "${README}" readme)
  string(FIND "${readme}" "${PROGRAMS_MARK}\n" begin)
  string(FIND "${readme}" "${PROGRAMS_MARK}\n" end REVERSE)
  if(begin EQUAL -1 OR begin EQUAL end)
    message(FATAL_ERROR "${README} has not two lines of\n${PROGRAMS_MARK}")
  endif()
  string(LENGTH "${PROGRAMS_MARK}\n" mark_length)
  math(EXPR after_begin "${begin} + ${mark_length}")
  string(SUBSTRING "${readme}" 0 ${after_begin} head)
  string(SUBSTRING "${readme}" ${end} -1 tail)
  set(sections "")
  foreach(name ${PROGRAMS})
    program_section("${facts}" ${name} "###" "${PICTURES}/${name}.webp" section)
    string(APPEND sections "\n${section}")
  endforeach()
  file(WRITE "${OUTPUT}" "${head}${sections}\n${tail}")
  return()
endif()

set(program_sections "")
set(pages "")
foreach(name ${PROGRAMS})
  list(APPEND pages "`man ${name}`")
  program_section("${facts}" ${name} "##" "" section)
  string(APPEND program_sections "${section}\n")
endforeach()

and_list("${PROGRAMS}" program_list)
list(JOIN PROGRAMS "\n" start_lines)
and_list("${pages}" manual_pages)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
