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
