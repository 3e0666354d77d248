# Assembles the web site: each program's page (Emscripten's from shell.html,
# with the program's facts, its controls and its highlighted source filled
# in) with its script and module, its pictures and icon, its manual page as
# HTML, the shared script and styles, and the index made from the programs'
# facts. Run by the build as
#   cmake -DSITE_DIR=... -DBIN_DIR=... -DPICTURES_DIR=... -DFACTS=... -DWEB_DIR=...
#         -DMAN_SOURCES=... -DMAN_WRITER=... -DMANDOC=... -DPROGRAMS=a,b,c -P site.cmake
# The source tree is the one WEB_DIR lies in.
cmake_minimum_required(VERSION 3.19)
set(SITE_NAME "Orbit viewers")  # what the site calls itself
set(LEFT_BUTTON 0)              # GLUT's number of the left mouse button
set(ICON_SIZE 64x64)            # the size of the programs' icons the pages use, pixels
set(HIGHLIGHT_PACKAGE libjs-highlight.js)  # the Debian package of the highlighter
set(HIGHLIGHT_JS /usr/share/javascript/highlight.js/highlight.js)  # its script, run under node
set(HIGHLIGHT_STYLE /usr/share/javascript/highlight.js/styles/a11y-dark.css)  # its colours for the source

string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
get_filename_component(SOURCE_ROOT ${WEB_DIR} DIRECTORY)
set(ICONS_DIR ${SOURCE_ROOT}/share/icons/hicolor)
find_program(NODE NAMES node nodejs REQUIRED)
foreach(needed ${HIGHLIGHT_JS} ${HIGHLIGHT_STYLE})
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "no ${needed}: install the Debian package ${HIGHLIGHT_PACKAGE}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${SITE_DIR}/pictures ${SITE_DIR}/man ${SITE_DIR}/icons)
file(READ ${FACTS} facts)
string(JSON package GET "${facts}" package)
string(JSON version GET "${facts}" version)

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

