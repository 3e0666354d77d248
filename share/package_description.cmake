# Read by cpack before it packs: the package's summary and long description,
# from the file the writer made of the programs' facts (its first line is the
# summary, the rest the description).
file(READ "${CPACK_ORBITVIEWERS_DESCRIPTION}" text)
string(FIND "${text}" "\n" summary_end)
string(SUBSTRING "${text}" 0 ${summary_end} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR description_begin "${summary_end} + 1")
# CPack strips the last line; the file's ends in a line end, so that line is
# an empty one and the list before it stays intact.
string(SUBSTRING "${text}" ${description_begin} -1 CPACK_PACKAGE_DESCRIPTION)
