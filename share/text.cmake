# Small text helpers shared by the cmake -P scripts that write files from the
# programs' facts (share/ and the web site's).

# The text with a capital first letter.
function(capitalised text out)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()