# The text with the characters HTML gives a meaning to written as references.
function(html_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# What a program's page and the index call it: its name and, where the
# window has a title of its own, that title, named as such. A window titled
# with the program's path shows its name on the web.
function(program_heading program out)
  string(JSON type TYPE "${facts}" programs ${program} title)
  set(heading ${program})
  if(NOT type STREQUAL "NULL")
    string(JSON title GET "${facts}" programs ${program} title)
    if(NOT title STREQUAL program)
      set(heading "${program} — window title “${title}”")
    endif()
  endif()
  html_text("${heading}" heading)
  set(${out} "${heading}" PARENT_SCOPE)
endfunction()

# A fact of control row `index` of the program.
macro(control_fact program index name out)
  string(JSON ${out} GET "${facts}" programs ${program} controls ${index} ${name})
endmacro()

# The index of the program's last control row.
function(last_control program out)
  string(JSON count LENGTH "${facts}" programs ${program} controls)
  math(EXPR last "${count} - 1")
  set(${out} ${last} PARENT_SCOPE)
endfunction()

# The keys of control row `index`, as a list.
function(control_keys program index out)
  string(JSON count LENGTH "${facts}" programs ${program} controls ${index} keys)
  set(keys "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(key_index RANGE ${last})
      string(JSON key GET "${facts}" programs ${program} controls ${index} keys ${key_index})
      list(APPEND keys "${key}")
    endforeach()
  endif()
  set(${out} "${keys}" PARENT_SCOPE)
endfunction()

# The rows of the program's controls table, one per control row of the
# facts: its input (each key as a key) and its action. The cells have ids,
# by which the pad's buttons are described. A mouse row says, for a touch
# screen, which of its inputs a tap on the picture is.
function(control_rows program out)
  last_control(${program} last)
  set(rows "")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    control_fact(${program} ${index} kind kind)
    control_fact(${program} ${index} input input)
    control_fact(${program} ${index} action action)
    html_text("${action}" action)
    if(kind STREQUAL "keys")
      control_keys(${program} ${index} keys)
      list(TRANSFORM keys PREPEND "<kbd>")
      list(TRANSFORM keys APPEND "</kbd>")
      list(JOIN keys ", " cell)
    else()
      html_text("${input}" cell)
    endif()
    if(kind STREQUAL "buttons")
      string(JSON first GET "${facts}" programs ${program} controls ${index} buttons 0)
      if(first EQUAL LEFT_BUTTON)
        string(APPEND cell "<span class=\"for-touch\">, or a tap on the picture</span>")
      endif()
    endif()
    string(APPEND rows "      <tr><td id=\"control-input-${number}\">${cell}</td>"
      "<td id=\"control-action-${number}\">${action}</td></tr>\n")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The pad of the program's buttons: one per key, showing the key and
# described by its row's action, and one per mouse row, showing the action
# and described by the row's input (page.js hands the program the first of
# its buttons). page.js reads data-key and data-button.
function(control_pad program out)
  last_control(${program} last)
  set(pad "")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    control_fact(${program} ${index} kind kind)
    if(kind STREQUAL "keys")
      control_keys(${program} ${index} keys)
      foreach(key IN LISTS keys)
        html_text("${key}" key)
        string(APPEND pad "    <button type=\"button\" data-key=\"${key}\" "
          "aria-describedby=\"control-action-${number}\"><kbd>${key}</kbd></button>\n")
      endforeach()
    elseif(kind STREQUAL "buttons")
      string(JSON button GET "${facts}" programs ${program} controls ${index} buttons 0)
      control_fact(${program} ${index} action action)
      html_text("${action}" action)
      string(APPEND pad "    <button type=\"button\" class=\"action\" data-button=\"${button}\" "
        "aria-describedby=\"control-input-${number}\">${action}</button>\n")
    endif()
  endforeach()
  set(${out} "${pad}" PARENT_SCOPE)
endfunction()

# The paragraphs on how to start watching: for a scene that starts still,
# which input sets it going (the row of the left button), in the words of a
# mouse and of a touch screen; and the program's hint for a better view.
function(start_hints program out)
  set(hints "")
  string(JSON moving GET "${facts}" programs ${program} motion_at_start)
  if(NOT moving)
    last_control(${program} last)
    foreach(index RANGE ${last})
      control_fact(${program} ${index} kind kind)
      if(kind STREQUAL "buttons")
        string(JSON first GET "${facts}" programs ${program} controls ${index} buttons 0)
        if(first EQUAL LEFT_BUTTON)
          control_fact(${program} ${index} input input)
          control_fact(${program} ${index} action action)
          html_text("${input}" input)
          html_text("${action}" action)
          string(APPEND hints "    <p class=\"hint\">It starts still: "
            "<span class=\"for-mouse\">press the ${input} (${action}) on the picture, or the button “${action}”.</span>"
            "<span class=\"for-touch\">tap the picture or the button “${action}”.</span></p>\n")
        endif()
      endif()
    endforeach()
  endif()
  string(JSON type TYPE "${facts}" programs ${program} view_hint)
  if(NOT type STREQUAL "NULL")
    string(JSON view_hint GET "${facts}" programs ${program} view_hint)
    capitalised("${view_hint}" view_hint)
    html_text("${view_hint}" view_hint)
    string(APPEND hints "    <p class=\"hint\">${view_hint}.</p>\n")
  endif()
  set(${out} "${hints}" PARENT_SCOPE)
endfunction()

# The source files a program's page shows, as paths below the source tree:
# the program's folder (main.cpp first), then the viewer core it is built
# on: the core's sources (the viewer_core library of viewer/CMakeLists.txt)
# and the core's headers that these and the program's files include.
function(source_files program out)
  file(GLOB own RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${program}/*.cpp ${SOURCE_ROOT}/${program}/*.h)
  list(REMOVE_ITEM own ${program}/main.cpp)
  set(own ${program}/main.cpp ${own} ${program}/CMakeLists.txt)
  file(READ ${SOURCE_ROOT}/viewer/CMakeLists.txt core_build)
  if(NOT core_build MATCHES "add_library\\(viewer_core OBJECT ([^)]*)\\)")
    message(FATAL_ERROR "viewer/CMakeLists.txt names no viewer_core sources")
  endif()
  string(REPLACE " " ";" core_sources "${CMAKE_MATCH_1}")
  list(TRANSFORM core_sources PREPEND viewer/)
  set(headers "")
  set(unread ${own} ${core_sources})
  while(unread)
    list(POP_FRONT unread name)
    file(STRINGS ${SOURCE_ROOT}/${name} includes REGEX "^#include \"viewer/[a-z_]+\\.h\"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "viewer/[a-z_]+\\.h" header "${line}")
      if(NOT header IN_LIST headers)
        list(APPEND headers ${header})
        list(APPEND unread ${header})
      endif()
    endforeach()
  endwhile()
  set(core ${headers} ${core_sources})
  list(SORT core)
  set(${out} ${own} ${core} PARENT_SCOPE)
endfunction()

# The page's source section: each file as a disclosure of its highlighted text.
function(source_section program out)
  source_files(${program} files)
  set(fragment ${SITE_DIR}/${program}.source.html)
  execute_process(COMMAND ${NODE} ${WEB_DIR}/source.js ${HIGHLIGHT_JS} ${SOURCE_ROOT} ${fragment} ${files}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the source of ${program} could not be highlighted")
  endif()
  file(READ ${fragment} section)
  file(REMOVE ${fragment})
  list(LENGTH files count)
  set(${out} "${section}" PARENT_SCOPE)
  set(${out}_COUNT ${count} PARENT_SCOPE)
endfunction()

# The program's icon, for the browser's tab.
function(copy_icon program)
  file(COPY_FILE ${ICONS_DIR}/${ICON_SIZE}/apps/${program}.png ${SITE_DIR}/icons/${program}.png ONLY_IF_DIFFERENT)
endfunction()

# The program's page: Emscripten's, with the facts filled in.
function(program_page program)
  string(JSON summary GET "${facts}" programs ${program} summary)
  string(JSON description GET "${facts}" programs ${program} description)
  string(JSON WIDTH GET "${facts}" programs ${program} window width)
  string(JSON HEIGHT GET "${facts}" programs ${program} window height)
  capitalised("${summary}" SUMMARY)
  html_text("${SUMMARY}: ${description}." DESCRIPTION)
  program_heading(${program} HEADING)
  set(DOCUMENT_TITLE "${HEADING} · ${SITE_NAME}")
  control_rows(${program} CONTROL_ROWS)
  control_pad(${program} PAD)
  start_hints(${program} HINTS)
  source_section(${program} SOURCE)
  copy_icon(${program})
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

# The program's pictures into the site: its still PNG (the page shows it
# while the program loads, and offers it to link previews) and its moving
# WebP if there is one.
function(copy_pictures program)
  foreach(picture ${program}.png ${program}.webp)
    if(EXISTS ${PICTURES_DIR}/${picture})
      file(COPY_FILE ${PICTURES_DIR}/${picture} ${SITE_DIR}/pictures/${picture} ONLY_IF_DIFFERENT)
    endif()
  endforeach()
endfunction()

# The index's picture of a program, at its window's size: the animated WebP
# if there is one, replaced by the still PNG for readers who ask for reduced
# motion; only the PNG if that is all there is. `loading` is lazy for all
# but the first picture, which is wanted at once.
function(index_picture program alt width height loading out)
  set(still pictures/${program}.png)
  set(image "<img src=\"${still}\" width=\"${width}\" height=\"${height}\" ${loading} alt=\"${alt}\">")
  if(EXISTS ${PICTURES_DIR}/${program}.webp)
    string(REPLACE "${still}" "pictures/${program}.webp" image "${image}")
    set(image "<picture>
    <source media=\"(prefers-reduced-motion: reduce)\" srcset=\"${still}\">
    ${image}
  </picture>")
  endif()
  set(${out} "${image}" PARENT_SCOPE)
endfunction()

# One program's entry in the index: its heading links to its page, and so
# does the rest of the entry, with one stop for Tab.
function(index_entry program loading out)
  string(JSON summary GET "${facts}" programs ${program} summary)
  string(JSON width GET "${facts}" programs ${program} window width)
  string(JSON height GET "${facts}" programs ${program} window height)
  program_heading(${program} heading)
  capitalised("${summary}" sentence)
  html_text("${sentence}" sentence)
  html_text("${program}: ${summary}" alt)
  index_picture(${program} "${alt}" ${width} ${height} "${loading}" picture)
  set(${out} "<li style=\"--width: ${width}\">
  <h2><a href=\"${program}.html\">${heading}</a></h2>
  ${picture}
  <p>${sentence}.</p>
</li>" PARENT_SCOPE)
endfunction()

set(entries "")
set(loading "fetchpriority=\"high\"")  # the first picture's
foreach(program ${PROGRAMS})
  copy_pictures(${program})
  program_page(${program})
  manual_page(${program})
  index_entry(${program} "${loading}" entry)
  set(loading "loading=\"lazy\"")
  string(APPEND entries "${entry}\n")
endforeach()
foreach(shared page.js site.css)
  file(COPY_FILE ${WEB_DIR}/${shared} ${SITE_DIR}/${shared} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${HIGHLIGHT_STYLE} ${SITE_DIR}/source.css ONLY_IF_DIFFERENT)

list(GET PROGRAMS 0 FIRST_PROGRAM)  # whose icon and picture stand for the site
set(PACKAGE ${package})
set(VERSION ${version})
set(ENTRIES ${entries})
configure_file(${WEB_DIR}/index.html.in ${SITE_DIR}/index.html @ONLY)
