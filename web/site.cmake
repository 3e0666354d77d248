# Assembles the web site: each program's page with its script and module, its
# moving picture (the still one until that exists), and the index made from
# the programs' facts. Run by the build as
#   cmake -DSITE_DIR=... -DBIN_DIR=... -DPICTURES_DIR=... -DFACTS=... -DTEMPLATE=... -DPROGRAMS=a,b,c -P site.cmake
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
file(MAKE_DIRECTORY ${SITE_DIR}/pictures)
file(READ ${FACTS} facts)
string(JSON package GET "${facts}" package)
string(JSON version GET "${facts}" version)

# One program's entry in the index.
function(index_entry program picture out)
  string(JSON summary GET "${facts}" programs ${program} summary)
  string(JSON width GET "${facts}" programs ${program} window width)
  string(JSON height GET "${facts}" programs ${program} window height)
  set(${out} "<li>
  <h2><a href=\"${program}.html\">${program}</a></h2>
  <a href=\"${program}.html\"><img src=\"pictures/${picture}\" width=\"${width}\" height=\"${height}\" alt=\"${program}: ${summary}\"></a>
  <p>${summary}.</p>
</li>" PARENT_SCOPE)
endfunction()

set(entries "")
foreach(program ${PROGRAMS})
  foreach(part html js wasm)
    file(COPY_FILE ${BIN_DIR}/${program}.${part} ${SITE_DIR}/${program}.${part} ONLY_IF_DIFFERENT)
  endforeach()
  set(picture ${program}.gif)
  if(NOT EXISTS ${PICTURES_DIR}/${picture})
    set(picture ${program}.png)
  endif()
  file(COPY_FILE ${PICTURES_DIR}/${picture} ${SITE_DIR}/pictures/${picture} ONLY_IF_DIFFERENT)
  index_entry(${program} ${picture} entry)
  string(APPEND entries "${entry}\n")
endforeach()

set(PACKAGE ${package})
set(VERSION ${version})
set(ENTRIES ${entries})
configure_file(${TEMPLATE} ${SITE_DIR}/index.html @ONLY)
