# Assembles the web site: each program's page (Emscripten's from shell.html,
# with the program's facts filled in) with its script and module, its
# pictures, its manual page as HTML, the shared script and style, and the
# index made from the programs' facts. Run by the build as
#   cmake -DSITE_DIR=... -DBIN_DIR=... -DPICTURES_DIR=... -DFACTS=... -DWEB_DIR=...
#         -DMAN_SOURCES=... -DMAN_WRITER=... -DMANDOC=... -DPROGRAMS=a,b,c -P site.cmake
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
file(MAKE_DIRECTORY ${SITE_DIR}/pictures ${SITE_DIR}/man)
file(READ ${FACTS} facts)
string(JSON package GET "${facts}" package)
string(JSON version GET "${facts}" version)
set(LEFT_BUTTON 0)  # GLUT's number of the left mouse button

# The manual page's roff source into `out`, written from its template and
# the facts by the same writer as the installed page.
function(manual_source program out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFACTS=${FACTS} -DPROGRAM=${program} -DTEMPLATE=${MAN_SOURCES}/program.1.in
      -DOUTPUT=${out} -P ${MAN_WRITER}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the manual page of ${program} could not be written")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../share/text.cmake)

# What a program's page and the index call it: its name and, where the
# window has a title of its own, that title. A window titled with the
# program's path shows its name on the web.
function(program_heading program out)
  string(JSON type TYPE "${facts}" programs ${program} title)
  set(heading ${program})
  if(NOT type STREQUAL "NULL")
    string(JSON title GET "${facts}" programs ${program} title)
    if(NOT title STREQUAL program)
      set(heading "${program} — ${title}")
    endif()
  endif()
  set(${out} "${heading}" PARENT_SCOPE)
endfunction()

# The text with the characters HTML gives a meaning to written as references.
function(html_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A button of the controls table showing `label` as a key, described by the
# row's action cell; `data` is the attribute page.js reads to hand the
# program a key (data-key) or a mouse button (data-button).
function(control_button label data action_id out)
  html_text("${label}" label)
  set(${out} "<button type=\"button\" ${data} aria-describedby=\"${action_id}\"><kbd>${label}</kbd></button>"
    PARENT_SCOPE)
endfunction()

# The input cell of control row `index`: a button per key, one for a mouse
# row (its first button), or the input's words where there is nothing to press.
function(control_input program index action_id out)
  string(JSON kind GET "${facts}" programs ${program} controls ${index} kind)
  string(JSON input GET "${facts}" programs ${program} controls ${index} input)
  if(kind STREQUAL "keys")
    string(JSON count LENGTH "${facts}" programs ${program} controls ${index} keys)
    math(EXPR last "${count} - 1")
    set(buttons "")
    foreach(key_index RANGE ${last})
      string(JSON key GET "${facts}" programs ${program} controls ${index} keys ${key_index})
      html_text("${key}" attribute)
      control_button("${key}" "data-key=\"${attribute}\"" ${action_id} button)
      list(APPEND buttons "${button}")
    endforeach()
    list(JOIN buttons ", " cell)
  elseif(kind STREQUAL "buttons")
    string(JSON button GET "${facts}" programs ${program} controls ${index} buttons 0)
    control_button("${input}" "data-button=\"${button}\"" ${action_id} cell)
  else()
    html_text("${input}" cell)
  endif()
  set(${out} "${cell}" PARENT_SCOPE)
endfunction()

# The rows of the program's controls table, one per control row of the facts.
function(control_rows program out)
  string(JSON count LENGTH "${facts}" programs ${program} controls)
  math(EXPR last "${count} - 1")
  set(rows "")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(action_id "control-action-${number}")
    string(JSON action GET "${facts}" programs ${program} controls ${index} action)
    html_text("${action}" action)
    control_input(${program} ${index} ${action_id} input)
    string(APPEND rows "      <tr><td>${input}</td><td id=\"${action_id}\">${action}</td></tr>\n")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# For a scene that starts still, a paragraph saying which input sets it going
# (the row of the left button); nothing for one that moves from the start.
function(still_start_hint program out)
  set(hint "")
  string(JSON moving GET "${facts}" programs ${program} motion_at_start)
  if(NOT moving)
    string(JSON count LENGTH "${facts}" programs ${program} controls)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      string(JSON kind GET "${facts}" programs ${program} controls ${index} kind)
      if(kind STREQUAL "buttons")
        string(JSON first GET "${facts}" programs ${program} controls ${index} buttons 0)
        if(first EQUAL LEFT_BUTTON)
          string(JSON input GET "${facts}" programs ${program} controls ${index} input)
          string(JSON action GET "${facts}" programs ${program} controls ${index} action)
          html_text("It starts still: press the ${input} (${action})." hint)
          set(hint "<p id=\"hints\">${hint}</p>")
        endif()
      endif()
    endforeach()
  endif()
  set(${out} "${hint}" PARENT_SCOPE)
endfunction()

# The program's page: Emscripten's, with the facts filled in.
function(program_page program)
  string(JSON summary GET "${facts}" programs ${program} summary)
  string(JSON WIDTH GET "${facts}" programs ${program} window width)
  string(JSON HEIGHT GET "${facts}" programs ${program} window height)
  capitalised("${summary}" SUMMARY)
  program_heading(${program} HEADING)
  set(DOCUMENT_TITLE "${HEADING}")
  control_rows(${program} CONTROL_ROWS)
  still_start_hint(${program} HINTS)
  set(PROGRAM ${program})
  configure_file(${BIN_DIR}/${program}.html ${SITE_DIR}/${program}.html @ONLY)
  foreach(part js wasm)
    file(COPY_FILE ${BIN_DIR}/${program}.${part} ${SITE_DIR}/${program}.${part} ONLY_IF_DIFFERENT)
  endforeach()
endfunction()

# The manual page as HTML, in the site's frame.
function(manual_page program)
  set(source ${SITE_DIR}/man/${program}.1)
  manual_source(${program} ${source})
  execute_process(COMMAND ${MANDOC} -Thtml -Ofragment ${source}
    OUTPUT_VARIABLE MANUAL RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "mandoc could not read the manual page of ${program}")
  endif()
  file(REMOVE ${source})
  set(PROGRAM ${program})
  configure_file(${WEB_DIR}/manual.html.in ${SITE_DIR}/man/${program}.1.html @ONLY)
endfunction()

# The index's picture of a program: the animated WebP if there is one,
# loaded only when it is near the view and replaced by the still PNG for
# readers who ask for reduced motion; only the PNG if that is all there is.
function(index_picture program alt width height out)
  set(moving "")
  if(EXISTS ${PICTURES_DIR}/${program}.webp)
    set(moving ${program}.webp)
  endif()
  set(still ${program}.png)
  set(size "width=\"${width}\" height=\"${height}\"")
  foreach(picture ${moving} ${still})
    file(COPY_FILE ${PICTURES_DIR}/${picture} ${SITE_DIR}/pictures/${picture} ONLY_IF_DIFFERENT)
  endforeach()
  if(moving)
    set(${out} "<picture>
    <source media=\"(prefers-reduced-motion: reduce)\" srcset=\"pictures/${still}\">
    <img src=\"pictures/${moving}\" ${size} loading=\"lazy\" alt=\"${alt}\">
  </picture>" PARENT_SCOPE)
  else()
    set(${out} "<img src=\"pictures/${still}\" ${size} loading=\"lazy\" alt=\"${alt}\">" PARENT_SCOPE)
  endif()
endfunction()

# One program's entry in the index.
function(index_entry program out)
  string(JSON summary GET "${facts}" programs ${program} summary)
  string(JSON width GET "${facts}" programs ${program} window width)
  string(JSON height GET "${facts}" programs ${program} window height)
  program_heading(${program} heading)
  capitalised("${summary}" sentence)
  index_picture(${program} "${program}: ${summary}" ${width} ${height} picture)
  set(${out} "<li>
  <h2><a href=\"${program}.html\">${heading}</a></h2>
  <a href=\"${program}.html\">${picture}</a>
  <p>${sentence}.</p>
</li>" PARENT_SCOPE)
endfunction()

set(entries "")
foreach(program ${PROGRAMS})
  program_page(${program})
  manual_page(${program})
  index_entry(${program} entry)
  string(APPEND entries "${entry}\n")
endforeach()
foreach(shared page.js site.css)
  file(COPY_FILE ${WEB_DIR}/${shared} ${SITE_DIR}/${shared} ONLY_IF_DIFFERENT)
endforeach()

set(PACKAGE ${package})
set(VERSION ${version})
set(ENTRIES ${entries})
configure_file(${WEB_DIR}/index.html.in ${SITE_DIR}/index.html @ONLY)
