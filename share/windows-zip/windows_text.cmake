# Writes a text file as Windows's own editors read it, Notepad before
# Windows 10 1809 among them: CRLF line endings, and UTF-8 marked as such by
# a byte-order mark. cmake -DINPUT=FILE -DOUTPUT=FILE -P windows_text.cmake
set(UTF8_BOM 239 187 191)  # the byte-order mark of UTF-8, bytes

file(READ ${INPUT} text)
string(ASCII ${UTF8_BOM} bom)
string(REGEX REPLACE "^${bom}" "" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${bom}${text}")
