# The build's side of the writer of every text made from the programs' facts
# (tools/texts/write.mjs, run under node): included by share/ and web/, which
# set TEXTS_FACTS to the facts file they write from.
find_tool(NODE NAMES node nodejs)
set(TEXTS_WRITER ${CMAKE_SOURCE_DIR}/tools/texts/write.mjs)
file(GLOB TEXTS_WRITER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/texts/*.mjs)

# The command line of the writer for TEXT, with the facts and the options after it.
function(texts_command out text)
  set(${out} ${NODE} ${TEXTS_WRITER} ${text} --facts ${TEXTS_FACTS} ${ARGN} PARENT_SCOPE)
endfunction()

# The file OUTPUT written by the writer as TEXT, from the facts and the files
# after DEPENDS (its template), with the writer's options after OPTIONS.
function(write_text text output)
  cmake_parse_arguments(WRITE "" "" "DEPENDS;OPTIONS" ${ARGN})
  texts_command(command ${text} --output ${output} ${WRITE_OPTIONS})
  add_custom_command(OUTPUT ${output}
    COMMAND ${command}
    DEPENDS ${TEXTS_FACTS} ${TEXTS_WRITER_SOURCES} ${WRITE_DEPENDS}
    COMMENT "Writing ${output} from the programs' facts"
    VERBATIM)
endfunction()
