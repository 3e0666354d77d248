# Small text helpers shared by the cmake -P scripts that write files from the
# programs' facts (share/ and the web site's).

# The text with a capital first letter.
function(capitalised text out)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# "a, b and c" of a list.
function(and_list items out)
  list(POP_BACK items final)
  list(JOIN items ", " text)
  if(text STREQUAL "")
    set(${out} "${final}" PARENT_SCOPE)
  else()
    set(${out} "${text} and ${final}" PARENT_SCOPE)
  endif()
endfunction()

# The text broken into lines of at most `width` characters, at spaces.
function(wrapped text width out)
  string(ASCII 31 kept)  # stands for the semicolons of the text, a list's separator
  string(REPLACE ";" "${kept}" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      string(APPEND result "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(REPLACE "${kept}" ";" result "${result}${line}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The keys of a control row of the facts as Markdown code, "`x`, `y`, `z`".
function(key_list facts name row out)
  string(JSON key_count LENGTH "${facts}" programs ${name} controls ${row} keys)
  math(EXPR last_key "${key_count} - 1")
  set(keys "")
  foreach(index RANGE ${last_key})
    string(JSON key GET "${facts}" programs ${name} controls ${row} keys ${index})
    list(APPEND keys "`${key}`")
  endforeach()
  list(JOIN keys ", " text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
